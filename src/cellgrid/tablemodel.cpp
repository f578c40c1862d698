/*
 * Passes a Qt view's questions on to the source the model owns, and answers as an empty table
 * while there is none.
 */
#include "cellgrid/tablemodel.h"

TableSource::~TableSource() = default;

TableModel::TableModel(std::unique_ptr<TableSource> source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
{
}

TableModel::~TableModel() = default;

void TableModel::setSource(std::unique_ptr<TableSource> source)
{
    // Destroys the previous source, so a pointer taken from source() before this call dangles.
    m_source = std::move(source);
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !m_source)
        return QVariant();
    return m_source->cell(index.row(), index.column());
}

int TableModel::rowCount(const QModelIndex &) const
{
    return m_source ? m_source->rowCount() : 0;
}

int TableModel::columnCount(const QModelIndex &) const
{
    return m_source ? m_source->columnCount() : 0;
}

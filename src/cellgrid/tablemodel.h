#pragma once
// A read-only table model over rows that live elsewhere: the model reads them through a TableSource at every
// query and keeps no copy, so it shows the owner's data as it is at that moment.

#include <QAbstractTableModel>
#include <QVariant>

#include <memory>

// Where a TableModel's cells come from. Answers must never throw: a source that cannot read its data answers
// no rows, no columns or an invalid QVariant (Qt calls the model from paint and layout code).
class TableSource
{
public:
    virtual ~TableSource();

    // The number of rows.
    virtual int rowCount() const = 0;
    // The number of cells of the first row; 0 without rows.
    virtual int columnCount() const = 0;
    // The value of one cell; an invalid QVariant for a cell that does not exist.
    virtual QVariant cell(int row, int column) const = 0;
};

class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TableModel(std::unique_ptr<TableSource> source = nullptr, QObject *parent = nullptr);
    ~TableModel() override;

    TableSource *source() const { return m_source.get(); }
    void setSource(std::unique_ptr<TableSource> source);

    // The source's value for the display role, an invalid QVariant for every other role.
    QVariant data(const QModelIndex &index, int role) const override;
    // Both counts are the same whatever parent index is passed.
    int rowCount(const QModelIndex &index) const override;
    int columnCount(const QModelIndex &index) const override;

private:
    std::unique_ptr<TableSource> m_source;
};

#pragma once
// A general table view over a standard item model: rows, columns, header labels, cell texts, check-box and
// combo-box cells and highlighting. setTable() shows a read-only TableModel instead.
//
// Failures of the guarded operations print one "ERROR: QCellgrid.<operation>(): <message>" line and return
// normally; the operations marked unguarded throw (the binding raises the failure to the host).

#include "common/status.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QStandardItem;
class QStandardItemModel;
class TableModel;

namespace zentrix::cellgrid {

// A failure that Python reports as AttributeError: the object at hand lacks what the operation needs (no item
// in the cell, a model without items).
class AttributeFailure : public Failure
{
public:
    using Failure::Failure;
};

} // namespace zentrix::cellgrid

class QCellgrid : public QTableView
{
    Q_OBJECT

public:
    // A whole number, or nothing when the host's argument is not one (the operation then decides what to do).
    using WholeNumber = std::optional<long long>;
    // Reads the entries of a combo box when the operation needs them: nothing when the host's argument is not a
    // list; throws zentrix::Failure for an entry that is not a text.
    using EntryReader = std::function<std::optional<QStringList>()>;
    // Decides the host's truth value when the operation needs it; throws zentrix::Failure when that fails.
    using TruthReader = std::function<bool()>;

    explicit QCellgrid(QWidget *parent = nullptr);

    // The model every operation works on: the view's standard item model, or the TableModel of setTable().
    QAbstractItemModel *itemModel() const { return m_model; }

    virtual void initialize();
    virtual void setupSignals();

    void clearCell(int row, int column);
    void clearTable();
    // Unguarded. The current text of a combo box shown over the cell, else the cell's display data.
    QVariant getCellText(int row, int column) const;
    virtual int getColumnCount();
    virtual int getRowCount();
    // Unguarded. The column's label as the view's horizontal header shows it.
    QVariant getHeaderText(int column) const;
    // The selected cells as (row, column) pairs, in the view's selection order.
    QList<std::pair<int, int>> getSelected();
    void hideHorizontalHeaders();
    void insertNewColumn();
    void insertNewColumns(WholeNumber columnCount);
    void insertNewRow();
    void insertNewRows(WholeNumber rowCount);
    void setHorizontalHeaders(const QStringList &listHeaders);
    virtual void setTextAtIndex(int row, int column, const QVariant &text);

    // Check boxes and combo boxes.
    std::optional<bool> isCellChecked(int row, int column);
    void setCheckboxOnCell(int row, int column);
    void setCheckboxStateOnCell(int row, int column, const TruthReader &isChecked);
    void setCheckboxStateOnCell(int row, int column, bool isChecked);
    void setComboboxOnCell(int row, int column, const EntryReader &listItems);
    void setComboboxOnCell(int row, int column, const QStringList &listItems);
    // Unguarded.
    void setTextOnCell(int row, int column, const QString &text);

    // Highlighting; all unguarded. A row (or column) that is not a whole number, or lies past the last one,
    // changes nothing; a cell with neither an item nor a combo box throws AttributeFailure.
    virtual void setHighlightCell(WholeNumber row, long long column, const QColor &color = QColor(2, 75, 48));
    void setHighlightRow(WholeNumber row, const QColor &color = QColor(2, 75, 48));
    void setHighlightColumn(WholeNumber column, const QColor &color = QColor(2, 75, 48));
    void setHighlightTableDefault();

    // Shows `model` (which the view then keeps alive) in place of the current model.
    void setTable(TableModel *model);

private:
    QStandardItemModel *standardModel(const char *member) const;
    QStandardItem *itemAt(long long row, long long column) const;
    template <class Body>
    void guard(const char *where, Body &&body);
    void appendSections(const char *where, WholeNumber count, bool columns);
    int modelCount(const char *where, bool rows);

    QPointer<QAbstractItemModel> m_model;
};

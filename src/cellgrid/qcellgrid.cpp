/*
 * Runs the table view's operations against whatever model m_model tracks: the standard item model
 * built by the constructor, or the TableModel put in by setTable(). Work on items goes through
 * standardModel(), which throws for another kind of model, while plain reads and writes of cells
 * use the general model interface. Bodies run under guard() end a failure in a printed line, and
 * the caller then gets the value preset before the guard. The text, header and highlight functions
 * let the exception out instead.
 */
#include "cellgrid/qcellgrid.h"

#include "cellgrid/tablemodel.h"
#include "common/modelposition.h"
#include "common/output.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>

#include <climits>
#include <memory>

using zentrix::Failure;
using zentrix::cellgrid::AttributeFailure;

namespace {

// Positions past int's range name no cell; -1 keeps them out of the model.
int toPosition(long long value)
{
    // A plain cast would wrap, so that 4294967296 became 0 and named the first row. A negative
    // value within int's range, such as -5, passes unchanged and is left for the model to reject.
    return value < INT_MIN || value > INT_MAX ? -1 : int(value);
}

// A null model gives Python's name for the type of None, so the messages built from it read like
// Python's own AttributeError.
QString modelName(const QAbstractItemModel *model)
{
    return model ? QString::fromLatin1(model->metaObject()->className()) : QStringLiteral("NoneType");
}

} // namespace

QCellgrid::QCellgrid(QWidget *parent)
    : QTableView(parent)
{
    // Parented to the view so that it lives exactly as long as the view; it is the view's until setTable().
    auto *model = new QStandardItemModel(this);
    setModel(model);
    m_model = QTableView::model();
    // During construction a virtual call stays in this class: an override of initialize() or
    // setupSignals() in a subclass is not reached from here.
    initialize();
}

// Runs the body at once, so lambdas may capture locals by reference. A result has to be declared
// before the guard with the value a failure should yield, as modelCount() does with 0.
template <class Body>
void QCellgrid::guard(const char *where, Body &&body)
{
    zentrix::guarded(where, zentrix::reportError, std::forward<Body>(body));
}

// `member` is only text for the message and is not looked up. m_model turns null when its model is
// destroyed, and the cast of null is null, so that case also throws, as "'NoneType' object has no
// attribute 'setItem'".
QStandardItemModel *QCellgrid::standardModel(const char *member) const
{
    if (auto *standard = qobject_cast<QStandardItemModel *>(m_model.data()))
        return standard;
    throw AttributeFailure(QStringLiteral("'%1' object has no attribute '%2'")
                               .arg(modelName(m_model), QString::fromLatin1(member)));
}

// Null both for a position outside the table and for a cell inside it that never got an item, so
// callers must test the result. The item stays the model's.
QStandardItem *QCellgrid::itemAt(long long row, long long column) const
{
    return standardModel("item")->item(toPosition(row), toPosition(column));
}

void QCellgrid::initialize()
{
    guard("QCellgrid.initialize", [&] {
        // A right click now emits customContextMenuRequested() instead of going to the view's
        // context menu handler.
        setContextMenuPolicy(Qt::CustomContextMenu);
        resizeColumnsToContents();
        setupSignals();
    });
}

// An empty hook, called as the last step of initialize().
void QCellgrid::setupSignals()
{
}

// Puts a fresh, empty item in the cell, so the check box, background and alignment held by the old
// item go with it. The model is looked up before the position is tested, so a model without items
// is reported even for a negative position.
void QCellgrid::clearCell(int row, int column)
{
    guard("QCellgrid.clearCell", [&] {
        QStandardItemModel *model = standardModel("setItem");
        auto item = std::make_unique<QStandardItem>(QString());
        // A negative position is ignored by the model, which then does not take the item.
        if (row < 0 || column < 0)
            return;
        // setItem() would grow the table to reach a position past its end, so the position is
        // checked against the present counts first. If this throws, the unique_ptr still owns the
        // item and frees it.
        zentrix::checkModelPosition(row, column, model->rowCount(), model->columnCount());
        // The model owns the item from here on and deletes the one it replaces.
        model->setItem(row, column, item.release());
    });
}

// Only the rows go; the columns and their header labels stay.
void QCellgrid::clearTable()
{
    guard("QCellgrid.clearTable", [&] { standardModel("setRowCount")->setRowCount(0); });
}

QVariant QCellgrid::getCellText(int row, int column) const
{
    if (!m_model)
        throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute 'index'"));
    const QModelIndex index = m_model->index(row, column);
    // The choice in a combo box is never written to the model, because setComboboxOnCell() only
    // lays a widget over the cell, so the widget has to be asked first. A position outside the
    // table gives an invalid index, which has no widget and no data, and the result is an empty
    // QVariant.
    if (auto *combo = qobject_cast<QComboBox *>(indexWidget(index)))
        return combo->currentText();
    return m_model->index(row, column).data(Qt::DisplayRole);
}

// `where` is the public caller's name, so that the printed line names the operation the host
// called. After a failure the count is 0.
int QCellgrid::modelCount(const char *where, bool rows)
{
    int count = 0;
    guard(where, [&] {
        if (!m_model)
            throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute '%1'")
                                       .arg(rows ? QStringLiteral("rowCount") : QStringLiteral("columnCount")));
        count = rows ? m_model->rowCount() : m_model->columnCount();
    });
    return count;
}

// This and getRowCount() are virtual and supply the limits for appendSections() and the highlight
// functions, so an override also changes where those insert and stop.
int QCellgrid::getColumnCount()
{
    return modelCount("QCellgrid.getColumnCount", false);
}

int QCellgrid::getRowCount()
{
    return modelCount("QCellgrid.getRowCount", true);
}

QVariant QCellgrid::getHeaderText(int column) const
{
    QAbstractItemModel *model = horizontalHeader()->model();
    if (!model)
        throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute 'headerData'"));
    // A standard item model answers a column without a label with its number counted from one, so
    // column 2 gives 3.
    return model->headerData(column, Qt::Horizontal, Qt::DisplayRole);
}

QList<std::pair<int, int>> QCellgrid::getSelected()
{
    QList<std::pair<int, int>> cells;
    guard("QCellgrid.getSelected", [&] {
        // QTableView leaves cells in hidden rows and columns out of this list.
        for (const QModelIndex &index : selectedIndexes())
            cells.append({index.row(), index.column()});
    });
    return cells;
}

void QCellgrid::hideHorizontalHeaders()
{
    guard("QCellgrid.hideHorizontalHeaders", [&] { horizontalHeader()->hide(); });
}

// Appends `count` empty columns (or rows), reading the count afresh before each one. A read-only model says so
// instead of letting Qt refuse silently.
void QCellgrid::appendSections(const char *where, WholeNumber count, bool columns)
{
    // `count` is read without a test, so callers must rule out an empty one. With 10 rows present
    // the largest count let through is 2147483637. Zero or a negative count inserts nothing, and
    // then a read-only model is not reported either.
    guard(where, [&] {
        const QString what = columns ? QStringLiteral("column") : QStringLiteral("row");
        // A count no table can hold would otherwise run until memory is gone.
        if (m_model && *count > INT_MAX - (columns ? m_model->columnCount() : m_model->rowCount()))
            throw Failure(QStringLiteral("cannot append %1 %2s: a table holds at most %3")
                              .arg(*count).arg(what).arg(INT_MAX));
        // The model is looked up again in each round, since slots run by an insertion may have
        // replaced it. A failure part way leaves the sections already added in place.
        for (long long i = 0; i < *count; ++i) {
            auto *model = qobject_cast<QStandardItemModel *>(m_model.data());
            if (!model)
                throw Failure(QStringLiteral("'%1' object is read-only: no %2 can be inserted")
                                  .arg(modelName(m_model), what));
            // The count is also the position after the last section: with 3 columns the new one
            // goes in at 3.
            const int at = columns ? getColumnCount() : getRowCount();
            if (at == INT_MAX || !(columns ? model->insertColumn(at) : model->insertRow(at)))
                throw Failure(QStringLiteral("the model refused a new %1 at position %2").arg(what).arg(at));
        }
    });
}

void QCellgrid::insertNewColumn()
{
    appendSections("QCellgrid.insertNewColumn", 1, true);
}

void QCellgrid::insertNewColumns(WholeNumber columnCount)
{
    if (!columnCount) {
        zentrix::printLine(QStringLiteral("ERROR: column count must be an integer"));
        return;
    }
    appendSections("QCellgrid.insertNewColumns", columnCount, true);
}

void QCellgrid::insertNewRow()
{
    appendSections("QCellgrid.insertNewRow", 1, false);
}

void QCellgrid::insertNewRows(WholeNumber rowCount)
{
    // Unlike in insertNewColumns(), a count that is not a whole number is ignored without a
    // message.
    if (!rowCount)
        return;
    appendSections("QCellgrid.insertNewRows", rowCount, false);
}

void QCellgrid::setHorizontalHeaders(const QStringList &listHeaders)
{
    guard("QCellgrid.setHorizontalHeaders", [&] {
        // More labels than columns widen the table: five labels on an empty model make five
        // columns. Fewer labels leave the remaining columns as they are.
        standardModel("setHorizontalHeaderLabels")->setHorizontalHeaderLabels(listHeaders);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter);
        // Comes after the labels, because the header text counts towards a column's width.
        resizeColumnsToContents();
    });
}

void QCellgrid::setTextAtIndex(int row, int column, const QVariant &text)
{
    // The reporter does nothing, so the failure's own message is dropped and the fixed line below
    // is printed in its place.
    const bool done = zentrix::guarded("QCellgrid.setTextAtIndex", [](const QString &) {}, [&] {
        if (!m_model)
            throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute 'setData'"));
        // A cell outside the table (an invalid index), or a read-only model, refuses quietly.
        m_model->setData(m_model->index(row, column), text);
    });
    if (!done)
        zentrix::printLine(QStringLiteral("ERROR: QCellgrid.setTextAtIndex()"));
}

// Nothing means no item, an item that is not checkable, or a failure. A partially checked box
// counts as false.
std::optional<bool> QCellgrid::isCellChecked(int row, int column)
{
    std::optional<bool> checked;
    guard("QCellgrid.isCellChecked", [&] {
        const QStandardItem *item = itemAt(row, column);
        if (item && item->isCheckable())
            checked = item->checkState() == Qt::Checked;
    });
    return checked;
}

void QCellgrid::setCheckboxOnCell(int row, int column)
{
    guard("QCellgrid.setCheckboxOnCell", [&] {
        QStandardItemModel *model = standardModel("setItem");
        auto item = std::make_unique<QStandardItem>(QString());
        // This also gives the item an unchecked state, so isCellChecked() answers false for the
        // new cell rather than nothing.
        item->setCheckable(true);
        item->setTextAlignment(Qt::AlignHCenter);
        if (row < 0 || column < 0)
            return;
        zentrix::checkModelPosition(row, column, model->rowCount(), model->columnCount());
        model->setItem(row, column, item.release());
    });
}

void QCellgrid::setCheckboxStateOnCell(int row, int column, const TruthReader &isChecked)
{
    guard("QCellgrid.setCheckboxStateOnCell", [&] {
        QStandardItem *item = itemAt(row, column);
        if (!item || !item->isCheckable())
            return;
        // Read only once the cell is known to have a check box, and before the item is touched: a
        // reader that throws leaves both state and text unchanged.
        const bool checked = isChecked();
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        item->setText(checked ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    });
}

void QCellgrid::setCheckboxStateOnCell(int row, int column, bool isChecked)
{
    setCheckboxStateOnCell(row, column, [isChecked] { return isChecked; });
}

void QCellgrid::setComboboxOnCell(int row, int column, const EntryReader &listItems)
{
    guard("QCellgrid.setComboboxOnCell", [&] {
        itemAt(row, column); // the cell must be one of a standard item model, whatever the entries are
        const QModelIndex index = m_model->index(row, column);
        // Nothing is different from an empty list, which still gives a combo box, only one without
        // entries.
        const std::optional<QStringList> entries = listItems();
        if (!entries) {
            zentrix::printLine(QStringLiteral("ERROR: QCellgrid.setComboboxOnCell(): invalid list of items"));
            return;
        }
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(false);
        combo->addItems(*entries);
        // An index outside the table takes no widget; the combo box then goes with this scope.
        if (!index.isValid())
            return;
        // The view takes over the combo box and disposes of a widget set earlier on the same cell.
        setIndexWidget(index, combo.release());
    });
}

void QCellgrid::setComboboxOnCell(int row, int column, const QStringList &listItems)
{
    // Capturing by reference is enough, as the reader runs before this call returns.
    setComboboxOnCell(row, column, [&] { return std::optional<QStringList>(listItems); });
}

// Chooses among entries the combo box already has. An unknown text, or a cell without a combo box,
// changes nothing.
void QCellgrid::setTextOnCell(int row, int column, const QString &text)
{
    if (!m_model)
        throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute 'index'"));
    auto *combo = qobject_cast<QComboBox *>(indexWidget(m_model->index(row, column)));
    if (combo && combo->findText(text) != -1)
        combo->setCurrentText(text);
}

void QCellgrid::setHighlightCell(WholeNumber row, long long column, const QColor &color)
{
    // Only the upper limits are tested here. A negative position goes on, finds neither item nor
    // widget, and ends in the AttributeFailure below.
    if (!row || *row >= getRowCount() || column >= getColumnCount())
        return;
    // Fetched before the combo box is looked for, so a model without items throws here.
    QStandardItem *item = itemAt(*row, column);
    const QModelIndex index = m_model->index(toPosition(*row), toPosition(column));
    if (auto *combo = qobject_cast<QComboBox *>(indexWidget(index))) {
        // The combo box covers the cell and would hide the item's background, so the widget itself
        // is coloured.
        combo->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(%1,%2,%3); color: white; }")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue()));
        return;
    }
    if (!item)
        throw AttributeFailure(QStringLiteral("'NoneType' object has no attribute 'setBackground'"));
    QBrush brush(color);
    brush.setStyle(Qt::SolidPattern);
    item->setBackground(brush);
}

void QCellgrid::setHighlightRow(WholeNumber row, const QColor &color)
{
    if (!row || *row >= getRowCount())
        return;
    const int columns = getColumnCount();
    // A cell with neither an item nor a combo box throws out of the loop: if column 2 is such a
    // cell, columns 0 and 1 are already coloured and the rest are not.
    for (int column = 0; column < columns; ++column)
        setHighlightCell(row, column, color);
}

void QCellgrid::setHighlightColumn(WholeNumber column, const QColor &color)
{
    if (!column || *column >= getColumnCount())
        return;
    const int rows = getRowCount();
    for (int row = 0; row < rows; ++row)
        setHighlightCell(row, *column, color);
}

void QCellgrid::setHighlightTableDefault()
{
    const int rows = getRowCount();
    for (int row = 0; row < rows - 1; ++row)
        setHighlightRow(row, QColor(64, 64, 64));
}

void QCellgrid::setTable(TableModel *model)
{
    const bool done = zentrix::guarded("QCellgrid.setTable", [](const QString &) {}, [&] {
        if (!model)
            throw Failure(QStringLiteral("no model"));
        // The view keeps every model it showed alive: the host may still hold the old one.
        model->setParent(this);
        // Assigned before setModel(), so code that runs during the switch already works on the new
        // model. A null model has thrown by now and left the old one in place.
        m_model = model;
        // The switch resets the view, which also removes the combo boxes laid over the old model's
        // cells.
        setModel(model);
    });
    if (!done)
        zentrix::printLine(QStringLiteral("ERROR: QCellgrid.setTable()"));
}

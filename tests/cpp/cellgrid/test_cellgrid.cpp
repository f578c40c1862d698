/*
 * Exercises the cell grid view, the read-only table model it can show instead of its own, and the
 * limit-line variant of the grid, all through their public calls. Each test builds a new view,
 * drives it, and then compares both the resulting cells and the lines captured in `printed`, so a
 * call that should fail quietly and one that should report are told apart. The capture starts
 * before each test and stops after it. Tests with a `_data` partner run once per row of that
 * table. The helpers at the top build a filled view or a model over the test's own lists, and look
 * below the view at the standard items.
 */
#include "cellgrid/qcellgrid.h"
#include "cellgrid/qcellgridlimitlines.h"
#include "cellgrid/tablemodel.h"
#include "support/printedlines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

#include <limits>

using zentrix::cellgrid::AttributeFailure;

namespace {

using testsupport::printed;

// Rows held by the test, read by reference as a host's list would be.
class RowsSource : public TableSource
{
public:
    // Keeps a reference, not a copy: the list must stay alive for as long as the model is queried,
    // so never pass a temporary. In return, a change to the list shows in the next query.
    explicit RowsSource(const QList<QVariantList> &rows) : m_rows(rows) {}
    int rowCount() const override { return int(m_rows.size()); }
    // The first row sets the width for the whole table. The empty check comes first because
    // first() must not be called on an empty list.
    int columnCount() const override { return m_rows.isEmpty() ? 0 : int(m_rows.first().size()); }
    QVariant cell(int row, int column) const override
    {
        // The column is checked against its own row, so rows may differ in length: with {{1, 2,
        // 3}, {4}}, cell(1, 2) gives an invalid value instead of reading past the end.
        if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
            return QVariant();
        return m_rows[row][column];
    }

private:
    const QList<QVariantList> &m_rows;
};

// The model comes back without a parent, so the caller has to give it an owner: a unique_ptr, or a
// view through setTable().
TableModel *tableOf(const QList<QVariantList> &rows)
{
    return new TableModel(std::make_unique<RowsSource>(rows));
}

// A view of `rows` x `columns` cells that all hold text.
void fill(QCellgrid &view, int rows, int columns)
{
    // Both calls append, while the texts are written from cell (0, 0), so the helper suits a new
    // view. With `columns` 0 it only adds rows below headers that already exist. The text "1,0"
    // names row 1, column 0, which lets a test recognise an untouched cell.
    view.insertNewColumns(columns);
    view.insertNewRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            view.setTextAtIndex(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

// Null when the view shows another kind of model, such as a TableModel.
QStandardItemModel *standard(const QCellgrid &view)
{
    return qobject_cast<QStandardItemModel *>(view.itemModel());
}

// The solid background of a cell; a cell without an item fails the running test (and compares as no colour).
QColor background(const QCellgrid &view, int row, int column)
{
    const QStandardItemModel *model = standard(view);
    const QStandardItem *item = model ? model->item(row, column) : nullptr;
    if (!item) {
        // QFAIL cannot be used here because it expands to a plain return, and this function
        // returns a colour. qFail() records the failure but lets the test run on, hence the
        // invalid colour below.
        QTest::qFail(qPrintable(QStringLiteral("no item at (%1, %2)").arg(row).arg(column)), __FILE__, __LINE__);
        return QColor();
    }
    // An item without a background has a brush of style NoBrush whose colour is still black.
    // Without the style check an untouched cell would look painted black.
    return item->background().style() == Qt::SolidPattern ? item->background().color() : QColor();
}

} // namespace

class TestCellgrid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and also around each data row.
    // The exact counts on `printed` depend on each run starting with no lines.
    void init()
    {
        testsupport::startCapture();
    }
    void cleanup() { testsupport::stopCapture(); }

    void tableModelReadsItsSourceAtEveryQuery()
    {
        // Not const, since the test changes the list after the model was built over it.
        QList<QVariantList> rows{{1, 2, 3}, {4, 5, 6}};
        std::unique_ptr<TableModel> model(tableOf(rows));
        QCOMPARE(model->rowCount(QModelIndex()), 2);
        QCOMPARE(model->columnCount(model->index(1, 1)), 3); // the parent is not consulted
        QCOMPARE(model->rowCount(model->index(0, 2)), 2);
        QCOMPARE(model->index(1, 2).data(Qt::DisplayRole), QVariant(6));
        // Only the display role answers. An edit role that also gave 6 would fail here.
        QVERIFY(!model->index(1, 2).data(Qt::EditRole).isValid());
        QVERIFY(!model->index(1, 2).data(Qt::ToolTipRole).isValid());
        QVERIFY(!model->setData(model->index(0, 0), 9));
        // The list changes with no word to the model, so a value or row count kept from an earlier
        // query would be caught by the next two comparisons.
        rows[1][2] = QStringLiteral("changed");
        rows.append({7, 8, 9});
        QCOMPARE(model->index(1, 2).data(), QVariant(QStringLiteral("changed")));
        QCOMPARE(model->rowCount(QModelIndex()), 3);
        // Header sections count from 0 but their labels from 1, so section 0 reads 1.
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole), QVariant(1));

        // A model built without a source must answer as an empty table.
        TableModel empty;
        QCOMPARE(empty.rowCount(QModelIndex()), 0);
        QCOMPARE(empty.columnCount(QModelIndex()), 0);
        QVERIFY(!empty.data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    void newViewIsEmptyWithACustomContextMenu()
    {
        QCellgrid view;
        QCOMPARE(view.getRowCount(), 0);
        QCOMPARE(view.getColumnCount(), 0);
        QVERIFY(!view.getCellText(0, 0).isValid());
        QVERIFY(standard(view));
        QCOMPARE(view.itemModel(), view.model());
        QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(printed.isEmpty());
    }

    void headersGiveColumnsAndStayWhenHidden()
    {
        QCellgrid view;
        view.setHorizontalHeaders({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QCOMPARE(view.getColumnCount(), 3);
        QCOMPARE(view.getHeaderText(1), QVariant(QStringLiteral("b")));
        QCOMPARE(view.horizontalHeader()->defaultAlignment(), Qt::Alignment(Qt::AlignHCenter));
        QVERIFY(!view.horizontalHeader()->stretchLastSection());
        // Hiding affects the header widget only; the labels belong to the model and must still be
        // readable.
        view.hideHorizontalHeaders();
        QVERIFY(view.horizontalHeader()->isHidden());
        QCOMPARE(view.getHeaderText(2), QVariant(QStringLiteral("c")));
    }

    // `count` goes to both insert calls. `columns` and `rows` are the totals afterwards, starting
    // from 2 columns and 3 rows, so "three" expects 2 + 3 = 5 and 3 + 3 = 6. `lines` holds the
    // beginnings of the printed lines.
    void appendingColumnsAndRows_data()
    {
        QTest::addColumn<QCellgrid::WholeNumber>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("lines");
        const QStringList none;
        QTest::newRow("three") << QCellgrid::WholeNumber(3) << 5 << 6 << none;
        QTest::newRow("zero") << QCellgrid::WholeNumber(0) << 2 << 3 << none;
        QTest::newRow("negative") << QCellgrid::WholeNumber(-2) << 2 << 3 << none;
        // An empty WholeNumber stands for a value that is not a whole number. Both inserts receive
        // it, yet just one line is expected.
        QTest::newRow("not a whole number")
            << QCellgrid::WholeNumber() << 2 << 3 << QStringList{QStringLiteral("ERROR: column count must be an integer")};
        // Qt models count in int, so the largest long long cannot be a row or column count. Each
        // of the two calls reports once and the table keeps its size.
        QTest::newRow("more than a table holds")
            << QCellgrid::WholeNumber(std::numeric_limits<long long>::max()) << 2 << 3
            << QStringList{QStringLiteral("ERROR: QCellgrid.insertNewColumns(): "),
                           QStringLiteral("ERROR: QCellgrid.insertNewRows(): ")};
    }
    void appendingColumnsAndRows()
    {
        QFETCH(QCellgrid::WholeNumber, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QStringList, lines);
        QCellgrid view;
        view.insertNewColumns(2);
        view.insertNewRows(3);
        // Written before the tested inserts, so finding it afterwards shows that growing the table
        // leaves existing cells in place.
        view.setTextAtIndex(0, 1, QStringLiteral("kept"));
        view.insertNewColumns(count);
        view.insertNewRows(count);
        QCOMPARE(view.getColumnCount(), columns);
        QCOMPARE(view.getRowCount(), rows);
        QCOMPARE(view.getCellText(0, 1), QVariant(QStringLiteral("kept")));
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // printed[i] in range in the loop.
        QCOMPARE(printed.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(printed[i].startsWith(lines[i]), qPrintable(printed[i]));
    }

    void clearingKeepsColumnsAndLabels()
    {
        QCellgrid view;
        view.setHorizontalHeaders({QStringLiteral("a"), QStringLiteral("b")});
        // Zero columns: this adds three rows and no text, and the two columns from the headers
        // remain.
        fill(view, 3, 0);
        view.clearTable();
        QCOMPARE(view.getRowCount(), 0);
        QCOMPARE(view.getColumnCount(), 2);
        QCOMPARE(view.getHeaderText(0), QVariant(QStringLiteral("a")));
        view.insertNewRow();
        QCOMPARE(view.getRowCount(), 1);

        view.setTextAtIndex(0, 0, QStringLiteral("text"));
        view.clearCell(0, 0);
        // A cleared cell holds an empty string, which is a valid value, unlike the invalid one
        // read where there is no cell.
        QCOMPARE(view.getCellText(0, 0), QVariant(QString()));
        view.clearCell(4, 3); // beyond the table: the model grows to hold the cell
        // Indexes count from 0, so clearing cell (4, 3) turns the 1 x 2 table into 5 x 4.
        QCOMPARE(view.getRowCount(), 5);
        QCOMPARE(view.getColumnCount(), 4);
        // Growth happens only on clearCell() with a position past the end. A negative row, or
        // setTextAtIndex() outside the table, changes nothing and prints nothing.
        view.clearCell(-1, 0);
        view.setTextAtIndex(9, 9, QStringLiteral("outside"));
        QCOMPARE(view.getRowCount(), 5);
        QVERIFY(printed.isEmpty());
    }

    void checkBoxes()
    {
        QCellgrid view;
        fill(view, 2, 2);
        // The result has three outcomes: no value for a cell that is not a check box, otherwise
        // true or false.
        QVERIFY(!view.isCellChecked(0, 0).has_value()); // plain text
        QVERIFY(!view.isCellChecked(5, 5).has_value()); // no item
        // Turning a cell into a check box drops its text "0,1" and starts it unchecked; from then
        // on the text follows the state set through the view.
        view.setCheckboxOnCell(0, 1);
        QCOMPARE(view.getCellText(0, 1), QVariant(QString()));
        QCOMPARE(view.isCellChecked(0, 1), std::optional<bool>(false));
        view.setCheckboxStateOnCell(0, 1, true);
        QCOMPARE(view.isCellChecked(0, 1), std::optional<bool>(true));
        QCOMPARE(view.getCellText(0, 1), QVariant(QStringLiteral("Enabled")));
        view.setCheckboxStateOnCell(0, 1, false);
        QCOMPARE(view.isCellChecked(0, 1), std::optional<bool>(false));
        QCOMPARE(view.getCellText(0, 1), QVariant(QStringLiteral("Disabled")));
        QStandardItem *box = standard(view)->item(0, 1);
        QVERIFY(box);
        // Set on the item itself, since the view's call takes only a bool. A partly checked box
        // counts as not checked.
        box->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(view.isCellChecked(0, 1), std::optional<bool>(false));
        view.setCheckboxStateOnCell(1, 0, true); // not a check box: unchanged
        QCOMPARE(view.getCellText(1, 0), QVariant(QStringLiteral("1,0")));
        QVERIFY(printed.isEmpty());
    }

    void comboBoxes()
    {
        QCellgrid view;
        fill(view, 2, 2);
        view.setComboboxOnCell(1, 1, QStringList{QStringLiteral("a"), QStringLiteral("b")});
        auto *combo = qobject_cast<QComboBox *>(view.indexWidget(view.model()->index(1, 1)));
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        // With a combo box on the cell, the text read is the current entry of the box and no
        // longer the item's "1,1".
        QCOMPARE(view.getCellText(1, 1), QVariant(QStringLiteral("a")));
        view.setTextOnCell(1, 1, QStringLiteral("b"));
        QCOMPARE(view.getCellText(1, 1), QVariant(QStringLiteral("b")));
        // "c" is not an entry: the choice stays at "b" and no entry is added, so the count remains
        // 2.
        view.setTextOnCell(1, 1, QStringLiteral("c"));
        QCOMPARE(view.getCellText(1, 1), QVariant(QStringLiteral("b")));
        QCOMPARE(combo->count(), 2);
        QVERIFY(standard(view)->item(1, 1));
        QCOMPARE(standard(view)->item(1, 1)->text(), QStringLiteral("1,1")); // the item stays underneath
        // setTextOnCell() acts on combo boxes only, so a plain cell keeps its text.
        view.setTextOnCell(0, 0, QStringLiteral("b"));
        QCOMPARE(view.getCellText(0, 0), QVariant(QStringLiteral("0,0")));

        // The entries can also come from a function. Returning no list and throwing a Failure must
        // both end in one printed line and no widget on the cell.
        view.setComboboxOnCell(0, 0, [] { return std::optional<QStringList>(); });
        view.setComboboxOnCell(0, 1, []() -> std::optional<QStringList> {
            throw zentrix::Failure(QStringLiteral("bad entry"));
        });
        QVERIFY(!view.indexWidget(view.model()->index(0, 0)));
        QVERIFY(!view.indexWidget(view.model()->index(0, 1)));
        QCOMPARE(printed, (QStringList{QStringLiteral("ERROR: QCellgrid.setComboboxOnCell(): invalid list of items"),
                                       QStringLiteral("ERROR: QCellgrid.setComboboxOnCell(): bad entry")}));
    }

    void highlighting()
    {
        QCellgrid view;
        fill(view, 2, 3);
        view.setComboboxOnCell(1, 0, QStringList{QStringLiteral("a")});
        // Green is the colour expected when setHighlightRow() gets none, and grey the one
        // setHighlightTableDefault() uses.
        const QColor green(2, 75, 48), grey(64, 64, 64);
        // The order matters at cell (1, 2), where row and column cross: the later call wins, so it
        // ends up red.
        view.setHighlightRow(1);
        view.setHighlightColumn(2, Qt::red);
        // Starts at column 1 because column 0 holds the combo box, which is coloured through its
        // style sheet and checked separately.
        for (int c = 1; c < 3; ++c)
            QCOMPARE(background(view, 1, c), c == 2 ? QColor(Qt::red) : green);
        QCOMPARE(background(view, 0, 2), QColor(Qt::red));
        QCOMPARE(background(view, 0, 1), QColor());
        auto *combo = view.indexWidget(view.model()->index(1, 0));
        QVERIFY(combo);
        QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox { background-color: rgb(2,75,48); color: white; }"));
        QCOMPARE(background(view, 1, 0), QColor()); // the item under the combo box is left alone
        // The alpha of 100 must not reach the style sheet, which takes the three colour parts
        // alone.
        view.setHighlightCell(1, 0, QColor(10, 20, 30, 100));
        QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox { background-color: rgb(10,20,30); color: white; }"));

        // Positions past the table, or a row that is not a whole number, change nothing.
        view.setHighlightCell(2, 0, grey);
        // The table has rows 0 to 1 and columns 0 to 2, so 2 and 3 are the first positions past
        // each end.
        view.setHighlightCell(0, 3, grey);
        view.setHighlightCell(QCellgrid::WholeNumber(), 1, grey);
        view.setHighlightRow(2, grey);
        view.setHighlightColumn(QCellgrid::WholeNumber(), grey);
        QCOMPARE(background(view, 0, 1), QColor());

        // The two inserts make four rows, so rows 0 to 2 are due for colouring: 0 and 1 succeed
        // and row 2 stops the pass. Row 3 gets an item so that background() has something to read
        // there.
        view.insertNewRow(); // row 2 has no items
        view.insertNewRow();
        view.setTextAtIndex(3, 0, QStringLiteral("x"));
        // Unlike a position past the end, row -1 throws to the caller and prints nothing.
        QVERIFY_THROWS_EXCEPTION(AttributeFailure, view.setHighlightCell(-1, 0));
        QVERIFY_THROWS_EXCEPTION(AttributeFailure, view.setHighlightTableDefault());
        QCOMPARE(background(view, 1, 1), grey); // rows before the failing one are coloured
        QCOMPARE(background(view, 3, 0), QColor()); // the last row never is
        QVERIFY(printed.isEmpty());
    }

    void tableDefaultLeavesTheLastRow()
    {
        QCellgrid view;
        fill(view, 4, 2);
        view.setHighlightTableDefault();
        for (int r = 0; r < 4; ++r)
            QCOMPARE(background(view, r, 1), r < 3 ? QColor(64, 64, 64) : QColor());
        // A single row is also the last row, so nothing is coloured.
        QCellgrid one;
        fill(one, 1, 2);
        one.setHighlightTableDefault();
        QCOMPARE(background(one, 0, 0), QColor());
    }

    void readOnlyModelSaysWhatItCannotDo()
    {
        const QList<QVariantList> rows{{1, 2, 3}, {4, 5, 6}};
        QCellgrid view;
        // Gives the view content of its own first, so that the checks below prove setTable()
        // really switched models.
        fill(view, 1, 1);
        auto *table = tableOf(rows);
        view.setTable(table);
        QCOMPARE(view.itemModel(), table);
        QCOMPARE(view.model(), table);
        QCOMPARE(table->parent(), &view);
        QCOMPARE(view.getRowCount(), 2);
        QCOMPARE(view.getColumnCount(), 3);
        QCOMPARE(view.getCellText(1, 0), QVariant(4));
        QCOMPARE(view.getHeaderText(0), QVariant(1));
        QVERIFY(printed.isEmpty());

        // This call and the next are expected to stay silent: adding zero rows asks nothing of the
        // model, and the text is dropped without a report.
        view.insertNewRows(0);
        view.setTextAtIndex(0, 0, 9);
        view.insertNewColumn();
        view.insertNewColumns(2);
        view.insertNewRow();
        view.insertNewRows(1);
        view.clearCell(0, 0);
        view.clearTable();
        view.setHorizontalHeaders({QStringLiteral("a")});
        QVERIFY(!view.isCellChecked(0, 0).has_value());
        view.setCheckboxOnCell(0, 0);
        view.setCheckboxStateOnCell(0, 0, true);
        view.setComboboxOnCell(0, 0, QStringList{QStringLiteral("a")});
        // Highlighting is the exception among these calls: its failure reaches the caller instead
        // of being printed, so it has no entry in the list below.
        QVERIFY_THROWS_EXCEPTION(AttributeFailure, view.setHighlightCell(0, 0));
        // In the order of the calls above, one line each. A call added there that reports needs
        // its name at the same place here.
        const QStringList prefixes{"insertNewColumn", "insertNewColumns", "insertNewRow", "insertNewRows",
                                   "clearCell", "clearTable", "setHorizontalHeaders", "isCellChecked",
                                   "setCheckboxOnCell", "setCheckboxStateOnCell", "setComboboxOnCell"};
        QCOMPARE(printed.size(), prefixes.size());
        for (int i = 0; i < prefixes.size(); ++i)
            QVERIFY2(printed[i].startsWith(QStringLiteral("ERROR: QCellgrid.%1(): 'TableModel' object ").arg(prefixes[i])),
                     qPrintable(printed[i]));
        QCOMPARE(view.getRowCount(), 2);
        QCOMPARE(view.getColumnCount(), 3);
        QCOMPARE(view.getCellText(0, 0), QVariant(1));

        const QList<QVariantList> other{{QStringLiteral("x")}};
        view.setTable(tableOf(other));
        QCOMPARE(view.getRowCount(), 1);
        QVERIFY(table->parent() == &view); // the old model stays alive with the view

        // Drops the eleven lines already checked, so that the last comparison sees only what the
        // null model causes.
        printed.clear();
        view.setTable(nullptr);
        QCOMPARE(printed, QStringList{QStringLiteral("ERROR: QCellgrid.setTable()")});
    }

    void limitLinesStartWithSevenLabelledColumns()
    {
        QCellgridLimitLines view;
        QStandardItemModel *model = view.itemModel();
        QCOMPARE(model, view.model());
        QCOMPARE(model->columnCount(), 7);
        QStringList labels;
        for (int c = 0; c < 7; ++c)
            labels << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(labels, (QStringList{"Xmin", "Xmax", "Ymin", "Ymax", "Label", "Color", "Equation"}));
        QVERIFY(view.horizontalHeader()->stretchLastSection());
        QCOMPARE(view.horizontalHeader()->defaultAlignment(), Qt::Alignment(Qt::AlignHCenter));
        const auto rows = view.getListAllRows();
        // An empty table gives a list with no rows. No list at all would mean that reading failed.
        QVERIFY(rows && rows->isEmpty());
        QVERIFY(printed.isEmpty());
    }

    // Each row gives a value, what pyFloat() makes of it and what pyStr() makes of it; the two can
    // differ, as for " 3 ", which converts to 3.0 but keeps its spaces as text.
    void pythonConversions_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("number"); // invalid: float() fails
        QTest::addColumn<QString>("text");
        QTest::newRow("float") << QVariant(2.5) << QVariant(2.5) << "2.5";
        // Python keeps the ".0" of a whole float, where Qt's own number formatting would give
        // "10". From 1e16 on it changes to the exponent form, which the next row covers.
        QTest::newRow("integral float") << QVariant(10.0) << QVariant(10.0) << "10.0";
        QTest::newRow("big float") << QVariant(1e16) << QVariant(1e16) << "1e+16";
        QTest::newRow("int") << QVariant(-1) << QVariant(-1.0) << "-1";
        // 2 to the power 40 is too big for a 32-bit int but exact as a double, so a conversion
        // that went through int would show.
        QTest::newRow("long long") << QVariant(qlonglong(1) << 40) << QVariant(double(qlonglong(1) << 40))
                                   << "1099511627776";
        QTest::newRow("bool") << QVariant(true) << QVariant(1.0) << "True";
        QTest::newRow("number text") << QVariant(" 3 ") << QVariant(3.0) << " 3 ";
        QTest::newRow("exponent text") << QVariant("1e-3") << QVariant(0.001) << "1e-3";
        QTest::newRow("letters") << QVariant("x") << QVariant() << "x";
        QTest::newRow("decimal comma") << QVariant("2,5") << QVariant() << "2,5";
        QTest::newRow("empty text") << QVariant("") << QVariant() << "";
        // An invalid QVariant plays the part of None: it has a text but no number.
        QTest::newRow("nothing") << QVariant() << QVariant() << "None";
    }
    void pythonConversions()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, number);
        QFETCH(QString, text);
        QCOMPARE(QCellgridLimitLines::pyStr(value), text);
        if (number.isValid())
            QCOMPARE(QCellgridLimitLines::pyFloat(value), number.toDouble());
        else
            QVERIFY_THROWS_EXCEPTION(zentrix::Failure, QCellgridLimitLines::pyFloat(value));
    }

    // The text in float()'s message is quoted as Python's repr() quotes it, so the status line stays one line.
    void floatFailureQuotesTheTextAsPython_data()
    {
        // Python's repr() uses single quotes, and double quotes only when the text holds a single
        // quote and no double one. With both present it stays with single quotes and escapes the
        // inner single one. Backslashes and unprintable characters are escaped, while letters such
        // as é stay as they are.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "x" << "'x'";
        QTest::newRow("single quote") << "it's" << "\"it's\"";
        QTest::newRow("both quotes") << "'\"" << "'\\'\"'";
        QTest::newRow("backslash") << "a\\b" << "'a\\\\b'";
        QTest::newRow("line ends and tab") << "1\n2\r\t" << "'1\\n2\\r\\t'";
        QTest::newRow("control") << QString(QChar(0x1b)) << "'\\x1b'";
        QTest::newRow("line separator") << QString(QChar(0x2028)) << "'\\u2028'";
        QTest::newRow("letters") << "\u00e9t\u00e9" << "'\u00e9t\u00e9'";
    }
    void floatFailureQuotesTheTextAsPython()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        // Caught by hand because the message is compared; the throwing macro used above checks
        // only the type.
        try {
            QCellgridLimitLines::pyFloat(text);
            QFAIL("no failure");
        } catch (const zentrix::Failure &failure) {
            QCOMPARE(failure.message(), "could not convert string to float: " + quoted);
        }
    }

    void limitLinesRoundTrip()
    {
        QCellgridLimitLines view;
        view.insertNewRow(0, 10, -1, 1, QStringLiteral("upper"), QStringLiteral("0,128,255"), QStringLiteral("y=1"));
        view.insertNewRowBlank();
        QCOMPARE(view.itemModel()->rowCount(), 2);
        // One unreadable row withholds the whole list, even though row 0 is complete.
        QVERIFY(!view.getListAllRows()); // the blank row's limits cannot be read
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed[0].startsWith("ERROR: QCellgridLimitLines.getListAllRows(): float() argument must be"));

        // Fills the four limits with "0.5", "1.5", "2.5" and "3.5", so xMin reads 0.5 and yMax
        // 3.5. Label, colour and equation stay blank and therefore read as "None".
        for (int c = 0; c < 4; ++c)
            view.setTextAtIndex(1, c, QString::number(c + 0.5));
        view.setTextAtIndex(7, 0, 1); // outside: nothing
        const auto rows = view.getListAllRows();
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        const QCellgridLimitLines::LimitLine &first = rows->at(0), &second = rows->at(1);
        QCOMPARE((QList<double>{first.xMin, first.xMax, first.yMin, first.yMax}), (QList<double>{0, 10, -1, 1}));
        QCOMPARE((QStringList{first.label, first.color, first.equation}), (QStringList{"upper", "0,128,255", "y=1"}));
        QCOMPARE((QList<double>{second.xMin, second.yMax}), (QList<double>{0.5, 3.5}));
        QCOMPARE((QStringList{second.label, second.color, second.equation}), (QStringList{"None", "None", "None"}));

        printed.clear();
        // The default limits are no numbers, so this row makes the list unreadable again; the
        // message names "x", the text in the first limit column.
        view.insertNewRow(); // defaults: "x", "x", "t", "t", "asdf", "255,0,0", ""
        QCOMPARE(view.itemModel()->index(2, 5).data(), QVariant(QStringLiteral("255,0,0")));
        QVERIFY(!view.getListAllRows());
        QCOMPARE(printed, QStringList{"ERROR: QCellgridLimitLines.getListAllRows(): could not convert string to float: 'x'"});

        view.clearTable();
        QCOMPARE(view.itemModel()->rowCount(), 0);
        QCOMPARE(view.itemModel()->columnCount(), 7);
        // Clearing a table that is already empty must not fail.
        view.clearTable();
    }

    void secondInitializeFollowsTheShownModel()
    {
        QCellgridLimitLines view;
        view.insertNewRow(1, 2, 3, 4);
        // Kept to compare with the model that the second initialize() installs, and read once more
        // at the end.
        QStandardItemModel *first = view.itemModel();
        view.initialize();
        QVERIFY(view.itemModel() != first);
        QCOMPARE(view.itemModel(), view.model());
        QCOMPARE(view.itemModel()->rowCount(), 0);
        // Goes to the new model alone: that one grows from 0 rows to 1, and the first stays at its
        // single row.
        view.insertNewRow(5, 6, 7, 8);
        QCOMPARE(view.model()->rowCount(), 1);
        QCOMPARE(first->rowCount(), 1); // the old model is still alive
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file itself.
QTEST_MAIN(TestCellgrid)
#include "test_cellgrid.moc"

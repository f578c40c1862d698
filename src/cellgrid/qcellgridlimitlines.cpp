/*
 * Keeps limit lines in a seven-column item model and reads them back with conversions that follow
 * Python's. initialize() installs the model and connects its signals, which, like those of the
 * headers and the scroll bar, only set m_rowsStale. insertNewRow() appends a row, fills it through
 * setTextAtIndex() and ends in fitRowHeights(), which uses that flag to fit either the new row or
 * every row. m_fillingRow and m_fitting keep the class's own writes and resizes from setting the
 * flag.
 */
#include "cellgrid/qcellgridlimitlines.h"

#include "common/numtext.h"
#include "common/status.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>

using zentrix::Failure;

namespace {

// The outcome of guarded() is dropped here, so a caller shows a failure through a value set
// beforehand, like the empty optional in getListAllRows().
template <class Body>
void guard(const char *where, Body &&body)
{
    zentrix::guarded(where, zentrix::reportError, std::forward<Body>(body));
}

// Python's name of the type a cell's value came from.
QString pyTypeName(const QVariant &value)
{
    // A cell without data holds an invalid QVariant, which stands for None. Types not listed keep
    // Qt's name, so a colour reads as "QColor".
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("NoneType");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("list");
    case QMetaType::QVariantMap:
        return QStringLiteral("dict");
    default:
        return QString::fromLatin1(value.typeName());
    }
}

// str.isprintable() of one character.
bool pyPrintable(char32_t code)
{
    // Must come before the switch, which rejects the whole space category this character belongs
    // to. A no-break space is therefore not printable and is written as \xa0.
    if (code == ' ')
        return true;
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// Python's repr() of a str: quoted and escaped, so that any text stays on the one status line.
QString pyStrRepr(const QString &text)
{
    // Double quotes are used only when the text has a single quote and no double one: it's becomes
    // "it's". With both kinds present, single quotes enclose the text and those inside are
    // escaped.
    const QChar quote = text.contains(QLatin1Char('\'')) && !text.contains(QLatin1Char('"')) ? QLatin1Char('"')
                                                                                            : QLatin1Char('\'');
    QString repr(quote);
    for (const char32_t code : text.toUcs4()) {
        if (code == '\\' || code == quote.unicode())
            repr += QLatin1Char('\\') + QChar(code);
        else if (code == '\n')
            repr += QStringLiteral("\\n");
        else if (code == '\r')
            repr += QStringLiteral("\\r");
        else if (code == '\t')
            repr += QStringLiteral("\\t");
        else if (pyPrintable(code))
            repr += QString::fromUcs4(&code, 1);
        else if (code < 0x100)
            repr += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        else if (code < 0x10000)
            repr += QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
        else
            repr += QStringLiteral("\\U%1").arg(uint(code), 8, 16, QLatin1Char('0'));
    }
    return repr + quote;
}

} // namespace

QCellgridLimitLines::QCellgridLimitLines(QWidget *parent)
    : QTableView(parent)
{
    guard("QCellgridLimitLines.__init__", [&] {
        // Within the constructor this runs this class's initialize(), even if a subclass overrides
        // it.
        initialize();
        m_model = qobject_cast<QStandardItemModel *>(QTableView::model());
    });
    // What a row needs depends on the width and the scrolling of the columns it shows, and on its own height
    // having been set by someone else.
    const auto stale = [this] {
        // Fitting rows resizes vertical header sections, which calls this slot. Without the test
        // each fit would mark the rows stale again, and every insert would fit the whole table.
        if (!m_fitting)
            m_rowsStale = true;
    };
    // The headers and the scroll bar belong to the view and outlast a change of model, so they are
    // connected once here and not in watchRowHeights().
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, stale);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, stale);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, stale);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, stale);
}

void QCellgridLimitLines::changeEvent(QEvent *event)
{
    // Only marks the rows; the fitting itself waits for the next insertNewRow().
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_rowsStale = true;
    QTableView::changeEvent(event);
}

void QCellgridLimitLines::resizeEvent(QResizeEvent *event)
{
    // A wider or narrower view shows other columns, and the rows' needs are taken over the columns shown.
    m_rowsStale = true;
    QTableView::resizeEvent(event);
}

// Called for each model that initialize() installs, whose rows have not been fitted yet, hence the
// flag is set at once.
void QCellgridLimitLines::watchRowHeights(QStandardItemModel *model)
{
    m_rowsStale = true;
    // A change confined to the row being filled is ignored, since that row is fitted afterwards
    // anyway. At other times m_fillingRow is -1, which no valid index matches, so every change
    // counts.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (from.row() != m_fillingRow || to.row() != m_fillingRow)
            m_rowsStale = true;
    });
    // Removal of rows is not connected, as it does not in itself change what the remaining rows
    // need.
    const auto stale = [this] { m_rowsStale = true; };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::columnsInserted, this, stale);
    connect(model, &QAbstractItemModel::columnsRemoved, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    connect(model, &QAbstractItemModel::headerDataChanged, this, stale);
}

void QCellgridLimitLines::fitRowHeights(int newRow)
{
    // Filling the table row by row would otherwise fit every row again at each insert, quadratic in the rows.
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    // Another model may have been set on the view directly. Its changes are not watched, so the
    // flag says nothing about it and every row is fitted.
    if (m_rowsStale || QTableView::model() != m_model) {
        resizeRowsToContents();
        // Cleared after the resizing and while m_fitting is still true, so the signals of this fit
        // cannot set it again.
        m_rowsStale = false;
    } else {
        resizeRowToContents(newRow);
    }
}

// m_model turns null when the model is destroyed elsewhere; throwing here lets the operations use
// the result without a test.
QStandardItemModel *QCellgridLimitLines::workingModel() const
{
    if (!m_model)
        throw Failure(QStringLiteral("'NoneType' object has no attribute 'rowCount'"));
    return m_model;
}

void QCellgridLimitLines::initialize()
{
    guard("QCellgridLimitLines.initialize", [&] {
        const QStringList labels{QStringLiteral("Xmin"),  QStringLiteral("Xmax"),  QStringLiteral("Ymin"),
                                 QStringLiteral("Ymax"),  QStringLiteral("Label"), QStringLiteral("Color"),
                                 QStringLiteral("Equation")};
        // Parented to the view, which keeps every model it installed alive (the host may hold an old one).
        auto *model = new QStandardItemModel(this);
        // On an empty model this also creates the seven columns. getListAllRows() and
        // insertNewRow() address them by number, 0 to 6, so the order of the labels must match
        // theirs.
        model->setHorizontalHeaderLabels(labels);
        setModel(model);
        watchRowHeights(model);
        // The operations follow the model the view shows, also after a second initialize().
        m_model = model;
        horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter);
        horizontalHeader()->setStretchLastSection(true);
    });
}

void QCellgridLimitLines::clearTable()
{
    guard("QCellgridLimitLines.clearTable", [&] {
        QStandardItemModel *m = workingModel();
        while (m->rowCount() > 0) {
            // A refusal has to leave the loop, which would otherwise never end because the row
            // count stays the same.
            if (!m->removeRow(0))
                throw Failure(QStringLiteral("the model refused to remove row 0"));
        }
    });
}

double QCellgridLimitLines::pyFloat(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString();
        if (const std::optional<double> number = zentrix::parsePyFloat(text))
            return *number;
        throw Failure(QStringLiteral("could not convert string to float: ") + pyStrRepr(text));
    }
    default:
        throw Failure(QStringLiteral("float() argument must be a string or a real number, not '%1'")
                          .arg(pyTypeName(value)));
    }
}

// Bools and missing values are handled apart because Qt would write "true" and an empty text where
// Python has "True" and "None". A value Qt cannot turn into text, such as a list, gives an empty
// string.
QString QCellgridLimitLines::pyStr(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("None");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return zentrix::pyRepr(value.toDouble());
    default:
        return value.toString();
    }
}

std::optional<QList<QCellgridLimitLines::LimitLine>> QCellgridLimitLines::getListAllRows()
{
    // Set only after the last row has converted, so one bad cell yields nothing rather than a
    // partial list. An empty table yields an empty list, which is not the same as nothing.
    std::optional<QList<LimitLine>> result;
    guard("QCellgridLimitLines.getListAllRows", [&] {
        QStandardItemModel *m = workingModel();
        const int rows = m->rowCount();
        QList<LimitLine> lines;
        lines.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            auto cell = [&](int column) { return m->index(row, column).data(Qt::DisplayRole); };
            LimitLine line;
            // A row from insertNewRowBlank() has no data here, so pyFloat() throws, naming
            // 'NoneType', until the four limits are filled in. Blank text columns do not fail;
            // they read as "None".
            line.xMin = pyFloat(cell(0));
            line.xMax = pyFloat(cell(1));
            line.yMin = pyFloat(cell(2));
            line.yMax = pyFloat(cell(3));
            line.label = pyStr(cell(4));
            line.color = pyStr(cell(5));
            line.equation = pyStr(cell(6));
            lines.append(line);
        }
        result = std::move(lines);
    });
    return result;
}

void QCellgridLimitLines::insertNewRow(const QVariant &xMin, const QVariant &xMax, const QVariant &yMin,
                                       const QVariant &yMax, const QVariant &label, const QVariant &color,
                                       const QVariant &equation)
{
    guard("QCellgridLimitLines.insertNewRow", [&] {
        QStandardItemModel *m = workingModel();
        // The new row and the values written into it change what that row alone needs.
        const bool stale = m_rowsStale;
        m->insertRow(m->rowCount());
        // The insertion has just set the flag through rowsInserted. Putting the earlier value back
        // drops that, yet keeps a mark that was there before.
        m_rowsStale = stale;
        const int row = m->rowCount() - 1;
        if (row >= 0) {
            // Goes back to -1 on leaving the block, also by an exception. If an override of
            // setTextAtIndex() writes to another row, the flag is still set and all rows are
            // fitted.
            const QScopedValueRollback<int> filling(m_fillingRow, row);
            const QVariant *values[] = {&xMin, &xMax, &yMin, &yMax, &label, &color, &equation};
            for (int column = 0; column < 7; ++column)
                setTextAtIndex(workingModel()->rowCount() - 1, column, *values[column]);
        }
        // Comes after the filling, so that the height is taken from the new texts.
        fitRowHeights(workingModel()->rowCount() - 1);
    });
}

void QCellgridLimitLines::insertNewRowBlank()
{
    guard("QCellgridLimitLines.insertNewRowBlank", [&] {
        QStandardItemModel *m = workingModel();
        // No fitting here: the insertion marks the rows stale, and the next insertNewRow() fits
        // this row along with the others.
        m->insertRow(m->rowCount());
    });
}

// Has its own guard, so a failure in one column of insertNewRow() is printed and the following
// columns are still written. A position outside the table gives an invalid index, which the model
// refuses without a message.
void QCellgridLimitLines::setTextAtIndex(int row, int column, const QVariant &text)
{
    guard("QCellgridLimitLines.setTextAtIndex", [&] {
        QStandardItemModel *m = workingModel();
        m->setData(m->index(row, column), text);
    });
}

/*
 * Keeps a list of rows in an item model owned by the view and turns failures into text lines.
 * Calls reach the model through rows(), which throws if construction stopped before the model was
 * made. Logged methods catch a failure and pass one line to updateLog, which prints it and hands
 * it to the log writer; getCurrentSelected prints its failure and throws again. Methods without
 * such a wrapper let a failure reach the caller.
 */
#include "rowpick/rowpick.h"

#include "common/modelposition.h"
#include "common/output.h"
#include "common/status.h"
#include "jotbook/jotbook.h"
#include "rowpick/listsupport.h"

#include <QStandardItemModel>

#include <algorithm>

using zentrix::Failure;

namespace {

// "Printed and raised" under a prefix that has no parentheses: "QRowpick.getCurrentSelected: <message>".
template <class Body>
void printedAndRaisedPlain(const char *prefix, Body &&body)
{
    try {
        body();
    } catch (...) {
        // The caller gets the same line that was printed, so message and output agree; the type of
        // the first exception is lost.
        const QString line = QString::fromUtf8(prefix) + QStringLiteral(": ") + zentrix::currentExceptionMessage();
        zentrix::printLine(line);
        throw zentrix::RaisedFailure(line);
    }
}

} // namespace

QRowpick::QRowpick(QWidget *parent)
    : QListView(parent)
{
    zentrix::guarded("QRowpick.__init__", zentrix::reportPrinted, [&] {
        // The log writer and the model come first, because initialize() needs the model and logs
        // its own failures. Being a virtual call from a constructor, it runs this class's version,
        // not a subclass's.
        m_logger = std::make_unique<Jotbook>();
        m_model = new QStandardItemModel(this);
        initialize();
    });
}

QRowpick::~QRowpick() = default;

QStandardItemModel *QRowpick::listModel() const
{
    return m_model;
}

Jotbook *QRowpick::logger() const
{
    return m_logger.get();
}

QStandardItemModel &QRowpick::rows() const
{
    if (!m_model)
        throw Failure(QStringLiteral("'QRowpick' object has no attribute 'model'"));
    return *m_model;
}

void QRowpick::logged(const char *where, const std::function<void()> &body)
{
    zentrix::rowpick::logged(where, [this](const QString &line) { updateLog(line); }, body);
}

void QRowpick::initialize()
{
    logged("QRowpick.initialize", [&] {
        setModel(&rows());
        setSelectionMode(QAbstractItemView::MultiSelection);
    });
}

void QRowpick::addItem(const RowEntry &entry)
{
    // makeItem throws before appendRow runs, so a refused entry adds nothing; an item that is made
    // passes to the model, which then owns it.
    logged("QRowpick.addItem", [&] { rows().appendRow(entry.makeItem()); });
}

void QRowpick::addItemList(const QList<RowEntry> &listEntry)
{
    logged("QRowpick.addItemList", [&] {
        for (const RowEntry &entry : listEntry)
            rows().appendRow(entry.makeItem());
    });
}

void QRowpick::addItemChild(int index, const QVariant &entry)
{
    logged("QRowpick.addItemChild", [&] {
        const QModelIndex child = rows().index(0, 0, rows().index(index, 0));
        rows().setData(child, entry, Qt::UserRole);
    });
}

void QRowpick::clearAllItems()
{
    rows().clear();
}

QVariant QRowpick::getItemAtIndex(int index) const
{
    return rows().index(index, 0).data();
}

QVariantList QRowpick::getListAllItems() const
{
    QVariantList items;
    const int count = rows().rowCount();
    items.reserve(count);
    for (int row = 0; row < count; ++row)
        items.append(getItemAtIndex(row));
    return items;
}

int QRowpick::getRowCount() const
{
    return rows().rowCount();
}

QStringList QRowpick::getCurrentSelected() const
{
    QStringList texts;
    printedAndRaisedPlain("QRowpick.getCurrentSelected", [&] {
        const QModelIndexList selected = selectedIndexes();
        for (const QModelIndex &index : selected)
            texts.append(zentrix::rowpick::displayText(index.data()));
    });
    return texts;
}

void QRowpick::moveItemsUp()
{
    printedAndRaisedPlain("QRowpick.moveItemsUp", [&] {
        QModelIndexList selected = selectedIndexes();
        if (!selected.isEmpty())
            std::sort(selected.begin(), selected.end());
    });
}

void QRowpick::removeItem(int row)
{
    zentrix::guarded("QRowpick.removeItem", zentrix::reportPrinted, [&] {
        zentrix::checkModelPosition(row, 0, 0, 1);
        rows().removeRow(row);
    });
}

void QRowpick::removeSelectedItems()
{
    QModelIndexList selected = selectedIndexes();
    // Taking a row shifts the ones below it up, and these indexes do not follow. With rows 1 and 4
    // selected, 4 goes first and 1 is still right; the other way round, 4 would have become 3.
    std::sort(selected.begin(), selected.end());
    int removed = -1; // a row is taken once, whatever the number of its selected columns
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const int row = it->row();
        if (row == removed)
            continue;
        removed = row;
        // takeRow gives the items up to the caller, so they must be deleted here.
        qDeleteAll(rows().takeRow(row));
    }
}

void QRowpick::setDarkStylesheet()
{
    setStyleSheet(zentrix::rowpick::darkListStyleSheet());
}

void QRowpick::setIndexAsNotSelected(int index)
{
    zentrix::guarded("QRowpick.setIndexAsNotSelected", zentrix::reportPrinted, [&] {
        selectionModel()->select(rows().index(index, 0), QItemSelectionModel::Deselect);
    });
}

void QRowpick::setIndexAsSelected(int index)
{
    setCurrentIndex(rows().index(index, 0));
}

void QRowpick::setListIndexAsSelected(const QList<int> &listIndex)
{
    // Under multi selection an unselected row listed twice, as in {2, 2}, is toggled on and off
    // again; under single selection the last one listed stays selected.
    for (int index : listIndex)
        setIndexAsSelected(index);
}

void QRowpick::setSelectionModes(bool isSingle)
{
    logged("QRowpick.setSelectionModes", [&] {
        setSelectionMode(isSingle ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
    });
}

void QRowpick::updateLog(const QString &log)
{
    // Printing comes first, so the line is still seen when the log writer is missing or fails.
    zentrix::printLine(log);
    if (!m_logger)
        throw Failure(QStringLiteral("'QRowpick' object has no attribute 'logger'"));
    m_logger->addLog(log);
}

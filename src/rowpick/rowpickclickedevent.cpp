/*
 * Shows a model's rows and answers each mouse press with a signal about the current text. The base
 * handler updates the selection first; then the text is read back and looked up among the selected
 * texts to decide the signal's flag. Failures are caught only in the mouse handler; from the other
 * methods, such as addItem with a refused entry, they reach the caller.
 */
#include "rowpick/rowpickclickedevent.h"

#include "common/output.h"
#include "common/status.h"
#include "rowpick/listsupport.h"

#include <QMouseEvent>
#include <QStandardItemModel>

#include <algorithm>

QRowpickClickedEvent::QRowpickClickedEvent(QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
{
    initialize();
}

QRowpickClickedEvent::~QRowpickClickedEvent() = default;

QStandardItemModel *QRowpickClickedEvent::listModel() const
{
    return m_model;
}

void QRowpickClickedEvent::initialize()
{
    setModel(m_model);
    setSelectionModes(false);
}

void QRowpickClickedEvent::addItem(const RowEntry &entry)
{
    m_model->appendRow(entry.makeItem());
}

void QRowpickClickedEvent::addItemList(const QList<RowEntry> &listEntry)
{
    for (const RowEntry &entry : listEntry)
        addItem(entry);
}

void QRowpickClickedEvent::clearAllItems()
{
    m_model->clear();
}

QVariantList QRowpickClickedEvent::getListAllItems() const
{
    QVariantList items;
    const int count = m_model->rowCount();
    items.reserve(count);
    for (int row = 0; row < count; ++row)
        items.append(getItemAtIndex(row));
    return items;
}

QVariantList QRowpickClickedEvent::getListNotSelected() const
{
    // Entries are taken out one for one: rows a, b, a with one a selected leave b, a. The first
    // equal entry goes, whichever of the equal rows was selected.
    QVariantList rest = getListAllItems();
    const QStringList selected = getCurrentSelected();
    for (const QString &text : selected) {
        // By value, as Python's list.remove: a row without data never equals the text "None".
        const auto equal = std::find_if(rest.begin(), rest.end(), [&](const QVariant &data) {
            return data.typeId() == QMetaType::QString && data.toString() == text;
        });
        if (equal != rest.end())
            rest.erase(equal);
    }
    return rest;
}

QStringList QRowpickClickedEvent::getCurrentSelected() const
{
    QStringList texts;
    const QModelIndexList selected = selectedIndexes();
    for (const QModelIndex &index : selected)
        texts.append(zentrix::rowpick::displayText(index.data()));
    return texts;
}

QVariant QRowpickClickedEvent::getItemAtIndex(int index) const
{
    return m_model->index(index, 0).data();
}

void QRowpickClickedEvent::setDarkStylesheet()
{
    setStyleSheet(zentrix::rowpick::darkListStyleSheet());
}

void QRowpickClickedEvent::setListViewAsEditable(bool isEdit)
{
    setEditTriggers(isEdit ? QAbstractItemView::DoubleClicked : QAbstractItemView::NoEditTriggers);
}

void QRowpickClickedEvent::setIndexAsSelected(int index)
{
    setCurrentIndex(m_model->index(index, 0));
}

void QRowpickClickedEvent::setListIndexAsSelected(const QList<int> &listIndex)
{
    // Each call toggles under multi selection, the mode set at construction, so repeating a row
    // undoes it.
    for (int index : listIndex)
        setIndexAsSelected(index);
}

void QRowpickClickedEvent::setSelectionModes(bool isSingle)
{
    setSelectionMode(isSingle ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
}

void QRowpickClickedEvent::mousePressEvent(QMouseEvent *event)
{
    // No exception may leave an event handler into Qt's event loop, so even one thrown by a
    // directly connected slot ends here as a printed line.
    try {
        QListView::mousePressEvent(event);
        // The current item is read, not the one under the pointer, so a press beside the rows can
        // report the item that was current before.
        const QVariant value = currentIndex().data();
        if (value.typeId() != QMetaType::QString)
            return; // no current item, or data that is not a text
        const QString text = value.toString();
        // An empty text is announced when selected but not when deselected.
        if (getCurrentSelected().contains(text))
            Q_EMIT signalItemClicked(text, true);
        else if (!text.isEmpty())
            Q_EMIT signalItemClicked(text, false);
    } catch (...) {
        zentrix::printLine(zentrix::currentExceptionMessage());
    }
}

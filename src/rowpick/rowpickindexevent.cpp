/*
 * Reports changes of a list to the host by row number: selecting, retitling and deleting a row
 * each have a method that emits the matching signal. Selection changes made during a viewport
 * event wait in m_selectionsToAnnounce until viewportEvent has unwound, so their slots do not run
 * inside Qt's mouse handling; other selection changes are announced at once. The context menu and
 * a Ctrl press both remove a row and announce it, while the Delete key removes the current row
 * without signalIndexDeleted.
 */
#include "rowpick/rowpickindexevent.h"

#include "common/modal.h"
#include "common/modelposition.h"
#include "common/output.h"
#include "common/status.h"
#include "jotbook/jotbook.h"
#include "rowpick/listsupport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QStandardItemModel>

#include <utility>

using zentrix::Failure;
using zentrix::rowpick::rowAt;

QRowpickIndexEvent::QRowpickIndexEvent(QWidget *parent)
    : QListView(parent)
{
    zentrix::guarded("QRowpickIndexEvent.__init__", zentrix::reportPrinted, [&] {
        m_logger = std::make_unique<Jotbook>();
        m_model = new QStandardItemModel(this);
        // A direct call of the slot from Qt's signal must not let a failure out into Qt.
        connect(m_model, &QStandardItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    zentrix::guarded("QRowpickIndexEvent.itemTitleChangeEvent", zentrix::reportPrinted,
                                     [&] { itemTitleChangeEvent(topLeft, bottomRight, roles); });
                });
        m_indexAtRightMouseClick = -1;
        initialize();
    });
}

QRowpickIndexEvent::~QRowpickIndexEvent() = default;

QStandardItemModel *QRowpickIndexEvent::listModel() const
{
    return m_model;
}

Jotbook *QRowpickIndexEvent::logger() const
{
    return m_logger.get();
}

int QRowpickIndexEvent::indexAtRightMouseClick() const
{
    return m_indexAtRightMouseClick;
}

void QRowpickIndexEvent::setIndexAtRightMouseClick(int row)
{
    m_indexAtRightMouseClick = row;
}

QStandardItemModel &QRowpickIndexEvent::rows() const
{
    if (!m_model)
        throw Failure(QStringLiteral("'QRowpickIndexEvent' object has no attribute 'model'"));
    return *m_model;
}

void QRowpickIndexEvent::logged(const char *where, const std::function<void()> &body)
{
    zentrix::rowpick::logged(where, [this](const QString &line) { updateLog(line); }, body);
}

void QRowpickIndexEvent::loggedHandler(const char *where, const std::function<void()> &body)
{
    // There are two nets: a failure of the body goes to the log, and a failure of that logging is
    // printed, so neither escapes into Qt.
    zentrix::guarded(where, zentrix::reportPrinted, [&] { logged(where, body); });
}

void QRowpickIndexEvent::initialize()
{
    zentrix::guarded("QRowpickIndexEvent.initialize", zentrix::reportPrinted, [&] {
        setModel(&rows());
        setSelectionModes(false);
        setItemAlignment(Qt::AlignVCenter);
    });
}

void QRowpickIndexEvent::addItem(const QString &entry, bool isItemSelected)
{
    QStandardItemModel &model = rows();
    model.appendRow(new QStandardItem(entry));
    // The new row is the last one: with 3 rows before, rowCount() is now 4 and row 3 is selected.
    // Select adds to the selection and clears nothing, whatever the selection mode.
    if (isItemSelected)
        selectionModel()->select(model.index(model.rowCount() - 1, 0), QItemSelectionModel::Select);
}

void QRowpickIndexEvent::addItemList(const QStringList &listEntry)
{
    for (const QString &entry : listEntry)
        addItem(entry);
}

void QRowpickIndexEvent::clearAllItems()
{
    rows().clear();
}

QStringList QRowpickIndexEvent::getCurrentSelected() const
{
    QStringList texts;
    const QModelIndexList selected = selectedIndexes();
    for (const QModelIndex &index : selected)
        texts.append(zentrix::rowpick::displayText(index.data()));
    return texts;
}

void QRowpickIndexEvent::setSelectionModes(bool isSingle)
{
    logged("QRowpickIndexEvent.setSelectionModes", [&] {
        setSelectionMode(isSingle ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
    });
}

void QRowpickIndexEvent::setDarkStylesheet()
{
    logged("QRowpickIndexEvent.setDarkStylesheet",
           [&] { setStyleSheet(zentrix::rowpick::darkListStyleSheet()); });
}

void QRowpickIndexEvent::updateLog(const QString &log)
{
    zentrix::printLine(log);
    if (!m_logger)
        throw Failure(QStringLiteral("'QRowpickIndexEvent' object has no attribute 'logger'"));
    m_logger->addLog(log);
}

void QRowpickIndexEvent::indexDeletedEvent(int index)
{
    zentrix::guarded("QRowpickIndexEvent.indexDeletedEvent", zentrix::reportPrinted,
                     [&] { Q_EMIT signalIndexDeleted(index); });
}

void QRowpickIndexEvent::indexEditEvent(int index, const QString &new_title)
{
    Q_EMIT signalIndexEdit(index, new_title);
}

void QRowpickIndexEvent::indexSelectedEvent(int index, bool isSelected)
{
    Q_EMIT signalIndexSelected(index, isSelected);
}

void QRowpickIndexEvent::itemTitleChangeEvent(const QModelIndex &topLeft, const QModelIndex &, const QList<int> &)
{
    // dataChanged covers other item data besides the text and may span several rows; the text of
    // the first row is sent whatever changed.
    const QStandardItem *item = rows().itemFromIndex(topLeft);
    if (!item)
        throw Failure(QStringLiteral("'NoneType' object has no attribute 'text'"));
    indexEditEvent(topLeft.row(), item->text());
}

void QRowpickIndexEvent::contextMenuEvent(QContextMenuEvent *event)
{
    m_indexAtRightMouseClick = rowAt(*this, event->pos());
    zentrix::Modal<QMenu> menu(this, new QMenu(this));
    const QAction *remove = menu->addAction(QStringLiteral("Delete"));
    if (menu.exec(mapToGlobal(event->pos())) != remove)
        return;
    zentrix::guarded("QRowpickIndexEvent.contextMenuEvent", zentrix::reportPrinted, [&] {
        // The host may have set the row while the menu was open.
        zentrix::checkModelPosition(m_indexAtRightMouseClick, 0, 0, 1);
        // The row goes before the signal, so slots see the list without it, and the number refers
        // to the list as it was. A Ctrl press works the other way round.
        rows().removeRow(m_indexAtRightMouseClick);
        indexDeletedEvent(m_indexAtRightMouseClick);
    });
}

void QRowpickIndexEvent::currentChanged(const QModelIndex &, const QModelIndex &)
{
    // The base handling (editor commits, scrolling) is left out on purpose; only the repaint is kept.
    viewport()->update();
}

void QRowpickIndexEvent::keyPressEvent(QKeyEvent *event)
{
    zentrix::guarded("QRowpickIndexEvent.keyPressEvent", zentrix::reportPrinted, [&] {
        // Without a current item the row is -1 and removeRow does nothing. Other keys are not
        // handed to the base class, so the arrow keys do not move the current row.
        if (event->key() == Qt::Key_Delete)
            rows().removeRow(currentIndex().row());
    });
}

// The empty body leaves the event accepted; the base handler would ignore it and let it pass to
// the parent widget.
void QRowpickIndexEvent::keyReleaseEvent(QKeyEvent *)
{
}

void QRowpickIndexEvent::mouseDoubleClickEvent(QMouseEvent *event)
{
    loggedHandler("QRowpickIndexEvent.mouseDoubleClickEvent", [&] { QListView::mouseDoubleClickEvent(event); });
}

void QRowpickIndexEvent::mousePressEvent(QMouseEvent *event)
{
    loggedHandler("QRowpickIndexEvent.mousePressEvent", [&] {
        // Ctrl must be the only modifier; Ctrl with Shift is an ordinary press.
        if (event->modifiers() == Qt::ControlModifier) {
            // The row announced is the row removed: a host slot that removes it itself leaves nothing to do.
            const QPersistentModelIndex announced(indexAt(event->position().toPoint()));
            if (!zentrix::emitSurvived(this, event,
                                       [&] { indexDeletedEvent(announced.isValid() ? announced.row() : -1); }))
                return;
            // The persistent index follows its item: if a slot inserted a row above row 3, row 4
            // is the one removed now.
            if (announced.isValid())
                rows().removeRow(announced.row(), announced.parent());
        }
        QListView::mousePressEvent(event);
    });
}

void QRowpickIndexEvent::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    const QPointer<QRowpickIndexEvent> alive(this); // a slot on the selection signal may delete the list
    loggedHandler("QRowpickIndexEvent.selectionChanged", [&] {
        int row = -1;
        bool isSelected = false;
        // Ranges can exist while indexes() is empty, since it leaves out items that cannot be
        // selected, so both are tested before constFirst().
        if (!selected.isEmpty() && !selected.indexes().isEmpty()) {
            row = selected.indexes().constFirst().row();
            isSelected = true;
        }
        // A deselection overrides a selection in the same change: moving from row 1 to row 3 in
        // single selection announces row 1 as deselected and nothing for row 3.
        if (!deselected.isEmpty() && !deselected.indexes().isEmpty()) {
            row = deselected.indexes().constFirst().row();
            isSelected = false;
        }
        if (row >= 0 && m_viewportEvents > 0)
            m_selectionsToAnnounce.append({row, isSelected});
        else if (row >= 0)
            indexSelectedEvent(row, isSelected);
    });
    // The base handling is not called, so the repaint that shows the new selection must be asked
    // for here.
    if (alive)
        viewport()->update();
}

bool QRowpickIndexEvent::viewportEvent(QEvent *event)
{
    // Qt's mouse handlers change the selection part-way and run on afterwards, so a slot that deletes the list
    // must not run inside them: their selection changes are announced once the handling is over.
    const QPointer<QRowpickIndexEvent> alive(this); // the handlers' own signals may delete the list
    // This is a count, not a flag, because a nested event loop, such as a menu's, can bring
    // further viewport events inside this one: an inner event takes the count from 1 to 2 and
    // back, and only the outermost one announces.
    ++m_viewportEvents;
    const bool handled = QListView::viewportEvent(event);
    if (!alive || --m_viewportEvents > 0)
        return handled;
    // The queue is emptied before the first slot runs. The count is 0 by now, so a selection
    // changed directly by a slot is announced at once and does not touch the list being walked.
    for (const auto &[row, isSelected] : std::exchange(m_selectionsToAnnounce, {})) {
        const auto announce = [&] {
            loggedHandler("QRowpickIndexEvent.selectionChanged", [&] { indexSelectedEvent(row, isSelected); });
        };
        if (!zentrix::emitSurvived(this, event, announce))
            return true;
    }
    return handled;
}

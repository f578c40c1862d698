#include "pagedock/tabbar.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

const char *const PagedockTabBar::dragFormat = "action";
const QByteArray PagedockTabBar::dragPayload = QByteArrayLiteral("application/tab-detach");

PagedockTabBar::PagedockTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setAcceptDrops(true);
    setElideMode(Qt::ElideRight);
    setSelectionBehaviorOnRemove(QTabBar::SelectLeftTab);
}

int PagedockTabBar::tabUnder(const QPointF &point) const
{
    return tabAt(point.toPoint());
}

void PagedockTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT onDetachTabSignal(tabUnder(event->position()), mouseCursor.pos());
}

void PagedockTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragStartPos = event->position();
    dragDropedPos = QPointF();
    dragInitiated = false;
    QTabBar::mousePressEvent(event);
}

// The picture is the whole tab widget, slightly faded; a bar without a parent shows itself.
QPixmap PagedockTabBar::dragPicture()
{
    QWidget *source = parentWidget() ? parentWidget() : this;
    const QPixmap pixmap = source->grab();
    QPixmap targetPixmap(pixmap.size());
    targetPixmap.fill(Qt::transparent);
    QPainter painter(&targetPixmap);
    painter.setOpacity(0.85);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return targetPixmap;
}

void PagedockTabBar::mouseMoveEvent(QMouseEvent *event)
{
    // As on the desktop: the drag starts once the pointer has gone the start-drag distance from the press,
    // however far a single move takes it; smaller moves are the base bar's.
    if (!dragStartPos.isNull()
        && (event->position() - dragStartPos).manhattanLength() >= QApplication::startDragDistance())
        dragInitiated = true;

    if (!(event->buttons() & Qt::LeftButton) || !dragInitiated) {
        QTabBar::mouseMoveEvent(event);
        return;
    }

    // Lets the base bar finish its own press-and-move handling before the drag's event loop takes over.
    QMouseEvent finishMoveEvent(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton,
                                Qt::NoButton, Qt::NoModifier);
    QTabBar::mouseMoveEvent(&finishMoveEvent);

    auto *drag = new QDrag(this);
    auto *mimeData = new QMimeData;
    mimeData->setData(QString::fromLatin1(dragFormat), dragPayload);
    drag->setMimeData(mimeData);
    drag->setPixmap(dragPicture());

    // The drag runs a nested event loop, in which the host may delete the tab widget and this bar with it.
    const QPointer<PagedockTabBar> alive(this);
    const Qt::DropAction dropAction = drag->exec(Qt::MoveAction | Qt::CopyAction);
    if (!alive)
        return;
    if (dropAction == Qt::IgnoreAction) {
        event->accept();
        Q_EMIT onDetachTabSignal(tabUnder(dragStartPos), mouseCursor.pos());
    } else if (dropAction == Qt::MoveAction && !dragDropedPos.isNull()) {
        event->accept();
        Q_EMIT onMoveTabSignal(tabUnder(dragStartPos), tabUnder(dragDropedPos));
    }
}

bool PagedockTabBar::isTabDrag(const QMimeData *mimeData)
{
    const QString format = QString::fromLatin1(dragFormat);
    return mimeData && mimeData->formats().contains(format) && mimeData->data(format) == dragPayload;
}

void PagedockTabBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (isTabDrag(event->mimeData()))
        event->acceptProposedAction();
    // The base bar's drag-move handling, never its drag-enter handling.
    QTabBar::dragMoveEvent(event);
}

void PagedockTabBar::dropEvent(QDropEvent *event)
{
    dragDropedPos = event->position();
    // An unanswered drop ends the drag as "nothing took it", which would tear the tab off instead of moving it.
    if (isTabDrag(event->mimeData()))
        event->acceptProposedAction();
    QTabBar::dropEvent(event);
}

#include "titlestrip/qtitlestrip.h"

#include "common/hostcall.h"
#include "common/output.h"
#include "common/status.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>

namespace {

constexpr char exitIcon[] = "icon/icons8-close-32.png";
constexpr char minimizeIcon[] = "icon/icons8-subtract-32.png";
constexpr char maximizeIcon[] = "icon/icons8-maximize-window-32.png";

const QString cornerStyle = QStringLiteral(
    "QMenuBar {color: rgb(255, 255, 255);background-color: rgb(60,63,65);border: 0px solid;"
    "border-color:rgb(50, 50, 50); }");
const QString barStyle = QStringLiteral(
    "QMenuBar {color: rgb(255, 255, 255);background-color: rgb(60,63,65);border: 0.5px solid;"
    "border-color:rgb(50, 50, 50); }");

QString iconPath(const char *iconFile)
{
    return QDir(QDir::currentPath()).filePath(QString::fromLatin1(iconFile));
}

void missingIcon(const char *where, const char *iconFile)
{
    zentrix::reportError(zentrix::statusLine(where, QStringLiteral("No such file: '%1'").arg(iconPath(iconFile))));
}

// What Python says of an object used after Qt deleted it.
QString deleted(const char *type)
{
    return QStringLiteral("wrapped C/C++ object of type %1 has been deleted").arg(QLatin1String(type));
}

} // namespace

QTitlestrip::QTitlestrip(QWidget *parent)
    : QMenuBar(parent)
{
    zentrix::guarded("QTitlestrip.__init__", zentrix::reportError, [&] {
        m_givenParent = parent;
        oldPosition = QPointF(pos());
        menuBarCorner = new QMenuBar(this);
        // A global menu (appmenu) would take the bars out of the window.
        setNativeMenuBar(false);
        menuBarCorner->setNativeMenuBar(false);
        buttonMenuBarExit = iconAction(exitIcon, "Exit");
        buttonMenuBarMinimize = iconAction(minimizeIcon, "Minimize");
        buttonMenuBarMaximize = iconAction(maximizeIcon, "Maximize");
        initialize();
        setupSignals();
        isSideGrips = false;
    });
}

QAction *QTitlestrip::iconAction(const char *iconFile, const char *text)
{
    const QString path = iconPath(iconFile);
    if (!QFileInfo::exists(path))
        return nullptr;
    m_madeActions.insert(QString::fromLatin1(iconFile));
    return new QAction(QIcon(path), QString::fromLatin1(text), menuBarCorner);
}

void QTitlestrip::initialize()
{
    zentrix::guarded("QTitlestrip.initialize", zentrix::reportError, [&] {
        // A missing icon leaves out its own action only; the rest of the bar is still set up.
        const struct {
            QAction *action;
            const char *tip;
            const char *iconFile;
        } tips[] = {{buttonMenuBarExit, "Exit Application", exitIcon},
                    {buttonMenuBarMinimize, "Minimize", minimizeIcon},
                    {buttonMenuBarMaximize, "Maximize", maximizeIcon}};
        for (const auto &t : tips) {
            if (t.action)
                t.action->setStatusTip(QString::fromLatin1(t.tip));
            else if (m_madeActions.contains(QString::fromLatin1(t.iconFile)))
                zentrix::reportError(zentrix::statusLine("QTitlestrip.initialize", deleted("QAction")));
            else
                missingIcon("QTitlestrip.initialize", t.iconFile);
        }
        if (!menuBarCorner)
            throw zentrix::Failure(deleted("QMenuBar"));
        for (QAction *action :
             {buttonMenuBarMinimize.data(), buttonMenuBarMaximize.data(), buttonMenuBarExit.data()}) {
            if (action)
                menuBarCorner->addAction(action);
        }
        setCornerWidget(menuBarCorner, Qt::TopRightCorner);
        menuBarCorner->setStyleSheet(cornerStyle);
        setStyleSheet(barStyle);
    });
}

void QTitlestrip::setupSignals()
{
    zentrix::guarded("QTitlestrip.setupSignals", zentrix::reportError, [&] {
        const struct {
            const char *operation;
            QAction *action;
        } pairs[] = {{"applicationClose", buttonMenuBarExit},
                     {"applicationMinimize", buttonMenuBarMinimize},
                     {"applicationMaximize", buttonMenuBarMaximize}};
        QWidget *window = parentWidget();
        for (const auto &pair : pairs) {
            if (!pair.action || !zentrix::hostCalls().has(window, pair.operation))
                continue;
            // The connection stays with this window, even if the bar moves to another parent later. A
            // failing host operation is reported here rather than escaping into Qt.
            const char *operation = pair.operation;
            connect(pair.action, &QAction::triggered, window, [window, operation] {
                zentrix::guarded("QTitlestrip.setupSignals", zentrix::reportError,
                                 [&] { zentrix::hostCalls().call(window, operation); });
            });
        }
    });
}

void QTitlestrip::mousePressEvent(QMouseEvent *event)
{
    zentrix::guarded("QTitlestrip.mousePressEvent", zentrix::reportError, [&] {
        isMenuBarPressed = true;
        if (event->buttons() == Qt::LeftButton)
            oldPosition = event->globalPosition();
        QMenuBar::mousePressEvent(event);
    });
}

void QTitlestrip::mouseMoveEvent(QMouseEvent *event)
{
    const bool dragging = oldPosition && !oldPosition->isNull() && event->buttons() == Qt::LeftButton;
    if (!dragging) {
        zentrix::guarded("QTitlestrip.mouseMoveEvent", zentrix::reportError,
                         [&] { QMenuBar::mouseMoveEvent(event); });
        return;
    }
    zentrix::guarded("QTitlestrip.mouseMoveEvent", zentrix::reportError, [&] {
        QWidget *window = parentWidget();
        if (!window)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'pos'"));
        if (window->isMaximized()) {
            restoreUnderPointer(window, event->globalPosition());
            event->accept();
            return;
        }
        // Uses the bar's own place in the window: correct for a bar at the top left.
        const QPointF delta = QPointF(window->pos()) + event->globalPosition() - *oldPosition;
        QPointF target(x() + delta.x(), y() + delta.y());
        if (isSideGrips)
            target -= QPointF(1, 1);
        window->move(target.toPoint());
        oldPosition = event->globalPosition();
        event->accept();
    });
}

void QTitlestrip::restoreUnderPointer(QWidget *window, const QPointF &pointer)
{
    // As a desktop title bar: a click with a little jitter leaves the window maximised. Until the pointer has
    // gone that far, oldPosition stays where the bar was grabbed.
    const QPointF grab = *oldPosition;
    if ((pointer - grab).manhattanLength() < QApplication::startDragDistance())
        return;

    // The restored bar keeps its margins to the window's sides, so it narrows as the window does. A window
    // whose normal geometry Qt does not know (never shown at its normal size) keeps the width.
    const QRect normal = window->normalGeometry();
    const int restoredWidth = normal.isValid() ? qMax(1, width() - (window->width() - normal.width())) : width();
    const QRect bar(mapToGlobal(QPoint(0, 0)), size());
    // The pointer keeps the place where it grabbed the bar: its share of the bar's width and its height on the
    // bar, clamped to the restored bar.
    const qreal share = (grab.x() - bar.left()) / qMax(1, bar.width());
    const int along = qBound(0, qRound(share * restoredWidth), restoredWidth - 1);
    const int down = qBound(0, qRound(grab.y()) - bar.top(), height() - 1);

    const QPoint place(qRound(pointer.x()) - along - x(), qRound(pointer.y()) - down - y());
    // The host hears of the state change at once and may delete the window, and this bar with it.
    const QPointer<QTitlestrip> alive(this);
    const QPointer<QWidget> windowAlive(window);
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    if (!alive || !windowAlive)
        return;
    // With the size given, not only the place: the platform may not have handed the restored size back yet,
    // and a move alone would carry the maximised size to the new place.
    if (normal.isValid())
        window->setGeometry(QRect(place, normal.size()));
    else
        window->move(place);
    oldPosition = pointer;
}

void QTitlestrip::mouseReleaseEvent(QMouseEvent *event)
{
    zentrix::guarded("QTitlestrip.mouseReleaseEvent", zentrix::reportError, [&] {
        isMenuBarPressed = false;
        oldPosition.reset();
        QMenuBar::mouseReleaseEvent(event);
    });
}

void QTitlestrip::mouseDoubleClickEvent(QMouseEvent *)
{
    zentrix::guarded("QTitlestrip.mouseDoubleClickEvent", zentrix::reportError,
                     [&] { zentrix::hostCalls().call(parentWidget(), "applicationMaximize"); });
}

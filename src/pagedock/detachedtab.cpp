#include "pagedock/detachedtab.h"

#include <QCloseEvent>
#include <QVBoxLayout>

PagedockDetachedTab::PagedockDetachedTab(QWidget *contentWidget, QWidget *parent)
    : QDialog(parent)
    , m_contentWidget(contentWidget)
{
    auto *layout = new QVBoxLayout(this);
    if (contentWidget) {
        layout->addWidget(contentWidget); // reparents the page into this window
        contentWidget->show();            // the tab widget kept it hidden unless it was current
    }
    setWindowFlags(Qt::Window);
}

bool PagedockDetachedTab::event(QEvent *event)
{
    // A double click on the title bar closes the window (Windows delivers it; most X11/Wayland decorations
    // keep it for themselves).
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        event->accept();
        close();
    }
    return QDialog::event(event);
}

void PagedockDetachedTab::done(int result)
{
    close();
    QDialog::done(result);
}

void PagedockDetachedTab::closeEvent(QCloseEvent *)
{
    // The event stays accepted, so the window hides; the dialog's own close handling (a reject) does not run.
    Q_EMIT onCloseSignal(m_contentWidget, objectName(), windowIcon());
}

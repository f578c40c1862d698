#include "pagedock/qpagedockwidget.h"

QPagedockWidget::QPagedockWidget(QWidget *parent)
    : QTabWidget(parent)
    , m_tabBar(new TabBar(this))
{
    setMovable(true);
    connect(m_tabBar, &TabBar::onMoveTabSignal, this, &QPagedockWidget::moveTab);
    setTabBar(m_tabBar);
}

void QPagedockWidget::setMovable(bool)
{
}

void QPagedockWidget::moveTab(int fromIndex, int toIndex)
{
    QWidget *page = widget(fromIndex);
    const QIcon icon = tabIcon(fromIndex);
    const QString text = tabText(fromIndex);
    removeTab(fromIndex);
    insertTab(toIndex, page, icon, text);
    setCurrentIndex(toIndex);
}

void QPagedockWidget::detachTab(int index, const QPoint &point)
{
    QWidget *contentWidget = widget(index);
    if (!contentWidget)
        return; // a double click or a drag beside the tabs

    const QString name = tabText(index);
    QIcon icon = tabIcon(index);
    if (icon.isNull())
        icon = window()->windowIcon();
    const QRect contentWidgetRect = contentWidget->frameGeometry();

    // Taking the page away makes the tab widget drop its tab.
    auto *detachedTab = new DetachedTab(contentWidget, parentWidget());
    if (!parentWidget())
        detachedTab->setAttribute(Qt::WA_DeleteOnClose); // nobody else would ever delete it
    detachedTab->setWindowModality(Qt::NonModal);
    detachedTab->setWindowTitle(name);
    detachedTab->setWindowIcon(icon);
    detachedTab->setObjectName(name);
    detachedTab->setGeometry(contentWidgetRect);
    connect(detachedTab, &DetachedTab::onCloseSignal, this, &QPagedockWidget::attachTab);
    detachedTab->move(point);
    detachedTab->show();
}

void QPagedockWidget::attachTab(QWidget *contentWidget, const QString &name, const QIcon &icon)
{
    if (!contentWidget)
        return; // the page was deleted while it was torn off

    contentWidget->setParent(this);

    bool sameImage = icon.isNull();
    if (!icon.isNull()) {
        // An icon with no sizes (an icon engine, an SVG) cannot be compared: it is kept.
        const QList<QSize> sizes = icon.availableSizes();
        if (!sizes.isEmpty()) {
            const QSize size = sizes.first();
            sameImage = icon.pixmap(size).toImage() == window()->windowIcon().pixmap(size).toImage();
        }
    }

    const int index = sameImage ? addTab(contentWidget, name) : addTab(contentWidget, icon, name);
    if (index > -1)
        setCurrentIndex(index);
}

#pragma once
// A tab widget whose tabs the user tears off into windows of their own (a double click on the tab, or a drag
// dropped where nothing takes it), gets back by closing those windows, and reorders by dragging them.
//
// Tearing off needs the host's connection:
//     connect(dock->tabBar(), &QPagedockWidget::TabBar::onDetachTabSignal, dock, &QPagedockWidget::detachTab);

#include "pagedock/detachedtab.h"
#include "pagedock/tabbar.h"

#include <QIcon>
#include <QTabWidget>

class QPagedockWidget : public QTabWidget
{
    Q_OBJECT

public:
    using TabBar = PagedockTabBar;
    using DetachedTab = PagedockDetachedTab;

    explicit QPagedockWidget(QWidget *parent = nullptr);

    // The bar made at construction (the base's accessor, with its real type).
    TabBar *tabBar() const { return m_tabBar; }

    // Tabs move only through moveTab: the base's own moving of tabs stays off whatever is asked.
    void setMovable(bool movable);

public Q_SLOTS:
    // Moves the tab's page, icon and text (nothing else of the tab) and makes it current.
    virtual void moveTab(int fromIndex, int toIndex);
    // Tears the tab off into a new window at the global `point`, at the size the page had. An index that
    // names no tab does nothing.
    virtual void detachTab(int index, const QPoint &point);
    // Appends the page as the last tab and makes it current. The icon is left out when it draws the same
    // image as the main window's icon (a tab that had none carried that icon while it was torn off).
    virtual void attachTab(QWidget *contentWidget, const QString &name, const QIcon &icon);

private:
    TabBar *m_tabBar;
};

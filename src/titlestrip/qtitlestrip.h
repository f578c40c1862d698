#pragma once
// The menu bar of a frameless main window that is also its title bar: dragging the bar with the left button
// drags the window, a double click asks the window to maximise, and a small corner bar carries Minimize,
// Maximize and Exit actions wired to the window's applicationMinimize, applicationMaximize and
// applicationClose. Those operations are looked up by name on the parent window (common/hostcall.h), so a
// Python host's plain methods serve. The bar must sit at the window's top left ((1, 1) with side grips).
// Dragging a maximised window first restores its normal size under the pointer.
//
// The action icons are files below the working directory (icon/icons8-*.png); an action whose file is
// missing is left out and reported.

#include <QMenuBar>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <optional>

class QAction;

class QTitlestrip : public QMenuBar
{
    Q_OBJECT

public:
    explicit QTitlestrip(QWidget *parent = nullptr);

    // Sets the status tips, fills the corner bar, makes it the corner widget and applies the style sheets.
    virtual void initialize();
    // Connects each present action to the window operation of its name; calling it again adds connections.
    virtual void setupSignals();

    // The parent given at construction. The bar itself always works on its current parentWidget().
    QWidget *givenParent() const { return m_givenParent; }

    // Global pointer position of the drag; empty after a release. (0, 0) also counts as no position.
    std::optional<QPointF> oldPosition;
    // The small bar in the top-right corner that holds the actions. Guarded: a host may delete it or its actions.
    QPointer<QMenuBar> menuBarCorner;
    // Null when the icon file is missing (or the host deleted the action).
    QPointer<QAction> buttonMenuBarExit;
    QPointer<QAction> buttonMenuBarMinimize;
    QPointer<QAction> buttonMenuBarMaximize;
    // Set by the host when the window has side grips: each drag step then lands one pixel up and left.
    bool isSideGrips = false;
    // From a press to the next release; empty before the first press.
    std::optional<bool> isMenuBarPressed;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QAction *iconAction(const char *iconFile, const char *text);
    // The drag step of a maximised window: once the pointer has gone the start-drag distance, the window
    // returns to its normal size with its bar under the pointer, as desktop title bars do.
    void restoreUnderPointer(QWidget *window, const QPointF &pointer);

    QPointer<QWidget> m_givenParent;
    // Icon files whose action was made, to tell a deleted action from a missing file.
    QSet<QString> m_madeActions;
};

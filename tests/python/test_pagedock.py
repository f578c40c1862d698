"""Detachable tabs: moving tabs, tearing them off by double click and by drag, and getting them back however
their window closes."""
import gc
import json
import os
import subprocess
import sys
from pathlib import Path

import pytest
from PyQt6.QtCore import QEvent, QMimeData, QPoint, QPointF, Qt
from PyQt6.QtGui import QColor, QCursor, QDragEnterEvent, QIcon, QIconEngine, QMouseEvent, QPixmap
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QDialog, QLabel, QTabBar, QTabWidget, QWidget

from zentrix.pagedock import QPagedockWidget

OUTSIDE = QPoint(790, 590)  # the global cursor, away from every test window
LEFT, RIGHT, NONE = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.NoButton


def solid_icon(colour):
    pixmap = QPixmap(16, 16)
    pixmap.fill(QColor(colour))
    return QIcon(pixmap)


class SizelessEngine(QIconEngine):
    """An icon that draws but names no size (like an icon from an engine or an SVG)."""

    def paint(self, painter, rect, mode, state):
        painter.fillRect(rect, QColor("green"))

    def availableSizes(self, mode=QIcon.Mode.Normal, state=QIcon.State.Off):
        return []

    def clone(self):
        return SizelessEngine()


def texts(dock):
    return [dock.tabText(i) for i in range(dock.count())]


def mouse(widget, kind, pos, button=LEFT, buttons=LEFT):
    pos = QPointF(pos)
    event = QMouseEvent(kind, pos, QPointF(widget.mapToGlobal(pos)), button, buttons,
                        Qt.KeyboardModifier.NoModifier)
    QApplication.sendEvent(widget, event)
    return event


@pytest.fixture
def main(qtbot):
    window = QWidget()
    window.resize(400, 300)
    window.setWindowIcon(solid_icon("red"))
    qtbot.addWidget(window)
    return window


@pytest.fixture
def dock(main):
    dock = QPagedockWidget(main)
    dock.resize(400, 300)
    for name in "ABCD":
        dock.addTab(QLabel(name), name)
    main.show()
    QTest.qWaitForWindowExposed(main)
    QCursor.setPos(OUTSIDE)
    return dock


def detached_windows(main):
    return main.findChildren(QPagedockWidget.DetachedTab)


def test_loading_defines_the_nested_classes_and_the_tab_bar_attribute(dock):
    assert QPagedockWidget.TabBar.__qualname__ == "QPagedockWidget.TabBar"
    assert QPagedockWidget.DetachedTab.__qualname__ == "QPagedockWidget.DetachedTab"
    assert issubclass(QPagedockWidget.TabBar, QTabBar) and issubclass(QPagedockWidget.DetachedTab, QDialog)

    bar = dock.tabBar
    assert isinstance(bar, QPagedockWidget.TabBar) and bar is QTabWidget.tabBar(dock)
    assert bar.parent() is dock
    with pytest.raises(TypeError):
        dock.tabBar()  # the attribute shadows the base's accessor
    assert (bar.dragStartPos, bar.dragDropedPos, bar.dragInitiated) == (QPointF(), QPointF(), False)
    assert isinstance(bar.mouseCursor, QCursor)
    assert bar.acceptDrops() and bar.elideMode() == Qt.TextElideMode.ElideRight
    assert bar.selectionBehaviorOnRemove() == QTabBar.SelectionBehavior.SelectLeftTab

    dock.setMovable(True)
    dock.setMovable(movable=False)
    assert not dock.isMovable()


@pytest.mark.parametrize("move, order, current", [
    ((0, 2), "BCAD", 2),
    ((1, 1), "ABCD", 1),
    ((3, 0), "DABC", 0),
])
def test_moveTab_moves_page_icon_and_text_only_and_makes_the_tab_current(dock, move, order, current):
    page = dock.widget(move[0])
    dock.setTabIcon(move[0], solid_icon("blue"))
    dock.setTabToolTip(move[0], "tip")
    dock.moveTab(*move)
    assert texts(dock) == list(order)
    assert dock.currentIndex() == current
    assert dock.currentWidget() is page
    assert not dock.tabIcon(current).isNull()
    assert dock.tabToolTip(current) == ""


def test_detachTab_puts_the_page_into_a_window_at_its_size_and_the_point(dock, main):
    dock.setCurrentIndex(2)
    page = dock.widget(2)
    size = page.frameGeometry().size()
    dock.detachTab(2, QPoint(200, 100))

    assert texts(dock) == ["A", "B", "D"]
    assert dock.currentIndex() == 1  # the tab to the left of the removed current tab
    (window,) = detached_windows(main)
    assert page.window() is window and window.contentWidget is page
    assert (window.windowTitle(), window.objectName()) == ("C", "C")
    assert window.size() == size
    assert window.pos() == QPoint(200, 100)
    assert window.isVisible() and page.isVisible()
    assert window.windowModality() == Qt.WindowModality.NonModal
    assert window.windowType() == Qt.WindowType.Window
    assert window.parent() is main
    # A tab without an icon shows the main window's.
    assert window.windowIcon().pixmap(16).toImage() == main.windowIcon().pixmap(16).toImage()


@pytest.mark.parametrize("how", ["close button", "close()", "Escape", "title bar double click", "accept()"])
def test_closing_the_window_brings_the_tab_back_last_and_current(dock, main, how):
    page = dock.widget(1)
    dock.detachTab(1, QPoint(200, 100))
    (window,) = detached_windows(main)
    window.activateWindow()
    closes = []
    window.onCloseSignal.connect(lambda *args: closes.append(args))

    if how == "close button":
        window.windowHandle().close()
    elif how == "close()":
        window.close()
    elif how == "Escape":
        QTest.keyClick(window, Qt.Key.Key_Escape)
    elif how == "title bar double click":
        event = QMouseEvent(QEvent.Type.NonClientAreaMouseButtonDblClick, QPointF(5, -5), QPointF(205, 95),
                            LEFT, LEFT, Qt.KeyboardModifier.NoModifier)
        QApplication.sendEvent(window, event)
        assert event.isAccepted()
    else:
        window.accept()

    assert len(closes) == 1
    assert closes[0][0] is page and closes[0][1] == "B"
    assert texts(dock) == ["A", "C", "D", "B"]
    assert dock.currentIndex() == 3 and dock.widget(3) is page
    assert dock.tabIcon(3).isNull()  # it carried the main window's icon, so it comes back without one
    assert not window.isVisible()
    assert window.parent() is main  # hidden and empty, not destroyed


@pytest.mark.parametrize("colour, comes_back_with_icon", [("blue", True), ("red", False)])
def test_a_tab_icon_survives_the_trip_unless_it_draws_the_main_windows_icon(dock, main, colour,
                                                                             comes_back_with_icon):
    dock.setTabIcon(0, solid_icon(colour))
    dock.detachTab(0, QPoint(200, 100))
    detached_windows(main)[0].close()
    assert texts(dock) == ["B", "C", "D", "A"]
    assert (not dock.tabIcon(3).isNull()) == comes_back_with_icon


ICONS = {"null": QIcon, "own": lambda: solid_icon("blue"), "sizeless": lambda: QIcon(SizelessEngine())}


@pytest.mark.parametrize("icon, with_icon", [
    ("null", False),
    ("own", True),
    ("sizeless", True),  # cannot be compared: kept
])
def test_attachTab_appends_a_current_tab(dock, icon, with_icon):
    icon = ICONS[icon]()
    page = QLabel("E")
    dock.setCurrentIndex(0)
    dock.attachTab(page, "E", icon)
    assert texts(dock) == ["A", "B", "C", "D", "E"]
    assert dock.currentWidget() is page
    assert (not dock.tabIcon(4).isNull()) == with_icon


def test_pages_handed_over_from_python_belong_to_their_new_holder(dock, main):
    dock.attachTab(QLabel("E"), "E", QIcon())
    window = QPagedockWidget.DetachedTab(QLabel("F"), main)
    gc.collect()
    assert dock.widget(4).text() == "E"
    assert window.contentWidget.text() == "F"
    with pytest.raises(TypeError):
        QPagedockWidget.DetachedTab(None, main)  # a window needs a page


def test_a_subclass_override_of_a_slot_is_the_one_called(main):
    class Dock(QPagedockWidget):
        attached = []

        def attachTab(self, contentWidget, name, icon):
            self.attached.append(name)
            super().attachTab(contentWidget, name, icon)

    dock = Dock(main)
    dock.addTab(QLabel("A"), "A")
    dock.detachTab(0, QPoint(200, 100))
    detached_windows(main)[0].close()
    assert Dock.attached == ["A"] and dock.tabText(0) == "A"


class RaisingDock(QPagedockWidget):
    def moveTab(self, fromIndex, toIndex):
        raise ValueError("no moving")

    def attachTab(self, contentWidget, name, icon):
        raise ValueError("no coming back")


def test_an_override_that_raises_inside_the_widgets_own_connections_is_reported(main, capsys):
    # PyQt would abort the host on an exception that reaches Qt.
    dock = RaisingDock(main)
    for name in "AB":
        dock.addTab(QLabel(name), name)
    dock.tabBar.onMoveTabSignal.emit(0, 1)
    dock.detachTab(0, QPoint(200, 100))
    detached_windows(main)[0].close()
    assert capsys.readouterr().out.splitlines() == [
        "ERROR: QPagedockWidget.moveTab(): no moving",
        "ERROR: QPagedockWidget.attachTab(): no coming back",
    ]
    assert texts(dock) == ["B"]
    with pytest.raises(ValueError, match="no moving"):
        dock.moveTab(0, 0)  # a call from Python gets the exception itself


def test_two_windows_give_their_tabs_back_in_the_order_they_close(dock, main):
    dock.detachTab(0, QPoint(200, 100))  # A
    dock.detachTab(0, QPoint(250, 120))  # B
    by_title = {w.windowTitle(): w for w in detached_windows(main)}
    by_title["B"].close()
    by_title["A"].close()
    assert texts(dock) == ["C", "D", "B", "A"]
    assert dock.currentIndex() == 3


def test_a_tab_widget_without_parent_still_gets_its_tab_back(qtbot):
    dock = QPagedockWidget()
    qtbot.addWidget(dock)
    page = QLabel("only")
    dock.addTab(page, "only")
    dock.show()
    dock.detachTab(0, QPoint(100, 100))
    window = page.window()
    assert isinstance(window, QPagedockWidget.DetachedTab) and window.parent() is None
    window.close()
    assert dock.widget(0) is page and page.parent() is not window


def test_a_double_click_asks_to_tear_off_the_tab_under_the_pointer(dock, main):
    bar = dock.tabBar
    asked = []
    bar.onDetachTabSignal.connect(lambda index, point: asked.append((index, point)))
    dock.tabBar.onDetachTabSignal.connect(dock.detachTab)

    event = mouse(bar, QEvent.Type.MouseButtonDblClick, bar.tabRect(1).center())
    assert event.isAccepted()
    assert asked == [(1, OUTSIDE)]
    assert texts(dock) == ["A", "C", "D"]
    (window,) = detached_windows(main)
    assert window.windowTitle() == "B" and window.pos() == OUTSIDE

    beside = QPoint(bar.tabRect(2).right() + 20, bar.tabRect(2).center().y())
    mouse(bar, QEvent.Type.MouseButtonDblClick, beside)
    assert asked[1] == (-1, OUTSIDE)
    assert texts(dock) == ["A", "C", "D"] and len(detached_windows(main)) == 1  # nothing to tear off


def test_without_the_hosts_connection_a_double_click_changes_nothing(dock, main):
    mouse(dock.tabBar, QEvent.Type.MouseButtonDblClick, dock.tabBar.tabRect(1).center())
    assert texts(dock) == list("ABCD") and detached_windows(main) == []


def test_presses_record_the_left_press_and_clear_the_drop_and_the_arming(dock):
    bar = dock.tabBar
    start = bar.tabRect(1).center()
    mouse(bar, QEvent.Type.MouseButtonPress, start)
    assert bar.dragStartPos == QPointF(start)
    assert dock.currentIndex() == 1  # the base press ran
    bar.dragDropedPos = QPointF(3, 4)
    bar.dragInitiated = True
    mouse(bar, QEvent.Type.MouseButtonPress, bar.tabRect(2).center(), RIGHT, RIGHT)
    assert (bar.dragStartPos, bar.dragDropedPos, bar.dragInitiated) == (QPointF(start), QPointF(), False)


def tab_drag_data(fmt="action", payload=b"application/tab-detach"):
    data = QMimeData()
    data.setData(fmt, payload)
    return data


@pytest.mark.parametrize("data, accepted", [
    (tab_drag_data(), True),
    (tab_drag_data(fmt="text/plain"), False),
    (tab_drag_data(payload=b"application/tab-detach\0"), False),
])
def test_drag_enter_accepts_only_the_bars_own_drag_data(dock, data, accepted):
    bar = dock.tabBar
    point = bar.tabRect(2).center()
    actions = Qt.DropAction.MoveAction | Qt.DropAction.CopyAction
    enter = QDragEnterEvent(point, actions, data, LEFT, Qt.KeyboardModifier.NoModifier)
    QApplication.sendEvent(bar, enter)
    assert enter.isAccepted() == accepted


def test_a_drag_that_nothing_takes_tears_the_tab_off(dock, main):
    # The offscreen platform ends every drag at once with no action taken.
    bar = dock.tabBar
    dock.tabBar.onDetachTabSignal.connect(dock.detachTab)
    asked = []
    bar.onDetachTabSignal.connect(lambda index, point: asked.append((index, point)))
    start = bar.tabRect(2).center()
    mouse(bar, QEvent.Type.MouseButtonPress, start)
    mouse(bar, QEvent.Type.MouseMove, start + QPoint(QApplication.startDragDistance(), 0), NONE, LEFT)
    assert bar.dragInitiated
    assert asked == [(2, OUTSIDE)]
    assert texts(dock) == ["A", "B", "D"]
    assert detached_windows(main)[0].windowTitle() == "C"


# Pointer offsets from the press, one per move, for a start-drag distance d.
@pytest.mark.parametrize("moves, drags_at", [
    (lambda d: [(1, 0)], None),                           # a jitter: the base bar's
    (lambda d: [(d - 1, 0)], None),                       # one short of the distance
    (lambda d: [(d, 0)], 0),                              # the distance in one move
    (lambda d: [(2 * d, 0)], 0),                          # a quick drag: the first move goes well past it
    (lambda d: [(0, 3 * d)], 0),                          # straight down, off the bar
    (lambda d: [(2, 0), (4, 1), (d - 1, 1)], 2),          # small moves that add up
    (lambda d: [(-(d // 2), 0), (-(d // 2), -(d - d // 2))], 1),  # both ways count (Manhattan length)
], ids=["jitter", "under", "at", "quick", "down", "small steps", "diagonal"])
def test_a_tab_drag_starts_once_the_pointer_has_gone_the_start_drag_distance(dock, main, moves, drags_at):
    bar = dock.tabBar
    dock.tabBar.onDetachTabSignal.connect(dock.detachTab)
    asked = []
    bar.onDetachTabSignal.connect(lambda index, point: asked.append((index, point)))
    distance = QApplication.startDragDistance()
    start = bar.tabRect(1).center()
    mouse(bar, QEvent.Type.MouseButtonPress, start)
    for k, (dx, dy) in enumerate(moves(distance)):
        mouse(bar, QEvent.Type.MouseMove, start + QPoint(dx, dy), NONE, LEFT)
        torn_off = drags_at is not None and k >= drags_at
        assert bar.dragInitiated == torn_off, k
        assert asked == ([(1, OUTSIDE)] if torn_off else []), k
    assert texts(dock) == (list("ABCD") if drags_at is None else ["A", "C", "D"])
    assert [w.windowTitle() for w in detached_windows(main)] == ([] if drags_at is None else ["B"])


def test_a_drag_needs_a_left_press_point_and_the_left_button(dock):
    bar = dock.tabBar
    asked = []
    bar.onDetachTabSignal.connect(lambda *args: asked.append(args))
    far = QPoint(2 * QApplication.startDragDistance(), 0)
    start = bar.tabRect(1).center()

    mouse(bar, QEvent.Type.MouseButtonPress, start)
    mouse(bar, QEvent.Type.MouseMove, start + far, NONE, RIGHT)  # armed, but not with the left button
    assert bar.dragInitiated and asked == []

    mouse(bar, QEvent.Type.MouseButtonPress, QPoint(0, 0))  # the origin counts as no press point
    mouse(bar, QEvent.Type.MouseMove, far, NONE, LEFT)
    assert not bar.dragInitiated and asked == []


DRAG_SCRIPT = Path(__file__).with_name("pagedock_drag.py")


@pytest.fixture(scope="module")
def real_drags():
    """Drags with real drops, run under the minimal platform, whose drags run as on a desktop (offscreen
    drags end at once)."""
    env = dict(os.environ, QT_QPA_PLATFORM="minimal")
    run = subprocess.run([sys.executable, str(DRAG_SCRIPT)], env=env, capture_output=True, text=True,
                         timeout=60)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout.splitlines()[-1])


def test_dropping_a_tab_drag_on_another_tab_moves_the_tab(real_drags):
    result = real_drags["drop on tab 2"]
    assert result["formats"] == ["action"] and result["payload"] == "application/tab-detach"
    assert result["picture"] == result["dock size"]  # the whole tab widget
    assert result["signals"] == [["move", 0, 2]]
    assert result["tabs"] == list("BCAD") and result["current"] == 2


def test_a_cancelled_drag_tears_off_the_tab_under_the_press_point(real_drags):
    result = real_drags["escape"]
    assert result["signals"] == [["detach", 1, result["cursor"]]]
    assert result["tabs"] == list("ACD") and result["windows"] == ["B"]


def test_a_drag_taken_by_another_widget_changes_nothing(real_drags):
    result = real_drags["drop elsewhere"]
    assert result["signals"] == [] and result["tabs"] == list("ABCD")


def test_a_tab_widget_deleted_during_its_own_drag_ends_the_drag_quietly(real_drags):
    assert real_drags["deleted during the drag"] == {"signals": [], "tab widgets left": 0}

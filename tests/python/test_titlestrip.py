"""The frameless window's title bar: icon actions wired to the window's operations by name, dragging the window
(a maximised one first returns to its normal size under the pointer), the double click, and failures (missing
icons, a raising host) reported as ERROR lines."""
import pytest
from PyQt6 import sip
from PyQt6.QtCore import QEvent, QPoint, QPointF, QRect, QSize, Qt
from PyQt6.QtGui import QImage, QMouseEvent
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QMenuBar, QVBoxLayout, QWidget

from zentrix.titlestrip import QTitlestrip

from hostkit import all_deleted, deleted_by_host

LEFT, RIGHT, NONE = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.NoButton
ICONS = {"close": "icons8-close-32.png", "minimize": "icons8-subtract-32.png",
         "maximize": "icons8-maximize-window-32.png"}
CORNER_STYLE = ("QMenuBar {color: rgb(255, 255, 255);background-color: rgb(60,63,65);border: 0px solid;"
                "border-color:rgb(50, 50, 50); }")
BAR_STYLE = ("QMenuBar {color: rgb(255, 255, 255);background-color: rgb(60,63,65);border: 0.5px solid;"
             "border-color:rgb(50, 50, 50); }")
PREFIX = "ERROR: QTitlestrip."


def make_icons(cwd, *names):
    (cwd / "icon").mkdir(exist_ok=True)
    for name in names:
        image = QImage(32, 32, QImage.Format.Format_ARGB32)
        image.fill(0xFF808080)
        assert image.save(str(cwd / "icon" / ICONS[name]))


OPERATIONS = ("applicationClose", "applicationMinimize", "applicationMaximize")


class HostWindow(QWidget):
    def __init__(self):
        super().__init__()
        self.calls = []


def window_class(*operations, raising=()):
    """A host window offering the named operations; each call is counted, some raise."""
    def operation(name):
        def call(self):
            self.calls.append(name)
            if name in raising:
                raise ValueError(f"{name} failed")
        return call

    return type("Window", (HostWindow,), {name: operation(name) for name in operations})


@pytest.fixture
def window(qtbot):
    def make(*operations, raising=()):
        w = window_class(*operations, raising=raising)()
        qtbot.addWidget(w)
        w.resize(300, 200)
        w.move(100, 50)
        return w
    return make


def error_lines(capsys):
    return [line for line in capsys.readouterr().out.splitlines() if line]


def trigger_all(bar):
    for name in ("buttonMenuBarExit", "buttonMenuBarMinimize", "buttonMenuBarMaximize"):
        if hasattr(bar, name):
            getattr(bar, name).trigger()


def test_a_complete_bar_in_a_complete_window(tmp_cwd, window, capsys):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    win = window(*OPERATIONS)
    bar = QTitlestrip(win)

    corner = bar.menuBarCorner
    assert isinstance(corner, QMenuBar) and corner.parent() is bar
    assert bar.cornerWidget(Qt.Corner.TopRightCorner) is corner
    assert [(a.text(), a.statusTip()) for a in corner.actions()] == [
        ("Minimize", "Minimize"), ("Maximize", "Maximize"), ("Exit", "Exit Application")]
    assert corner.actions() == [bar.buttonMenuBarMinimize, bar.buttonMenuBarMaximize, bar.buttonMenuBarExit]
    assert all(a.parent() is corner and not a.icon().isNull() for a in corner.actions())
    assert (corner.styleSheet(), bar.styleSheet()) == (CORNER_STYLE, BAR_STYLE)

    assert bar.parent is win and bar.parentWidget() is win
    with pytest.raises(TypeError):
        bar.parent()  # the attribute shadows QObject.parent()
    assert bar.oldPosition == QPointF(0, 0)
    assert bar.isSideGrips is False
    assert not hasattr(bar, "isMenuBarPressed")

    bar.buttonMenuBarExit.trigger()
    bar.buttonMenuBarMinimize.trigger()
    bar.buttonMenuBarMaximize.trigger()
    assert win.calls == ["applicationClose", "applicationMinimize", "applicationMaximize"]
    assert error_lines(capsys) == []


@pytest.mark.parametrize("present, operations, missing_lines, calls", [
    # A missing icon leaves out its own action only: the rest is still set up and connected.
    ((), OPERATIONS, 3, []),
    (("close",), OPERATIONS, 2, ["applicationClose"]),
    (("close", "maximize"), OPERATIONS, 1, ["applicationClose", "applicationMaximize"]),
    (("close", "minimize", "maximize"), ("applicationMaximize",), 0, ["applicationMaximize"]),
    (("close", "minimize", "maximize"), (), 0, []),
])
def test_actions_exist_for_present_icons_and_connect_to_the_operations_the_window_has(
        tmp_cwd, window, capsys, present, operations, missing_lines, calls):
    make_icons(tmp_cwd, *present)
    win = window(*operations)
    bar = QTitlestrip(win)

    lines = error_lines(capsys)
    assert len(lines) == missing_lines
    assert all(line.startswith(PREFIX + "initialize(): ") for line in lines)
    names = {"close": "buttonMenuBarExit", "minimize": "buttonMenuBarMinimize", "maximize": "buttonMenuBarMaximize"}
    for icon, attribute in names.items():
        assert hasattr(bar, attribute) == (icon in present)
    texts = [a.text() for a in bar.menuBarCorner.actions()]
    assert texts == [t for t, icon in (("Minimize", "minimize"), ("Maximize", "maximize"), ("Exit", "close"))
                     if icon in present]
    assert bar.cornerWidget() is bar.menuBarCorner
    assert (bar.menuBarCorner.styleSheet(), bar.styleSheet()) == (CORNER_STYLE, BAR_STYLE)

    trigger_all(bar)
    assert win.calls == calls
    assert error_lines(capsys) == []


def test_connections_follow_setupSignals_calls(tmp_cwd, window):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    win = window("applicationClose")
    bar = QTitlestrip(win)
    type(win).applicationMinimize = lambda self: self.calls.append("applicationMinimize")
    trigger_all(bar)
    assert win.calls == ["applicationClose"]  # gained after construction: not connected

    bar.setupSignals()
    win.calls.clear()
    trigger_all(bar)
    assert win.calls == ["applicationClose", "applicationClose", "applicationMinimize"]


def test_a_raising_host_operation_is_reported_and_the_host_goes_on(tmp_cwd, window, capsys):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    win = window(*OPERATIONS, raising=("applicationClose", "applicationMaximize"))
    bar = QTitlestrip(win)

    bar.buttonMenuBarExit.trigger()
    bar.buttonMenuBarMinimize.trigger()
    QTest.mouseDClick(bar, LEFT, Qt.KeyboardModifier.NoModifier, QPoint(150, 10))
    assert win.calls == ["applicationClose", "applicationMinimize", "applicationMaximize"]
    assert error_lines(capsys) == [
        PREFIX + "setupSignals(): applicationClose failed",
        PREFIX + "mouseDoubleClickEvent(): applicationMaximize failed",
    ]


def test_a_corner_bar_or_action_that_the_host_deleted_is_reported_never_used(tmp_cwd, window, capsys):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    win = window(*OPERATIONS)
    bar = QTitlestrip(win)
    sip.delete(bar.buttonMenuBarExit)
    assert not hasattr(bar, "buttonMenuBarExit")
    bar.setupSignals()
    bar.initialize()
    trigger_all(bar)
    assert win.calls == ["applicationMinimize"] * 2 + ["applicationMaximize"] * 2
    deleted = PREFIX + "initialize(): wrapped C/C++ object of type {} has been deleted"
    assert error_lines(capsys) == [deleted.format("QAction")]

    sip.delete(bar.menuBarCorner)  # its actions go with it
    with pytest.raises(RuntimeError, match="QMenuBar has been deleted"):
        bar.menuBarCorner
    bar.setupSignals()
    bar.initialize()
    assert error_lines(capsys) == [deleted.format("QAction")] * 3 + [deleted.format("QMenuBar")]


def mouse(bar, kind, global_pos, button=LEFT, buttons=LEFT):
    event = QMouseEvent(kind, QPointF(5, 5), QPointF(*global_pos), button, buttons, Qt.KeyboardModifier.NoModifier)
    QApplication.sendEvent(bar, event)
    return event


def press(bar, at, button=LEFT, buttons=LEFT):
    return mouse(bar, QEvent.Type.MouseButtonPress, at, button, buttons)


def move(bar, to, buttons=LEFT):
    return mouse(bar, QEvent.Type.MouseMove, to, NONE, buttons)


def release(bar, at, button=LEFT, buttons=NONE):
    return mouse(bar, QEvent.Type.MouseButtonRelease, at, button, buttons)


@pytest.fixture
def dragged(window):
    win = window(*OPERATIONS)
    bar = QTitlestrip(win)
    return win, bar


def test_a_left_drag_moves_the_window_by_the_pointers_travel(dragged):
    win, bar = dragged
    press(bar, (300, 60))
    assert bar.isMenuBarPressed is True and bar.oldPosition == QPointF(300, 60)
    assert move(bar, (310, 65)).isAccepted()
    assert win.pos() == QPoint(110, 55) and bar.oldPosition == QPointF(310, 65)
    move(bar, (312, 66))
    assert win.pos() == QPoint(112, 56)
    move(bar, (320.4, 70.6))
    assert win.pos() == QPoint(120, 61)  # whole pixels
    release(bar, (320, 70))
    assert bar.isMenuBarPressed is False and bar.oldPosition is None
    move(bar, (340, 80))
    assert win.pos() == QPoint(120, 61)


@pytest.mark.parametrize("bar_at, window_to", [((1, 1), (110, 55)), ((0, 0), (109, 54))])
def test_side_grips_take_one_pixel_off_each_step(dragged, bar_at, window_to):
    win, bar = dragged
    bar.move(*bar_at)
    bar.isSideGrips = True
    press(bar, (300, 60))
    move(bar, (310, 65))
    assert win.pos() == QPoint(*window_to)


@pytest.mark.parametrize("steps", [
    [lambda bar: press(bar, (300, 60)), lambda bar: move(bar, (310, 65), NONE)],
    [lambda bar: press(bar, (300, 60)), lambda bar: move(bar, (310, 65), RIGHT)],
    [lambda bar: press(bar, (300, 60)), lambda bar: move(bar, (310, 65), LEFT | RIGHT)],
    # A press with another button held records nothing.
    [lambda bar: press(bar, (300, 60), RIGHT, LEFT | RIGHT), lambda bar: move(bar, (310, 65))],
    # The origin counts as no position.
    [lambda bar: press(bar, (0, 0)), lambda bar: move(bar, (10, 5))],
    # Any release ends the drag, even with the left button still held.
    [lambda bar: press(bar, (300, 60)), lambda bar: release(bar, (300, 60), RIGHT, LEFT),
     lambda bar: move(bar, (310, 65))],
], ids=["no button", "right button", "left and right", "press with another button held", "press at the origin",
        "right release"])
def test_moves_that_are_no_drag_step_leave_the_window(dragged, steps):
    win, bar = dragged
    for step in steps:
        step(bar)
    assert win.pos() == QPoint(100, 50)


def test_a_double_click_asks_the_window_to_maximise_and_starts_no_drag(tmp_cwd, window, capsys):
    win = window(*OPERATIONS)
    bar = QTitlestrip(win)
    win.show()
    QTest.qWaitForWindowExposed(win)
    QTest.mouseDClick(bar, LEFT, Qt.KeyboardModifier.NoModifier, QPoint(150, 10))
    assert win.calls == ["applicationMaximize"]
    # Holding the second press of the double click and moving does not drag: it records no position.
    press(bar, (300, 60))
    release(bar, (300, 60))
    mouse(bar, QEvent.Type.MouseButtonDblClick, (300, 60))
    assert bar.isMenuBarPressed is False and bar.oldPosition is None
    move(bar, (400, 300))
    assert win.pos() == QPoint(100, 50)
    assert win.calls == ["applicationMaximize"] * 2
    assert all(line.startswith(PREFIX + "initialize(): ") for line in error_lines(capsys))  # no icons here


def test_without_a_window_operation_or_a_window_the_failures_are_printed(tmp_cwd, window, capsys):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    win = window()
    bar = QTitlestrip(win)
    mouse(bar, QEvent.Type.MouseButtonDblClick, (10, 10))
    assert error_lines(capsys) == [PREFIX + "mouseDoubleClickEvent(): "
                                   "'Window' object has no attribute 'applicationMaximize'"]

    orphan = QTitlestrip()
    assert error_lines(capsys) == []  # nothing to connect, nothing said
    mouse(orphan, QEvent.Type.MouseButtonDblClick, (10, 10))
    press(orphan, (300, 60))
    step = move(orphan, (310, 65))
    lines = error_lines(capsys)
    assert [line.split("(): ")[0] for line in lines] == [PREFIX + "mouseDoubleClickEvent",
                                                          PREFIX + "mouseMoveEvent"]
    assert orphan.oldPosition == QPointF(300, 60)


def test_a_bar_under_a_new_parent_drags_and_maximises_it_while_its_actions_stay_with_the_first(tmp_cwd, window):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    first, second = window(*OPERATIONS), window(*OPERATIONS)
    second.move(200, 150)
    bar = QTitlestrip(first)
    bar.setParent(second)
    press(bar, (300, 60))
    move(bar, (310, 65))
    mouse(bar, QEvent.Type.MouseButtonDblClick, (310, 65))
    bar.buttonMenuBarExit.trigger()
    assert second.pos() == QPoint(210, 155) and first.pos() == QPoint(100, 50)
    assert second.calls == ["applicationMaximize"] and first.calls == ["applicationClose"]
    assert bar.parent is first


class HostBar(QTitlestrip):
    """A host's subclass that watches the drag and hands it on."""

    def mouseMoveEvent(self, event):
        self.moves = getattr(self, "moves", 0) + 1
        super().mouseMoveEvent(event)


@pytest.fixture(params=[QTitlestrip, HostBar], ids=["QTitlestrip", "subclass"])
def maximised(request, window, tmp_cwd):
    """A frameless 500x300 window whose bar spans its width, maximised to the offscreen screen."""
    make_icons(tmp_cwd, "close", "minimize", "maximize")

    def make(side_grips=False):
        win = window(*OPERATIONS)
        win.setWindowFlags(Qt.WindowType.FramelessWindowHint)
        win.setGeometry(100, 50, 500, 300)
        layout = QVBoxLayout(win)
        layout.setContentsMargins(*(4 * [1 if side_grips else 0]))
        bar = request.param(win)
        bar.addMenu("File")
        bar.isSideGrips = side_grips
        layout.addWidget(bar)  # at (1, 1) with side grips
        layout.addWidget(QWidget(), 1)
        win.show()
        QTest.qWaitForWindowExposed(win)
        win.showMaximized()
        QTest.qWait(20)
        assert win.isMaximized() and win.geometry() == win.screen().availableGeometry()
        assert bar.pos() == (QPoint(1, 1) if side_grips else QPoint(0, 0))
        return win, bar
    return make


def bar_share(bar, point):
    """Where a global point lies on the bar: its share of the bar's width, and its height on the bar."""
    on_bar = bar.mapFromGlobal(point)
    return on_bar.x() / bar.width(), on_bar.y()


@pytest.mark.parametrize("side_grips", [False, True], ids=["plain", "side grips"])
@pytest.mark.parametrize("grab_x", [0.1, 0.5, 0.9])
def test_dragging_a_maximised_window_restores_its_normal_size_under_the_pointer(maximised, side_grips, grab_x):
    win, bar = maximised(side_grips)
    distance = QApplication.startDragDistance()
    at = bar.mapToGlobal(QPoint(int(grab_x * bar.width()), bar.height() // 2))
    share = bar_share(bar, at)

    press(bar, (at.x(), at.y()))
    # Each step of the gesture, as the display shows it once the window has taken in what the step did.
    for step, pointer in enumerate([at + QPoint(3 * distance, 2 * distance), at + QPoint(3 * distance + 40, 90)]):
        assert move(bar, (pointer.x(), pointer.y())).isAccepted()
        QTest.qWait(20)
        assert not win.isMaximized(), step
        assert win.size() == QSize(500, 300), step
        assert bar.width() == 500 - (2 if side_grips else 0), step
        x_share, y_on_bar = bar_share(bar, pointer)
        assert x_share == pytest.approx(share[0], abs=1.5 / bar.width()), step
        assert y_on_bar == share[1], step
    release(bar, (pointer.x(), pointer.y()))
    place = win.pos()

    # The normal geometry survived: maximising and restoring again gives it back at the new place.
    win.showMaximized()
    QTest.qWait(20)
    win.showNormal()
    QTest.qWait(20)
    assert win.geometry() == QRect(place, QSize(500, 300))
    if isinstance(bar, HostBar):
        assert bar.moves == 2


def test_a_maximised_window_stays_put_until_the_pointer_has_gone_the_drag_distance(maximised):
    win, bar = maximised()
    distance = QApplication.startDragDistance()
    screen = win.geometry()
    press(bar, (400, 10))
    for to in [(401, 11), (400 + distance - 1, 10), (400, 10 + distance - 1)]:
        move(bar, to)
        assert win.isMaximized() and win.geometry() == screen
    move(bar, (400, 10 + distance))
    QTest.qWait(20)
    assert not win.isMaximized() and win.size() == QSize(500, 300)


def test_a_pointer_beyond_the_end_of_the_bar_stays_on_the_restored_bar(maximised):
    win, bar = maximised()
    end = bar.mapToGlobal(QPoint(bar.width() - 1, 5))
    beyond = end + QPoint(30, QApplication.startDragDistance())  # past the screen's edge
    press(bar, (end.x(), end.y()))
    move(bar, (beyond.x(), beyond.y()))
    QTest.qWait(20)
    on_bar = bar.mapFromGlobal(beyond)
    assert win.size() == QSize(500, 300)
    assert 0 <= on_bar.x() < bar.width() and 0 <= on_bar.y() < bar.height()


WINDOW_DELETES = """
    from PyQt6.QtCore import QPointF, Qt
    from PyQt6.QtGui import QMouseEvent
    from PyQt6.QtWidgets import QVBoxLayout, QWidget
    from zentrix.titlestrip import QTitlestrip

    class Host(QTitlestrip):
        pass

    class Window(QWidget):
        on_restore = None

        def changeEvent(self, event):
            super().changeEvent(event)
            if event.type() == QEvent.Type.WindowStateChange and not self.isMaximized():
                self.seen.append("restored")
                if self.on_restore:
                    self.on_restore()

    def make(cls):
        win = Window()
        win.setWindowFlags(Qt.WindowType.FramelessWindowHint)
        win.setGeometry(100, 50, 500, 300)
        win.bar = cls(win)
        QVBoxLayout(win).addWidget(win.bar)
        win.showMaximized()
        app.processEvents()
        return win

    def watch(w, seen):
        w.seen = seen

    def drag(w):
        for kind, x in ((QEvent.Type.MouseButtonPress, 400), (QEvent.Type.MouseMove, 460)):
            QApplication.sendEvent(w.bar, QMouseEvent(kind, QPointF(5, 5), QPointF(x, 10), Qt.MouseButton.LeftButton,
                                                      Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier))
"""


def test_a_window_that_the_host_deletes_as_it_leaves_the_maximised_state_is_left_alone(tmp_cwd):
    make_icons(tmp_cwd, "close", "minimize", "maximize")
    got = deleted_by_host(WINDOW_DELETES, "w.on_restore = drop; drag(w)", ["QTitlestrip", "Host"])
    assert got == all_deleted(["QTitlestrip", "Host"], ["restored"])

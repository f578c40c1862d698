"""Drags a tab and a maximised frameless window with real pointer input on an X display with a window manager, and
prints, as one JSON line, what each step left: the widgets' own read-outs, the pointer, the window manager's
geometry and whether the display shows what the widgets paint (used by test_chrome_display.py).

Run under xvfb-run with QT_QPA_PLATFORM=xcb. It starts a light window manager (jwm) itself: without one nothing
maximises a window, and a window manager also decides where a restored window goes. An optional argument names a
folder for screenshots of each step."""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QImage
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLabel, QVBoxLayout, QWidget

from zentrix.pagedock import QPagedockWidget
from zentrix.titlestrip import QTitlestrip

from displaykit import pointer_to, settle, shown_matches_render, wait_until, xdotool

SHOTS = Path(sys.argv[1]) if len(sys.argv) > 1 else None
PAUSE = 0.05  # between the steps of one gesture, as a quick hand makes them
app = QApplication([])


def start_window_manager():
    config = Path(tempfile.mkdtemp()) / "jwmrc"
    config.write_text('<?xml version="1.0"?><JWM></JWM>')  # no tray: a maximised window takes the whole screen
    env = {name: value for name, value in os.environ.items() if name != "LD_PRELOAD"}
    wm = subprocess.Popen(["jwm", "-f", str(config)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ready = lambda: subprocess.run(["xdotool", "get_num_desktops"], env=env,  # noqa: E731
                                   capture_output=True).returncode == 0
    if not wait_until(ready):
        raise SystemExit("the window manager did not start")
    return wm


def pointer():
    x, y = (int(v.split(":")[1]) for v in xdotool("getmouselocation").split()[:2])
    return QPoint(x, y)


def manager_geometry(widget):
    """The window's place and size as the X server has them."""
    shell = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", int(widget.winId())).split())
    return [int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")]


def shot(name):
    if SHOTS:
        app.primaryScreen().grabWindow(0).save(str(SHOTS / f"{name}.png"))


def rect(r):
    return [r.x(), r.y(), r.width(), r.height()]


class HostDock(QPagedockWidget):
    pass


def tab_drags():
    main = QWidget()
    main.setWindowTitle("tabs")
    layout = QVBoxLayout(main)
    dock = HostDock()
    for name in "ABCD":
        dock.addTab(QLabel(f"page {name}", alignment=Qt.AlignmentFlag.AlignCenter), name)
    layout.addWidget(dock)
    main.setGeometry(100, 100, 500, 300)
    main.show()
    QTest.qWaitForWindowExposed(main)
    bar = dock.tabBar
    bar.onDetachTabSignal.connect(dock.detachTab)
    detached = []
    bar.onDetachTabSignal.connect(lambda index, point: detached.append([index, point.x(), point.y()]))
    settle(0.5)

    def state():
        windows = [w for w in QApplication.topLevelWidgets()
                   if isinstance(w, QPagedockWidget.DetachedTab) and w.isVisible()]
        return {"tabs": [dock.tabText(i) for i in range(dock.count())], "signals": list(detached),
                "windows": [{"title": w.windowTitle(), "frame": rect(w.frameGeometry()),
                             "shown as painted": shown_matches_render(w)} for w in windows],
                "tab bar shown as painted": shown_matches_render(main)}

    results = {}
    # A click with a jitter under the start-drag distance: no drag.
    at = bar.mapToGlobal(bar.tabRect(1).center())
    pointer_to(at, "mousedown", 1, "sleep", PAUSE, "mousemove_relative", 2, 1, "sleep", PAUSE, "mouseup", 1)
    results["jitter"] = state()
    settle(QApplication.doubleClickInterval() / 1000)  # the next press is no double click
    # A quick drag: press, one big move out of the window, release.
    pointer_to(at, "mousedown", 1, "sleep", PAUSE, "mousemove", at.x() + 30, at.y() + 350, "sleep", PAUSE,
               "mouseup", 1)
    settle(0.5)
    results["quick drag"] = dict(state(), pointer=[pointer().x(), pointer().y()])
    shot("tab quick drag")
    for w in QApplication.topLevelWidgets():
        w.close()
    settle()
    return results


class HostWindow(QWidget):
    """A frameless main window whose operations the title bar finds by name."""

    def applicationClose(self):
        self.close()

    def applicationMinimize(self):
        self.showMinimized()

    def applicationMaximize(self):
        self.showNormal() if self.isMaximized() else self.showMaximized()


class HostBar(QTitlestrip):
    pass


def make_icons(folder):
    (folder / "icon").mkdir()
    for name in ("icons8-close-32.png", "icons8-subtract-32.png", "icons8-maximize-window-32.png"):
        image = QImage(32, 32, QImage.Format.Format_ARGB32)
        image.fill(0xFFA0A0A0)
        image.save(str(folder / "icon" / name))


def window_drag():
    win = HostWindow()
    win.setWindowFlags(Qt.WindowType.FramelessWindowHint)
    layout = QVBoxLayout(win)
    layout.setContentsMargins(0, 0, 0, 0)
    here = os.getcwd()
    with tempfile.TemporaryDirectory() as icons:
        make_icons(Path(icons))
        os.chdir(icons)
        try:
            bar = HostBar(win)
        finally:
            os.chdir(here)
    bar.addMenu("File")
    layout.addWidget(bar)
    layout.addWidget(QLabel("content", alignment=Qt.AlignmentFlag.AlignCenter), 1)
    win.setGeometry(200, 150, 500, 300)
    win.show()
    QTest.qWaitForWindowExposed(win)
    settle(0.5)
    screen = app.primaryScreen().geometry()
    corner = bar.menuBarCorner

    def state():
        exit_rect = corner.actionGeometry(bar.buttonMenuBarExit)
        exit_rect.moveTopLeft(corner.mapToGlobal(exit_rect.topLeft()))
        on_bar = bar.mapFromGlobal(pointer())
        return {"maximised": win.isMaximized(), "geometry": rect(win.geometry()),
                "window manager": manager_geometry(win), "bar width": bar.width(),
                "pointer on bar": [on_bar.x() / bar.width(), on_bar.y()],
                "exit on screen": screen.contains(exit_rect), "shown as painted": shown_matches_render(win)}

    def double_click(point):
        pointer_to(point, "click", "--repeat", 2, "--delay", 80, 1)
        settle(0.5)

    results = {"screen": rect(screen)}
    double_click(bar.mapToGlobal(QPoint(bar.width() // 2, bar.height() // 2)))
    wait_until(lambda: win.geometry() == screen)
    results["maximised"] = state()
    shot("window maximised")

    # Grab the bar at three quarters of its width, then one big move, a further move, and the release.
    grab = bar.mapToGlobal(QPoint(bar.width() * 3 // 4, bar.height() // 2))
    results["grabbed"] = [(grab.x() - bar.mapToGlobal(QPoint(0, 0)).x()) / bar.width(), bar.height() // 2]
    pointer_to(grab, "mousedown", 1, "sleep", PAUSE, "mousemove", grab.x() + 150, grab.y() + 300)
    wait_until(lambda: win.width() < screen.width())
    settle(0.5)
    results["first move"] = state()
    shot("window first move")
    pointer_to(QPoint(grab.x() + 190, grab.y() + 340))
    results["further move"] = state()
    xdotool("mouseup", 1)
    settle()
    results["released"] = state()
    shot("window released")

    # Maximised again and restored: the normal size at the new place.
    place = win.geometry()
    double_click(bar.mapToGlobal(QPoint(bar.width() // 2, bar.height() // 2)))
    wait_until(lambda: win.geometry() == screen)
    results["maximised again"] = state()
    double_click(bar.mapToGlobal(QPoint(bar.width() // 2, bar.height() // 2)))
    wait_until(lambda: win.geometry() == place)
    results["restored"] = dict(state(), **{"place before": rect(place)})
    shot("window restored")
    win.close()
    return results


wm = start_window_manager()
try:
    print(json.dumps({"tabs": tab_drags(), "window": window_drag()}))
finally:
    wm.terminate()
    wm.wait()

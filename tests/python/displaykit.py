"""What the real-display scripts share (run under xvfb-run with QT_QPA_PLATFORM=xcb): letting the event loop run,
real input by xdotool, and whether the display shows what a widget paints."""
import os
import subprocess
import time

from PyQt6.QtCore import QPoint
from PyQt6.QtGui import QCursor
from PyQt6.QtWidgets import QApplication


def settle(seconds=0.15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        QApplication.processEvents()
        time.sleep(0.005)


def wait_until(condition, seconds=5):
    """Lets the event loop run until `condition()` holds or the time is up; returns what it last gave."""
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        settle(0.05)
    return condition()


def xdotool(*args):
    """Runs xdotool with the arguments; returns what it printed."""
    env = {name: value for name, value in os.environ.items() if name != "LD_PRELOAD"}
    return subprocess.run(["xdotool", *map(str, args)], env=env, check=True, capture_output=True,
                          text=True).stdout


def pointer_to(point, *then):
    """Moves the real pointer to the global point, waits until Qt has it there, then runs the xdotool commands
    `then`."""
    xdotool("mousemove", point.x(), point.y())
    wait_until(lambda: QCursor.pos() == point, 5)
    if then:
        xdotool(*then)
    settle()


def shown_matches_render(widget):
    """Whether the display comes to show the widget as a full render of it paints. A busy machine may flush the
    last repaint late, so the display is looked at again for a while; a repaint that was lost never matches."""
    rendered = widget.grab().toImage()
    origin = widget.mapTo(widget.window(), QPoint(0, 0))
    deadline = time.monotonic() + 3
    while True:
        shown = QApplication.primaryScreen().grabWindow(int(widget.window().winId()), origin.x(), origin.y(),
                                                        widget.width(), widget.height()).toImage()
        if shown.convertToFormat(rendered.format()) == rendered:
            return True
        if time.monotonic() > deadline:
            return False
        settle(0.1)

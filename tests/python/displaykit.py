"""What the real-display scripts share (run under xvfb-run with QT_QPA_PLATFORM=xcb): letting the event loop run,
real input by xdotool, and whether the display shows what a widget paints."""
import ctypes
import os
import subprocess
import time

from PyQt6.QtCore import QPoint
from PyQt6.QtGui import QCursor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QWidget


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


def shown_at_origin(widget, width, height):
    """Shows the widget at the screen's top left with the size given and waits until the display has it."""
    widget.resize(width, height)
    widget.move(0, 0)
    widget.show()
    QTest.qWaitForWindowExposed(widget)
    return widget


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


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong))]


class ShownCursor:
    """The cursor image that the X server shows, read through XFixes, as a person sees it: the shape a widget
    reports may be hidden by another widget's or item's cursor."""

    def __init__(self):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xfixes = ctypes.CDLL("libXfixes.so.3")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XFree.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self._display = self._x11.XOpenDisplay(None)
        self.known = {}

    def image(self):
        """(width, height, hot spot, pixels) of the cursor shown now."""
        shown = self._xfixes.XFixesGetCursorImage(self._display)
        c = shown.contents
        picture = (c.width, c.height, c.xhot, c.yhot, tuple(c.pixels[i] for i in range(c.width * c.height)))
        self._x11.XFree(shown)
        return picture

    def learn(self, shapes):
        """Shows each of `shapes` (Qt.CursorShape) under the pointer on a window of its own and keeps its image."""
        probe = QWidget()
        probe.setGeometry(0, 0, 60, 60)
        probe.show()
        QTest.qWaitForWindowExposed(probe)
        pointer_to(probe.mapToGlobal(QPoint(30, 30)))
        for shape in shapes:
            probe.setCursor(shape)
            settle()
            self.known[self.image()] = shape
        probe.close()
        settle()
        assert len(self.known) == len(shapes), "the cursor shapes look alike on this display"

    def shape(self):
        """The shape that the display shows now, among those learnt (None for another)."""
        return self.known.get(self.image())

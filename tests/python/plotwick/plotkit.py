"""Helpers of the chart view's tests: what a test reads of a view, the events a user sends it, and the answering
of its message boxes."""
import time

from PyQt6.QtCore import QEvent, QPoint, QPointF, Qt, QTimer
from PyQt6.QtGui import QMouseEvent, QWheelEvent
from PyQt6.QtWidgets import QApplication, QMessageBox

from zentrix.charts.glyphpins import QCalloutMarker

TEST_LINE = [(1, 2), (2, 4), (3, 9), (4, 8), (5, 7), (6, 2), (7, 4), (8, 3), (9, 5), (10, 7)]


def names(v):
    return [s.name() for s in v.getSeries()]


def pts(series):
    return [(p.x(), p.y()) for p in series.points()]


def callouts(v):
    return [i for i in v.items() if isinstance(i, QCalloutMarker)]


def lines(capsys):
    return capsys.readouterr().out.splitlines()


def legend_shown(v):
    QApplication.processEvents()  # legend entries report their visibility once the legend is laid out
    return {m.label(): m.isVisible() for m in v.chart.legend().markers()}


def axis_range(axis):
    return (axis.min(), axis.max())


class Answer:
    """Answers every message box that opens while it runs, recording what each box showed."""

    def __init__(self, button):
        self.button = button
        self.boxes = []
        self.timer = QTimer()
        self.timer.timeout.connect(self._poll)
        self.timer.start(10)

    def _poll(self):
        box = QApplication.activeModalWidget()
        if isinstance(box, QMessageBox) and box.isVisible():
            self.boxes.append((box.windowTitle(), box.text(), box.standardButtons(),
                               box.defaultButton() is not None and box.defaultButton() is box.button(
                                   QMessageBox.StandardButton.Cancel)))
            box.button(self.button).click()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.timer.stop()


def select_point(v, series, point):
    marker = v.markerPointSelected
    marker.selectedSeries = series
    marker.selectedPoint = QPointF(*point)
    marker.isSelected = True
    assert marker.checkIfPointSelected()


def paste(view, text, button=QMessageBox.StandardButton.Ok):
    """Puts `text` on the clipboard and pastes it, answering every box with `button`; returns the boxes shown."""
    QApplication.clipboard().setText(text)
    with Answer(button) as answer:
        view.plotPastedData()
    return answer.boxes


def P(view, x, y):
    """The chart position of the data point (x, y)."""
    return view.chart.mapToPosition(QPointF(x, y))


def wheel(view, dy, mods=Qt.KeyboardModifier.NoModifier, at=QPointF(400, 300), dx=0):
    """One wheel event on the view's viewport, as the user's wheel sends it."""
    ev = QWheelEvent(at, QPointF(view.viewport().mapToGlobal(at.toPoint())), QPoint(0, 0), QPoint(dx, dy),
                     Qt.MouseButton.NoButton, mods, Qt.ScrollPhase.NoScrollPhase, False)
    QApplication.sendEvent(view.viewport(), ev)
    return ev


LEFT, RIGHT, MIDDLE = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.MiddleButton
NOB = Qt.MouseButton.NoButton
NONE, CTRL, SHIFT = Qt.KeyboardModifier.NoModifier, Qt.KeyboardModifier.ControlModifier, \
    Qt.KeyboardModifier.ShiftModifier
EVENT_TYPES = {"press": QEvent.Type.MouseButtonPress, "move": QEvent.Type.MouseMove,
               "release": QEvent.Type.MouseButtonRelease, "double": QEvent.Type.MouseButtonDblClick}


def mouse(view, kind, at, button=LEFT, buttons=None, mods=NONE):
    """One pointer event of `kind` at viewport position `at`, as a user's mouse sends it: a press holds its button,
    a release and a move hold nothing unless `buttons` says otherwise."""
    at = QPointF(at)
    if buttons is None:
        buttons = button if kind in ("press", "double") else NOB
    ev = QMouseEvent(EVENT_TYPES[kind], at, QPointF(view.viewport().mapToGlobal(at)),
                     NOB if kind == "move" else button, buttons, mods)
    QApplication.sendEvent(view.viewport(), ev)
    return ev


def press(view, at, button=LEFT, buttons=None, mods=NONE):
    return mouse(view, "press", at, button, buttons, mods)


def move(view, at, buttons=NOB, mods=NONE):
    return mouse(view, "move", at, NOB, buttons, mods)


def release(view, at, button=LEFT, buttons=NOB, mods=NONE):
    return mouse(view, "release", at, button, buttons, mods)


def drag(view, start, end, mods=NONE):
    """A left press at `start`, one move to `end` and the release there."""
    press(view, start, mods=mods)
    move(view, end, LEFT, mods)
    release(view, end, mods=mods)


def on_view(view, item):
    """The viewport position of the centre of a scene item."""
    return QPointF(view.mapFromScene(item.sceneBoundingRect().center()))


def legend_label(view, text):
    """The viewport position of the legend's label `text` (looked up again after every change of the legend)."""
    QApplication.processEvents()
    legend = view.chart.legend()
    [label] = [i for i in view.items() if type(i).__name__ == "QGraphicsTextItem" and i.toPlainText() == text
               and i.isVisible() and legend.isAncestorOf(i)]
    return on_view(view, label)


class Modal:
    """Answers the modal dialogs that open while it runs: `answer(dialog)` is called with each one. A watchdog
    rejects whatever is still open after `seconds` and counts it in `stuck`, so a test that opens a dialog it did
    not expect fails instead of hanging."""

    def __init__(self, answer, seconds=5):
        self.answer, self.deadline = answer, time.monotonic() + seconds
        self.seen, self.stuck = [], 0
        self.timer = QTimer()
        self.timer.timeout.connect(self._poll)
        self.timer.start(20)

    def _poll(self):
        dialog = QApplication.activeModalWidget()
        if dialog is None:
            return
        if time.monotonic() > self.deadline:
            self.stuck += 1
            dialog.reject()
        elif dialog not in self.seen:
            self.seen.append(dialog)
            self.answer(dialog)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.timer.stop()

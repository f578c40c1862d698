"""Helpers of the chart view's tests: what a test reads of a view, the events a user sends it, and the answering
of its message boxes."""
from PyQt6.QtCore import QPoint, QPointF, Qt, QTimer
from PyQt6.QtGui import QWheelEvent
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

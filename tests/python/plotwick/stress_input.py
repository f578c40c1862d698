"""Random pointer, wheel, key and drag events on a shown chart view, as a restless user sends them, between the
calls of a busy host; run by test_stress.py in a fresh interpreter so that a crash fails one test.

usage: stress_input.py SEED STEPS [subclass]

Prints the seed first, then "done <steps>" when every step ran and the chart still answers. Exits non-zero when a
Python exception escaped from a Qt virtual or slot. A watchdog closes every menu and answers every dialog and
message box that an event opens (right clicks, Ctrl+V, double clicks on callouts), so the run never waits.
"""
import random
import sys
import time

from PyQt6.QtCore import QEvent, QMimeData, QPoint, QPointF, Qt, QTimer, QUrl
from PyQt6.QtGui import QDragEnterEvent, QFocusEvent, QKeyEvent, QMouseEvent, QWheelEvent
from PyQt6.QtWidgets import QApplication, QInputDialog, QMessageBox

from zentrix.charts.glyphpins import QCalloutMarker
from zentrix.charts.plotwick import QPlotwick

seed, steps = int(sys.argv[1]), int(sys.argv[2])
subclass = len(sys.argv) > 3 and sys.argv[3] == "subclass"
print("seed", seed, "subclass" if subclass else "plain", flush=True)
rng = random.Random(seed)
app = QApplication([])
started = time.monotonic()

escaped = []
sys.excepthook = lambda *info: escaped.append(info)  # an exception inside a Qt virtual or slot lands here


class Chart(QPlotwick):
    """A host's subclass: it keeps its status lines and passes every pointer stage through Python."""

    def setupSignals(self):
        self.statuses = []
        self.texts = []
        self.signalDragEnterPlot.connect(self.texts.append)

    def updateStatus(self, status):
        self.statuses.append(status)

    def mousePressEvent(self, event):
        super().mousePressEvent(event)

    def mouseMovedMarkers(self, event):
        return super().mouseMovedMarkers(event)

    def mouseMoved(self, event):
        super().mouseMoved(event)

    def keyPressEvent(self, event):
        super().keyPressEvent(event)


opened = {"menus": 0, "dialogs": 0}


def watchdog():
    popup = QApplication.activePopupWidget()
    if popup is not None:
        opened["menus"] += 1
        popup.close()
    dialog = QApplication.activeModalWidget()
    opened["dialogs"] += dialog is not None
    if isinstance(dialog, QMessageBox):
        buttons = [b for b in (QMessageBox.StandardButton.Ok, QMessageBox.StandardButton.Cancel) if dialog.button(b)]
        dialog.button(rng.choice(buttons)).click()
    elif isinstance(dialog, QInputDialog) and rng.random() < 0.5:
        dialog.setTextValue(rng.choice(["edited", "", "two\nlines"]))
        dialog.accept()
    elif dialog is not None:
        dialog.reject()


guard = QTimer()
guard.timeout.connect(watchdog)
guard.start(5)

view = (Chart if subclass else QPlotwick)(None)
app.processEvents()  # events before the first show
view.initialize("stress", "x", "y", "y right")
view.resize(640, 480)
view.show()
app.processEvents()
W, H = 640, 480

MODS = [Qt.KeyboardModifier.NoModifier] * 4 + [Qt.KeyboardModifier.ControlModifier, Qt.KeyboardModifier.ShiftModifier,
                                                Qt.KeyboardModifier.ControlModifier | Qt.KeyboardModifier.ShiftModifier,
                                                Qt.KeyboardModifier.AltModifier]
BUTTONS = [Qt.MouseButton.LeftButton] * 4 + [Qt.MouseButton.RightButton, Qt.MouseButton.MiddleButton]
KEYS = [Qt.Key.Key_Plus, Qt.Key.Key_Minus, Qt.Key.Key_X, Qt.Key.Key_Delete, Qt.Key.Key_H, Qt.Key.Key_V,
        Qt.Key.Key_Z, Qt.Key.Key_Z, Qt.Key.Key_S, Qt.Key.Key_S, Qt.Key.Key_Control, Qt.Key.Key_Left, Qt.Key.Key_A]
held = Qt.MouseButton.NoButton


def numbers(n, spread):
    return [rng.uniform(-spread, spread) for _ in range(n)]


def plot_some():
    n = rng.choice([2, 50, 999, 3000])
    xs = sorted(numbers(n, 10)) if rng.random() < 0.8 else numbers(n, 10)
    view.plotXY(xs, numbers(n, rng.choice([1, 10])), rng.choice(["a", "b", "Limit", "test line"]),
                isDownSample=rng.random() < 0.5, isAxisYRight=rng.random() < 0.25, isPointsOn=rng.random() < 0.3)


def markers_on():
    for marker in (view.markerCrossHairX, view.markerCrossHairY, view.markerLine1, view.markerLine2,
                   view.lineTrackSeries):
        if not marker.isMarker:
            marker.toggle()


def set_up():
    view.plotXY(sorted(numbers(5000, 10)), numbers(5000, 5), "downsampled")
    view.plotXY(sorted(numbers(3000, 10)), numbers(3000, 5), "every point", isDownSample=False)
    view.plotXY(sorted(numbers(200, 10)), numbers(200, 100), "right", isAxisYRight=True)
    view.plotLimitLine([-10, 10], [4, 4])
    for _ in range(3):
        view.insertCalloutMarker(QPointF(rng.uniform(-5, 5), rng.uniform(-3, 3)), "note")
    markers_on()


def somewhere():
    """A viewport position: anywhere (also outside the view), on a data point, a legend label, a callout or a
    measurement line."""
    kind = rng.random()
    items = None
    if kind < 0.3:
        return QPointF(rng.uniform(-30, W + 30), rng.uniform(-30, H + 30))
    if kind < 0.6:
        series = [s for s in view.getSeries() if s.count()]
        if series:
            s = rng.choice(series)
            p = s.at(rng.randrange(s.count()))
            return QPointF(view.mapFromScene(view.chart.mapToScene(view.chart.mapToPosition(p))))
    if kind < 0.8:
        items = [i for i in view.items() if type(i).__name__ == "QGraphicsTextItem"] or None
    elif kind < 0.9:
        items = [i for i in view.items() if isinstance(i, QCalloutMarker)] or None
    else:
        items = [view.markerLine1, view.markerLine2]
    if items:
        item = rng.choice(items)
        return QPointF(view.mapFromScene(item.sceneBoundingRect().center())) + QPointF(rng.uniform(-2, 2), 0)
    return QPointF(rng.uniform(0, W), rng.uniform(0, H))


def mouse(kind, at, button=Qt.MouseButton.NoButton, mods=Qt.KeyboardModifier.NoModifier):
    QApplication.sendEvent(view.viewport(), QMouseEvent(kind, at, QPointF(view.viewport().mapToGlobal(at)),
                                                        button, held, mods))


def pointer():
    global held
    kind = rng.random()
    mods = rng.choice(MODS)
    if kind < 0.55:
        mouse(QEvent.Type.MouseMove, somewhere(), mods=mods)
    elif kind < 0.75:
        button = rng.choice(BUTTONS)
        held |= button
        mouse(QEvent.Type.MouseButtonPress, somewhere(), button, mods)
    elif kind < 0.95 or held == Qt.MouseButton.NoButton:
        button = rng.choice(BUTTONS)
        held &= ~button
        mouse(QEvent.Type.MouseButtonRelease, somewhere(), button, mods)
    else:
        mouse(QEvent.Type.MouseButtonDblClick, somewhere(), rng.choice(BUTTONS), mods)


def wheel():
    at = somewhere()
    QApplication.sendEvent(view.viewport(), QWheelEvent(
        at, QPointF(view.viewport().mapToGlobal(at)), QPoint(0, 0), QPoint(0, rng.choice([-120, 120, 240])),
        held, rng.choice(MODS), Qt.ScrollPhase.NoScrollPhase, False))


def key():
    code = rng.choice(KEYS)
    mods = rng.choice(MODS)
    repeat = rng.random() < 0.1
    kind = QEvent.Type.KeyPress if rng.random() < 0.6 else QEvent.Type.KeyRelease
    if code == Qt.Key.Key_V and mods == Qt.KeyboardModifier.ControlModifier:
        QApplication.clipboard().setText(rng.choice(["1\t2\n3\t4", "5\n6\n7", "x,y", "1,2,3"]))
    QApplication.sendEvent(view, QKeyEvent(kind, code, mods, "", repeat))


def drag_enter():
    mime = QMimeData()
    if rng.random() < 0.5:
        mime.setText("1, 2")
    else:
        mime.setUrls([QUrl.fromLocalFile("/tmp/x.csv")])
    QApplication.sendEvent(view.viewport(), QDragEnterEvent(QPoint(rng.randrange(W), rng.randrange(H)),
                                                            Qt.DropAction.CopyAction, mime,
                                                            Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier))


def scale_view():
    at = QPointF(rng.uniform(0, W), rng.uniform(0, H))
    view.resizeWidget(QWheelEvent(at, at, QPoint(0, 0), QPoint(0, rng.choice([-120, 120])), Qt.MouseButton.NoButton,
                                  Qt.KeyboardModifier.NoModifier, Qt.ScrollPhase.NoScrollPhase, False))


def remove_one():
    series = view.getSeries()
    if series:
        view.seriesAtIndexRemove(rng.randrange(len(series)))


def clear_and_refill():
    view.clearChart()
    if rng.random() < 0.8:
        set_up()


ACTIONS = [
    (pointer, 600), (wheel, 40), (key, 120), (drag_enter, 5),
    (lambda: QApplication.sendEvent(view, QFocusEvent(QEvent.Type.FocusOut)), 3),
    (plot_some, 4), (remove_one, 3), (lambda: view.deleteSeries(rng.choice(["a", "b", "Limit"])), 2),
    (clear_and_refill, 2), (markers_on, 3), (view.autoScale, 2), (scale_view, 1),
    (lambda: view.insertCalloutMarker(QPointF(rng.uniform(-5, 5), rng.uniform(-5, 5)), "c"), 4),
    (lambda: view.chart.legend().detachFromChart() if rng.random() < 0.5 else view.chart.legend().attachToChart(), 1),
]
actions, weights = zip(*ACTIONS)

set_up()
for step in range(steps):
    rng.choices(actions, weights)[0]()
    if step % 25 == 0:
        app.processEvents()
    if escaped:
        print("escaped at step", step, escaped[0][1], flush=True)
        sys.exit(1)

app.processEvents()
view.clearChart()
view.plotXY([0, 1, 2], [1, 2, 3], "last")
app.processEvents()
assert [s.name() for s in view.getSeries()] == ["last"] and not view.grab().isNull()
if escaped:
    print("escaped at the end", escaped[0][1], flush=True)
    sys.exit(1)
print("opened", opened, flush=True)
print("done", steps, f"{time.monotonic() - started:.1f} s", flush=True)

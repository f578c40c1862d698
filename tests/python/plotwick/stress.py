"""Random host calls on a shown chart view, as a busy host application makes them; run by test_stress.py
in a fresh interpreter so that a crash fails one test.

usage: stress.py SEED STEPS [subclass]

Prints the seed first, then "done <steps>" when every step ran. Exits non-zero when a Python exception escaped
from a call or from a Qt virtual, or when a host list was changed by the library.
"""
import random
import sys

from PyQt6.QtCore import QPoint, QPointF, Qt, QTimer
from PyQt6.QtGui import QColor, QWheelEvent
from PyQt6.QtWidgets import QApplication, QMessageBox

from zentrix.charts.glyphpins import QCalloutMarker
from zentrix.charts.plotwick import QPlotwick

seed, steps = int(sys.argv[1]), int(sys.argv[2])
subclass = len(sys.argv) > 3 and sys.argv[3] == "subclass"
print("seed", seed, "subclass" if subclass else "plain", flush=True)
rng = random.Random(seed)
app = QApplication([])

escaped = []
sys.excepthook = lambda *info: escaped.append(info)  # an exception inside a Qt virtual or slot lands here


class Chart(QPlotwick):
    """A host's subclass: it overrides the status line and connects its signal in its own set-up."""

    def setupSignals(self):
        self.records = []
        self.signalSeriesListChanged.connect(self.records.append)

    def updateStatus(self, status):
        self.lastStatus = status


def answer_boxes():
    box = QApplication.activeModalWidget()
    if isinstance(box, QMessageBox):
        box.button(rng.choice([QMessageBox.StandardButton.Ok, QMessageBox.StandardButton.Cancel])
                   if box.button(QMessageBox.StandardButton.Cancel) else QMessageBox.StandardButton.Ok).click()


answerer = QTimer()
answerer.timeout.connect(answer_boxes)
answerer.start(5)

view = (Chart if subclass else QPlotwick)(None)
app.processEvents()  # events before the first show
view.initialize("stress", "x", "y")
view.resize(640, 480)
view.show()
app.processEvents()


def numbers(n, spread):
    return [rng.uniform(-spread, spread) for _ in range(n)]


def plot():
    n = rng.choice([0, 1, 2, 10, 500, 999, 1000, 3000, 20000])
    spread = rng.choice([1e-6, 1, 1e3, 1e9, 1.7e9])
    xs = sorted(numbers(n, spread)) if rng.random() < 0.7 else numbers(n, spread)
    ys = numbers(n, rng.choice([1, 1e3, 1e12]))
    if n and rng.random() < 0.05:
        ys[rng.randrange(n)] = float("nan")
    copies = (list(xs), list(ys))
    view.plotXY(xs, ys, rng.choice(["a", "b", "ab", "Limit", "test line"]),
                isDownSample=rng.random() < 0.8, isAxisYRight=rng.random() < 0.2,
                isScale=rng.random() < 0.1, isPointsOn=rng.random() < 0.5)
    if (xs, ys) != copies:
        raise AssertionError("the library changed the host's lists")


def select_some_point():
    series = view.getSeries()
    if series and series[0].points():
        marker = view.markerPointSelected
        marker.selectedSeries = rng.choice(series)
        marker.selectedPoint = QPointF(0, 0)
        marker.isSelected = True


def paste():
    rows = rng.randint(1, 5)
    cells = rng.randint(1, 30)
    sep = rng.choice(["\t", ",", "\n"])
    text = "\n".join(sep.join(rng.choice(["1", "0", "2.5", "x", "", "1,5"]) for _ in range(cells))
                     for _ in range(rows))
    QApplication.clipboard().setText(text)
    view.plotPastedData()


def wheel():
    pos = QPointF(rng.uniform(0, 640), rng.uniform(0, 480))
    mods = rng.choice([Qt.KeyboardModifier.NoModifier, Qt.KeyboardModifier.ShiftModifier])
    ev = QWheelEvent(pos, view.viewport().mapToGlobal(pos), QPoint(0, 0), QPoint(0, rng.choice([-240, -120, 120])),
                     Qt.MouseButton.NoButton, mods, Qt.ScrollPhase.NoScrollPhase, False)
    QApplication.sendEvent(view.viewport(), ev)


def callout_in():
    view.insertCalloutMarker(QPointF(rng.uniform(-10, 10), rng.uniform(-10, 10)), rng.choice(["a", "note\ntwo"]))


def callout_out():
    found = [i for i in view.items() if isinstance(i, QCalloutMarker)]
    if found:
        view.removeCalloutMarker(rng.choice(found))


held = []


def remove_by_index():
    series = view.getSeries()
    if series:
        i = rng.randrange(len(series))
        held.append(series[i])
        view.seriesAtIndexRemove(i)


def use_held():
    if held:
        s = rng.choice(held)
        try:
            s.setWidth(rng.randint(1, 4))
            s.setLineColor(QColor(rng.randrange(256), 0, 0))
            s.name()
        except RuntimeError:  # a series that clearChart destroyed says so
            held.remove(s)


ACTIONS = [
    (plot, 20), (view.clearChart, 3), (remove_by_index, 4), (lambda: view.deleteSeries(rng.choice(["a", "b"])), 3),
    (lambda: (select_some_point(), view.removeAllSeriesExceptSelected()), 1), (callout_in, 6), (callout_out, 4),
    (view.updateCalloutMarkersGeometry, 3), (view.clearAllMarkers, 2), (paste, 2), (wheel, 10),
    (lambda: view.resize(rng.randint(50, 900), rng.randint(50, 700)), 4), (view.autoScale, 3),
    (lambda: view.seriesAtIndexChangeVisibility(rng.randint(-3, 5), rng.random() < 0.5), 3),
    (lambda: view.seriesAtIndexChangeTitle(rng.randint(-3, 5), rng.choice(["a", "z"])), 2),
    (lambda: view.insertCustomCalloutMarker(rng.choice(["YMin", "YMax", "YAvg"])), 2), (use_held, 4),
    (view.seriesListChangedEvent, 2), (lambda: view.items(QPoint(rng.randrange(640), rng.randrange(480))), 4),
    (view.grab, 1),
]
actions, weights = zip(*ACTIONS)

for step in range(steps):
    action = rng.choices(actions, weights)[0]
    action()
    if rng.random() < 0.5:
        app.processEvents()
    if escaped:
        print("escaped at step", step, escaped[0][1], flush=True)
        sys.exit(1)

app.processEvents()
view.grab()
print("done", steps, flush=True)

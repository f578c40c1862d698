"""Drives a chart view with real pointer input on an X display and prints, as one JSON line, whether what the
display shows after each step is what a full render of the view paints (used by test_appearance.py).

Run under xvfb-run with QT_QPA_PLATFORM=xcb: the view repaints only what each step changed, in the order a desktop
delivers the events, and the display keeps what those partial repaints left."""
import json
import math
import sys
from pathlib import Path

from PyQt6.QtCore import QPoint, QPointF
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from zentrix.charts.plotwick import QPlotwick

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))  # displaykit, shared with the other display scripts
import displaykit  # noqa: E402
from displaykit import settle, shown_at_origin, shown_matches_render, xdotool  # noqa: E402

app = QApplication([])


class HostChart(QPlotwick):
    pass


def pointer_to(v, x, y, *then):
    """Moves the real pointer to viewport position (x, y), then runs the xdotool commands `then`."""
    displaykit.pointer_to(v.viewport().mapToGlobal(QPoint(x, y)), *then)


def shown(cls, title, height):
    """A view of `cls`, 900 px wide, shown at the screen's top left."""
    v = cls()
    v.initialize(title, "x", "y")
    return shown_at_origin(v, 900, height)


def run(cls):
    v = shown(cls, "Title", 560)
    v.plotXY([i * 0.1 for i in range(300)], [math.sin(i / 9) * 5 + 5 for i in range(300)], "sine")
    for marker in (v.markerCrossHairX, v.markerCrossHairY, v.markerLine1):
        marker.toggle()
    settle(0.5)
    steps = {}
    for k, (x, y) in enumerate([(300, 200), (320, 240), (500, 260), (610, 300), (200, 400)]):
        pointer_to(v, x, y)
        steps[f"move {k}"] = shown_matches_render(v.viewport())
    ranges = [(v.axisX.min(), v.axisX.max())]
    pointer_to(v, 400, 300, "mousedown", 1)
    for t in range(1, 6):
        pointer_to(v, 400 + 14 * t, 300 + 6 * t)
    xdotool("mouseup", 1)
    settle()
    steps["pan"] = shown_matches_render(v.viewport())
    ranges.append((v.axisX.min(), v.axisX.max()))
    xdotool("click", 4)
    settle()
    steps["wheel"] = shown_matches_render(v.viewport())
    ranges.append((v.axisX.min(), v.axisX.max()))
    v.resize(700, 450)
    settle(0.5)
    steps["resize"] = shown_matches_render(v.viewport())
    v.plotXY([i * 0.2 for i in range(2000)], [math.cos(i / 40) * 3 for i in range(2000)], "cosine",
             isDownSample=False)
    settle(0.5)
    steps["plot"] = shown_matches_render(v.viewport())
    result = {"steps": steps, "ranges moved": len(set(ranges)) == len(ranges),
              "cross-hair shown": v.markerCrossHairX.isVisible()}
    v.close()
    return result


def pick(cls):
    """A click on a point of "a" where a point of "b" lies 18 px away, then the Delete key, as a person does them:
    what the view reads out and what the display shows at each step."""
    v = shown(cls, "Pick", 600)
    v.activateWindow()  # the Delete key goes to the active window
    QTest.qWaitForWindowActive(v)
    v.clearChart()
    v.plotXY([0, 1, 2, 3, 4], [2.0] * 5, "a")
    v.plotXY([0, 1, 2, 3, 4], [2.15] * 5, "b")
    v.setScale(0, 4, 0, 4)
    settle(0.5)
    a, b = v.getSeries()
    at = v.chart.mapToPosition(QPointF(2, 2), a)
    name = lambda series: series.name() if series is not None else None  # noqa: E731
    steps = {"gap": round(at.y() - v.chart.mapToPosition(QPointF(2, 2.15), b).y())}
    pointer_to(v, round(at.x()), round(at.y()))
    steps["hovered"] = name(v.markerPointSelected.getSeries())
    xdotool("click", 1)
    settle()
    steps["selected"] = name(v.getSelectedSeries())
    steps["square on a's point"] = v.markerPointSelected.isVisible() and \
        (v.markerPointSelected.rect().center() - at).manhattanLength() < 1e-6
    steps["selection shown"] = shown_matches_render(v.viewport())
    xdotool("key", "Delete")
    settle()
    steps["left"] = [s.name() for s in v.getSeries()]
    steps["square gone"] = not v.markerPointSelected.isVisible()
    steps["deletion shown"] = shown_matches_render(v.viewport())
    v.close()
    return steps


print(json.dumps({cls.__name__: dict(run(cls), pick=pick(cls)) for cls in (QPlotwick, HostChart)}))

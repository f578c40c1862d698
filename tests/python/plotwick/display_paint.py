"""Drives a chart view with real pointer input on an X display and prints, as one JSON line, whether what the
display shows after each step is what a full render of the view paints (used by test_appearance.py).

Run under xvfb-run with QT_QPA_PLATFORM=xcb: the view repaints only what each step changed, in the order a desktop
delivers the events, and the display keeps what those partial repaints left."""
import json
import math
import sys
from pathlib import Path

from PyQt6.QtCore import QPoint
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


def run(cls):
    v = cls()
    v.initialize("Title", "x", "y")
    shown_at_origin(v, 900, 560)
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


print(json.dumps({cls.__name__: run(cls) for cls in (QPlotwick, HostChart)}))

#!/usr/bin/python3
"""The most common plot: 999 points with X 0..998 into a fresh view that is shown and painted once, first paint
included. zentrix's chart view (at its defaults: points drawn, antialiasing on) against a plain PyQt6 Qt Charts
host doing the same at Qt's defaults. Prints figures; never fails on time."""
import math

from PyQt6.QtCore import QPointF
from PyQt6.QtGui import QPainter

from chartbench import measure, paint, plain_host
from zentrix.charts.plotwick import QPlotwick

RUNS = 21


def points(n, step):
    return [i * step for i in range(n)], [math.sin(i / 50) for i in range(n)]


def new_view():
    v = QPlotwick()
    v.initialize()
    return v


def plotwick_plot(xs, ys):
    def run(v):
        v.plotXY(xs, ys, "data")
        paint(v.viewport())
    return run


def plain_plot(xs, ys):
    def run(view):
        view.ax.setRange(min(xs), max(xs))
        view.ay.setRange(min(ys), max(ys))
        view.series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
        paint(view.viewport())
    return run


def plain_host_drawn_alike():
    """The plain host with what zentrix's view draws by default: points shown, antialiasing on."""
    view = plain_host()
    view.series.setPointsVisible(True)
    view.setRenderHint(QPainter.RenderHint.Antialiasing)
    return view


def main():
    xs, ys = points(999, 1)
    rows = [
        ("1 QPlotwick.plotXY, 999 points, X 0..998", measure(new_view, plotwick_plot(xs, ys), RUNS)),
        ("2 plain PyQt6 QChartView: axis ranges set, then QLineSeries.replace",
         measure(plain_host, plain_plot(xs, ys), RUNS)),
        ("3 QPlotwick.plotXY, 2,000 points, X 0..1999 (downsampled to 200)",
         measure(new_view, plotwick_plot(*points(2000, 1)), RUNS)),
        ("4 QPlotwick.plotXY, 999 points, X 0..1 in steps of 1/998",
         measure(new_view, plotwick_plot(*points(999, 1 / 998)), RUNS)),
        ("5 the host of (2), points shown and antialiasing on (configured, not Qt's defaults)",
         measure(plain_host_drawn_alike, plain_plot(xs, ys), RUNS)),
    ]
    print(f"First plot into a fresh shown view, first paint included, median of {RUNS} runs each (offscreen)")
    for name, seconds in rows:
        print(f"  {name:<84} {seconds * 1000:8.1f} ms")
    print(f"  (1) / (2) = {rows[0][1] / rows[1][1]:.1f}x   (target: at most 2x)")
    print(f"  (1) / (5) = {rows[0][1] / rows[4][1]:.1f}x")


if __name__ == "__main__":
    main()

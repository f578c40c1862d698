#!/usr/bin/python3
"""The most common plot: 999 points with X 0..998 into a fresh view that is shown and painted once, its paint and
the repaints it leaves pending included. zentrix's chart view at its defaults (points drawn, antialiasing on, the
legend on the left) against a plain PyQt6 Qt Charts host drawing the same (chartbench.draw_alike), and apart
against the host at Qt's own defaults. The one benchmark of the first plot: the README quotes it. Prints figures
with their target; never fails on time."""
import math

from chartbench import measure, paint_through, plain_host, plain_host_drawn_alike, plain_plot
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
        paint_through(v.viewport())
    return run


def main():
    xs, ys = points(999, 1)
    rows = [
        ("1 QPlotwick.plotXY, 999 points, X 0..998", measure(new_view, plotwick_plot(xs, ys), RUNS)),
        ("2 plain PyQt6 QChartView drawn alike: axis ranges set, then QLineSeries.replace",
         measure(plain_host_drawn_alike, plain_plot(xs, ys), RUNS)),
        ("3 the host of (2) at Qt's defaults (no points shown, no antialiasing, legend on top)",
         measure(plain_host, plain_plot(xs, ys), RUNS)),
        ("4 QPlotwick.plotXY, 2,000 points, X 0..1999 (downsampled to 200)",
         measure(new_view, plotwick_plot(*points(2000, 1)), RUNS)),
        ("5 QPlotwick.plotXY, 999 points, X 0..1 in steps of 1/998",
         measure(new_view, plotwick_plot(*points(999, 1 / 998)), RUNS)),
    ]
    print(f"First plot into a fresh shown view, paint and pending repaints included, median of {RUNS} runs each "
          "(offscreen)")
    for name, seconds in rows:
        print(f"  {name:<86} {seconds * 1000:8.1f} ms")
    ratio = rows[0][1] / rows[1][1]
    print(f"  (1) / (2) = {ratio:.2f}x   target: at most 2x   {'met' if ratio <= 2 else 'NOT met'}")
    print(f"  (1) / (3) = {rows[0][1] / rows[2][1]:.2f}x   (against Qt's defaults, which draw less; no target)")


if __name__ == "__main__":
    main()

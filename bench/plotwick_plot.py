#!/usr/bin/python3
"""Plotting one million points, first paint included: zentrix's chart view against the floor of what its path must
do, a plain PyQt6 QLineSeries host and pyqtgraph. Every cell is the median of the same number of runs, each on a
fresh, shown and painted widget. Prints figures; never fails on time."""
import array
import math
import random

from PyQt6.QtCore import QPointF

import chartbench
from chartbench import paint, plain_host
from zentrix.charts.plotwick import QPlotwick

N = 1_000_000
RUNS = 3  # every cell

rng = random.Random(1)
XS = [float(i) for i in range(N)]
YS = [math.sin(i / 5000) + rng.random() * 0.1 for i in range(N)]


def measure(make, run):
    return chartbench.measure(make, run, RUNS)


def new_view():
    v = QPlotwick()
    v.initialize()
    return v


def plot_downsampled(v):
    v.plotXY(XS, YS, "1e6")
    paint(v.viewport())


def plot_full(v):
    v.plotXY(XS, YS, "1e6", isDownSample=False)
    paint(v.viewport())


def floor_case():
    """What plotXY with downsampling must at least do: read the one million Y values, and the X values of the
    samples that the buckets keep."""
    helper = QPlotwick()
    kept = [int(x) for x in helper.downsampleList(XS, YS)[0]]  # the X values here are the indices
    helper.deleteLater()

    def run(_widget):
        array.array("d", YS)
        array.array("d", [XS[i] for i in kept])

    return measure(QPlotwick, run), len(kept)


def plain_replace(view):
    # The ranges first: set after replace(), each would make Qt work the million points' geometry out again.
    view.ax.setRange(min(XS), max(XS))
    view.ay.setRange(min(YS), max(YS))
    view.series.replace([QPointF(x, y) for x, y in zip(XS, YS)])
    paint(view.viewport())


def pyqtgraph_case(from_numpy, tuned):
    """pyqtgraph at its defaults, or with its downsampling options (peak downsampling, clipped to the view)."""
    try:
        import numpy as np
        import pyqtgraph as pg
    except ImportError:
        return None
    xs, ys = (np.asarray(XS), np.asarray(YS)) if from_numpy else (XS, YS)

    def make():
        w = pg.PlotWidget()
        if tuned:
            w.setDownsampling(auto=True, mode="peak")
            w.setClipToView(True)
        return w

    def run(w):
        w.plot(xs, ys)
        paint(w.viewport())

    return measure(make, run)


def main():
    floor, kept = floor_case()
    rows = [
        ("1 QPlotwick.plotXY, downsampling on (default)", measure(new_view, plot_downsampled)),
        ("2 QPlotwick.plotXY, isDownSample=False", measure(new_view, plot_full)),
        (f"3 floor: reading the Y list and the {kept} kept X values", floor),
        ("4 plain PyQt6 QLineSeries host, ranges set before replace", measure(plain_host, plain_replace)),
        ("5 pyqtgraph at its defaults, Python lists", pyqtgraph_case(False, False)),
        ("  pyqtgraph at its defaults, numpy arrays", pyqtgraph_case(True, False)),
        ("6 pyqtgraph, peak downsampling + clip to view, Python lists", pyqtgraph_case(False, True)),
        ("  pyqtgraph, peak downsampling + clip to view, numpy arrays", pyqtgraph_case(True, True)),
    ]
    print(f"{N:,} points, first paint included, median of {RUNS} runs per cell (offscreen)")
    for name, seconds in rows:
        shown = "n/a (pyqtgraph or numpy missing)" if seconds is None else f"{seconds * 1000:9.1f} ms"
        print(f"  {name:<62} {shown}")
    one, two, floor, plain, pg_default, pg_tuned = (rows[i][1] for i in (0, 1, 2, 3, 4, 6))
    print(f"  (1) / (3) = {one / floor:.2f}   (target: within 3x)")
    if pg_default:
        print(f"  (5) / (1) = {pg_default / one:.1f}x   (target: (1) at least 5x faster)")
        print(f"  (6) / (1) = {pg_tuned / one:.1f}x   (pyqtgraph with its downsampling options)")
    print(f"  (4) / (2) = {plain / two:.1f}x   (target: (2) at least 2x faster)")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Plotting one million points, first paint included: zentrix's chart view against the floor of converting the
lists, a plain PyQt6 QLineSeries host and pyqtgraph. Prints figures; never fails on time."""
import contextlib
import io
import math
import random

from PyQt6.QtCore import QPointF

import chartbench
from chartbench import paint, plain_host
from zentrix.charts.plotwick import QPlotwick

N = 1_000_000
RUNS = 5

rng = random.Random(1)
XS = [float(i) for i in range(N)]
YS = [math.sin(i / 5000) + rng.random() * 0.1 for i in range(N)]


def measure(make, run, runs=RUNS):
    return chartbench.measure(make, run, runs)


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


def convert_only(v):
    # downsampleList converts both lists in full and refuses a ratio of 0 right after: what is left is the
    # conversion (and one status line, swallowed here).
    with contextlib.redirect_stdout(io.StringIO()):
        v.downsampleList(XS, YS, 0.0)


def plain_replace(view):
    view.series.replace([QPointF(x, y) for x, y in zip(XS, YS)])
    view.ax.setRange(min(XS), max(XS))
    view.ay.setRange(min(YS), max(YS))
    paint(view.viewport())


def pyqtgraph_case(from_numpy):
    try:
        import numpy as np
        import pyqtgraph as pg
    except ImportError:
        return None
    xs, ys = (np.asarray(XS), np.asarray(YS)) if from_numpy else (XS, YS)

    def make():
        w = pg.PlotWidget()
        w.setDownsampling(auto=True, mode="peak")
        w.setClipToView(True)
        return w

    def run(w):
        w.plot(xs, ys)
        paint(w.viewport())

    return measure(make, run)


def main():
    rows = [
        ("1 QPlotwick.plotXY, downsampling on (default)", measure(new_view, plot_downsampled)),
        ("2 QPlotwick.plotXY, isDownSample=False", measure(new_view, plot_full, runs=3)),
        ("3 floor: converting the two lists alone", measure(new_view, convert_only)),
        ("4 plain PyQt6 QLineSeries.replace host", measure(plain_host, plain_replace, runs=1)),
        ("5 pyqtgraph, Python lists (auto downsampling)", pyqtgraph_case(False)),
        ("  pyqtgraph, numpy arrays", pyqtgraph_case(True)),
    ]
    print(f"{N:,} points, first paint included, median of runs (offscreen)")
    for name, seconds in rows:
        shown = "n/a (pyqtgraph or numpy missing)" if seconds is None else f"{seconds * 1000:9.1f} ms"
        print(f"  {name:<50} {shown}")
    one, two, floor, plain, pg = (rows[i][1] for i in range(5))
    print(f"  (1) / (3) = {one / floor:.2f}   (target: within 3x)")
    if pg:
        print(f"  (5) / (1) = {pg / one:.1f}x   (target: (1) at least 5x faster)")
    print(f"  (4) / (2) = {plain / two:.1f}x   (target: (2) at least 2x faster)")


if __name__ == "__main__":
    main()

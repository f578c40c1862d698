#!/usr/bin/python3
"""Plotting long data sets, first paint included: zentrix's chart view against the floor of what its path must
do, a plain PyQt6 QLineSeries host and pyqtgraph. The floor is one plain pass over the host's two lists,
sum(xs) + sum(ys); converting them with array.array("d", ...) is printed beside it, as that also allocates.
Every cell is the median, with the fastest and the slowest run, of the same number of runs, each on a fresh,
shown and painted widget, charged with its first paint and the repaints it leaves pending; for the chart view's
plot the same runs are also printed up to the end of the first paint. The target of each figure is printed beside
it. downsampleList of the long lists is set against the chart view's own plot of them, that plot's call alone
(its reading and reduction, the series and the axes, no paint), lists and numpy arrays alike; the two take turns
run by run, so that both meet the same load of the machine. Prints figures; never fails on time."""
import array
import math
import random
import statistics
import time

import chartbench
from chartbench import app, paint, paint_through, plain_host, plain_host_drawn_alike, plain_plot
from zentrix.charts.plotwick import QPlotwick

N = 1_000_000
N_LONG = 10_000_000
RUNS = 5  # every cell


def lists(n):
    rng = random.Random(1)
    return [float(i) for i in range(n)], [math.sin(i / 5000) + rng.random() * 0.1 for i in range(n)]


class Figure:
    """The times of RUNS runs of one cell."""

    def __init__(self, times):
        self.median, self.low, self.high = statistics.median(times), min(times), max(times)

    def __str__(self):
        return f"{self.median * 1000:9.1f} ms  ({self.low * 1000:.1f}-{self.high * 1000:.1f})"


class Cell:
    """The wall times of run(widget), each on a fresh widget that chartbench has shown and painted once, taken one
    run at a time."""

    def __init__(self, make, run):
        self.make, self.run, self.times = make, run, []

    def once(self):
        def timed(widget):
            start = time.perf_counter()
            self.run(widget)
            self.times.append(time.perf_counter() - start)

        chartbench.measure(self.make, timed, 1)

    def figure(self):
        return Figure(self.times)


def by_turns(*cells):
    """The figures of RUNS rounds in which each cell runs once in turn, so that cells set against each other meet
    the same load of the machine."""
    for _ in range(RUNS):
        for cell in cells:
            cell.once()
    return [cell.figure() for cell in cells]


def measure(make, run):
    return by_turns(Cell(make, run))[0]


def new_view():
    v = QPlotwick()
    v.initialize()
    return v


class Plot:
    """The chart view's plot in RUNS runs: through its pending repaints, up to the end of its first paint, and
    the plotXY call alone."""

    def __init__(self, through, first, call):
        self.through, self.first, self.call = through, first, call

    @property
    def median(self):
        return self.through.median

    def __str__(self):
        return f"{self.through}   up to the first paint: {self.first}   the call alone: {self.call}"


class PlotCell(Cell):
    def __init__(self, xs, ys, **options):
        self.first, self.call = [], []

        def run(v):
            start = time.perf_counter()
            v.plotXY(xs, ys, "data", **options)
            self.call.append(time.perf_counter() - start)
            paint(v.viewport())
            self.first.append(time.perf_counter() - start)
            app.processEvents()

        super().__init__(new_view, run)

    def figure(self):
        return Plot(super().figure(), Figure(self.first), Figure(self.call))


def plot(xs, ys, **options):
    return by_turns(PlotCell(xs, ys, **options))[0]


def plot_and_downsample_list(xs, ys):
    """The plot of the lists and downsampleList of them at its defaults, on fresh initialised views, by turns."""
    return by_turns(PlotCell(xs, ys), Cell(new_view, lambda v: v.downsampleList(xs, ys)))


def plain_pass(xs, ys):
    """The floor: one pass that reads every item of both lists."""
    return measure(QPlotwick, lambda _widget: sum(xs) + sum(ys))


def conversion(xs, ys):
    return measure(QPlotwick, lambda _widget: (array.array("d", xs), array.array("d", ys)))


def pyqtgraph_case(xs, ys, from_numpy, tuned):
    """pyqtgraph at its defaults, or with its downsampling options (peak downsampling, clipped to the view)."""
    try:
        import numpy as np
        import pyqtgraph as pg
    except ImportError:
        return None
    if from_numpy:
        xs, ys = np.asarray(xs), np.asarray(ys)

    def make():
        w = pg.PlotWidget()
        if tuned:
            w.setDownsampling(auto=True, mode="peak")
            w.setClipToView(True)
        return w

    def run(w):
        w.plot(xs, ys)
        paint_through(w.viewport())

    return measure(make, run)


def numpy_arrays(xs, ys):
    try:
        import numpy as np
    except ImportError:
        return None
    return np.array(xs), np.array(ys)


def show(rows):
    for name, figure in rows:
        print(f"  {name:<66} {'n/a (pyqtgraph or numpy missing)' if figure is None else figure}")


def ratio(a, b):
    return a.median / b.median


def met(value, target):
    return "met" if value <= target else "NOT met"


def main():
    print(f"median (fastest-slowest) of {RUNS} runs per cell, first paint and pending repaints included where a chart "
          "is drawn (offscreen)")

    xs, ys = lists(N)
    arrays = numpy_arrays(xs, ys)
    rows = [
        ("1 QPlotwick.plotXY, downsampling on (default)", plot(xs, ys)),
        ("2 QPlotwick.plotXY, isDownSample=False", plot(xs, ys, isDownSample=False)),
        ("3 floor: one plain pass, sum(xs) + sum(ys)", plain_pass(xs, ys)),
        ("  conversion: array.array('d', xs), array.array('d', ys)", conversion(xs, ys)),
        ("4 plain PyQt6 QLineSeries host drawn alike (points shown), ranges set before replace",
         measure(plain_host_drawn_alike, plain_plot(xs, ys))),
        ("  the same host at Qt's defaults (no points shown)", measure(plain_host, plain_plot(xs, ys))),
        ("5 pyqtgraph at its defaults, Python lists", pyqtgraph_case(xs, ys, False, False)),
        ("  pyqtgraph at its defaults, numpy arrays", pyqtgraph_case(xs, ys, True, False)),
        ("6 pyqtgraph, peak downsampling + clip to view, Python lists", pyqtgraph_case(xs, ys, False, True)),
        ("  pyqtgraph, peak downsampling + clip to view, numpy arrays", pyqtgraph_case(xs, ys, True, True)),
        ("7 QPlotwick.plotXY, downsampling on, numpy float64 arrays", arrays and plot(*arrays)),
    ]
    print(f"{N:,} points")
    show(rows)
    one, two, floor, _, plain, _, pg_default, _, pg_tuned, _, numpy = (figure for _, figure in rows)
    print(f"  (1) / (3) = {ratio(one, floor):.2f}, up to the first paint {ratio(one.first, floor):.2f}   "
          "(target: plot and first paint at most 2)")
    if pg_default:
        print(f"  (5) / (1) = {ratio(pg_default, one):.1f}x   (target: (1) at least 5x faster)")
        print(f"  (6) / (1) = {ratio(pg_tuned, one):.1f}x   (pyqtgraph with its downsampling options; no target)")
    print(f"  (4) / (2) = {ratio(plain, two):.1f}x   (target: (2) at least 2x faster)")
    if numpy:
        print(f"  (7) / (1) = {ratio(numpy, one):.2f}, up to the first paint {ratio(numpy.first, one.first):.2f}   "
          "(target: at most 1.2)")
    del xs, ys, arrays

    xs, ys = lists(N_LONG)
    long_plot, listed = plot_and_downsample_list(xs, ys)
    arrays = numpy_arrays(xs, ys)
    numpy_plot, numpy_listed = plot_and_downsample_list(*arrays) if arrays else (None, None)
    rows = [
        ("8 QPlotwick.plotXY, downsampling on (default)", long_plot),
        ("9 floor: one plain pass, sum(xs) + sum(ys)", plain_pass(xs, ys)),
        ("  conversion: array.array('d', xs), array.array('d', ys)", conversion(xs, ys)),
        ("10 QPlotwick.downsampleList (defaults), by turns with (8)", listed),
        ("11 QPlotwick.plotXY, downsampling on, numpy float64 arrays", numpy_plot),
        ("12 QPlotwick.downsampleList, numpy float64 arrays, by turns with (11)", numpy_listed),
    ]
    print(f"{N_LONG:,} points")
    show(rows)
    long_floor = rows[1][1]
    print(f"  (8) / (9) = {ratio(long_plot, long_floor):.2f}, up to the first paint {ratio(long_plot.first, long_floor):.2f}   "
          "(target: plot and first paint at most 1.3)")
    for name, reduced, plotted in (("(10) / (8)", listed, long_plot), ("(12) / (11)", numpy_listed, numpy_plot)):
        if reduced is None:
            continue
        share = ratio(reduced, plotted.call)
        print(f"  {name} = {share:.2f} against the plotXY call alone, {ratio(reduced, plotted):.2f} against the plot "
              f"through its repaints   (target: at most 1.3x the plotXY call alone: {met(share, 1.3)})")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The chart view at scale, against a plain PyQt6 Qt Charts host doing the same work in the same run.

The plain host is written the way its users write it: a QLineSeries per data set, the axis ranges set before
`replace` (the fast order), the series added to the chart and attached to both axes. Every cell is the median of
the same number of runs, each on a fresh, shown and painted widget. Prints figures and ratios next to their
targets; never fails on time.

    QT_QPA_PLATFORM=offscreen PYTHONPATH=build/python /usr/bin/python3 bench/plotwick_scale.py
"""
import math
import os
import random
import statistics
import subprocess
import sys
import time

from PyQt6.QtCharts import QChartView, QLineSeries, QValueAxis
from PyQt6.QtCore import QEvent, QPointF, Qt, QTimer
from PyQt6.QtWidgets import QApplication, QMessageBox

import chartbench
from chartbench import app, settle
from zentrix.charts.plotwick import QPlotwick

RUNS = 3  # every timed cell is the median of this many runs


def layout():
    app.sendPostedEvents(None, QEvent.Type.LayoutRequest)


def paint(view):
    """Lays out what is pending and paints the view once."""
    chartbench.paint(view.viewport())


def close(widget):
    widget.close()
    widget.deleteLater()
    app.processEvents()


def median(values):
    return statistics.median(values)


# ---- the two hosts ----

def new_view():
    v = QPlotwick()
    v.initialize()
    settle(v)
    paint(v)
    return v


def new_plain():
    view = QChartView()
    chart = view.chart()
    view.ax, view.ay = QValueAxis(), QValueAxis()
    chart.addAxis(view.ax, Qt.AlignmentFlag.AlignBottom)
    chart.addAxis(view.ay, Qt.AlignmentFlag.AlignLeft)
    view.bounds = None
    settle(view)
    paint(view)
    return view


def plain_plot(view, xs, ys, points_visible=False):
    """A plain host's plot: the union of the ranges set first, then the points, then the series on the chart."""
    lo_x, hi_x, lo_y, hi_y = min(xs), max(xs), min(ys), max(ys)
    if view.bounds:
        a, b, c, d = view.bounds
        lo_x, hi_x, lo_y, hi_y = min(a, lo_x), max(b, hi_x), min(c, lo_y), max(d, hi_y)
    view.bounds = (lo_x, hi_x, lo_y, hi_y)
    series = QLineSeries()
    series.setPointsVisible(points_visible)
    view.ax.setRange(lo_x, hi_x)
    view.ay.setRange(lo_y, hi_y)
    series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
    chart = view.chart()
    chart.addSeries(series)
    series.attachAxis(view.ax)
    series.attachAxis(view.ay)


# ---- the cases ----

def first_plot():
    """The first plot of 999 points into a fresh view, first paint included."""
    xs = [float(i) for i in range(999)]
    ys = [math.sin(i / 50) for i in range(999)]
    z, p = [], []
    for _ in range(RUNS):
        v = new_view()
        t = time.perf_counter()
        v.plotXY(xs, ys, "first")
        paint(v)
        z.append(time.perf_counter() - t)
        close(v)
        w = new_plain()
        t = time.perf_counter()
        plain_plot(w, xs, ys)
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p)


def series_data(k, n, widening=True):
    """With `widening`, each series lies above the one before (and above the view's start-up line), so every plot
    widens the Y range of both hosts; otherwise every series lies in the same band, 12 +- 1.5."""
    rng = random.Random(k)
    xs = [float(i) for i in range(n)]
    if widening:
        ys = [math.sin(i / 300 + k) + 2.0 * k + 12 for i in range(n)]
    else:
        ys = [12 + math.sin(i / 300 + k) + rng.uniform(-0.5, 0.5) for i in range(n)]
    return xs, ys


def slope(times):
    """Least-squares slope of the time of plot k against k, the number of series already on the chart. The first
    plot, which also sets up the axes for the new X range, is left out (it is the case above)."""
    times = times[1:]
    ks = range(1, len(times) + 1)
    mk, mt = statistics.fmean(ks), statistics.fmean(times)
    return sum((k - mk) * (t - mt) for k, t in zip(ks, times)) / sum((k - mk) ** 2 for k in ks)


def repeated_plots(count, n, downsampled, widening=True):
    """The extra cost of a plot for each series already on the chart: `count` plots one after the other, each
    timed with the layout it leaves pending (not the paint, which is Qt's and the same for both). Also counts the
    chart's plot-area changes per plot: Qt works out the geometry of every series on each of them."""
    data = [series_data(k, n, widening) for k in range(count)]
    kept = data
    if downsampled:
        helper = QPlotwick()
        kept = [helper.downsampleList(xs, ys) for xs, ys in data]  # the plain host plots the points kept
        helper.deleteLater()
    z_slopes, p_slopes, z_totals, areas = [], [], [], [0, 0]
    for _ in range(RUNS):
        v = new_view()
        v.chart.plotAreaChanged.connect(lambda: areas.__setitem__(0, areas[0] + 1))
        times = []
        for k, (xs, ys) in enumerate(data):
            t = time.perf_counter()
            v.plotXY(xs, ys, f"s{k}", isDownSample=downsampled)
            layout()
            times.append(time.perf_counter() - t)
        z_slopes.append(slope(times))
        z_totals.append(sum(times))
        close(v)
        w = new_plain()
        w.chart().plotAreaChanged.connect(lambda: areas.__setitem__(1, areas[1] + 1))
        times = []
        for xs, ys in kept:
            t = time.perf_counter()
            plain_plot(w, xs, ys)
            layout()
            times.append(time.perf_counter() - t)
        p_slopes.append(slope(times))
        close(w)
    per_plot = [a / (RUNS * (count - 1)) for a in areas]
    return median(z_slopes), median(p_slopes), median(z_totals), len(kept[0][0]), per_plot


def paste_text(rows, cells):
    rng = random.Random(rows)
    return "\n".join("\t".join(f"{rng.uniform(-100, 100):.4f}" for _ in range(cells)) for _ in range(rows)) + "\n"


class AnswerOk:
    """Clicks OK on the paste's question as soon as it shows."""

    def __init__(self):
        self.timer = QTimer()
        self.timer.timeout.connect(self.poll)
        self.timer.start(0)

    def poll(self):
        box = QApplication.activeModalWidget()
        if isinstance(box, QMessageBox) and box.isVisible():
            box.button(QMessageBox.StandardButton.Ok).click()

    def stop(self):
        self.timer.stop()


def paste(rows, cells=1000):
    """Pasting a table of `rows` lines into the view (its clear question answered at once), against the plain
    host reading the same text and plotting one series per line; a first paint included in both."""
    text = paste_text(rows, cells)
    z, p, areas = [], [], [0, 0]
    for _ in range(RUNS):
        v = new_view()
        v.chart.plotAreaChanged.connect(lambda: areas.__setitem__(0, areas[0] + 1))
        QApplication.clipboard().setText(text)
        answer = AnswerOk()
        t = time.perf_counter()
        v.plotPastedData()
        paint(v)
        z.append(time.perf_counter() - t)
        answer.stop()
        assert len(v.getSeries()) == rows
        close(v)
        w = new_plain()
        w.chart().plotAreaChanged.connect(lambda: areas.__setitem__(1, areas[1] + 1))
        t = time.perf_counter()
        for line in QApplication.clipboard().text().splitlines():
            ys = [float(c) for c in line.split("\t")]
            plain_plot(w, [float(i) for i in range(len(ys))], ys)
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p), [a / (RUNS * rows) for a in areas]


def limit_line_editor(rows):
    """Filling the limit-line editor row by row, shown."""
    from zentrix.cellgrid import QCellgridLimitLines
    times = []
    for _ in range(RUNS):
        table = QCellgridLimitLines()
        settle(table)
        t = time.perf_counter()
        for r in range(rows):
            table.insertNewRow(r, r + 1, -r, r, f"limit {r}", "255,0,0", "")
        times.append(time.perf_counter() - t)
        close(table)
    return median(times)


def one_long_series(n=200_000):
    """One series of `n` points without downsampling, plot and first paint, against the plain host drawing the
    same points with its point markers on (the chart view draws its points by default)."""
    rng = random.Random(1)
    xs = [float(i) for i in range(n)]
    ys = [math.sin(i / 5000) + rng.random() * 0.1 for i in range(n)]
    z, p = [], []
    for _ in range(RUNS):
        v = new_view()
        t = time.perf_counter()
        v.plotXY(xs, ys, "long", isDownSample=False)
        paint(v)
        z.append(time.perf_counter() - t)
        close(v)
        w = new_plain()
        t = time.perf_counter()
        plain_plot(w, xs, ys, points_visible=True)
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p)


# ---- memory, each figure in a fresh process ----

def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def memory_child(kind, n):
    """Prints the resident memory that one plot of `n` points adds and keeps, after its first paint."""
    xs = [float(i) for i in range(n)]
    ys = [math.sin(i / 5000) for i in range(n)]
    if kind == "plain":
        w = new_plain()
        points = [QPointF(x, y) for x, y in zip(xs, ys)]  # the host's own list, made before the baseline
        before = rss()
        series = QLineSeries()
        w.ax.setRange(0, n)
        w.ay.setRange(-1, 1)
        series.replace(points)
        w.chart().addSeries(series)
        series.attachAxis(w.ax)
        series.attachAxis(w.ay)
        paint(w)
    else:
        v = new_view()
        before = rss()
        v.plotXY(xs, ys, "memory", isDownSample=(kind == "downsampled"))
        paint(v)
    app.processEvents()
    print((rss() - before) / n)


def memory(kind, n=1_000_000):
    out = subprocess.run([sys.executable, __file__, "--memory", kind, str(n)], capture_output=True, text=True,
                         env=os.environ, check=True).stdout
    return float(out.strip().splitlines()[-1])


def main():
    print(f"zentrix QPlotwick against a plain PyQt6 QChartView host, median of {RUNS} runs per cell (offscreen)")
    rows = []

    def row(label, z, p, ratio, target, met):
        rows.append((label, z, p, ratio, target, met))
        if z <= 0 or p <= 0:  # a cost that does not grow with the series on the chart: no ratio to take
            print(f"  {label:<62} {z * 1000:10.2f} ms {p * 1000:10.2f} ms      -    {target:<14} "
                  "(no growth)", flush=True)
            return
        print(f"  {label:<62} {z * 1000:10.2f} ms {p * 1000:10.2f} ms   {ratio:6.2f}  {target:<14} "
              f"{'met' if met else 'NOT met'}", flush=True)

    print(f"  {'case':<62} {'zentrix':>13} {'plain host':>13}   ratio   target")
    z, p = first_plot()
    row("first plot of 999 points into a fresh view, first paint", z, p, z / p, "<= 2x", z / p <= 2)

    for widening, what in ((True, "each plot widens the Y range"), (False, "every series in the same band")):
        print(f"  extra cost of a plot per series already on the chart ({what}):")
        zs, ps, total, kept, areas = repeated_plots(40, 10_000, True, widening)
        row(f"  10^4 points downsampled (plain host: the {kept} points kept)", zs, ps, zs / ps, "<= 2x",
            zs / ps <= 2)
        print(f"      plot-area changes per plot: zentrix {areas[0]:.2f}, plain host {areas[1]:.2f}")
        zs, ps, total, _, areas = repeated_plots(20, 10_000, False, widening)
        row("  10^4 points, isDownSample=False", zs, ps, zs / ps, "<= 1.5x", zs / ps <= 1.5)
        print(f"      plot-area changes per plot: zentrix {areas[0]:.2f}, plain host {areas[1]:.2f}; "
              f"20 such plots, all plotXY calls with their layout: {total * 1000:.0f} ms")
    for r in (100, 400):
        z, p, areas = paste(r)
        row(f"paste of {r} rows x 1,000 cells, first paint", z, p, z / p, "<= 1.5x", z / p <= 1.5)
        print(f"      plot-area changes per pasted row: zentrix {areas[0]:.2f}, plain host {areas[1]:.2f}")
    z, p = one_long_series()
    row("2x10^5 points, isDownSample=False, plot + first paint (plain: markers)", z, p, p / z,
        ">= 2.5x faster", p / z >= 2.5)
    for r in (100, 400):
        t = limit_line_editor(r)
        print(f"  limit-line editor, {r} rows inserted one by one: {t * 1000:8.1f} ms "
              f"({t / r * 1e6:.0f} us per row)")
    print("  memory kept per point after plot and first paint, resident size in a fresh process, 10^6 points:")
    full, down, plain = memory("full"), memory("downsampled"), memory("plain")
    print(f"    zentrix, isDownSample=False {full:8.1f} B   target <= 120 B   {'met' if full <= 120 else 'NOT met'}")
    print(f"    zentrix, downsampled        {down:8.1f} B")
    print(f"    plain QLineSeries on a chart {plain:7.1f} B   (Qt Charts alone: the series' points, their "
          f"geometry and paths; the host's QPointF list not counted)")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--memory":
        memory_child(sys.argv[2], int(sys.argv[3]))
    else:
        main()

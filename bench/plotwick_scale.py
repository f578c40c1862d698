"""The chart view at scale, against a plain PyQt6 Qt Charts host doing the same work in the same run.

The plain host is written the way its users write it: a QLineSeries per data set, the axis ranges set before
`replace` (the fast order), the series added to the chart and attached to both axes. It draws what zentrix's view
draws by default (points shown, antialiasing on, the legend on the left; chartbench.draw_alike), and draws the same
points: where zentrix downsamples, it plots the points that zentrix keeps. Every step is charged with its paint and
with what it leaves pending (chartbench.paint_through). Every cell is the median of the same number of runs on
each side, each on a fresh, shown and painted widget. Prints figures and ratios next to their targets; never fails
on time. The first plot into a fresh view is bench/plotwick_first_plot.py's.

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

RUNS = 3  # every timed cell is the median of this many runs, on each side
# Memory kept per point against the plain host drawing the same points alike: a series keeps its own copies of X
# and Y (16 B a point) beside what Qt Charts keeps (about 200 B).
MEMORY_TOLERANCE = 1.1


def paint(view):
    """Lays out what is pending, paints the view, and runs what that leaves pending."""
    chartbench.paint_through(view.viewport())


def close(widget):
    """Closes and destroys the widget now: left to the next event loop, its destruction would be charged to
    whatever runs one next (the paste's question)."""
    widget.close()
    widget.deleteLater()
    app.sendPostedEvents(None, QEvent.Type.DeferredDelete)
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
    view = chartbench.draw_alike(QChartView())
    chart = view.chart()
    view.ax, view.ay = QValueAxis(), QValueAxis()
    chart.addAxis(view.ax, Qt.AlignmentFlag.AlignBottom)
    chart.addAxis(view.ay, Qt.AlignmentFlag.AlignLeft)
    view.bounds = None
    settle(view)
    paint(view)
    return view


def plain_plot(view, xs, ys):
    """A plain host's plot: the union of the ranges set first, then the points, then the series on the chart."""
    lo_x, hi_x, lo_y, hi_y = min(xs), max(xs), min(ys), max(ys)
    if view.bounds:
        a, b, c, d = view.bounds
        lo_x, hi_x, lo_y, hi_y = min(a, lo_x), max(b, hi_x), min(c, lo_y), max(d, hi_y)
    view.bounds = (lo_x, hi_x, lo_y, hi_y)
    series = QLineSeries()
    series.setPointsVisible(True)
    view.ax.setRange(lo_x, hi_x)
    view.ay.setRange(lo_y, hi_y)
    series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
    chart = view.chart()
    chart.addSeries(series)
    series.attachAxis(view.ax)
    series.attachAxis(view.ay)


def kept_points(data):
    """The points that zentrix's default downsampling keeps of each (xs, ys), for the plain host to draw."""
    helper = QPlotwick()
    kept = [helper.downsampleList(xs, ys) for xs, ys in data]
    helper.deleteLater()
    return kept


def count_plot_area_changes(view, counter, side):
    view_chart = view.chart if isinstance(view, QPlotwick) else view.chart()
    view_chart.plotAreaChanged.connect(lambda: counter.__setitem__(side, counter[side] + 1))


# ---- the cases ----

def band_data(k, n, rng):
    """A series in the band 12 +- 1.5, the same for every k."""
    return [float(i) for i in range(n)], [12 + math.sin(i / 300 + k) + rng.uniform(-0.5, 0.5) for i in range(n)]


def loop_of_plots(count, n=10):
    """`count` series of `n` points in one band plotted in a loop, no events between the plots, then the layout and
    the paint they leave: the whole loop timed."""
    rng = random.Random(count)
    data = [band_data(k, n, rng) for k in range(count)]
    z, p, areas = [], [], [0, 0]
    for _ in range(RUNS):
        v = new_view()
        count_plot_area_changes(v, areas, 0)
        t = time.perf_counter()
        for k, (xs, ys) in enumerate(data):
            v.plotXY(xs, ys, f"s{k}")
        paint(v)
        z.append(time.perf_counter() - t)
        close(v)
        w = new_plain()
        count_plot_area_changes(w, areas, 1)
        t = time.perf_counter()
        for xs, ys in data:
            plain_plot(w, xs, ys)
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p), [a / (RUNS * count) for a in areas]


def series_data(k, n, widening):
    """With `widening`, each series lies above the one before (and above the view's start-up line), so every plot
    widens the Y range of both hosts; otherwise every series lies in the same band, 12 +- 1.5."""
    if widening:
        return [float(i) for i in range(n)], [math.sin(i / 300 + k) + 2.0 * k + 12 for i in range(n)]
    return band_data(k, n, random.Random(k))


def slope(times):
    """Least-squares slope of the time of plot k against k, the number of series already on the chart. The first
    plot, which also sets up the axes for the new X range, is left out."""
    times = times[1:]
    ks = range(1, len(times) + 1)
    mk, mt = statistics.fmean(ks), statistics.fmean(times)
    return sum((k - mk) * (t - mt) for k, t in zip(ks, times)) / sum((k - mk) ** 2 for k in ks)


def repeated_plots(count, n, downsampled, widening):
    """The extra cost of a plot for each series already on the chart: `count` plots one after the other, each
    timed with its layout, its paint and what they leave pending. Also counts the chart's plot-area changes per
    plot: Qt works out the geometry of every series on each of them."""
    data = [series_data(k, n, widening) for k in range(count)]
    kept = kept_points(data) if downsampled else data
    z_slopes, p_slopes, areas = [], [], [0, 0]
    for _ in range(RUNS):
        v = new_view()
        count_plot_area_changes(v, areas, 0)
        times = []
        for k, (xs, ys) in enumerate(data):
            t = time.perf_counter()
            v.plotXY(xs, ys, f"s{k}", isDownSample=downsampled)
            paint(v)
            times.append(time.perf_counter() - t)
        z_slopes.append(slope(times))
        close(v)
        w = new_plain()
        count_plot_area_changes(w, areas, 1)
        times = []
        for xs, ys in kept:
            t = time.perf_counter()
            plain_plot(w, xs, ys)
            paint(w)
            times.append(time.perf_counter() - t)
        p_slopes.append(slope(times))
        close(w)
    per_plot = [a / (RUNS * (count - 1)) for a in areas]
    return median(z_slopes), median(p_slopes), len(kept[0][0]), per_plot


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


def paste(rows, cells):
    """Pasting a table of `rows` lines into the view (its clear question answered at once), against the plain
    host reading the same text and plotting one series per line, paint included on both sides. Rows at or above
    the view's downsampling threshold are drawn by the plain host as the points that the view keeps (chosen
    before its timing starts; it still reads every cell)."""
    text = paste_text(rows, cells)
    lines = [[float(c) for c in line.split("\t")] for line in text.splitlines()]
    data = [([float(i) for i in range(len(ys))], ys) for ys in lines]
    kept = kept_points(data)
    z, p, areas = [], [], [0, 0]
    for _ in range(RUNS):
        v = new_view()
        count_plot_area_changes(v, areas, 0)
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
        count_plot_area_changes(w, areas, 1)
        t = time.perf_counter()
        for line, (xs, ys) in zip(QApplication.clipboard().text().splitlines(), kept):
            read = [float(c) for c in line.split("\t")]
            plain_plot(w, xs, ys if len(ys) < len(read) else read)  # the kept points of a downsampled row
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p), len(kept[0][1]), [a / (RUNS * rows) for a in areas]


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
    """One series of `n` points without downsampling, plot, first paint and the repaints left pending, against the
    plain host drawing the same points alike."""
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
        plain_plot(w, xs, ys)
        paint(w)
        p.append(time.perf_counter() - t)
        close(w)
    return median(z), median(p)


# ---- memory, each figure in a fresh process ----

def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def memory_child(kind, points_shown, n):
    """Prints the resident memory that one plot of `n` points adds and keeps, after its first paint."""
    xs = [float(i) for i in range(n)]
    ys = [math.sin(i / 5000) for i in range(n)]
    if kind == "plain":
        w = new_plain()
        points = [QPointF(x, y) for x, y in zip(xs, ys)]  # the host's own list, made before the baseline
        before = rss()
        series = QLineSeries()
        series.setPointsVisible(points_shown)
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
        v.plotXY(xs, ys, "memory", isDownSample=(kind == "downsampled"), isPointsOn=points_shown)
        paint(v)
    app.processEvents()
    print((rss() - before) / n)


def memory(kind, points_shown, n=1_000_000):
    out = subprocess.run([sys.executable, __file__, "--memory", kind, str(int(points_shown)), str(n)],
                         capture_output=True, text=True, env=os.environ, check=True).stdout
    return float(out.strip().splitlines()[-1])


def main():
    print(f"zentrix QPlotwick against a plain PyQt6 QChartView host drawn alike (points shown, antialiasing, legend "
          f"on the left),\nmedian of {RUNS} runs per cell on each side, paint and pending repaints counted (offscreen)")

    def row(label, z, p, target):
        if z <= 0 or p <= 0:  # a cost that does not grow with the series on the chart: no ratio to take
            print(f"  {label:<66} {z * 1000:9.2f} ms {p * 1000:9.2f} ms      -   target {target:<6} (no growth)",
                  flush=True)
            return
        met = z / p <= float(target.strip("<=x "))
        print(f"  {label:<66} {z * 1000:9.2f} ms {p * 1000:9.2f} ms {z / p:6.2f}x  target {target:<6} "
              f"{'met' if met else 'NOT met'}", flush=True)

    def areas_line(what, areas):
        print(f"      plot-area changes per {what}: zentrix {areas[0]:.2f}, plain host {areas[1]:.2f}")

    print(f"  {'case':<66} {'zentrix':>12} {'plain host':>12}  ratio")
    for count in (100, 300):
        z, p, areas = loop_of_plots(count)
        row(f"{count} ten-point series in one band, plotted in a loop, then painted", z, p, "<= 2x")
        areas_line("plot", areas)
    for widening, what in ((False, "every series in the same band"), (True, "each plot widens the Y range")):
        print(f"  extra cost of a plot, with its paint, per series already on the chart ({what}):")
        zs, ps, kept, areas = repeated_plots(40, 10_000, True, widening)
        row(f"  10^4 points downsampled (plain host: the {kept} points kept)", zs, ps, "<= 2x")
        areas_line("plot", areas)
        zs, ps, _, areas = repeated_plots(20, 10_000, False, widening)
        row("  10^4 points, isDownSample=False", zs, ps, "<= 1.5x")
        areas_line("plot", areas)
    for rows, cells, target in ((2000, 10, "<= 2x"), (400, 1000, "<= 1.5x")):
        z, p, kept, areas = paste(rows, cells)
        drawn = "" if kept == cells else f" (plain host: the {kept} points kept a row)"
        row(f"paste of {rows} rows x {cells:,} cells{drawn}", z, p, target)
        areas_line("pasted row", areas)
    z, p = one_long_series()
    print(f"  {'2x10^5 points, isDownSample=False, plot + paint + pending repaints':<66} {z * 1000:9.2f} ms "
          f"{p * 1000:9.2f} ms {p / z:6.2f}x faster  target >= 2.5x faster  {'met' if p / z >= 2.5 else 'NOT met'}")
    for r in (100, 400):
        t = limit_line_editor(r)
        print(f"  limit-line editor, {r} rows inserted one by one: {t * 1000:8.1f} ms "
              f"({t / r * 1e6:.0f} us per row, median of {RUNS}; no target)")
    print("  memory kept per point after plot and first paint, resident size in a fresh process, 10^6 points, one run")
    print("  per case; the plain host keeps a QLineSeries of the same points on a chart drawn alike (Qt Charts alone:")
    print("  the series' points, their geometry and paths; the host's QPointF list not counted):")
    for shown, what in ((True, "points shown (the default)"), (False, "points off (isPointsOn=False)")):
        full, plain = memory("full", shown), memory("plain", shown)
        met = full <= MEMORY_TOLERANCE * plain
        print(f"    {what:<30} zentrix, isDownSample=False {full:7.1f} B   plain host {plain:7.1f} B   "
              f"{full / plain:5.2f}x  target <= {MEMORY_TOLERANCE}x plain  {'met' if met else 'NOT met'}")
    print(f"    zentrix, downsampled, points shown {memory('downsampled', True):7.1f} B   (no target)")


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--memory":
        memory_child(sys.argv[2], sys.argv[3] == "1", int(sys.argv[4]))
    else:
        main()

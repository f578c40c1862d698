"""Clearing a shown chart view of ten-point series (clearChart, what Chart > Clear All and a confirmed paste run),
against a plain PyQt6 Qt Charts host's removeAllSeries of the same series in the same run.

Both hosts are bench/plotwick_scale.py's: the plain host draws what zentrix's view draws by default and plots the
same points. Each side is charged with its repaint, what that leaves pending, and the deletions that Qt defers to
the event loop (the plain host's chart deletes its drawings of the removed series there). Every cell is the median
of the same number of runs on each side, each on a fresh view, filled and painted before the timing starts. Prints
figures and ratios next to their targets; never fails on time.

    QT_QPA_PLATFORM=offscreen PYTHONPATH=build/python /usr/bin/python3 bench/plotwick_clear.py
"""
import random
import statistics
import time

from PyQt6.QtCore import QEvent

from chartbench import app
from plotwick_scale import band_data, close, new_plain, new_view, paint, plain_plot

RUNS = 5  # every timed cell is the median of this many runs, on each side
COUNTS = (500, 1000, 2000)
# Qt Charts' own removal grows faster than the series count (each removal walks the connections of the axes that
# all series share), so the growth is held to the plain host's, measured in the same run. Over runs on one machine
# zentrix's growth came to 0.72-1.03x the plain host's: the margin keeps noise from reading as a fault.
GROWTH_MARGIN = 1.2


def through(view):
    """The repaint, what it leaves pending, and the deletions deferred to the event loop."""
    paint(view)
    app.sendPostedEvents(None, QEvent.Type.DeferredDelete)


def clearing(count):
    """Median seconds of zentrix's clearChart and of the plain host's removeAllSeries of `count` series."""
    rng = random.Random(count)
    data = [band_data(k, 10, rng) for k in range(count)]
    z, p = [], []
    for _ in range(RUNS):
        v = new_view()
        for k, (xs, ys) in enumerate(data):
            v.plotXY(xs, ys, f"s{k}")
        through(v)
        t = time.perf_counter()
        v.clearChart()
        through(v)
        z.append(time.perf_counter() - t)
        assert v.getSeries() == []
        close(v)
        w = new_plain()
        for xs, ys in data:
            plain_plot(w, xs, ys)
        through(w)
        t = time.perf_counter()
        w.chart().removeAllSeries()
        through(w)
        p.append(time.perf_counter() - t)
        close(w)
    return statistics.median(z), statistics.median(p)


def main():
    print(f"clearChart of ten-point series against a plain PyQt6 QChartView host's removeAllSeries of the same "
          f"series,\nmedian of {RUNS} runs per cell on each side, repaint, pending events and deferred deletions "
          f"counted (offscreen)")
    print(f"  {'series':>6} {'zentrix clearChart':>19} {'plain removeAllSeries':>22}  ratio")
    times = {}
    for count in COUNTS:
        z, p = times[count] = clearing(count)
        line = f"  {count:>6} {z * 1000:16.1f} ms {p * 1000:19.1f} ms {z / p:6.2f}x"
        if count == 2000:
            line += f"  target <= 2x the plain host  {'met' if z / p <= 2 else 'NOT met'}"
        print(line, flush=True)
    (z1, p1), (z2, p2) = times[1000], times[2000]
    growth, plain_growth = z2 / z1, p2 / p1
    print(f"  from 1000 to 2000 series: zentrix {growth:5.2f}x, plain host {plain_growth:5.2f}x   target: at most "
          f"{GROWTH_MARGIN}x the plain host's growth ({(GROWTH_MARGIN - 1) * 100:.0f}% for run-to-run noise)  "
          f"{'met' if growth <= GROWTH_MARGIN * plain_growth else 'NOT met'}")


if __name__ == "__main__":
    main()

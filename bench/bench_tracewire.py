"""QTracewire.plotXY cost per point, next to the floor: one plain pass over the same Python lists.

plotXY converts each list once, replaces the series' points in one call and takes the extremes by one scan, so
its time per point should stay within a small factor of reading the lists alone, at every size. The floor is
sum(xs) + sum(ys); beside it stand the standard library's array.array("d", list), which also allocates, and
plotXY itself refused by a text item at the end of the Y list (which converts both lists and stops there). Each
figure is the median of the same number of runs, with the fastest and the slowest. The figures come from a
process whose allocator is left as it is; a second table, labelled, repeats them in a process that tells glibc
to keep freed memory, which shows how much of each figure is the touching of fresh pages.

    QT_QPA_PLATFORM=offscreen PYTHONPATH=build/python /usr/bin/python3 bench/bench_tracewire.py
"""
import array
import contextlib
import ctypes
import io
import os
import random
import statistics
import subprocess
import sys
import time

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt6 import sip
from PyQt6.QtCharts import QChartView, QValueAxis
from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QApplication

from zentrix.charts.tracewire import QTracewire

REPEATS = 7


KEEP_FREED = "--keep-freed-memory"


def keep_freed_memory():
    """Tells glibc's allocator to keep freed blocks (no trimming, no mmap for big blocks). Touching fresh pages
    can cost as much as the conversion itself (notably on virtual machines), and whether a run gets fresh pages
    depends on what the previous run freed; only the second, labelled table is measured this way."""
    try:
        libc = ctypes.CDLL("libc.so.6")
    except OSError:
        return
    M_TRIM_THRESHOLD, M_MMAP_THRESHOLD = -1, -3
    libc.mallopt(M_TRIM_THRESHOLD, 1 << 30)
    libc.mallopt(M_MMAP_THRESHOLD, 1 << 30)


class Host(QChartView):
    """A chart view as the series reads one: `chart` and the three value axes as attributes."""

    def __init__(self):
        super().__init__()
        self.chart = QChartView.chart(self)
        self.axisX, self.axisY, self.axisYRight = QValueAxis(), QValueAxis(), QValueAxis()
        self.chart.addAxis(self.axisX, Qt.AlignmentFlag.AlignBottom)
        self.chart.addAxis(self.axisY, Qt.AlignmentFlag.AlignLeft)


def timed(make_run):
    """Median, fastest and slowest wall time of REPEATS runs after one warm-up; `make_run` prepares a run outside
    the timing."""
    make_run()()  # warm-up: the allocator settles on reusing the big blocks
    times = []
    for _ in range(REPEATS):
        run = make_run()
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return statistics.median(times), min(times), max(times)


def main():
    tuned = KEEP_FREED in sys.argv
    if tuned:
        keep_freed_memory()
        print("the same, in a process where glibc keeps freed memory (mallopt), for comparison:")
    else:
        print("allocator as it is:")
    app = QApplication.instance() or QApplication([])
    rng = random.Random(1)
    columns = ("plain pass", "array.array", "convert only", "plotXY, no chart", "plotXY into chart", "updateListXY")
    print(f"ns per point: median (fastest-slowest) of {REPEATS} runs each; no target is set in numbers, the claim")
    print("is a small factor of the plain pass, printed as the last column")
    print(f"{'points':>9} " + " ".join(f"{c:>19}" for c in columns) + "   into chart / plain pass")
    for n in (10**5, 10**6):
        xs = list(range(n))                          # whole numbers, as hosts often pass them
        ys = [rng.uniform(-1e3, 1e3) for _ in range(n)]
        ys_text = ys + ["end"]
        free = QTracewire()
        host = Host()
        refill = QTracewire()
        refill.plotXY(xs, ys, "bench")

        def plain_pass():
            return lambda: sum(xs) + sum(ys)

        def conversion():
            return lambda: (array.array("d", xs), array.array("d", ys))

        def convert_only():
            return lambda: free.plotXY(xs, ys_text, "bench")

        def free_series():
            free.clear()
            return lambda: free.plotXY(xs, ys, "bench")

        def placed_series():
            # As the chart view plots: a new series on the view, which adds itself to the chart.
            for old in host.chart.series():
                host.chart.removeSeries(old)
                sip.delete(old)
            series = QTracewire(host)
            return lambda: series.plotXY(xs, ys, "bench")

        def update():
            return refill.updateListXY

        with contextlib.redirect_stdout(io.StringIO()):  # the refusal line of the conversion-only runs
            figures = [timed(f) for f in (plain_pass, conversion, convert_only, free_series, placed_series, update)]
        per = lambda t: f"{t[0] / n * 1e9:.1f} ({t[1] / n * 1e9:.1f}-{t[2] / n * 1e9:.1f})"
        print(f"{n:>9} " + " ".join(f"{per(t):>19}" for t in figures)
              + f"   {figures[4][0] / figures[0][0]:.2f}")
        host.deleteLater()
    app.processEvents()
    if not tuned:
        sys.stdout.flush()
        subprocess.run([sys.executable, __file__, KEEP_FREED], env=os.environ, check=True)


if __name__ == "__main__":
    main()

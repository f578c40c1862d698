"""QTracewire.plotXY cost per point, next to the floor: converting the same Python lists to C doubles.

plotXY converts each list once, replaces the series' points in one call and takes the extremes by one scan, so
its time per point should stay within a small factor of the conversion alone, at every size. Two floors are
printed: the standard library's array.array("d", list), and plotXY itself refused by a text item at the end of
the Y list (which converts both lists and stops there). The figures come from a process whose allocator is left
as it is; a second table, labelled, repeats them in a process that tells glibc to keep freed memory, which shows
how much of each figure is the touching of fresh pages.

    QT_QPA_PLATFORM=offscreen PYTHONPATH=build/python /usr/bin/python3 bench/bench_tracewire.py
"""
import array
import contextlib
import ctypes
import io
import os
import random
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


def best_of(make_run):
    """Best wall time of REPEATS runs after one warm-up; `make_run` prepares a run outside the timing."""
    make_run()()  # warm-up: the allocator settles on reusing the big blocks
    best = float("inf")
    for _ in range(REPEATS):
        run = make_run()
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    tuned = KEEP_FREED in sys.argv
    if tuned:
        keep_freed_memory()
        print("the same, in a process where glibc keeps freed memory (mallopt), for comparison:")
    else:
        print("allocator as it is:")
    app = QApplication.instance() or QApplication([])
    rng = random.Random(1)
    print(f"{'points':>9} {'array.array':>12} {'convert only':>13} {'plotXY, no chart':>17}"
          f" {'plotXY into chart':>18} {'updateListXY':>13}   ns per point, best of {REPEATS}")
    for n in (10**5, 10**6):
        xs = list(range(n))                          # whole numbers, as hosts often pass them
        ys = [rng.uniform(-1e3, 1e3) for _ in range(n)]
        ys_text = ys + ["end"]
        free = QTracewire()
        host = Host()
        refill = QTracewire()
        refill.plotXY(xs, ys, "bench")

        def floor():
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
            t_array, t_convert, t_free, t_placed, t_update = (
                best_of(f) for f in (floor, convert_only, free_series, placed_series, update))
        per = lambda t: f"{t / n * 1e9:.1f}"
        print(f"{n:>9} {per(t_array):>12} {per(t_convert):>13} {per(t_free):>17} {per(t_placed):>18}"
              f" {per(t_update):>13}   plotXY into chart / convert only = {t_placed / t_convert:.2f}")
        host.deleteLater()
    app.processEvents()
    if not tuned:
        sys.stdout.flush()
        subprocess.run([sys.executable, __file__, KEEP_FREED], env=os.environ, check=True)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Memory of plotting a 500-point series and taking it off again, cycle after cycle, as a host that re-plots live
data on a timer does: each way the chart view removes a series, its clearChart, and a plain PyQt6 Qt Charts host
that adds and removes a QLineSeries. Every case runs in a fresh process, painted after each plot, the same number
of cycles; the figure is the growth of resident memory per cycle after a warm-up. Prints figures; never fails."""
import subprocess
import sys

WARM, CYCLES = 300, 2000
POINTS = 500

CASES = {
    "deleteSeries": "QPlotwick.deleteSeries(title)",
    "seriesAtIndexRemove": "QPlotwick.seriesAtIndexRemove(-1)",
    "removeAllSeriesExceptSelected": "QPlotwick.removeAllSeriesExceptSelected(), another series selected",
    "Delete": "QPlotwick, the Delete key on the selected series",
    "clearChart": "QPlotwick.clearChart()",
    "plain": "plain PyQt6 host: addSeries, attachAxis, removeSeries",
}


def run_case(case):
    """Runs in the child: prints the bytes per cycle of `case`."""
    from PyQt6.QtCharts import QLineSeries
    from PyQt6.QtCore import QPointF, Qt
    from PyQt6.QtTest import QTest

    from chartbench import memory_growth, paint, plain_host, settle
    from zentrix.charts.plotwick import QPlotwick

    xs = [float(i) for i in range(POINTS)]
    ys = [float(i % 17) for i in range(POINTS)]

    if case == "plain":
        view = plain_host()
        view.ax.setRange(0, POINTS)
        view.ay.setRange(0, 17)
        held = {}

        def plot():
            series = QLineSeries()
            series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
            view.chart().addSeries(series)
            series.attachAxis(view.ax)
            series.attachAxis(view.ay)
            held["series"] = series

        def remove():
            view.chart().removeSeries(held.pop("series"))  # Python owns it again and drops it here
    else:
        view = QPlotwick()
        view.initialize()

        def select(series):
            marker = view.markerPointSelected
            marker.selectedSeries, marker.selectedPoint, marker.isSelected = series, QPointF(0, 0), True

        def plot():
            view.plotXY(xs, ys, "cycle")

        remove = {
            "deleteSeries": lambda: view.deleteSeries("cycle"),
            "seriesAtIndexRemove": lambda: view.seriesAtIndexRemove(-1),
            "removeAllSeriesExceptSelected": lambda: (select(view.getSeries()[0]),
                                                      view.removeAllSeriesExceptSelected()),
            "Delete": lambda: (select(view.getSeries()[-1]), QTest.keyClick(view, Qt.Key.Key_Delete)),
            "clearChart": view.clearChart,
        }[case]
    settle(view)

    def cycle():
        plot()
        paint(view.viewport())
        remove()

    print(memory_growth(cycle, WARM, CYCLES))


def main():
    print(f"{POINTS}-point series plotted, painted and taken off again; growth of resident memory per cycle over "
          f"{CYCLES} cycles after {WARM} warm-up cycles, one run per case, each in a fresh process (offscreen)")
    for case, label in CASES.items():
        child = subprocess.run([sys.executable, __file__, case], capture_output=True, text=True)
        lines = child.stdout.split()
        shown = f"{float(lines[-1]):9.0f} bytes/cycle" if child.returncode == 0 and lines else \
            f"failed (exit {child.returncode})"
        print(f"  {label:<72} {shown}")
    print("  target: flat after the warm-up, about 1 kB a cycle or less for every removal, as clearChart and the "
          "plain host")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        run_case(sys.argv[1])
    else:
        main()

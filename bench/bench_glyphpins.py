"""Cost of one hover step of the point marker and of the series-tracking line, by series length.

Every pointer move over the chart view runs both scans. For a series whose X values ascend they binary-search
the points whose X lies in the window, so a step should cost about the same at 10^3 and at 10^6 points; an
unsorted series of the same points is walked point by point and grows with N. The first step after a series
changed also checks once whether its X values ascend (printed as "first step").

    QT_QPA_PLATFORM=offscreen PYTHONPATH=build/python /usr/bin/python3 bench/bench_glyphpins.py
"""
import math
import os
import random
import time

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt6.QtCharts import QChart, QLineSeries, QValueAxis
from PyQt6.QtCore import QEvent, QPointF, QRectF, Qt
from PyQt6.QtGui import QMouseEvent
from PyQt6.QtWidgets import QApplication

from zentrix.charts.glyphpins import QPointClickedMarker, QSeriesAttachedLine

PLOT = QRectF(60, 40, 1000, 600)
STEPS = 2000


def make_chart(n, ascending):
    chart = QChart()
    xs = list(range(n))
    if not ascending:
        random.Random(1).shuffle(xs)
    series = QLineSeries()
    series.replace([QPointF(x, math.sin(x / 50)) for x in xs])
    chart.addSeries(series)
    ax, ay = QValueAxis(), QValueAxis()
    ax.setRange(0, n)
    ay.setRange(-1.5, 1.5)
    chart.addAxis(ax, Qt.AlignmentFlag.AlignBottom)
    chart.addAxis(ay, Qt.AlignmentFlag.AlignLeft)
    series.attachAxis(ax)
    series.attachAxis(ay)
    chart.resize(1200, 700)
    chart.setPlotArea(PLOT)
    QApplication.processEvents()
    return chart, series


def pointer_events(chart, series, count):
    """Moves over data points (hits) and between them (misses), half and half."""
    rnd = random.Random(2)
    points = series.points()
    events = []
    for i in range(count):
        p = points[rnd.randrange(len(points))]
        target = QPointF(p.x(), p.y()) if i % 2 == 0 else QPointF(p.x() + 0.5, p.y() + 0.7)
        at = chart.mapToPosition(target)
        events.append(QMouseEvent(QEvent.Type.MouseMove, at, Qt.MouseButton.NoButton, Qt.MouseButton.NoButton,
                                  Qt.KeyboardModifier.NoModifier))
    return events


def per_step(step, events):
    start = time.perf_counter()
    for ev in events:
        step(ev)
    return (time.perf_counter() - start) / len(events)


def main():
    app = QApplication([])
    print(f"One hover step, mean over {STEPS} steps in one run (20 for a shuffled series above 10^3 points); the first "
          "step alone (offscreen)")
    print(f"{'points':>9} {'x order':>9} {'marker step':>13} {'tracking step':>15} {'first step':>12}")
    for n in (10**3, 10**5, 10**6):
        for ascending in (True, False):
            chart, series = make_chart(n, ascending)
            marker = QPointClickedMarker(chart)
            track = QSeriesAttachedLine(chart)
            track.setOn()
            events = pointer_events(chart, series, STEPS if ascending or n <= 10**3 else 20)
            first = per_step(marker.onMouseMoved, events[:1])  # includes the one-time order check
            m = per_step(marker.onMouseMoved, events)
            t = per_step(track.onMouseMoved, events)
            order = "ascending" if ascending else "shuffled"
            print(f"{n:>9} {order:>9} {m * 1e6:>10.2f} us {t * 1e6:>12.2f} us {first * 1e6:>9.0f} us")
    print("  (target: with X ascending, the marker and tracking steps cost about the same at 10^3 and at 10^6 points)")
    app.quit()


if __name__ == "__main__":
    main()

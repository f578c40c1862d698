#!/usr/bin/python3
"""One pointer move over zentrix's chart view. Prints figures; never fails on time.

A view shown at 1000x600 holds one series of N points (plotted with downsampling off, without point symbols) and
has the cross-hair, the series-tracking line and both measurement lines switched on; the hover scan is on from
construction and mouse tracking from initialize(). One move is one QMouseEvent with no button held, sent to the
viewport; the pointer walks across the plot area, on the data curve and a whole unit off it, so half the moves
hover a point and half do not. Rows, each the median over the walk:

  move event      the whole event: Qt's own handling first (the graphics view hands the move to its scene, which
                  hit-tests every item under the pointer for hover events), then the view's stages
  view's stages   mouseMovedMarkers(event) + mouseMoved(event) called from Python: hover scan, cursor, distance
                  read-out, cross-hair, tracking line (includes two Python calls, about 1 µs)
  with paint      the move event, then the viewport repainted
  plain QChartView  Qt's own handling alone: a QChartView with one QLineSeries of the same points at Qt's defaults,
                  the same walk

X sorted is the common case (and every downsampled series); shuffled X shows an unsorted series, walked through the
copy of its points in x order that the scan keeps."""
import math
import random
import statistics
import time

from PyQt6.QtCore import QEvent, QPointF, Qt
from PyQt6.QtGui import QMouseEvent

from chartbench import app, paint, plain_host, settle
from zentrix.charts.plotwick import QPlotwick

MOVES = 200
PAINTED_MOVES = 20


def data(n, shuffled):
    rng = random.Random(1)
    xs = [i * 10.0 / n for i in range(n)]
    ys = [math.sin(x) + rng.random() * 0.05 for x in xs]
    if shuffled:
        order = list(range(n))
        rng.shuffle(order)
        xs, ys = [xs[i] for i in order], [ys[i] for i in order]
    return xs, ys


def shown_view(n, shuffled=False):
    v = QPlotwick()
    v.initialize()
    v.clearChart()
    v.plotXY(*data(n, shuffled), "data", isDownSample=False, isPointsOn=False)
    settle(v)
    for marker in (v.markerCrossHairX, v.markerCrossHairY, v.lineTrackSeries, v.markerLine1, v.markerLine2):
        marker.toggle()
    paint(v.viewport())
    return v


def plain_view(n):
    v = plain_host()
    v.series.replace([QPointF(x, y) for x, y in zip(*data(n, False))])
    v.ax.setRange(0, 10)
    v.ay.setRange(-1.2, 1.2)
    settle(v)
    paint(v.viewport())
    return v


def moves(chart, viewport, count):
    """Move events across the plot area: on the curve, and every other one a whole unit off it (no point there)."""
    events = []
    for i in range(count):
        x = 0.2 + 9.6 * (i % 100) / 100
        y = math.sin(x)
        if i % 2:
            y += 1 if y < 0 else -1
        at = chart.mapToPosition(QPointF(x, y))
        events.append(QMouseEvent(QEvent.Type.MouseMove, at, viewport.mapToGlobal(at), Qt.MouseButton.NoButton,
                                  Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier))
    return events


def median_us(events, step):
    times = []
    for event in events:
        t = time.perf_counter()
        step(event)
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1e6


def close(v):
    v.close()
    v.deleteLater()
    app.processEvents()


def view_rows(n, shuffled):
    v = shown_view(n, shuffled)
    viewport = v.viewport()
    events = moves(v.chart, viewport, MOVES)
    hovered = 0
    for event in events:
        app.sendEvent(viewport, event)
        hovered += v.markerPointSelected.isHoveredPoint
    event_us = median_us(events, lambda e: app.sendEvent(viewport, e))
    stages_us = median_us(events, lambda e: (v.mouseMovedMarkers(e), v.mouseMoved(e)))

    def painted(e):
        app.sendEvent(viewport, e)
        paint(viewport)

    paint_us = median_us(moves(v.chart, viewport, PAINTED_MOVES), painted)
    close(v)
    return event_us, stages_us, paint_us, hovered


def plain_us(n):
    v = plain_view(n)
    viewport = v.viewport()
    us = median_us(moves(v.chart(), viewport, MOVES), lambda e: app.sendEvent(viewport, e))
    close(v)
    return us


def main():
    print("One pointer move (no button) with the cross-hair, the tracking line and the measurement lines on,")
    print(f"downsampling off; medians of {MOVES} moves ({PAINTED_MOVES} with paint), offscreen")
    print(f"  {'series':<30} {'move event':>12} {'view stages':>12} {'with paint':>12} {'plain QChartView':>17}")
    for shuffled in (False, True):
        for n in (10 ** 3, 10 ** 5, 10 ** 6):
            if shuffled and n > 10 ** 5:
                continue
            event_us, stages_us, paint_us, hovered = view_rows(n, shuffled)
            plain = "" if shuffled else f"{plain_us(n):12.1f} µs"
            label = f"{n:>9,} points, X {'shuffled' if shuffled else 'sorted'}"
            print(f"  {label:<30} {event_us:9.1f} µs {stages_us:9.1f} µs {paint_us / 1000:9.2f} ms {plain:>17}"
                  f"   ({hovered} of {MOVES} moves hover a point)")
    print("  (target: X sorted, the view's own stages barely grow with N, under 50 µs at 10^6 points; the move")
    print("   event adds Qt's own scene delivery, the plain QChartView's cost)")


if __name__ == "__main__":
    main()

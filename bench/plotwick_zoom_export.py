#!/usr/bin/python3
"""Image export and wheel zoom of zentrix's chart view. Prints figures; never fails on time.

Export: QPlotwick.getImage() at the default export size of 1280x720, taken on a view shown at 800x600. The call
itself is timed, and apart from it the call with the view's own repaint at 800x600 that follows it (the export
resizes the view twice, so the view draws itself again when events are next processed). Its peer is a plain PyQt6
QChartView drawn alike with the points the view keeps, exported as its users write it: resized to the export size,
laid out, grabbed, resized back, with the repaint that follows. A bare QWidget.grab() of the view already shown at
1280x720 is printed beside them (the least an image of that size costs; no target).

Wheel zoom: one wheel event sent to the viewport, timed until the repainted frame (pending layouts done, the
viewport repainted), on a chart holding one series of 10^5 or 10^6 points (X sorted), plotted with downsampling on
(the default) and off. Steps alternate in and out, so the range stays alike from step to step."""
import math
import random
import statistics
import time

from PyQt6.QtCore import QPoint, QPointF, Qt
from PyQt6.QtGui import QWheelEvent

from chartbench import app, paint, plain_host_drawn_alike, settle
from zentrix.charts.plotwick import QPlotwick

RUNS = 21


def shown_view(width, height, n=2000, downsample=True):
    v = QPlotwick()
    v.initialize()
    v.clearChart()  # the start-up line
    rng = random.Random(1)
    xs = [float(i) for i in range(n)]
    ys = [math.sin(i / (n / 20)) + rng.random() * 0.1 for i in range(n)]
    v.plotXY(xs, ys, "data", isDownSample=downsample)
    v.resize(width, height)
    v.show()
    for _ in range(3):
        app.processEvents()
    paint(v.viewport())
    return v


def median_ms(step, runs=RUNS):
    times = []
    for i in range(runs):
        t = time.perf_counter()
        step(i)
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000


def plain_view(width, height, xs, ys):
    view = plain_host_drawn_alike()
    view.ax.setRange(min(xs), max(xs))
    view.ay.setRange(min(ys), max(ys))
    view.series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
    settle(view)
    view.resize(width, height)
    app.processEvents()
    paint(view.viewport())
    return view


def plain_export(view, width=1280, height=720):
    """A plain host's image of its view at the export size."""
    shown = view.size()
    view.resize(width, height)
    view.chart().layout().activate()  # else the picture shows the chart at its old size
    image = view.grab().toImage()
    view.resize(shown)
    return image


def export_rows():
    small = shown_view(800, 600)
    large = shown_view(1280, 720)
    (series,) = small.getSeries()
    kept = [p.x() for p in series.points()], [p.y() for p in series.points()]
    plain = plain_view(800, 600, *kept)

    def export_and_repaint(_):
        small.getImage()
        app.processEvents()

    def plain_export_and_repaint(_):
        plain_export(plain)
        app.processEvents()

    rows = [("QPlotwick.getImage() at 1280x720 from a view shown at 800x600: the call",
             median_ms(lambda _: small.getImage())),
            ("the same, with the view's own repaint at 800x600 that follows", median_ms(export_and_repaint)),
            (f"plain QChartView drawn alike ({len(kept[0])} points), the same export with its repaint",
             median_ms(plain_export_and_repaint)),
            ("bare QWidget.grab() of the view shown at 1280x720", median_ms(lambda _: large.grab()))]
    for v in (small, large, plain):
        v.close()
    return rows


def wheel_step(v):
    def step(i):
        dy = 120 if i % 2 == 0 else -120
        at = QPointF(500, 300)
        event = QWheelEvent(at, at, QPoint(0, 0), QPoint(0, dy), Qt.MouseButton.NoButton,
                                   Qt.KeyboardModifier.NoModifier, Qt.ScrollPhase.NoScrollPhase, False)
        app.sendEvent(v.viewport(), event)
        paint(v.viewport())
    return step


def main():
    rows = export_rows()
    print(f"Image export, median of {RUNS} runs each (offscreen)")
    for name, ms in rows:
        print(f"  {name:<80} {ms:8.1f} ms")
    # The call leaves the view's repaint pending: it is the call's cost too, so the target counts it on both sides.
    ratio = rows[1][1] / rows[2][1]
    print(f"  with the repaint that follows / the plain host's = {ratio:.2f}x   target: at most 1.5x   "
          f"{'met' if ratio <= 1.5 else 'NOT met'}")
    print(f"  with the repaint that follows / the bare grab = {rows[1][1] / rows[3][1]:.2f}x, the plain host's "
          f"{rows[2][1] / rows[3][1]:.2f}x   (no target)")
    print(f"\nOne wheel-zoom step, event to repainted frame, median of {RUNS} steps each (offscreen)")
    for n in (10 ** 5, 10 ** 6):
        for downsample in (True, False):
            v = shown_view(1000, 600, n, downsample)
            label = f"{n:>9,} points, downsampling {'on ' if downsample else 'off'}"
            print(f"  {label:<40} {median_ms(wheel_step(v)):8.2f} ms")
            v.close()
            v.deleteLater()
            app.processEvents()
    print("  (target: with downsampling on, the step does not grow with the number of points)")


if __name__ == "__main__":
    main()

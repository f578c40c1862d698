"""The chart view: a long noisy signal (downsampled to bucket minima and maxima), a second series on the
right axis, a dashed limit line and a callout on the signal's peak, zoomed in on the bottom axis as three turns
of the wheel would, with a solid grid and the legend below the chart. The two measurement lines and the
cross-hair are on, and a point of the signal is selected by a click, as the user's mouse sends it."""
import math
import random

from PyQt6.QtCore import QEvent, QPointF, Qt, QTimer
from PyQt6.QtGui import QMouseEvent
from PyQt6.QtWidgets import QApplication

from zentrix.charts.plotwick import QPlotwick

TITLE = "Chart view (QPlotwick)"
COLUMNS = 2


def build():
    view = QPlotwick()
    view.initialize("Sensor run", "time [s]", "signal [V]")
    view.setMinimumHeight(380)
    view.clearChart()

    rng = random.Random(7)
    n = 50_000  # above the downsampling threshold: about 200 points reach the chart
    xs = [i * 0.001 for i in range(n)]
    ys = [math.sin(x * 0.6) * 3 + rng.gauss(0, 0.15) for x in xs]
    view.plotXY(xs, ys, "signal", isPointsOn=False)

    temps = [20 + 5 * math.tanh((x - 25) / 8) for x in xs[::500]]
    view.plotXY(xs[::500], temps, "temperature (right)", isAxisYRight=True, isPointsOn=False, widthSeries=3)

    view.plotLimitLine([0, xs[-1]], [3.5, 3.5], "Limit high")
    peak = max(range(n), key=ys.__getitem__)
    # The automatic scale frames every series on the left axis; this host frames the two axes itself.
    view.axisY.setRange(-5, 5)
    view.axisYRight.setRange(10, 30)
    view.insertCalloutMarker(QPointF(xs[peak], ys[peak]), f"peak\n{ys[peak]:.2f} V")
    view.setGridLineAsSolid()
    view.setLegendAlignment(isBottom=True)

    def zoom():
        for _ in range(3):
            view.zoomScale(view.axisX, False)  # in, about the middle of the range
        # Callouts follow their anchors when asked: now that the view is laid out, put it next to its point.
        view.updateCalloutMarkersGeometry()
        plot = view.chart.plotArea()
        for line, share in ((view.markerLine1, 0.3), (view.markerLine2, 0.7)):
            line.initializeOnChart(plot.left() + share * plot.width(), 0)
            line.toggle()
        view.markerCrossHairX.toggle()
        view.markerCrossHairY.toggle()
        # The pointer comes to a point of the signal (it is hovered) and clicks it (it is selected).
        signal = view.getSeries()[0]
        at = view.chart.mapToPosition(signal.at(signal.count() // 2))
        left, none = Qt.MouseButton.LeftButton, Qt.MouseButton.NoButton
        for kind, button, held in ((QEvent.Type.MouseMove, none, none), (QEvent.Type.MouseButtonPress, left, left),
                                   (QEvent.Type.MouseButtonRelease, left, none)):
            QApplication.sendEvent(view.viewport(), QMouseEvent(kind, at, view.viewport().mapToGlobal(at), button,
                                                                held, Qt.KeyboardModifier.NoModifier))

    QTimer.singleShot(0, zoom)
    return view


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/30_chart_view.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))

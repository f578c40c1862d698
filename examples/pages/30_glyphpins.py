"""Overlay markers on a plain QChartView: measurement lines with their distance, cross-hair, a callout, a
selected point and the series-tracking line."""
import math

from PyQt6.QtCharts import QChart, QChartView, QLineSeries, QValueAxis
from PyQt6.QtCore import QEvent, QPointF, Qt, QTimer
from PyQt6.QtGui import QMouseEvent, QPainter

from zentrix.charts.glyphpins import (QCalloutMarker, QCrossHairMarker, QLineMarker, QMarkerDistanceLine,
                                      QPointClickedMarker, QSeriesAttachedLine)

TITLE = "Chart overlay markers"


def move_event(x, y):
    return QMouseEvent(QEvent.Type.MouseMove, QPointF(x, y), Qt.MouseButton.NoButton, Qt.MouseButton.NoButton,
                       Qt.KeyboardModifier.NoModifier)


def build():
    chart = QChart()
    series = QLineSeries()
    series.setName("sine")
    for i in range(101):
        series.append(i / 10, 5 + 4 * math.sin(i / 10))
    chart.addSeries(series)
    for axis, side in ((QValueAxis(), Qt.AlignmentFlag.AlignBottom), (QValueAxis(), Qt.AlignmentFlag.AlignLeft)):
        axis.setRange(0, 10)
        chart.addAxis(axis, side)
        series.attachAxis(axis)
    view = QChartView(chart)
    view.setRenderHint(QPainter.RenderHint.Antialiasing)
    view.setMinimumSize(420, 320)
    chart.legend().hide()

    # The overlay items live on the chart; the view keeps them so that they go with it.
    view.lines = [QLineMarker(1, chart), QLineMarker(2, chart)]
    view.distance = QMarkerDistanceLine(chart)
    view.cross = [QCrossHairMarker(chart), QCrossHairMarker(chart)]
    view.point = QPointClickedMarker(chart)
    view.track = QSeriesAttachedLine(chart)

    def place():
        plot = chart.plotArea()
        for line, x in zip(view.lines, (plot.left() + 0.3 * plot.width(), plot.left() + 0.7 * plot.width())):
            line.initializeOnChart(x, 0)
            line.setOn()
            line.moveMarker(move_event(x, plot.center().y()))
            line.setHeight()
        view.distance.sizeOnMove(view.lines[0].scenePos().x(), view.lines[1].scenePos().x())
        view.distance.setTextLabel(f"{abs(float(view.lines[0].getXReal()) - float(view.lines[1].getXReal())):.2f}")
        for half in view.cross:
            half.toggle()
        where = chart.mapToPosition(QPointF(8, 5 + 4 * math.sin(8)))
        view.cross[0].setMarkerXPosition(where.x(), 8)
        view.cross[1].setMarkerYPosition(where.y(), 5 + 4 * math.sin(8))
        peak = QPointF(1.6, 5 + 4 * math.sin(1.6))
        view.point.onMouseMoved(move_event(chart.mapToPosition(peak).x(), chart.mapToPosition(peak).y()))
        view.point.onMouseClicked()
        callout = QCalloutMarker(chart)
        callout.setText(f"peak\n{peak.y():.2f}")
        callout.anchor = peak
        callout.setZValue(11)
        callout.updateGeometry()
        callout.show()
        view.track.toggle()
        tracked = chart.mapToPosition(QPointF(5, 5 + 4 * math.sin(5)))
        view.track.onMouseMoved(move_event(tracked.x(), tracked.y()))

    QTimer.singleShot(0, place)  # once the chart has its plot area
    return view


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/30_glyphpins.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))

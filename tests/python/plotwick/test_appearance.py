"""Titles, the label format, backgrounds and the grid."""
from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor

from plotkit import axis_range


def test_titles_format_background_and_grid(view):
    v = view
    v.axisX.setRange(3, 4)
    v.axisY.setGridLineVisible(False)
    v.setAxisTitles()
    assert axis_range(v.axisX) == (0, 10) and v.axisY.isGridLineVisible()
    v.setMainTitle("")
    assert v.chart.title() == "" and v.chart.titleFont().pixelSize() == 15
    v.setGridLineColor(QColor(10, 20, 30))
    assert v.axisY.gridLinePen().style() == Qt.PenStyle.DashLine
    pen = v.axisX.gridLinePen()
    pen.setWidth(4)
    v.axisX.setGridLinePen(pen)
    v.setGridLineAsDashed()
    assert v.axisY.gridLinePen().width() == 4 and v.axisY.gridLinePen().color() == QColor(10, 20, 30)
    v.setChartBackgroundColor(1, 2, 3)
    assert v.chart.backgroundBrush().color() == QColor(1, 2, 3)

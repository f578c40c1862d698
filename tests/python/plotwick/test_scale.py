"""The range cache, the automatic scale and the tick policy."""
import math

import pytest
from PyQt6.QtCharts import QLineSeries, QValueAxis
from PyQt6.QtWidgets import QApplication

from plotkit import axis_range, lines


def test_autoscale_reads_the_span_the_axis_shows(view):
    v = view
    v.axisX.setRange(0, 10)
    v.minX, v.maxX = 0.2, 0.8
    v.autoScale()
    assert axis_range(v.axisX) == (0, 1)
    v.autoScale()
    assert axis_range(v.axisX) == pytest.approx((0.2, 0.8))
    v.axisX.setRange(0, 10)
    v.minX, v.maxX = -0.5, 2.2
    v.autoScale()
    assert axis_range(v.axisX) == (-1, 3)
    assert v.axisX.tickInterval() == 0.5  # span 4 from the table
    v.isTickDynamicAxisY = False
    v.axisY.setTickInterval(3)
    v.autoScale()
    assert v.axisY.tickInterval() == 3
    before = axis_range(v.axisYRight)
    v.autoScale()
    assert axis_range(v.axisYRight) == before


def test_setAutoScale_union_and_reset(view, capsys):
    v = view
    v.plotXY([-5, 0], [0, 1], "a")
    v.setAutoScale()
    assert (v.minX, v.maxX, v.minY, v.maxY) == (-5, 10, 0, 9)
    v.resetMinMaxXY()
    assert (v.minX, v.maxX, v.minY, v.maxY) == (0, 0, 0, 0)
    v.chart.addSeries(QLineSeries())
    v.setAutoScale()
    assert lines(capsys) == ["QPlotwick.setAutoScale(): 'QLineSeries' object has no attribute 'updateListXY'"]
    assert (v.minX, v.maxX, v.minY, v.maxY) == (-5, 10, 0, 9)  # bounds of the earlier series stay


@pytest.mark.parametrize("span, count, interval", [
    (20, 10, 2), (7.5, 10, 0.75), (1.3, 10, 0.25), (0.5, 10, 0.05), (0.29, 10, 0.029), (12, 20, 0.6), (0, 10, 1)])
def test_setAxisInterval_follows_the_table(view, span, count, interval):
    axis = view.axisY
    view.isTickDynamicAxisX = view.isTickDynamicAxisY = False
    axis.setTickCount(count)
    axis.setRange(100, 100 + span)
    view.setAxisInterval(axis)
    assert axis.tickInterval() == pytest.approx(interval)
    assert axis.tickAnchor() == 0.0


def test_tick_counts_and_types(view, capsys):
    v = view
    v.axisX.setRange(0, 20)
    v.setTickCountAxis(v.axisYRight, 5)
    assert v.axisYRight.tickCount() == 5 and v.axisX.tickInterval() == 2
    assert v.getTickCountAxis(v.axisYRight) == 5
    assert v.getTickCountAxis(object()) is None and v.getTickCountAxis(None) is None
    v.isTickDynamicAxisX = False
    v.axisX.setTickInterval(7)
    v.setTickTypeAxisX()
    assert v.axisX.tickType() == QValueAxis.TickType.TicksFixed and v.axisX.tickInterval() == 7
    v.isTickDynamicAxisY = True
    v.setTickTypes()
    assert v.axisY.tickType() == QValueAxis.TickType.TicksDynamic
    v.setAxisInterval(None)
    assert lines(capsys) == ["QPlotwick.setAxisInterval(): 'NoneType' object has no attribute 'max'"]


def test_epoch_timestamps_keep_the_chart_responsive(view):
    v = view
    t0 = 1.7e9
    v.plotXY([t0 + i for i in range(5000)], [math.sin(i / 50) for i in range(5000)], "epoch")
    v.plotXY([t0, t0 + 3600], [0, 1], "hour", isDownSample=False)
    QApplication.processEvents()
    for axis in (v.axisX, v.axisY):
        assert (axis.max() - axis.min()) / axis.tickInterval() <= 1000
    assert axis_range(v.axisX) == (1, math.ceil(t0 + 4999))
    # the downsampled series keeps the host's timestamps
    xs = [p.x() for p in v.getSeries()[1].points()]
    assert xs[0] == t0 and xs[-1] == t0 + 4999 and len(xs) == 200

"""The range cache, the automatic scale and the tick policy."""
import math
import sys

import pytest
from PyQt6.QtCharts import QLineSeries, QValueAxis
from PyQt6.QtCore import QPointF, QRectF, Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from plotkit import axis_range, drawn_at, lines, paste, shown_texts

RED = QColor(255, 0, 0)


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


# ---- a span for data whose bounds are equal ----

def ranges_seen(v):
    """Every range the bottom and left axes take from now on."""
    seen = []
    for axis in (v.axisX, v.axisY):
        axis.rangeChanged.connect(lambda lo, hi: seen.append((lo, hi)))
    return seen


MAX = sys.float_info.max


@pytest.mark.parametrize("value, span, labels", [
    (5, (4.5, 5.5), {"4.50", "5.00", "5.50"}),
    (0, (-1, 1), {"-1.00", "0.00", "1.00"}),
    (-2.5, (-2.75, -2.25), {"-2.75", "-2.50", "-2.25"}),
    (1e300, (9e299, 1.1e300), None),  # Qt writes such values out in full and elides them
    (1e-300, (9e-301, 1.1e-300), None),  # Qt keeps the labels it had for spans up to 1e-12, whatever the data
    (MAX, (0.9 * MAX, MAX), None),
    (5e-324, (-1e-301, 1e-301), None),  # the narrowest span that Qt draws
])
def test_a_constant_series_and_a_single_point_are_framed_around_their_value_and_drawn(any_view, value, span, labels):
    v = any_view
    v.clearChart()
    seen = ranges_seen(v)
    v.plotXY([0, 1, 2], [value] * 3, "constant", setColor=RED, isSetColor=True, widthSeries=4, isPointsOn=False)
    QApplication.processEvents()
    assert axis_range(v.axisY) == pytest.approx(span, rel=1e-9, abs=0)
    assert (v.minY, v.maxY) == (value, value)  # the cached range is the data's own
    assert all(lo < hi for lo, hi in seen)  # not even between the steps of the plot
    assert drawn_at(v, 0.5, value, RED) and drawn_at(v, 1.5, value, RED)
    if labels:
        assert labels <= shown_texts(v) and "9.00" not in shown_texts(v)
    v.clearChart()
    v.plotXY([value], [value], "point", setColor=RED, isSetColor=True)
    QApplication.processEvents()
    assert axis_range(v.axisX) == axis_range(v.axisY) == pytest.approx(span, rel=1e-9, abs=0)
    assert drawn_at(v, value, value, RED)  # the point's symbol
    assert all(lo < hi for lo, hi in seen)


def visible_only(v):
    v.clearChart()
    v.plotXY([0, 1], [2, 2], "flat")
    v.plotXY([0, 9], [0, 9], "hidden")
    v.getSeries()[1].setVisible(False)
    v.setAutoScaleOnlyVisible()
    v.autoScale()


@pytest.mark.parametrize("frame, x, y", [
    (lambda v: (v.clearChart(), QTest.keyClick(v, Qt.Key.Key_X)), (-1, 1), (-1, 1)),
    (lambda v: v.plotXY([7, 7], [1, 3], "equal X", isScale=True), (6.3, 7.7), (0, 4)),
    (lambda v: paste(v, "5\n"), (-1, 1), (4.5, 5.5)),  # one pasted cell: the point (0, 5)
    (lambda v: paste(v, "4\t4\t4\n4\t4\t4\n"), (0, 2), (3.6, 4.4)),
    (visible_only, (0, 1), (1.8, 2.2)),
    (lambda v: (v.setMinMaxXY(-3, -3, 4, 4), v.autoScale()), (-3.3, -2.7), (3.6, 4.4)),
], ids=["X key after clearing", "isScale", "paste one cell", "paste lines", "visible only", "host's bounds"])
def test_every_framing_from_data_gives_equal_bounds_a_span(any_view, frame, x, y):
    v = any_view
    frame(v)
    assert axis_range(v.axisX) == pytest.approx(x) and axis_range(v.axisY) == pytest.approx(y)


def test_equal_timestamps_get_a_span_with_few_ticks(view):
    v = view
    t0 = 1.7e9
    v.clearChart()
    v.plotXY([t0] * 3, [1, 2, 3], "one moment", setColor=RED, isSetColor=True, widthSeries=4, isPointsOn=False)
    QApplication.processEvents()
    assert axis_range(v.axisX) == (1.53e9, 1.87e9)
    assert 2 <= (v.axisX.max() - v.axisX.min()) / v.axisX.tickInterval() <= 50
    assert drawn_at(v, t0, 1.5, RED)


def test_live_data_from_a_single_point_and_a_constant_reading_is_drawn_at_every_step(any_view):
    v = any_view
    v.clearChart()
    t, u = [0.0], [2.5]
    v.plotXY(t, u, "U", setColor=RED, isSetColor=True)
    series = v.getSeries()[0]
    for step in range(6):
        QApplication.processEvents()
        assert axis_range(v.axisY) == pytest.approx((2.25, 2.75))
        low, high = axis_range(v.axisX)
        assert low < high and low <= t[0] and t[-1] <= high
        assert drawn_at(v, t[-1], u[-1], RED)
        if step:
            assert drawn_at(v, (t[-1] + t[-2]) / 2, 2.5, RED)  # the line up to the newest reading
        t.append(t[-1] + 0.1)
        u.append(2.5)
        series.append(t[-1], u[-1])
        v.setAutoScale()
        v.autoScale()


# ---- the host's own framing ----

def test_setMinMaxXY_stores_the_range_for_the_next_autoscale_only(any_view):
    v = any_view
    v.setMinMaxXY(x_min=5, x_max=1, y_min=0, y_max=2)
    assert (v.minX, v.maxX, v.minY, v.maxY) == (5, 1, 0, 2)
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ((1, 10), (2, 9))
    v.setMinMaxXY(0, 20, -1, 3)
    v.autoScale()
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ((0, 20), (-1, 3))
    v.plotXY([0, 1], [0, 1], "replot")  # a plot takes the range anew
    assert (v.minX, v.maxX) == (0, 10)


def test_setScale_sets_the_axes_as_given_and_keeps_the_cached_range_and_ticks(view, capsys):
    v = view
    v.setScale(0, 100, -1, 1)
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ((0, 100), (-1, 1))
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 10, 2, 9)
    # The interval is not worked out anew; the tick bound widens the X one only as far as Qt can lay it out.
    assert (v.axisX.tickInterval(), v.axisY.tickInterval()) == (10, 0.75)
    v.setScale(x1=10, x2=0, y1=0, y2=1)  # Qt keeps a range whose minimum exceeds its maximum out
    assert axis_range(v.axisX) == (0, 100) and axis_range(v.axisY) == (0, 1)
    v.autoScale()
    assert axis_range(v.axisX) == (1, 10)
    v.setScale(1.7e9, 1.7e9, 5, 5)  # a range without a span stays the host's choice
    QApplication.processEvents()
    assert axis_range(v.axisX) == (1.7e9, 1.7e9) and axis_range(v.axisY) == (5, 5)
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("hidden, expected", [
    ([2], (0, 20, -3, 11)),                  # the hidden series is neither refreshed nor counted; the right one is
    ([0, 2, 3], (5, 20, 1, 4)),              # a single visible series gives its extremes exactly
    ([0, 1, 2, 3], (-7, 7, -7, 7)),          # nothing visible: the range stays as it was
])
def test_setAutoScaleOnlyVisible_counts_the_visible_series(view, capsys, hidden, expected):
    v = view
    v.clearChart()
    v.plotXY([0, 10], [-3, 0], "a")
    v.plotXY([5, 20], [1, 4], "b")
    v.plotXY([-100, 100], [-50, 50], "hidden")
    v.plotXY([0, 1], [10, 11], "right", isAxisYRight=True)
    for i in hidden:
        v.getSeries()[i].setVisible(False)
    v.setMinMaxXY(-7, 7, -7, 7)
    before = (axis_range(v.axisX), axis_range(v.axisY))
    v.setAutoScaleOnlyVisible()
    assert (v.minX, v.maxX, v.minY, v.maxY) == expected
    assert (axis_range(v.axisX), axis_range(v.axisY)) == before  # the axes wait for autoScale
    assert capsys.readouterr().out == ""


def test_setAutoScaleOnlyVisible_reports_a_series_it_cannot_refresh_under_its_twins_name(view, capsys):
    s = QLineSeries()
    s.append(0, 0)
    view.chart.addSeries(s)
    view.setMinMaxXY(-7, 7, -7, 7)
    view.setAutoScaleOnlyVisible()
    out = lines(capsys)
    assert out == ["QPlotwick.setAutoScale(): 'QLineSeries' object has no attribute 'updateListXY'"]
    assert (view.minX, view.maxX) == (1, 10)  # the test line before it was counted
    s.setVisible(False)
    view.setAutoScaleOnlyVisible()
    assert capsys.readouterr().out == ""


def test_series_lists_and_extremes_follow_points_that_the_host_changes(view, capsys):
    v = view
    v.plotXY([0, 1, 2], [5, 6, 7], "a", isDownSample=False)
    v.plotXY([0, 1], [1, 2], "b")  # the automatic scale has refilled "a" from its points
    a = v.getSeries()[1]

    def state():
        return list(a.listX), list(a.listY), a.minX, a.maxX, a.minY, a.maxY

    def from_points():
        xs, ys = [p.x() for p in a.points()], [p.y() for p in a.points()]
        return xs, ys, min(xs), max(xs), min(ys), max(ys)

    a.updateListXY()
    assert state() == ([0, 1, 2], [5, 6, 7], 0, 2, 5, 7)
    changes = [lambda: a.replace([QPointF(10, -3), QPointF(11, 40)]), lambda: a.append(12, 50),
               lambda: a.insert(0, QPointF(-8, 1)), lambda: a.replace(1, QPointF(9, 99)), lambda: a.remove(0),
               lambda: a.removePoints(0, 1)]
    for change in changes:
        change()
        a.updateListXY()
        assert state() == from_points()
        change()
        v.plotXY([0, 1], [1, 2], "c")  # the next plot's automatic scale sees the new points too
        assert state() == from_points()
        xs, ys = zip(*((p.x(), p.y()) for s in v.getSeries() for p in s.points()))
        assert (v.minX, v.maxX, v.minY, v.maxY) == (min(xs), max(xs), min(ys), max(ys))
    # What the host wrote into the attributes is replaced, as a refill from the points always did.
    a.minY, a.listY = -1000.0, [1.0]
    v.setAutoScale()
    assert state() == from_points()
    assert lines(capsys) == []
    a.clear()  # a refill that cannot take the extremes logs its failure every time
    a.updateListXY()
    a.updateListXY()
    assert lines(capsys) == ["QTracewire.setMinMax(): min() arg is an empty sequence"] * 2


def test_automatic_scale_counts_hidden_series_and_forgets_removed_ones(view):
    v = view
    v.plotXY([0, 100], [0, 50], "big", isDownSample=False)
    v.plotXY([1, 2], [1, 2], "small")
    v.seriesAtIndexChangeVisibility(1, False)
    v.plotXY([1, 2], [1, 2], "after hiding")
    assert (v.minX, v.maxX, v.minY, v.maxY) == (0, 100, 0, 50)
    v.seriesAtIndexRemove(1)
    v.plotXY([1, 2], [1, 2], "after removal")
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 10, 1, 9)


def test_series_on_the_chart_keep_their_axes_and_follow_the_ranges_of_later_plots(view):
    v = view
    ranges = []
    v.axisX.rangeChanged.connect(lambda lo, hi: ranges.append((lo, hi)))
    v.plotXY([0, 1], [0, 1], "left")
    v.plotXY([0, 1], [0, 1], "right", isAxisYRight=True)
    v.plotXY([5, 9], [-4, 30], "wide")
    v.plotXY([3], [4], "point", isScale=True)  # the bottom axis spans a tenth of 3 either side
    assert axis_range(v.axisX) == pytest.approx((2.7, 3.3)) and ranges[-1] == axis_range(v.axisX)
    count = len(ranges)
    v.plotXY([2, 8], [1, 2], "last", isScale=True)
    assert ranges[count:] == [(2, 8)] * len(ranges[count:]) and axis_range(v.axisX) == (2, 8)
    series = v.getSeries()
    axes = [[(a is v.axisX, a is v.axisY, a is v.axisYRight) for a in s.attachedAxes()] for s in series]
    bottom, left, right = (True, False, False), (False, True, False), (False, False, True)
    assert axes == [[bottom, left], [bottom, left], [bottom, right], [bottom, left], [bottom, left], [bottom, left]]
    # Every series maps values for the ranges the last plot left, as the chart itself does.
    for s in series[:2] + series[3:]:
        assert v.chart.mapToPosition(QPointF(3, 1.5), s) == v.chart.mapToPosition(QPointF(3, 1.5))


def test_plots_whose_ranges_stay_leave_the_layout_alone_and_every_series_follows_the_last_range(view):
    v = view
    v.plotXY([0.0, 9.0], [10.0, 14.0], "band")
    QApplication.processEvents()
    area, ranges, laid_out = v.chart.plotArea(), [], []
    v.axisY.rangeChanged.connect(lambda lo, hi: ranges.append((lo, hi)))
    v.chart.plotAreaChanged.connect(laid_out.append)
    for k in range(5):
        v.plotXY([1.0, 2.0, 3.0], [11.0 + k / 10, 12.0, 13.0], f"s{k}")
    # Each plot still shows the hosts the new series' own range, then the automatic scale's.
    assert ranges == [(11.0 + k / 10, 13.0) if i % 2 == 0 else (2, 14) for k in range(5) for i in range(2)]
    assert laid_out == [] and v.chart.plotArea() == area
    for s in v.getSeries():
        assert v.chart.mapToPosition(QPointF(3, 12), s) == v.chart.mapToPosition(QPointF(3, 12))
    # A series that joins on the right axis keeps its axes in order and maps through the right axis's range.
    v.axisYRight.setRange(0, 100)
    v.plotXY([1.0, 2.0], [11.0, 13.0], "right", isAxisYRight=True)
    right = v.getSeries()[-1]
    assert [(a is v.axisX, a is v.axisYRight) for a in right.attachedAxes()] == [(True, False), (False, True)]
    area = v.chart.plotArea()
    assert v.chart.mapToPosition(QPointF(5, 25), right) == QPointF(area.left() + area.width() / 2,
                                                                    area.bottom() - area.height() / 4)
    # A plot nested in a slot of another plot, and a paste, leave the same mapping.
    nested = []
    v.axisX.rangeChanged.connect(lambda lo, hi: nested or nested.append(v.plotXY([0, 50], [0, 60], "nested")))
    v.plotXY([0, 20], [0, 30], "outer")
    assert axis_range(v.axisX) == (0, 50) and axis_range(v.axisY) == (0, 60)
    for s in v.getSeries():
        if s is not right:
            assert v.chart.mapToPosition(QPointF(25, 30), s) == v.chart.mapToPosition(QPointF(25, 30))


def test_a_fixed_plot_area_stays_through_plots_and_pastes(view):
    v = view
    fixed = QRectF(100, 50, 500, 400)
    v.chart.setPlotArea(fixed)
    v.plotXY([0, 10], [0, 1000], "wide labels")
    paste(v, "1\t2\t3\n400\t5\t6\n")
    QApplication.processEvents()
    assert v.chart.plotArea() == fixed
    assert v.chart.mapToPosition(QPointF(0, 400), v.getSeries()[0]) == QPointF(100, 50)

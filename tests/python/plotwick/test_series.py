"""Plotting, downsampling, limit lines, the series list and its signal, queries, removal and clearing."""
import array
import math
import sys

import pytest
from PyQt6.QtCore import QPointF, Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from hostkit import host_arrays, items
from plotkit import TEST_LINE, axis_range, callouts, legend_shown, lines, names, paste, pts, select_point
from zentrix.charts.plotwick import QPlotwick
from zentrix.charts.tracewire import QTracewire


def test_plot_defaults_palette_and_host_lists(view, capsys):
    v = view
    xs, ys = [3, 1, 2], [9.5, -1, 4]
    v.plotXY(xs, ys)
    assert (xs, ys) == ([3, 1, 2], [9.5, -1, 4])  # the host's lists are never changed
    s = v.getSeries()[-1]
    assert isinstance(s, QTracewire)
    assert s.name() == "next" and pts(s) == [(3, 9.5), (1, -1), (2, 4)]
    assert s.pen().width() == 2 and s.color().name() == "#000000"
    assert s.pointsVisible() and s.pen().style() == Qt.PenStyle.SolidLine
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 10, -1, 9.5)
    v.plotXY([0, 1], [0, 1], "second")
    assert v.getSeries()[-1].color().name() == "#ff6363"
    assert capsys.readouterr().out == ""


def test_plot_options(view):
    v = view
    v.plotXY([5, 1, 3], [2.5, -1, 4], "scaled", isScale=True, isPointsOn=False, isDashedLine=True,
             groupedParameters=["g", 1], axisX="time", axisY="volts", widthSeries=5)
    s = v.getSeries()[-1]
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 5, -2, 5)
    assert not s.pointsVisible() and s.pen().style() == Qt.PenStyle.DashLine and s.pen().width() == 5
    assert s.groupedParameters == ["g", 1] and (s.axisX, s.axisY) == ("time", "volts")
    # an explicit colour wins and the palette stays where it was
    assert v.colorManager.indexColor == 1
    v.plotXY([0, 1], [0, 1], "set", setColor=QColor(1, 2, 3), isSetColor=True, isNewColor=True)
    assert v.getSeries()[-1].color() == QColor(1, 2, 3)
    assert v.colorManager.indexColor == 1
    v.plotXY([0, 1], [0, 1], "new")
    v.plotXY([0, 1], [0, 1], "same", isNewColor=False)
    assert v.getSeries()[-1].color() == v.getSeries()[-2].color() == QColor("#ff6363")
    assert v.colorManager.indexColor == 2


def test_right_axis_series(view):
    v = view
    v.plotXY([0, 1, 2], [100, 200, 300], "right", isAxisYRight=True)
    s = v.getSeries()[-1]
    assert v.axisYRight in v.chart.axes() and v.axisYRight in s.attachedAxes()
    assert v.axisY not in s.attachedAxes() and v.axisX in s.attachedAxes()


def test_point_symbols(view):
    v = view
    v.plotXY([0, 1], [0, 1], "plain")
    assert v.getSeries()[-1].lightMarker().isNull()
    v.plotXY([0, 1], [0, 1], "circles", isLightMarker=True, lightMarkerSize=10)
    s = v.getSeries()[-1]
    assert not s.lightMarker().isNull() and s.markerSize() == 10
    v.plotXY([0, 1], [0, 1], "text", isLightMarker=True, lightMarkerSymbol="star", isLightMarkerText=True,
             lightMarkerText="T", lightMarkerSize=9)
    assert v.getSeries()[-1].markerSize() == 9  # a star would have made it 11


def test_text_in_data_lists_is_refused_and_nothing_is_lost(view, capsys):
    v = view
    v.plotXY([1, 2], [1, "a"], "refused")
    out = lines(capsys)
    assert out == ["X and Y axis list contains string item which cannot be plotted on chart."]
    assert names(v) == ["test line"]
    assert v.colorManager.indexColor == 1  # styling still ran on the refused series
    # above the threshold the downsampling meets the text first
    v.plotXY(list(range(1200)), list(range(1199)) + ["x"], "long")
    out = lines(capsys)
    assert [l.split(": ")[0] for l in out] == ["QPlotwick.downsampleList()", "QPlotwick.plotXY()"]
    v.plotXY(["a", 1], [1, 2], "scaled", isScale=True)
    out = lines(capsys)
    assert out[0].startswith("X and Y axis list") and out[1].startswith("QPlotwick.plotXY(): ")
    assert names(v) == ["test line"] and pts(v.getSeries()[0]) == TEST_LINE
    with pytest.raises(TypeError):
        v.plotXY([1, 2], [1, object()])
    assert names(v) == ["test line"]


def test_empty_nan_and_infinite_data(view, capsys):
    v = view
    v.plotXY([], [], "empty")
    assert names(v) == ["test line", "empty"] and v.getSeries()[-1].points() == []
    capsys.readouterr()
    v.plotXY([], [], "empty scaled", isScale=True)
    out = lines(capsys)
    assert "QPlotwick.plotXY(): min() arg is an empty sequence" in out
    v.plotXY([0, 1, 2, 3], [1, math.nan, math.inf, 2], "odd")
    assert "odd" in names(v)
    assert math.isnan(v.getSeries()[-1].points()[1].y())


def test_downsampling_thresholds_and_buckets(view):
    v = view
    v.plotXY(list(range(999)), list(range(999)), "999")
    assert len(v.getSeries()[-1].points()) == 999
    ramp = list(range(1000))
    v.plotXY(ramp, ramp, "1000")
    expected = [x for k in range(100) for x in (10 * k, 10 * k + 9)]
    assert [p.x() for p in v.getSeries()[-1].points()] == expected
    assert [p.y() for p in v.getSeries()[-1].points()] == expected
    v.plotXY(ramp, ramp, "max", isDownSampleMinAndMax=False)
    assert [p.x() for p in v.getSeries()[-1].points()] == [0] + [10 * k + 9 for k in range(100)]
    v.plotXY(ramp, ramp, "off", isDownSample=False)
    assert len(v.getSeries()[-1].points()) == 1000


def test_a_downsampled_line_and_every_automatic_frame_reach_the_ends_of_the_data(view):
    # Each bucket keeps its extremes, which for most signals are not the data's first and last samples: of this
    # recording the line and the frames once showed 0.5 .. 991.5 s.
    t = [i / 1000 for i in range(10 ** 6)]
    volts = [math.sin(math.pi * s) for s in t]
    v = view
    v.plotXY(t, volts, "recording")
    line = pts(v.getSeries()[-1])
    assert (line[0], line[-1]) == ((0, volts[0]), (999.999, volts[-1]))
    assert v.axisX.min() <= 0 and v.axisX.max() >= 999.999  # the frame after the plot
    v.setScale(100, 102, -1, 1)  # zoomed in, where the X key frames the data unrounded
    QTest.keyClick(v, Qt.Key.Key_X)
    assert axis_range(v.axisX) == (0, 999.999)
    v.plotXY(t, volts, "scaled", isScale=True)
    assert (v.minX, v.maxX) == (0, 999.999)


ENDS_Y = [math.sin(0.3 * i) for i in range(2000)]  # neither end is an extreme of its bucket of 20


@pytest.mark.parametrize("xs, first, last", [
    ([10.0 + i for i in range(2000)], 10, 2009),
    ([10.0 + i for i in range(1999)], 0, 1999),  # an X list shorter than Y: the positions
], ids=["host X", "positions"])
@pytest.mark.parametrize("min_and_max", [True, False], ids=["min and max", "max only"])
def test_downsampling_keeps_the_first_and_last_sample(view, xs, first, last, min_and_max):
    assert ENDS_Y[0] not in (min(ENDS_Y[:20]), max(ENDS_Y[:20]))
    assert ENDS_Y[-1] not in (min(ENDS_Y[-20:]), max(ENDS_Y[-20:]))
    view.plotXY(xs, ENDS_Y, "ends", isDownSampleMinAndMax=min_and_max)
    line = pts(view.getSeries()[-1])
    assert list(zip(*view.downsampleList(xs, ENDS_Y, 0.01, min_and_max))) == line
    assert (line[0], line[-1]) == ((first, ENDS_Y[0]), (last, ENDS_Y[-1]))
    assert len(line) == (200 if min_and_max else 100) + 2  # each bucket's extremes and the two ends


def test_downsampling_reads_any_sequence(view, capsys):
    v = view
    ys = tuple(float(i % 50) for i in range(2000))
    v.plotXY(range(2000), ys, "tuple and range")
    v.plotXY((x for x in range(2000)), iter(ys), "iterators")
    assert pts(v.getSeries()[-1]) == pts(v.getSeries()[-2])
    assert len(v.getSeries()[-1].points()) == 200 and pts(v.getSeries()[-1])[:3] == [(0, 0), (19, 19), (20, 20)]
    assert capsys.readouterr().out == ""
    with pytest.raises(TypeError):  # as without downsampling
        v.plotXY(list(range(2000)), [1.0] * 1999 + [object()], "bad item")
    assert capsys.readouterr().out == ""
    v.plotXY(["t"] * 2000, [1.0] * 2000, "text x")
    assert lines(capsys) == ["X and Y axis list contains string item which cannot be plotted on chart."]
    assert names(v) == ["test line", "tuple and range", "iterators"]


class Counted:
    """An item whose number is read through __float__, counting the reads."""
    reads = 0

    def __init__(self, value):
        self.value = value

    def __float__(self):
        Counted.reads += 1
        return self.value


def test_a_downsampled_plot_reads_each_host_list_once(view):
    n = 5000
    ys = [Counted(float(i % 97)) for i in range(n)]
    for xs, x_reads in (([float(i) for i in range(n)], 0), ([Counted(float(i)) for i in range(n)], None)):
        Counted.reads = 0
        view.plotXY(xs, ys, "counted")
        kept = len(view.getSeries()[-1].points())
        # Y once; X checked once and read again only where the buckets kept a sample
        assert Counted.reads == n + (n + kept if x_reads is None else x_reads)
    assert pts(view.getSeries()[-1]) == pts(view.getSeries()[-2])


LONG = [float(i % 13) for i in range(2000)]


def put(values, **items):
    values = list(values)
    for at, item in items.items():
        values[int(at[1:])] = item
    return values


# Faults in long lists: (X, Y, options, what the plot raises or the text of its status line).
LONG_FAULTS = {
    "bad": (LONG, put(LONG, i700=None), {}, TypeError),
    "overflow": (LONG, put(LONG, i700=10 ** 400), {}, OverflowError),
    "text": (LONG, put(LONG, i700="t"), {}, "'<' not supported"),
    "text then bad": (LONG, put(LONG, i9="t", i700=None), {}, "'<' not supported"),
    "bad then text": (LONG, put(LONG, i700=None, i1500="t"), {}, "float() argument"),
    "no buckets, bad": (LONG, put(LONG, i700=None), {"ratioDownSample": 0}, TypeError),
    "no buckets, text": (LONG, put(LONG, i700="t"), {"ratioDownSample": 0}, "ratio must give a positive bucket width"),
    "bad X before text in Y": (put(LONG, i3=None), put(LONG, i9="t"), {}, TypeError),
    "overflow in X": (put(LONG, i3=10 ** 400), LONG, {}, OverflowError),
    "text in X before bad in Y": (put(LONG, i3="t"), put(LONG, i9=None), {}, "X and Y axis list contains string item"),
}


@pytest.mark.parametrize("xs, ys, options, outcome", LONG_FAULTS.values(), ids=LONG_FAULTS.keys())
def test_faults_in_long_lists_end_the_plot_before_any_series(view, capsys, xs, ys, options, outcome):
    for host_lists in ((xs, ys), (tuple(xs), tuple(ys))):
        if isinstance(outcome, str):
            view.plotXY(*host_lists, "faulty", **options)
            assert outcome in capsys.readouterr().out
        else:
            with pytest.raises(outcome):
                view.plotXY(*host_lists, "faulty", **options)
            assert capsys.readouterr().out == ""
    assert names(view) == ["test line"]


def attempt(call):
    """What `call()` returns, or the type and text of what it raises."""
    try:
        return call()
    except Exception as e:
        return type(e), str(e)


def head(values, n):
    return attempt(lambda: values[:n])


ARRAYS = host_arrays(1500)


@pytest.mark.parametrize("xs, ys", [case[1:] for case in ARRAYS], ids=[case[0] for case in ARRAYS])
def test_host_arrays_plot_as_their_items_do(qapp, capsys, xs, ys):
    def outcome(xs, ys, **options):
        v = QPlotwick()
        v.initialize()
        error = attempt(lambda: v.plotXY(xs, ys, "array", **options))
        s = v.getSeries()[-1]
        pair = attempt(lambda: v.downsampleList(xs, ys))
        if isinstance(pair, tuple) and len(pair) == 2 and not isinstance(pair[0], type):
            pair = [p is l or list(p) for p, l in zip(pair, (xs, ys))]
        return repr((capsys.readouterr().out, error, names(v), pts(s), list(s.listX), list(s.listY),
                     (v.minX, v.maxX, v.minY, v.maxY), pair))

    for n in (1500, 500):  # downsampled, and below the threshold
        a, b = head(xs, n), head(ys, n)
        for options in ({}, {"isDownSample": False}, {"isScale": True}, {"isDownSampleMinAndMax": False}):
            assert outcome(a, b, **options) == outcome(items(a), items(b), **options), (n, options)


def test_host_arrays_are_let_go_after_every_read(view, capsys):
    # An array.array cannot grow while its memory is lent out, and a view kept would hold a reference.
    for n in (500, 1500):
        xs, ys = array.array("d", range(n)), array.array("q", range(n))
        counts = sys.getrefcount(xs), sys.getrefcount(ys)
        for call in (lambda: view.plotXY(xs, ys), lambda: view.plotXY(xs, ys, isDownSample=False),
                     lambda: view.plotXY(xs, ys, ratioDownSample=0), lambda: view.plotXY(["t"] * n, ys),
                     lambda: view.plotXY(xs, [None] * n), lambda: view.downsampleList(xs, ys),
                     lambda: view.plotLimitLine(xs, ys), lambda: QTracewire().plotXY(xs, ys, "series")):
            attempt(call)
            xs.append(1)
            ys.append(1)
            del xs[-1], ys[-1]
            assert (sys.getrefcount(xs), sys.getrefcount(ys)) == counts
    capsys.readouterr()


def test_downsampleList(view, capsys):
    v = view
    xs, ys = [1, 2], [3, 4]
    same = v.downsampleList(xs, ys)
    assert same[0] is xs and same[1] is ys
    x, y = v.downsampleList([], [float(i % 7) for i in range(1003)])
    assert len(x) == len(y) and x[-1] == pytest.approx(1002.9999999999999) and y[-1] == 1002 % 7
    hx, hy = v.downsampleList([1.7e9 + i for i in range(1000)], list(range(1000)), 0.1, False)
    assert hx == [1.7e9] + [1.7e9 + 100 * k + 99 for k in range(10)]
    assert capsys.readouterr().out == ""
    assert v.downsampleList([], list(range(1000)), 0.0005) is None
    assert lines(capsys)[0].startswith("QPlotwick.downsampleList(): ")


@pytest.mark.parametrize("fault", [name for name, (xs, *_) in LONG_FAULTS.items() if xs is LONG])
def test_downsampleList_meets_faults_in_Y_as_the_plot_downsampling_them_does(view, capsys, fault):
    _, ys, options, _ = LONG_FAULTS[fault]
    ratio = options.get("ratioDownSample", 0.01)
    for host_ys in (ys, tuple(ys)):
        plotted = attempt(lambda: view.plotXY(LONG, host_ys, "faulty", **options))
        plot_lines = lines(capsys)
        assert attempt(lambda: view.downsampleList(LONG, host_ys, ratio)) == plotted
        assert lines(capsys) == plot_lines[:1]


def test_downsampleList_takes_any_host_list_and_positions_for_an_X_it_cannot_use(view, capsys):
    n = 1500
    ys = [float((i * 37) % 101) for i in range(n)]
    xs = [1000.0 + i for i in range(n)]
    at_host_x, at_positions = view.downsampleList(xs, ys), view.downsampleList([], ys)
    assert at_host_x[1] == at_positions[1] and at_host_x[0] != at_positions[0]
    for host_xs, host_ys, expected in [
        (tuple(xs), iter(ys), at_host_x),
        (iter(xs), tuple(ys), at_host_x),
        (put(xs, i3="t"), ys, at_positions),
        (put(xs, i3=None), ys, at_positions),
        (None, ys, at_positions),
        (iter(xs[:-1]), ys, at_positions),
    ]:
        assert view.downsampleList(host_xs, host_ys) == expected
    # below the threshold a list without a length comes back as a new list of its items
    assert view.downsampleList(iter(xs[:500]), iter(ys[:500])) == (xs[:500], ys[:500])
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("ratio", [0.0005, 0.0, -0.01, math.nan, math.inf])
def test_unusable_ratio_plots_nothing(view, capsys, ratio):
    view.plotXY(list(range(1000)), list(range(1000)), "bad", ratioDownSample=ratio)
    out = lines(capsys)
    assert len(out) == 2
    assert out[0].startswith("QPlotwick.downsampleList(): ") and out[1].startswith("QPlotwick.plotXY(): ")
    assert names(view) == ["test line"] and view.colorManager.indexColor == 0


def test_limit_lines(view, capsys):
    v = view
    v.plotXY([0, 1], [5, 5], "old Limit")
    v.plotLimitLine([0, 10], [8, 8])
    s = v.getSeries()[-1]
    assert s.name() == "Limit" and s.color() == QColor(255, 0, 0)
    assert s.pen().style() == Qt.PenStyle.DashLine and not s.pointsVisible()
    v.plotLimitLine(list(range(1500)), [1] * 1500, "upper", isSetColor=False)
    assert len(v.getSeries()[-1].points()) == 1500  # never downsampled
    assert legend_shown(v) == {"test line": True, "old Limit": False, "Limit": False, "upper": True}
    assert capsys.readouterr().out == ""



def test_series_list_signal_only_where_it_belongs(view, records, capsys):
    v = view
    v.plotXY([0, 1], [0, 1], "a")
    v.plotLimitLine([0, 1], [2, 2])
    v.plotXY([0, 1], [0, 1], "b")
    v.plotLimitLine([0, 1], [3, 3], "Limit 2")
    assert records == []
    v.seriesAtIndexChangeTitle(1, "A")
    v.seriesAtIndexChangeVisibility(-1, False)
    v.setAllSeriesVisibility(True)
    v.seriesAtIndexRemove(-1)
    assert records == [] and names(v) == ["test line", "A", "Limit", "b"]
    v.plotLimitLine([0, 1], [3, 3])
    v.deleteSeries()
    assert records == [[["test line", True], ["A", True], ["b", True], ["Limit", True]],
                       [["test line", True], ["A", True], ["b", True]]]
    v.deleteSeries("nothing")
    assert len(records) == 2
    v.seriesAtIndexChangeVisibility(0, False)
    v.seriesListChangedEvent()
    assert records[-1] == [["test line", False], ["A", True], ["b", True]]
    v.removeAllSeriesExceptSelected()  # no selection: nothing removed, one signal
    assert len(records) == 4 and names(v) == ["test line", "A", "b"]
    v.seriesAtIndexRemove(3)
    v.seriesAtIndexChangeTitle(-4, "x")
    out = lines(capsys)
    assert out[0].startswith("QPlotwick.seriesAtIndexRemove(): ")
    assert out[1].startswith("QPlotwick.seriesAtIndexChangeTitle(): ") and len(out) == 2
    v.deleteSeries("")
    assert [len(r) for r in records[-3:]] == [2, 1, 0]


def test_queries_and_selection(view, records):
    v = view
    assert v.getSelectedPoint() is False and v.getSelectedSeries() is False
    v.plotXY([0, 1], [0, 1], "Pasted Plot")
    v.plotXY([0, 1], [0, 1], "Pasted Plot")
    v.plotXY([0, 1], [0, 1], "other")
    assert v.isSeriesTitleExists("Pasted") and v.isSeriesTitleExists("")
    assert not v.isSeriesTitleExists("pasted")
    chosen = v.getSeries()[1]
    select_point(v, chosen, (1, 1))
    assert v.getSelectedPoint() == QPointF(1, 1) and v.getSelectedSeries() is chosen
    v.removeAllSeriesExceptSelected()
    assert names(v) == ["Pasted Plot", "Pasted Plot"]
    assert records == [[["Pasted Plot", True], ["Pasted Plot", True]]]
    v.seriesAtIndexRemove(0)  # the selected series leaves the chart and stays usable
    assert v.getSelectedSeries() is chosen and chosen.name() == "Pasted Plot"
    v.clearAllMarkers()
    assert v.getSelectedPoint() is False and v.getSelectedSeries() is False
    assert not v.markerPointSelected.isVisible()


def test_clear_chart(view, records, capsys):
    v = view
    v.plotXY([0, 5], [0, 50], "a")
    held = v.getSeries()[-1]
    v.insertCalloutMarker(QPointF(1, 2), "one")
    v.markerCrossHairX.setVisible(True)
    v.lineDistanceX.setOn()
    select_point(v, held, (5, 50))
    before = (axis_range(v.axisX), axis_range(v.axisY))
    v.clearChart()
    assert v.getSeries() == [] and callouts(v) == []
    assert records == [[]]
    assert (v.minX, v.maxX, v.minY, v.maxY) == (0, 0, 0, 0)
    assert (axis_range(v.axisX), axis_range(v.axisY)) == before
    assert not v.markerCrossHairX.isVisible() and not v.lineDistanceX.isMarker  # both lines are off
    assert v.getSelectedSeries() is False
    with pytest.raises(RuntimeError):
        held.name()  # destroyed with the chart's series; the host's wrapper says so
    v.plotXY([0, 1], [0, 1], "again")
    assert v.getSeries()[0].color().name() == "#000000"
    assert capsys.readouterr().out == ""


def test_a_view_cleared_of_many_series_holds_and_draws_what_one_rid_of_a_single_series_does(show):
    # Clearing takes the legend's entries apart in one go, not series by series: nothing of them may stay behind.
    cleared, removed = show(QPlotwick()), show(QPlotwick())
    removed.seriesAtIndexRemove(0)
    removed.plotXY([0, 1, 2], [0, 3, 1], "old")
    for k in range(60):
        cleared.plotXY([0, 1, 2], [0, 3, 1], f"old {k}")
    QApplication.processEvents()
    cleared.clearChart()
    removed.deleteSeries("old")
    removed.clearAllMarkers()  # as clearing does
    for v in (cleared, removed):
        v.plotXY([0, 2], [1, 2], "a", setColor=QColor("red"), isSetColor=True)
        v.plotXY([0, 2], [2, 0], "b", setColor=QColor("blue"), isSetColor=True)
        QApplication.processEvents()
    assert len(cleared.items()) == len(removed.items())
    assert [m.label() for m in cleared.chart.legend().markers()] == ["a", "b"]
    assert cleared.grab().toImage() == removed.grab().toImage()


def test_points_pair_up_with_the_held_lists(view):
    v = view
    v.plotXY([1, 2, 3, 4], [5, 6], "longer x")
    s = v.getSeries()[-1]
    assert pts(s) == [(1, 5), (2, 6)] and list(s.listX) == [1, 2] and list(s.listY) == [5, 6]
    v.plotXY([1], [5, 6], "shorter x")
    assert v.getSeries()[-1].points() == []
    xs = [float(i) for i in range(30000)]
    v.plotXY(xs, [x % 17 for x in xs], "long", isDownSample=False)
    s = v.getSeries()[-1]
    assert len(s.points()) == 30000 and s.points()[29999] == QPointF(29999, 29999 % 17)
    assert (s.minX, s.maxX, s.minY, s.maxY) == (0, 29999, 0, 16)
    assert axis_range(v.axisX) == (0, 29999)


def test_plotXY_takes_all_arguments_by_position(view):
    v = view
    v.plotXY([0, 1, 2], [3, 4, 5], "positional", QColor(9, 8, 7), False, False, True, False, True, False, True,
             True, 0.01, ["tag"], "ax", "ay", True, 4, True, "square", QColor(0, 0, 255), 11, False, "")
    s = v.getSeries()[-1]
    assert s.name() == "positional" and s.color() == QColor(9, 8, 7)
    assert not s.pointsVisible() and s.pen().style() == Qt.PenStyle.DashLine and s.pen().width() == 4
    assert s.groupedParameters == ["tag"] and (s.axisX, s.axisY) == ("ax", "ay")
    assert v.axisYRight in s.attachedAxes() and s.markerSize() == 11 and not s.lightMarker().isNull()
    with pytest.raises(TypeError):
        v.plotXY([0], [1], 5)
    with pytest.raises(TypeError):
        v.plotXY([0], [1], widthSeries="wide")
    with pytest.raises(TypeError):
        v.plotXY([0], [1], noSuchArgument=True)
    assert names(v) == ["test line", "positional"]


@pytest.mark.parametrize("plot", [
    lambda v: v.plotXY([0, 1], [0, 1e12], "wide labels"),
    lambda v: v.plotXY([0, 1], [0, 1e12], "wide labels", isScale=True, isDownSample=False),
    lambda v: paste(v, "1\t1000000000000\n3\t4"),
])
def test_the_chart_is_laid_out_for_its_new_ranges_when_plotting_returns(view, plot):
    v = view
    before = v.chart.plotArea()
    plot(v)
    area, mapped = v.chart.plotArea(), v.chart.mapToPosition(QPointF(0.5, 5e11))
    assert area.left() > before.left() + 50  # the wider labels of the left axis moved the plot area
    QApplication.processEvents()
    assert v.chart.plotArea() == area and v.chart.mapToPosition(QPointF(0.5, 5e11)) == mapped

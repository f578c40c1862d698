import gc
import math

import pytest
from PyQt6.QtCharts import QChart, QChartView, QLineSeries, QValueAxis
from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor, QImage

from hostkit import host_arrays, items, log_texts, run_host
from zentrix.charts.tracewire import QMarkerShapes, QTracewire, updateLog

REFUSAL = "X and Y axis list contains string item which cannot be plotted on chart."


class Host(QChartView):
    """A chart view as the series sees one: `chart`, `axisX`, `axisY` and `axisYRight` attributes, the first two
    axes already on the chart, as after the chart view's set-up."""

    def __init__(self):
        super().__init__()
        self.chart = QChartView.chart(self)
        self.axisX, self.axisY, self.axisYRight = QValueAxis(), QValueAxis(), QValueAxis()
        self.axisYRight.setRange(-5, 5)
        for axis, side in ((self.axisX, Qt.AlignmentFlag.AlignBottom), (self.axisY, Qt.AlignmentFlag.AlignLeft)):
            axis.setRange(0, 10)
            self.chart.addAxis(axis, side)


@pytest.fixture
def host(qapp):
    return Host()


def out_lines(capsys):
    return capsys.readouterr().out.splitlines()


def ranges(*axes):
    return [(a.min(), a.max()) for a in axes]


def xy(series):
    return [(p.x(), p.y()) for p in series.points()]


# --- construction and attributes -------------------------------------------------------------------------------

def test_new_series_has_its_defaults_and_is_on_no_chart(host, capsys):
    s = QTracewire(host, isPointsVisible=True, isLabelsVisible=True)
    assert isinstance(s, QLineSeries)
    assert s.parent is host and QLineSeries.parent(s) is host
    assert (s.listX, s.listY, s.minX, s.maxX, s.minY, s.maxY) == ([], [], 0, 1, 0, 1)
    assert (s.titleText, s.groupedParameters, s.axisX, s.axisY) == ("", [], "", "")
    assert isinstance(s.markerShapes, QMarkerShapes)
    assert (s.useOpenGL(), s.pointsVisible(), s.pointLabelsVisible()) == (False, True, True)
    assert s.chart() is None and s.points() == []
    assert out_lines(capsys) == []


def test_tags_and_owner_are_writable_attributes(host):
    s = QTracewire()
    tag = object()
    s.groupedParameters = ["g", 1, tag]
    s.axisX, s.axisY = "time", "volts"
    assert s.groupedParameters[2] is tag and (s.axisX, s.axisY) == ("time", "volts")
    assert s.parent is None
    s.parent = host
    assert s.parent is host
    s.parent = None
    assert s.parent is None
    with pytest.raises(TypeError):
        s.parent = 5


# --- plotting ----------------------------------------------------------------------------------------------------

def test_plot_keeps_pairs_in_point_order_and_places_the_series(host, capsys, tmp_cwd):
    x, y = [3, 1, 2], [30, 10, 20]
    s = QTracewire(host)
    s.setWidth(4)
    s.plotXY(x, y, "volts")
    assert (x, y) == ([3, 1, 2], [30, 10, 20])  # the host's lists are never sorted
    assert xy(s) == [(3, 30), (1, 10), (2, 20)]
    assert (s.listX, s.listY) == ([3, 1, 2], [30, 10, 20])
    assert (s.minX, s.maxX, s.minY, s.maxY) == (1, 3, 10, 30)
    assert s.name() == "volts" and s.getWidth() == 1
    assert host.chart.series() == [s] and host.chart.series()[0] is s
    assert type(host.chart.series()[0]) is QTracewire
    assert s.attachedAxes() == [host.axisX, host.axisY]
    assert ranges(host.axisX, host.axisY, host.axisYRight) == [(1, 3), (10, 30), (-5, 5)]
    assert out_lines(capsys) == [] and log_texts(tmp_cwd) == []


def test_right_axis_is_added_at_the_right_and_keeps_its_range(host):
    s = QTracewire(host)
    s.plotXY([0, 4], [-2, 2], "r", isYAxisRight=True)
    assert s.attachedAxes() == [host.axisX, host.axisYRight]
    assert host.chart.axes(Qt.Orientation.Vertical) == [host.axisY, host.axisYRight]
    assert host.axisYRight.alignment() == Qt.AlignmentFlag.AlignRight
    assert ranges(host.axisX, host.axisY, host.axisYRight) == [(0, 4), (-2, 2), (-5, 5)]


def test_equal_extremes_give_the_hosts_axes_a_span_around_their_value(host):
    s = QTracewire(host)
    seen = []
    for axis in (host.axisX, host.axisY):
        axis.rangeChanged.connect(lambda lo, hi: seen.append((lo, hi)))
    s.plotXY([3], [0], "one point")
    assert ranges(host.axisX, host.axisY) == [pytest.approx((2.7, 3.3)), (-1, 1)]
    s.plotXY([0, 1e9], [-1e300] * 2, "constant")
    assert ranges(host.axisX, host.axisY) == [(0, 1e9), pytest.approx((-1.1e300, -9e299))]
    assert all(lo < hi for lo, hi in seen)
    assert (s.minX, s.maxX, s.minY, s.maxY) == (0, 1e9, -1e300, -1e300)  # the extremes stay the data's


def test_a_second_plot_appends_its_points_and_owns_lists_and_extremes(host):
    s = QTracewire(host)
    s.plotXY([1, 2], [5, 6], "a")
    s.plotXY([7], [0], "b")
    assert xy(s) == [(1, 5), (2, 6), (7, 0)]
    assert (s.listX, s.listY, s.minX, s.maxX, s.minY, s.maxY) == ([7], [0], 7, 7, 0, 0)
    assert s.name() == "b" and host.chart.series() == [s]


@pytest.mark.parametrize("x, y, points, extremes", [
    ([1, 2, 3], [4, 5], [(1, 4), (2, 5)], (1, 3, 4, 5)),          # extra X items count for minX and maxX
    ([1], [4, 5], [], (1, 1, 4, 5)),                              # X shorter: no points, still placed
    ([True, False], [False, True], [(1, 0), (0, 1)], (0, 1, 0, 1)),
    ((1.5, 2.5), range(2), [(1.5, 0), (2.5, 1)], (1.5, 2.5, 0, 1)),  # any iterable of numbers
])
def test_list_lengths_and_kinds(host, x, y, points, extremes, capsys):
    s = QTracewire(host)
    s.plotXY(x, y, "t")
    assert xy(s) == points
    assert (s.minX, s.maxX, s.minY, s.maxY) == extremes
    assert s in host.chart.series()
    assert out_lines(capsys) == []


@pytest.mark.parametrize("x, y", [
    (["1"], [1]),                 # a text that reads like a number is still text
    ([1, 2], [1, "b"]),
    (["a", "b"], ["c"]),          # one line however many texts
    ([None], ["y"]),              # text wins over an item without a number
])
def test_lists_holding_text_are_refused(host, x, y, capsys, tmp_cwd):
    s = QTracewire(host)
    s.setWidth(5)
    s.plotXY(x, y, "refused")
    assert out_lines(capsys) == [REFUSAL]
    assert log_texts(tmp_cwd) == []
    assert s.name() == "refused" and s.points() == [] and s.getWidth() == 5
    assert (s.listX, s.listY) == ([], [])
    assert s.chart() is None and host.chart.series() == []


def test_a_list_that_cannot_be_walked_is_logged_under_the_check(host, capsys, tmp_cwd):
    s = QTracewire(host)
    s.plotXY(None, [1], "n")
    [line] = out_lines(capsys)
    assert line.startswith("QTracewire.checkForStr(): ")
    assert log_texts(tmp_cwd) == [line]
    assert s.name() == "n" and s.points() == [] and s.chart() is None


def test_an_item_without_a_number_is_refused_by_the_binding(host, capsys):
    s = QTracewire(host)
    with pytest.raises(TypeError):
        s.plotXY([1, None], [1, 2], "bad")
    assert s.name() == "" and s.points() == [] and out_lines(capsys) == []


ARRAYS = host_arrays(300)


@pytest.mark.parametrize("x, y", [case[1:] for case in ARRAYS], ids=[case[0] for case in ARRAYS])
def test_host_arrays_are_read_as_their_items(x, y, capsys, tmp_cwd):
    def outcome(x, y):
        logged = len(log_texts(tmp_cwd))
        host = Host()
        s = QTracewire(host)
        try:
            s.plotXY(x, y, "array")
            error = None
        except Exception as e:
            error = type(e), str(e)
        return repr((out_lines(capsys), error, xy(s), list(s.listX), list(s.listY), (s.minX, s.maxX, s.minY, s.maxY),
                     ranges(host.axisX, host.axisY), log_texts(tmp_cwd)[logged:]))

    assert outcome(x, y) == outcome(items(x), items(y))


def test_nan_keeps_the_order_of_points_and_stays_out_of_the_extremes(host, capsys):
    nan = float("nan")
    s = QTracewire(host)
    s.plotXY([2, nan, 0, 1], [nan, 5, -1, 3], "n")
    assert [p.x() for p in s.points()][2:] == [0, 1]
    assert math.isnan(s.points()[1].x()) and math.isnan(s.points()[0].y())
    assert (s.minX, s.maxX, s.minY, s.maxY) == (0, 2, -1, 5)
    assert ranges(host.axisX, host.axisY) == [(0, 2), (-1, 5)]
    assert out_lines(capsys) == []


@pytest.mark.parametrize("x, y, extremes", [
    ([], [], (0, 1, 0, 1)),
    ([float("nan")], [float("nan")], (0, 1, 0, 1)),
    ([2, 4], [float("nan"), float("nan")], (2, 4, 0, 1)),   # X is taken before Y fails
])
def test_data_without_extremes_logs_and_keeps_the_old_ones(host, x, y, extremes, capsys, tmp_cwd):
    s = QTracewire(host)
    s.plotXY(x, y, "e")
    [line] = out_lines(capsys)
    assert line.startswith("QTracewire.setMinMax(): ")
    assert log_texts(tmp_cwd) == [line]
    assert (s.minX, s.maxX, s.minY, s.maxY) == extremes
    assert ranges(host.axisX, host.axisY) == [extremes[:2], extremes[2:]]
    assert host.chart.series() == [s]   # placed all the same


def test_without_owner_the_series_is_filled_but_placed_nowhere(capsys):
    s = QTracewire()
    s.plotXY([1, 2], [3, 4], "free")
    assert xy(s) == [(1, 3), (2, 4)] and (s.minX, s.maxY) == (1, 4)
    assert s.chart() is None and out_lines(capsys) == []


def plain_view():
    return QChartView()


def host_with(**attributes):
    view = Host()
    for name, value in attributes.items():
        setattr(view, name, value)
    return view


class FreshAxisHost(Host):
    """A host whose `axisX` is made afresh at every read, so nothing but the series would hold it."""

    @property
    def axisX(self):
        return QValueAxis()

    @axisX.setter
    def axisX(self, value):
        pass


@pytest.mark.parametrize("make_owner, ranged", [
    (plain_view, False),                          # no attributes at all: fails at axisX
    (FreshAxisHost, False),                       # an axis that would die with the series' reference
    (lambda: host_with(axisX=5), False),          # not a Qt object
    (lambda: host_with(axisY=QChart()), False),   # not an axis; axisX is ranged before
    (lambda: host_with(chart=None), True),        # both axes ranged, then no chart
])
def test_an_owner_without_usable_chart_attributes_logs_the_placement(qapp, make_owner, ranged, capsys, tmp_cwd):
    owner = make_owner()
    s = QTracewire(owner)
    s.plotXY([1, 2], [3, 4], "p")
    [line] = out_lines(capsys)
    assert line.startswith("QTracewire.updateParent(): ")
    assert log_texts(tmp_cwd) == [line]
    assert xy(s) == [(1, 3), (2, 4)] and (s.minX, s.maxX) == (1, 2)
    assert s.chart() is None
    if ranged:
        assert ranges(owner.axisX, owner.axisY) == [(1, 2), (3, 4)]


def test_a_missing_right_axis_fails_after_the_bottom_axis_is_attached(capsys, tmp_cwd):
    owner = host_with(axisYRight=None)
    s = QTracewire(owner)
    s.plotXY([1, 2], [3, 4], "r", isYAxisRight=True)
    [line] = out_lines(capsys)
    assert line.startswith("QTracewire.updateParent(): ") and log_texts(tmp_cwd) == [line]
    assert owner.chart.series() == [s] and s.attachedAxes() == [owner.axisX]
    assert ranges(owner.axisX, owner.axisY) == [(1, 2), (3, 4)]


def test_a_host_owned_series_lives_with_the_chart(host):
    s = QTracewire()
    s.parent = host
    s.plotXY([1, 2], [3, 4], "kept")
    del s
    gc.collect()
    [series] = host.chart.series()
    assert series.name() == "kept" and isinstance(series, QTracewire)


def test_update_list_xy_rebuilds_lists_from_points(host, capsys, tmp_cwd):
    x, y = [3, 1, 2], [30, 10, 20]
    s = QTracewire(host)
    s.plotXY(x, y, "u")
    s.replace(1, 9.5, -1)
    s.updateListXY()
    assert (s.listX, s.listY) == ([3, 9.5, 2], [30, -1, 20])
    assert (s.minX, s.maxX, s.minY, s.maxY) == (2, 9.5, -1, 30)
    assert (x, y) == ([3, 1, 2], [30, 10, 20])

    s.clear()
    s.updateListXY()
    assert (s.listX, s.listY) == ([], [])
    assert (s.minX, s.maxX, s.minY, s.maxY) == (2, 9.5, -1, 30)
    [line] = out_lines(capsys)
    assert line.startswith("QTracewire.setMinMax(): ") and log_texts(tmp_cwd) == [line]


def test_steps_called_through_the_object_reach_a_subclass(host):
    calls = []

    class Checked(QTracewire):
        def checkForStr(self):
            calls.append("check")
            return len(self.listY) > 1

        def setMinMax(self):
            calls.append("minmax")
            super().setMinMax()

    s = Checked(host)
    s.plotXY([1], [2], "short")
    assert calls == ["check"] and s.points() == [] and s.chart() is None
    s.plotXY([1, 2], [2, 3], "long")
    s.updateListXY()
    assert calls == ["check", "check", "minmax", "minmax"] and s.chart() is host.chart


# --- pen and title -----------------------------------------------------------------------------------------------

@pytest.mark.parametrize("before, after", [(3, [2, 3]), (2, [3, 2]), (1, [3, 2]), (5, [3, 2])])
def test_highlight_moves_between_widths_3_and_2(before, after):
    s = QTracewire()
    s.setWidth(before)
    widths = []
    for _ in after:
        s.highlightSeries()
        widths.append(s.getWidth())
    assert widths == after


def test_pen_operations_change_one_property_each():
    s = QTracewire()
    s.setWidth(7)
    s.setLineStyle(Qt.PenStyle.DotLine)
    s.setLineColor(QColor(255, 0, 0))
    assert s.color() == QColor(255, 0, 0) and s.getWidth() == 7 and s.pen().style() == Qt.PenStyle.DotLine
    s.setLineStyle()
    s.setWidth()
    assert s.pen().style() == Qt.PenStyle.DashLine and s.getWidth() == 1 and s.color() == QColor(255, 0, 0)
    s.setLineColor(QColor())  # a cancelled colour dialog's result is applied as it is
    assert not s.pen().color().isValid() and s.getWidth() == 1
    with pytest.raises(TypeError):
        s.setWidth("3")
    assert s.getWidth() == 1


def test_title_is_the_name_and_title_text_keeps_what_set_title_gave():
    s = QTracewire()
    s.setTitle(title="first")
    assert (s.getTitle(), s.titleText) == ("first", "first")
    s.setName("renamed")
    assert (s.getTitle(), s.titleText) == ("renamed", "first")


# --- log function ------------------------------------------------------------------------------------------------

def test_update_log_writes_standard_output_and_the_log_file(tmp_cwd, capsys):
    assert updateLog("QTracewire.x(): one") is None
    updateLog(status="two")
    assert out_lines(capsys) == ["QTracewire.x(): one", "two"]
    assert log_texts(tmp_cwd) == ["QTracewire.x(): one", "two"]


def test_update_log_with_an_unwritable_log_folder_still_returns(tmp_cwd, capsys):
    (tmp_cwd / "log").mkdir()
    (tmp_cwd / "log" / "zentrix").write_text("")
    updateLog("lost")
    lines = out_lines(capsys)
    assert lines[0] == "lost" and len(lines) == 2 and lines[1].startswith("Jotbook.addLog(): ")


# --- point symbols and the test line -----------------------------------------------------------------------------

BLUE = QColor(0, 0, 255)


@pytest.mark.parametrize("symbol, maker, size_after, inside", [
    ("circle", "getCircle", 8, (10, 10)),
    ("square", "getRectangle", 8, (0, 0)),
    ("triangle", "getTriangle", 8, (10, 15)),
    ("star", "getStar", 10, (10, 10)),
    ("triangle_left_right", "getTriangleLeftRight", 8, (3, 10)),
    ("triangle_up_down", "getTriangleUpDown", 8, (10, 3)),
])
def test_named_symbols_are_drawn_at_size_20_in_the_colour(symbol, maker, size_after, inside):
    s = QTracewire()
    s.setLineSymbol("unused", symbol, BLUE, 8)
    assert s.markerSize() == size_after
    expected = getattr(QMarkerShapes(), maker)(image_size=20, marker_color=BLUE)
    assert s.lightMarker() == expected and expected.size().width() == 20
    assert expected.pixelColor(*inside) == BLUE


def test_text_symbol_is_drawn_at_the_marker_size():
    s = QTracewire()
    s.setLineSymbol("Ab", "text", BLUE, 10)
    assert s.markerSize() == 10
    assert s.lightMarker() == QMarkerShapes().getText(text="Ab", image_size=10, marker_color=BLUE)
    assert (s.lightMarker().width(), s.lightMarker().height()) == (14, 10)


def test_default_symbol_is_a_black_star_and_other_names_set_only_the_size(capsys):
    s = QTracewire()
    s.setLineSymbol()
    star = QMarkerShapes().getStar(marker_color=QColor(0, 0, 0))
    assert s.markerSize() == 14 and s.lightMarker() == star
    for name in ("Circle", "circles", "", "star "):
        s.setLineSymbol("x", name, BLUE, 5.5)
        assert s.markerSize() == 5.5 and s.lightMarker() == star
    assert out_lines(capsys) == []


def test_remove_light_marker_sets_the_transparent_image():
    s = QTracewire()
    s.removeLightMarker()
    image = s.lightMarker()
    assert (image.width(), image.height()) == (20, 20)
    assert all(image.pixel(x, y) == 0 for x in range(20) for y in range(20))


def test_test_line_fills_points_lists_and_symbol_but_leaves_extremes_and_chart(host, tmp_cwd):
    t = QTracewire(host.chart)
    t.setWidth(6)
    t.setTestLine()
    points = [(1, 2), (2, 4), (3, 9), (4, 8), (5, 7), (6, 2), (7, 4), (8, 3), (9, 5), (10, 7)]
    assert xy(t) == points and t.name() == "test line"
    assert (t.listX, t.listY) == ([p[0] for p in points], [p[1] for p in points])
    assert (t.getWidth(), t.markerSize()) == (1, 14)
    assert t.lightMarker() == QMarkerShapes().getStar(marker_color=QColor(0, 0, 0))
    assert (t.minX, t.maxX, t.minY, t.maxY) == (0, 1, 0, 1)
    assert t.chart() is None and t.titleText == "" and t.parent is host.chart
    t.setTestLine()
    assert len(t.points()) == 20 and len(t.listX) == 10
    assert list(tmp_cwd.iterdir()) == []   # no debug image, no log


def test_a_series_painter_outlives_its_series(tmp_cwd):
    """The painter a host took from a series stays usable after the chart deleted the series. Run apart, since a
    painter that pointed into the deleted series would crash the interpreter once its memory is reused."""
    code = """
        import gc
        from PyQt6.QtCharts import QChartView
        from PyQt6.QtCore import QByteArray
        from PyQt6.QtWidgets import QApplication
        from zentrix.charts.tracewire import QTracewire
        app = QApplication([])
        view = QChartView()
        series = QTracewire(view.chart())
        shapes = series.markerShapes
        assert series.markerShapes is shapes
        del view
        gc.collect()
        reuse = [QByteArray(n, b"\\xff") for n in range(8, 1024, 8) for _ in range(16)]
        shapes.saveImage("star.png", shapes.getStar())
    """
    run = run_host(code, timeout=60)
    assert run.returncode == 0, run.stderr
    assert (tmp_cwd / "star.png").exists()


def test_marker_shapes_makers_take_their_arguments_by_name():
    m = QMarkerShapes()
    assert m.getText().size().width() == 42 and m.getText().size().height() == 30
    assert m.getEmpty(image_size=7).size().width() == 7
    assert m.getRectangle(marker_color=BLUE, image_size=3).pixelColor(2, 2) == BLUE
    with pytest.raises(TypeError):
        m.saveImage("only-a-path")


def test_arguments_go_by_their_names(host):
    s = QTracewire(parent=host, isOpenGL=False, isPointsVisible=True, isLabelsVisible=False)
    s.initialize(isOpenGL=False, isPointsVisible=False, isLabelsVisible=True)
    s.plotXY(listX=[0, 1], listY=[2, 3], title="k", isYAxisRight=False)
    s.updateParent(isYAxisRight=False)
    s.setWidth(width=2)
    s.setLineColor(qColor=BLUE)
    s.setLineStyle(style=Qt.PenStyle.DotLine)
    s.setLineSymbol(marker_text="m", marker_symbol="text", marker_color=BLUE, marker_size=9)
    s.setTitle(title="named")
    assert (s.pointsVisible(), s.pointLabelsVisible(), xy(s), s.getWidth()) == (False, True, [(0, 2), (1, 3)], 2)
    assert (s.color(), s.pen().style(), s.markerSize(), s.getTitle()) == (BLUE, Qt.PenStyle.DotLine, 9, "named")
    shapes = QMarkerShapes()
    assert shapes.getText(text="m", image_size=9, marker_color=BLUE) == s.lightMarker()
    shapes.saveImage(directory="named.png", q_image=shapes.getEmpty(image_size=4))
    assert QImage("named.png").size().width() == 4

"""The chart view core: construction, initialize, the automatic scale and tick policy, plotting and
downsampling, the series list and its signal, clearing, the clipboard paste and callouts."""
import json
import math
import os
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest
from PyQt6 import sip
from PyQt6.QtCharts import QChartView, QLineSeries, QValueAxis
from PyQt6.QtCore import QPointF, Qt, QTimer
from PyQt6.QtGui import QColor, QFont
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QMessageBox

import zentrix
from zentrix.charts.glyphpins import QCalloutMarker
from zentrix.charts.plotwick import QPlotwick
from zentrix.charts.tracewire import QTracewire

TEST_LINE = [(1, 2), (2, 4), (3, 9), (4, 8), (5, 7), (6, 2), (7, 4), (8, 3), (9, 5), (10, 7)]


@pytest.fixture
def view(qtbot):
    v = QPlotwick(None)
    qtbot.addWidget(v)
    v.initialize()
    v.resize(800, 600)
    v.show()
    QTest.qWaitForWindowExposed(v)
    QApplication.processEvents()
    QApplication.processEvents()
    return v


@pytest.fixture
def records(view):
    got = []
    view.signalSeriesListChanged.connect(lambda record: got.append(record))
    return got


def names(v):
    return [s.name() for s in v.getSeries()]


def pts(series):
    return [(p.x(), p.y()) for p in series.points()]


def callouts(v):
    return [i for i in v.items() if isinstance(i, QCalloutMarker)]


def lines(capsys):
    return capsys.readouterr().out.splitlines()


def legend_shown(v):
    QApplication.processEvents()  # legend entries report their visibility once the legend is laid out
    return {m.label(): m.isVisible() for m in v.chart.legend().markers()}


def axis_range(axis):
    return (axis.min(), axis.max())


class Answer:
    """Answers every message box that opens while it runs, recording what each box showed."""

    def __init__(self, button):
        self.button = button
        self.boxes = []
        self.timer = QTimer()
        self.timer.timeout.connect(self._poll)
        self.timer.start(10)

    def _poll(self):
        box = QApplication.activeModalWidget()
        if isinstance(box, QMessageBox) and box.isVisible():
            self.boxes.append((box.windowTitle(), box.text(), box.standardButtons(),
                               box.defaultButton() is not None and box.defaultButton() is box.button(
                                   QMessageBox.StandardButton.Cancel)))
            box.button(self.button).click()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.timer.stop()


def select_point(v, series, point):
    marker = v.markerPointSelected
    marker.selectedSeries = series
    marker.selectedPoint = QPointF(*point)
    marker.isSelected = True
    assert marker.checkIfPointSelected()


# ---- construction and initialize ----

def test_construction_defaults(qtbot, tmp_cwd, capsys):
    v = QPlotwick()
    qtbot.addWidget(v)
    assert isinstance(v, QChartView)
    assert v.chart is QChartView.chart(v)
    assert v.chart.series() == [] and v.chart.axes() == [] and v.chart.legend().markers() == []
    assert (v.minX, v.maxX, v.minY, v.maxY) == (0, 10, 0, 10)
    assert v.thresholdDownSample == 1000
    assert (v.saveImageWidth, v.saveImageHeight, v.widthLegend, v.heightLegend) == (1280, 720, 100, 200)
    assert v.nameSaveImage == "chart" and v.isImageTimestamp
    assert Path(v.directorySaveImage) == tmp_cwd / "Desktop"
    assert v.markerLine1.markerNumber == 1 and v.markerLine2.markerNumber == 2
    assert v.isTickDynamicAxisX and v.isTickDynamicAxisY and v.isTickDynamicAxisYRight
    assert not any([v.isCalloutMarkerPressed, v.isKeyZPressed, v.isMousePressed, v.isLegendPressed,
                    v.isLegendPressedAndMoved, v.isSeriesHidden, v.isKeySPressed])
    assert v.keyZPressScale == [QPointF(0, 0), QPointF()]
    assert v.deltaPoint == QPointF()
    for axis in (v.axisX, v.axisY, v.axisYRight):
        assert axis.tickCount() == 10
    assert v.axisX.tickType() == QValueAxis.TickType.TicksDynamic
    assert v.axisYRight.tickType() == QValueAxis.TickType.TicksFixed
    pen = v.axisY.gridLinePen()
    assert pen.style() == Qt.PenStyle.DashLine and pen.color() == QColor(128, 128, 128, 128)
    assert v.colorManager.getCurrentColor().name() == "#000000"
    assert v.mutex.tryLock()
    v.mutex.unlock()
    assert v.acceptDrops()
    assert capsys.readouterr().out == ""


def test_missing_userprofile_still_builds_everything(qtbot, monkeypatch, capsys):
    monkeypatch.delenv("USERPROFILE")
    v = QPlotwick()
    qtbot.addWidget(v)
    assert capsys.readouterr().out == ""
    assert Path(v.directorySaveImage) == Path.home() / "Desktop"
    assert v.mutex is not None and v.saveImageWidth == 1280 and v.isKeySPressed is False


def test_initialize_sets_up_the_chart(view):
    v = view
    assert v.chart.title() == "Plotter"
    font = v.chart.titleFont()
    assert font.bold() and font.pixelSize() == 15
    assert v.axisX.titleText() == "x-axis" and v.axisY.titleText() == "y-axis"
    assert names(v) == ["test line"]
    assert pts(v.getSeries()[0]) == TEST_LINE
    assert axis_range(v.axisX) == (1, 10) and axis_range(v.axisY) == (2, 9)
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 10, 2, 9)
    assert v.axisX.tickInterval() == 1.0 and v.axisY.tickInterval() == 0.75
    assert v.axisYRight not in v.chart.axes()
    assert v.axisX.labelFormat() == "%.2f" and v.axisY.labelFormat() == "%.2f"
    assert v.chart.backgroundBrush().color() == QColor(207, 207, 207)
    assert v.chart.legend().isVisible() and v.chart.legend().alignment() == Qt.AlignmentFlag.AlignLeft
    assert v.hasMouseTracking() and v.chart.acceptHoverEvents()
    for line in (v.markerLine1, v.markerLine2):
        assert not line.isMarker and not line.isVisible()


def test_python_subclass_gets_status_lines_and_runs_its_setup(qtbot, capsys):
    class Host(QPlotwick):
        def __init__(self):
            self.seen = []
            self.wired = 0
            super().__init__()

        def setupSignals(self):
            self.wired += 1

        def updateStatus(self, status):
            self.seen.append(status)

    h = Host()
    qtbot.addWidget(h)
    assert h.wired == 1
    h.initialize()
    h.seriesAtIndexRemove(5)
    assert len(h.seen) == 1 and h.seen[0].startswith("QPlotwick.seriesAtIndexRemove(): ")
    assert capsys.readouterr().out == ""  # the override took the line


class Boom(Exception):
    pass


def boom(*args):
    raise Boom("boom")


def raising(*names):
    return type("Raising", (QPlotwick,), {name: boom for name in names})


@pytest.mark.parametrize("names, call, status", [
    (["autoScale"], lambda v: v.initialize(), "QPlotwick.initialize(): boom"),
    (["setAutoScale"], lambda v: v.plotXY([1, 2], [3, 4], "kept"), "QPlotwick.plotXY(): boom"),
    (["setAxisInterval"], lambda v: v.setTickCountAxis(v.axisX, 5), "QPlotwick.setTickCountAxis(): boom"),
    (["seriesListChangedEvent"], lambda v: v.removeAllSeriesExceptSelected(),
     "QPlotwick.removeAllSeriesExceptSelected(): boom"),
    (["clearChart"], lambda v: paste(v, "1\t2\n3\t4"), "QPlotwick.plotPastedDataMultiple(): boom"),
])
def test_a_reimplementation_that_raises_inside_a_guarded_call_is_reported_by_the_guard(qtbot, capsys, names,
                                                                                        call, status):
    v = raising(*names)()
    qtbot.addWidget(v)
    capsys.readouterr()
    call(v)
    assert lines(capsys) == [status]


def test_a_reimplementation_that_raises_outside_any_guard_reaches_the_caller_or_the_constructor_guard(qtbot, capsys):
    v = raising("setAxisInterval")()
    qtbot.addWidget(v)
    with pytest.raises(Boom, match="^boom$"):
        v.setTickTypeAxisY()  # unguarded: the failure is the host's
    assert v.axisY.tickType() == QValueAxis.TickType.TicksDynamic
    capsys.readouterr()

    class Host(QPlotwick):
        setupSignals = boom

    h = Host()
    qtbot.addWidget(h)
    assert lines(capsys) == ["QPlotwick.__init__(): boom"]
    h.initialize()
    assert names(h) == ["test line"]  # construction completed

    s = raising("updateStatus")()
    qtbot.addWidget(s)
    s.seriesAtIndexRemove(5)  # the report itself fails: nothing more to tell, and the host goes on
    s.initialize()
    assert names(s) == ["test line"]


def test_updateStatus_and_setupSignals(view, capsys):
    view.updateStatus("a line")
    view.updateStatus("")
    view.setupSignals()
    assert capsys.readouterr().out == "a line\n\n"


# ---- titles, grid and legend set-up ----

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


def test_legend_marker_visibility_matches_by_containment(view, capsys):
    v = view
    for title in ("Limit", "upper Limit 2", "limit low"):
        v.plotXY([0, 1], [1, 1], title)
    v.setLegendMarkerVisibility("Limit", False)
    assert legend_shown(v) == {"test line": True, "Limit": False, "upper Limit 2": False, "limit low": True}
    v.setLegendMarkerVisibility("", False)
    assert not any(legend_shown(v).values())
    assert all(s.isVisible() for s in v.getSeries())
    assert capsys.readouterr().out == ""


def test_legend_handlers(view, capsys):
    view.legendMarkerHoveredEvent(True)
    view.legendMarkerClickedEvent(None)
    out = lines(capsys)
    assert out[0] == "HOVERED"
    assert out[1].startswith("QPlotwick.legendMarkerClickedEvent(): ") and len(out) == 2
    view.connectLegendMarkers()  # wires the marker's argument-less click; a click then reports, never raises
    marker = view.chart.legend().markers()[0]
    marker.clicked.emit()
    assert lines(capsys)[0].startswith("QPlotwick.legendMarkerClickedEvent(): ")
    marker.hovered.emit(True)
    assert lines(capsys) == ["HOVERED"]
    view.connectLegendMarkers()  # both signals had connections: the marker is left without any
    marker.hovered.emit(True)
    marker.clicked.emit()
    assert lines(capsys) == []
    view.connectLegendMarkers()  # nothing to drop: connected again
    marker.hovered.emit(True)
    assert lines(capsys) == ["HOVERED"]


# ---- range cache, automatic scale, tick policy ----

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


# ---- plotting ----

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


# ---- the tick bound: cases that stalled or ran out of memory, each run apart under a time and memory limit ----

ISOLATED = textwrap.dedent("""
    import json, math, resource
    resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))  # a regression fails here, not on the machine
    from PyQt6.QtCharts import QValueAxis
    from PyQt6.QtWidgets import QApplication
    from zentrix.charts.plotwick import QPlotwick
    app = QApplication([])
    DYNAMIC = QValueAxis.TickType.TicksDynamic
    worst = {"intervals": 0.0, "ulps": math.inf}

    def watch(axis):
        # Connected after the view's own watch: sees what Qt would lay out after each change of the axis.
        def note(*_):
            if axis.tickType() != DYNAMIC or axis.min() > axis.max():
                return
            interval = axis.tickInterval()
            if not interval > 0:
                worst["intervals"] = math.inf
                return
            worst["intervals"] = max(worst["intervals"], axis.max() / interval - axis.min() / interval)
            worst["ulps"] = min(worst["ulps"], interval / math.ulp(max(abs(axis.min()), abs(axis.max()))))
        for signal in (axis.minChanged, axis.maxChanged, axis.tickIntervalChanged, axis.tickAnchorChanged,
                       axis.tickTypeChanged, axis.tickCountChanged):
            signal.connect(note)

    def shown(v):
        for axis in (v.axisX, v.axisY, v.axisYRight):
            watch(axis)
        v.initialize()
        v.resize(800, 600)
        v.show()
        app.processEvents()
        return v

    def painted(v):
        frame = v.grab()  # lays out and paints every tick
        return [frame.width(), frame.height()]

    def state(axis):
        return {"range": [axis.min(), axis.max()], "interval": axis.tickInterval(), "count": axis.tickCount(),
                "dynamic": axis.tickType() == DYNAMIC}
""")


def run_isolated(body, timeout=30):
    """Runs `body` after ISOLATED in a fresh interpreter and returns what its last printed line holds (JSON)."""
    env = dict(os.environ, PYTHONPATH=str(Path(zentrix.__file__).parent.parent), QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([sys.executable, "-c", ISOLATED + textwrap.dedent(body)], env=env, capture_output=True,
                         text=True, timeout=timeout)
    assert run.returncode == 0, run.stderr[-3000:]
    return json.loads(run.stdout.splitlines()[-1])


def assert_bounded(got):
    assert got["worst"]["intervals"] <= 50 * (1 + 1e-12)
    assert got["worst"]["ulps"] >= 4
    assert got["frame"] == [800, 600]


def test_first_plot_of_999_points_lays_out_few_ticks_at_every_step():
    got = run_isolated("""
        class Host(QPlotwick):
            def __init__(self):
                super().__init__()
                self.computed = []

            def setAxisInterval(self, axis):
                super().setAxisInterval(axis)
                self.computed.append(axis.tickInterval())

        v = shown(Host())
        v.computed.clear()
        v.plotXY([float(i) for i in range(999)], [math.sin(i / 50) for i in range(999)], "data")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX), "y": state(v.axisY),
                          "computed": v.computed}))
    """)
    assert_bounded(got)
    # the rule's intervals, as before: span 998 / 10, and span 10 from the table (the test line's 2..9 joins the data)
    assert got["x"]["range"] == [0, 998] and got["x"]["interval"] == 99
    assert got["y"]["range"] == [min(math.sin(i / 50) for i in range(999)), 9] and got["y"]["interval"] == 1
    assert got["computed"] == [99, 1]


def test_a_host_override_that_sets_a_fine_interval_is_bounded():
    got = run_isolated("""
        class FineTicks(QPlotwick):
            def setAxisInterval(self, axis):
                axis.setTickInterval(1e-9)

        v = shown(FineTicks())
        v.plotXY([float(i) for i in range(999)], [float(i % 5) for i in range(999)], "data")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX)}))
    """)
    assert_bounded(got)
    assert got["x"]["interval"] == 99  # the rule's interval for the span stands in for the too fine one


@pytest.mark.parametrize("count", [20000, 2**31 - 1])
def test_a_huge_tick_count_keeps_the_count_and_bounds_the_interval(count):
    got = run_isolated(f"""
        v = shown(QPlotwick())
        v.axisX.setRange(0, 1000)
        v.setTickCountAxis(v.axisX, {count})
        print(json.dumps({{"worst": worst, "frame": painted(v), "x": state(v.axisX), "y": state(v.axisY)}}))
    """)
    assert_bounded(got)
    assert got["x"]["count"] == count and got["x"]["dynamic"]
    assert got["x"]["interval"] == 20  # 1000 / 50
    assert got["y"]["count"] == 10 and got["y"]["interval"] == 0.75  # 2..9 of the test line, as before


def test_nanosecond_timestamps_get_an_interval_that_moves_them():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([float(1_700_000_000_000_000_000 + i) for i in range(999)], [float(i % 5) for i in range(999)],
                 "ns")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX),
                          "series": [p.x() for p in v.getSeries()[-1].points()][:2]}))
    """)
    assert_bounded(got)
    low, high = got["x"]["range"]
    assert low == 1 and high == 1.7e18 + 1024  # the test line's 1..10 joins the data
    assert got["x"]["interval"] == math.trunc((high - low) / 10)  # the rule's, for this range
    assert got["series"] == [1.7e18, 1.7e18]  # 1.7e18 + 1 is 1.7e18 as a float


def test_nanosecond_timestamps_alone_on_the_axis():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([float(1_700_000_000_000_000_000 + i) for i in range(999)], [float(i % 5) for i in range(999)],
                 "ns", isScale=True)
        v.autoScale()
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX)}))
    """)
    assert_bounded(got)
    assert got["x"]["range"] == [1.7e18, 1.7e18 + 1024]
    assert got["x"]["interval"] == 1024  # four units in the last place of 1.7e18, not the rule's 102


def test_the_chart_zoom_and_a_host_setting_the_axes_directly_are_bounded_on_every_axis():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([0, 1, 2], [100, 200, 300], "right", isAxisYRight=True)
        steps = {}
        v.chart.zoom(0.01)  # the chart's own zoom out: 100 times the span
        steps["zoom"] = state(v.axisX)
        v.axisX.setRange(0, 1e6)
        steps["range"] = v.axisX.tickInterval()
        for interval in (0, -3, 1e-6):
            v.axisX.setTickInterval(interval)
            steps[str(interval)] = v.axisX.tickInterval()
        v.axisX.setTickAnchor(2.0**100)
        steps["far anchor"] = v.axisX.tickInterval()
        v.axisYRight.setTickType(QValueAxis.TickType.TicksDynamic)  # Qt's default interval is 0
        v.axisYRight.setRange(-1e300, 1e300)
        v.axisY.setRange(-1.7976931348623157e308, 1.7976931348623157e308)
        print(json.dumps({"worst": worst, "frame": painted(v), "steps": steps, "right": state(v.axisYRight),
                          "y": state(v.axisY)}))
    """)
    assert_bounded(got)
    steps = got["steps"]
    low, high = steps["zoom"]["range"]
    assert high - low >= 999 and steps["zoom"]["interval"] >= (high - low) / 50
    assert steps["range"] == 1e5 and steps["0"] == 1e5 and steps["-3"] == 1e5 and steps["1e-06"] == 1e5
    assert steps["far anchor"] == 2.0**50  # four units in the last place of the anchor
    assert got["right"]["dynamic"] and got["y"]["range"][1] == 1.7976931348623157e308


def test_a_huge_fixed_tick_count_is_laid_out_with_bounded_dynamic_ticks():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.isTickDynamicAxisX = False
        v.setTickTypeAxisX()
        v.axisX.setRange(0, 1000)
        steps = {}
        v.setTickCountAxis(v.axisX, 100)  # the menu's largest count: Qt's own fixed ticks
        steps["100"] = state(v.axisX)
        v.setTickCountAxis(v.axisX, 20000)
        steps["20000"] = state(v.axisX)
        steps["20000 frame"] = painted(v)
        v.axisX.setTickCount(2**31 - 1)
        steps["2**31-1"] = state(v.axisX)
        steps["2**31-1 frame"] = painted(v)
        v.axisX.setRange(0, 10)
        steps["narrower"] = state(v.axisX)
        v.setTickCountAxis(v.axisX, 7)
        steps["back to 7"] = state(v.axisX)
        v.axisX.setTickCount(5000)
        v.isTickDynamicAxisX = True  # the view chooses dynamic ticks while they stand in for fixed ones
        v.setTickTypeAxisX()
        v.setTickCountAxis(v.axisX, 10)
        steps["chosen dynamic"] = state(v.axisX)
        print(json.dumps({"worst": worst, "frame": painted(v), "steps": steps}))
    """)
    assert_bounded(got)
    steps = got["steps"]
    assert steps["100"]["count"] == 100 and not steps["100"]["dynamic"]
    for name, count in (("20000", 20000), ("2**31-1", 2**31 - 1)):
        assert steps[name]["count"] == count and steps[name]["dynamic"]
        assert steps[name]["interval"] == 20 and steps[name + " frame"] == [800, 600]
    assert steps["narrower"]["interval"] == 1  # follows the range: the rule's interval for span 10
    assert steps["back to 7"]["count"] == 7 and not steps["back to 7"]["dynamic"]
    assert steps["chosen dynamic"]["dynamic"] and steps["chosen dynamic"]["count"] == 10


# ---- downsampling ----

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
    assert [p.x() for p in v.getSeries()[-1].points()] == [10 * k + 9 for k in range(100)]
    v.plotXY(ramp, ramp, "off", isDownSample=False)
    assert len(v.getSeries()[-1].points()) == 1000


def test_downsampling_reads_any_sequence(view, capsys):
    v = view
    ys = tuple(float(i % 50) for i in range(2000))
    v.plotXY(range(2000), ys, "tuple and range")
    v.plotXY((x for x in range(2000)), iter(ys), "iterators")
    assert pts(v.getSeries()[-1]) == pts(v.getSeries()[-2])
    assert len(v.getSeries()[-1].points()) == 200 and pts(v.getSeries()[-1])[:3] == [(0, 0), (19, 19), (20, 20)]
    assert capsys.readouterr().out == ""
    v.plotXY(list(range(2000)), [1.0] * 1999 + [object()], "bad item")
    assert [l.split(": ")[0] for l in lines(capsys)] == ["QPlotwick.downsampleList()", "QPlotwick.plotXY()"]
    v.plotXY(["t"] * 2000, [1.0] * 2000, "text x")
    assert lines(capsys) == ["X and Y axis list contains string item which cannot be plotted on chart."]
    assert names(v) == ["test line", "tuple and range", "iterators"]


def test_downsampleList(view, capsys):
    v = view
    xs, ys = [1, 2], [3, 4]
    same = v.downsampleList(xs, ys)
    assert same[0] is xs and same[1] is ys
    x, y = v.downsampleList([], [float(i % 7) for i in range(1003)])
    assert len(x) == len(y) and x[-1] == pytest.approx(1002.9999999999999) and y[-1] == 1002 % 7
    hx, hy = v.downsampleList([1.7e9 + i for i in range(1000)], list(range(1000)), 0.1, False)
    assert hx == [1.7e9 + 100 * k + 99 for k in range(10)]
    assert capsys.readouterr().out == ""
    assert v.downsampleList([], list(range(1000)), 0.0005) is None
    assert lines(capsys)[0].startswith("QPlotwick.downsampleList(): ")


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


# ---- series list, queries, removal, clearing ----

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
    assert not v.markerCrossHairX.isVisible() and v.lineDistanceX.isMarker
    assert v.getSelectedSeries() is False
    with pytest.raises(RuntimeError):
        held.name()  # destroyed with the chart's series; the host's wrapper says so
    v.plotXY([0, 1], [0, 1], "again")
    assert v.getSeries()[0].color().name() == "#000000"
    assert capsys.readouterr().out == ""


def test_palette_lock_and_series_kept_past_their_view_raise_instead_of_crashing(qtbot):
    v = QPlotwick()
    v.initialize()
    palette, lock, series = v.colorManager, v.mutex, v.getSeries()[0]
    sip.delete(v)
    for use in (palette.getNewColor, lock.tryLock, series.name):
        with pytest.raises(RuntimeError):
            use()


def test_destroyChart_keeps_the_objects(view):
    view.destroyChart()
    assert names(view) == ["test line"]


# ---- callouts ----

def test_callouts_are_placed_stacked_and_removed(view, capsys):
    v = view
    v.insertCalloutMarker(QPointF(3, 9), "peak\nline")
    v.insertCalloutMarker(QPointF(3, 9), "again")
    c = callouts(v)
    assert len(c) == 2
    first = [x for x in c if x.text == "peak\nline"][0]
    assert first.zValue() == 11 and first.isVisible() and first.anchor == QPointF(3, 9)
    expected = v.chart.mapToPosition(QPointF(3, 9)) + QPointF(10, -50)
    assert first.pos() == expected
    v.plotXY([0, 100], [0, 100], "wide")
    assert first.pos() == expected  # plotting re-places no callout
    v.updateCalloutMarkersGeometry()
    assert first.pos() == v.chart.mapToPosition(QPointF(3, 9)) + QPointF(10, -50)
    v.removeCalloutMarker(first)
    assert [x.text for x in callouts(v)] == ["again"]
    with pytest.raises(RuntimeError):
        first.text
    assert capsys.readouterr().out == ""


def test_custom_callouts_on_the_test_line(view, capsys):
    v = view
    series = v.getSeries()[0]
    v.insertCustomCalloutMarker("YMin")
    assert callouts(v) == []  # no selection
    select_point(v, series, (4, 8))
    v.insertCustomCalloutMarker("ymin")
    assert callouts(v) == []
    v.insertCustomCalloutMarker("YMin")
    assert sorted(c.text for c in callouts(v)) == ["Y Min of: test line\nX: 1.0\nY: 2.0 ",
                                                   "Y Min of: test line\nX: 6.0\nY: 2.0 "]
    v.clearAllMarkers()
    select_point(v, series, (4, 8))
    v.insertCustomCalloutMarker("YMax")
    [c] = callouts(v)
    assert c.text == "Y Max of: test line\nX: 3.0\nY: 9.0 " and c.anchor == QPointF(3, 9)
    v.insertCustomCalloutMarker("YAvg")
    avg = [c for c in callouts(v) if c.text.startswith("Y Avg")][0]
    assert avg.text == "Y Avg of: test line\nAvg: 5.1" and avg.anchor == QPointF(4, 8)
    v.plotXY([0, 1], [2, 4], "pair")
    select_point(v, v.getSeries()[-1], (0, 2))
    v.insertCustomCalloutMarker("YAvg")
    assert any(c.text == "Y Avg of: pair\nAvg: 3.0" for c in callouts(v))
    v.plotXY([], [], "empty")
    select_point(v, v.getSeries()[-1], (0, 0))
    v.insertCustomCalloutMarker("YAvg")
    assert lines(capsys)[-1].startswith("QPlotwick.insertCustomCalloutMarker(): ")


# ---- clipboard paste ----

def paste(view, text, button=QMessageBox.StandardButton.Ok):
    QApplication.clipboard().setText(text)
    with Answer(button) as answer:
        view.plotPastedData()
    return answer.boxes


CLEAR_BOX = ("Do you want to clear chart?", "If you press OK, chart will be cleared. Do you want to proceed?")


def test_paste_rows_as_a_spreadsheet_copies_them(view, records):
    v = view
    boxes = paste(v, "1\t2\r\n3\t4\r\n")
    assert [b[:2] for b in boxes] == [CLEAR_BOX]
    assert boxes[0][2] == QMessageBox.StandardButton.Ok | QMessageBox.StandardButton.Cancel and boxes[0][3]
    assert names(v) == ["Pasted Plot0", "Pasted Plot1"]
    assert pts(v.getSeries()[0]) == [(0, 1), (1, 2)] and pts(v.getSeries()[1]) == [(0, 3), (1, 4)]
    assert records == [[]]
    paste(v, "time\tvalue\n\n1\t0\n \n5,5\t6\n")
    assert names(v) == ["Pasted Plot1", "Pasted Plot3"]
    assert pts(v.getSeries()[0]) == [(0, 1), (1, 0)]  # a zero is data
    assert pts(v.getSeries()[1]) == [(0, 6)]
    paste(v, "a\tb\nc\td")
    assert names(v) == []  # asked before looking at the cells, then cleared


def test_paste_a_single_series(view):
    v = view
    assert paste(v, "1\n0\n2") and pts(v.getSeries()[0]) == [(0, 1), (1, 0), (2, 2)]
    assert names(v) == ["Pasted Plot"]
    paste(v, "1.5,2.5,x,3.5")
    assert pts(v.getSeries()[0]) == [(0, 1.5), (1, 2.5), (2, 3.5)]
    assert paste(v, "a b\nc d") == []  # no number: no question, nothing changes
    assert names(v) == ["Pasted Plot"]
    paste(v, "\n".join(str(i) for i in range(1, 1501)))
    assert len(v.getSeries()[0].points()) == 200


def test_paste_refusals_change_nothing(view):
    v = view
    for text in ("42", "1\t2", ""):
        boxes = paste(v, text)
        assert [b[:2] for b in boxes] == [("Data cannot be plotted",
                                           "Please contact the developer to add feature for plotting the entered data")]
        assert boxes[0][2] == QMessageBox.StandardButton.Ok
    v.insertCalloutMarker(QPointF(1, 1), "kept")
    paste(v, "1\t2\n3\t4", QMessageBox.StandardButton.Cancel)
    paste(v, "1\n2", QMessageBox.StandardButton.Cancel)
    assert names(v) == ["test line"] and len(callouts(v)) == 1
    assert axis_range(v.axisX) == (1, 10)


def test_isFloat():
    assert QPlotwick.isFloat(" 2.5 ") == 2.5
    assert QPlotwick.isFloat("1e3\r") == 1000.0
    assert QPlotwick.isFloat("word") is None and QPlotwick.isFloat("1,5") is None
    assert QPlotwick.isFloat(3) == 3.0
    with pytest.raises(TypeError):
        QPlotwick.isFloat([1])


def test_paste_readers_with_an_empty_separator(view, capsys):
    view.plotPastedDataSingle("1,2", "")
    assert lines(capsys) == ["QPlotwick.plotPastedDataSingle(): empty separator"]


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

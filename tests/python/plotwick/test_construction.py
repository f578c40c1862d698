"""Construction, initialize, the status line, a subclass's set-up and overrides, and what a host keeps past
the view."""
from pathlib import Path

import pytest
from PyQt6 import sip
from PyQt6.QtCharts import QChartView, QValueAxis
from PyQt6.QtCore import QPointF, Qt
from PyQt6.QtGui import QColor

from plotkit import TEST_LINE, axis_range, lines, names, paste, pts
from zentrix.charts.plotwick import QPlotwick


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

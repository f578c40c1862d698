"""The right-click menu: its tree and the texts that follow the view's state, every entry's action through the
view's own operations, its dialogs (titles, labels, start values, ranges; accepted and cancelled), the image file
it saves, and signalContextMenuChanged once per menu event unless the event failed. Each menu is driven from
inside its own event loop by a pump armed before the right click (plotkit.MenuPump)."""
import re
from datetime import datetime

import pytest
from PyQt6.QtCharts import QLegend, QLineSeries, QValueAxis
from PyQt6.QtCore import QPoint, QPointF, QRectF, Qt
from PyQt6.QtGui import QAction, QColor, QImage, QPen
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QFileDialog, QGraphicsRectItem, QLineEdit, QMenu, QMessageBox

from conftest import HostChart, shown
from plotkit import (LEFT, RIGHT, P, axis_range, button, callouts, colour, legend_label, lines, move, names,
                     number, press, reject, right_click, save_as, select_point, text)
from zentrix.charts.plotwick import QPlotwick

TREE = [
    ("Selection", "contextMenuSelection", [
        ("Change Color", "actionSelectionChangeColor", None),
        ("Change Title", "actionSelectionChangeTitle", None),
        ("Change Width", "actionSelectionChangeWidth", None)]),
    ("Chart", "contextMenuChart", [
        ("Autoscale", "autoScaleAction", None),
        ("Clear All", "clearAllAction", None),
        ("Grid Lines", "contextMenuGridLine", [
            ("Color", "actionChangeGridLineColor", None),
            ("Style", "contextMenuChangeGridLineStyle", [
                ("Dashed", "actionGridLineToDashed", None),
                ("Solid", "actionGridLineToSolid", None)]),
            ("Width", "actionSetGridLineWidth", None)]),
        ("Hide Plots", "hidePlotsAction", None),
        ("Save Image", "actionSaveImage", None),
        ("Set Ticks", "contextMenuSetTick", [
            ("X Axis", "contextMenuSetTickAxisX", [
                ("Set Type", "contextMenuSetTickTypeAxisX", [
                    ("Dynamic", "actionSetTickTypeDynamicAxisX", None),
                    ("Static", "actionSetTickTypeStaticAxisX", None)]),
                ("Set Count", "actionSetTickCountAxisX", None)]),
            ("Y Axis", "contextMenuSetTickAxisY", [
                ("Set Type", "contextMenuSetTickTypeAxisY", [
                    ("Dynamic", "actionSetTickTypeDynamicAxisY", None),
                    ("Static", "actionSetTickTypeStaticAxisY", None)]),
                ("Set Count", "actionSetTickCountAxisY", None)])]),
        ("Set Title", "setNewTitleAction", None)]),
    ("Markers", "contextMenuMarkers", [
        ("Clear All", "toggleMarkerClearAll", None),
        ("Crosshair(ON/OFF)", "toggleCrossHairAction", None),
        ("Marker Line 1(ON/OFF)", "toggleMarkerLine1Action", None),
        ("Marker Line 2(ON/OFF)", "toggleMarkerLine2Action", None),
        ("Track Series(ON/OFF)", "togglelineTrackSeriesAction", None)]),
    ("Legend", "contextMenuLegend", [
        ("Alignment", "contextMenuLegendAlignment", [
            ("Left", "actionLegendAlignmentLeft", None),
            ("Right", "actionLegendAlignmentRight", None),
            ("Top", "actionLegendAlignmentTop", None),
            ("Bottom", "actionLegendAlignmentBottom", None)]),
        ("Detach", "detachLegendAction", None),
        ("Hide", "hideLegendAction", None),
        ("Properties", "contextMenuLegendProperties", [
            ("Marker Shape (Series)", "actionLegendSetMarkerShapeFromSeries", None),
            ("Marker Shape (Default)", "actionLegendSetMarkerDefault", None)])]),
    ("Set Font", "contextMenuSetFont", [
        ("Title Size", "actionSetTitleFontSize", None),
        ("X Axis Size", "actionSetAxisXFontSize", None),
        ("Y Axis Size", "actionSetAxisYFontSize", None),
        ("Legend Size", "actionSetLegendFontSize", None)]),
    ("Paste", "actionPaste", None),
]


def entry_texts(tree, *path):
    """The texts of the menu that `path` (submenu texts) leads to."""
    for step in path:
        tree = next(sub for t, _, sub in tree if t == step)
    return [t for t, _, _ in tree]


class Spy:
    """Counts signalContextMenuChanged, and keeps the order of what the view does at the end of a menu event."""

    def __init__(self, view):
        self.order = []
        view.signalContextMenuChanged.connect(lambda: self.order.append("signal"))

    @property
    def count(self):
        return self.order.count("signal")


@pytest.fixture
def spy(any_view):
    return Spy(any_view)


def test_closed_without_a_choice_the_menu_shows_its_whole_tree_and_signals_once(any_view, spy):
    v = any_view
    before = (axis_range(v.axisX), axis_range(v.axisY), names(v), v.chart.title())
    pump = right_click(v)
    assert pump.tree == TREE
    name, parent, _ = pump.root
    assert name == "contextMenu" and parent is v
    assert spy.count == 1
    right_click(v)
    assert spy.count == 2
    assert (axis_range(v.axisX), axis_range(v.axisY), names(v), v.chart.title()) == before


def legend_press(v):
    at = legend_label(v, "test line")
    press(v, at, RIGHT)
    return at


def detached_legend_press(v):
    legend = v.chart.legend()
    legend.detachFromChart()
    QApplication.processEvents()
    at = legend.geometry().center()
    press(v, at, RIGHT)
    return at


def pan_press(v):
    press(v, P(v, 5, 5))
    press(v, P(v, 5, 5), RIGHT, LEFT | RIGHT)
    return P(v, 5, 5)


def zoom_rectangle_press(v):
    QTest.keyPress(v, Qt.Key.Key_Z)
    press(v, P(v, 2, 3))
    move(v, P(v, 6, 8), LEFT)
    press(v, P(v, 6, 8), RIGHT, LEFT | RIGHT)
    return P(v, 6, 8)


@pytest.mark.parametrize("start", [legend_press, detached_legend_press, pan_press, zoom_rectangle_press])
def test_the_menu_ends_the_gesture_whose_release_it_takes(any_view, start):
    # A real X server opens the menu on the right press and hands the release to the menu: the view sees the
    # press, then the context-menu event, and never the release.
    v = any_view
    at = start(v)
    legend = v.chart.legend().geometry()
    right_click(v, at=at.toPoint())
    QTest.keyRelease(v, Qt.Key.Key_Z)
    assert not (v.isMousePressed or v.isLegendPressed or v.isLegendPressedAndMoved or v.isCalloutMarkerPressed)
    assert not v.markerZScale.isVisible() and v.viewport().cursor().shape() == Qt.CursorShape.ArrowCursor
    move(v, P(v, 3, 9), LEFT)  # a stale press would drag the legend, pan or draw the rectangle
    assert v.markerPointSelected.isHoveredPoint  # hovering goes on
    assert v.chart.legend().geometry() == legend
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ((1, 10), (2, 9))
    assert not v.markerZScale.isVisible()


def test_the_menu_opens_at_the_pointer(view):
    vp = view.viewport()
    offsets = []
    for at in (QPoint(400, 300), QPoint(120, 80)):
        _, _, pos = right_click(view, at=at).root
        offsets.append(pos - vp.mapToGlobal(at))
    assert offsets[0] == offsets[1] and offsets[0].manhattanLength() <= 4


def test_right_clicks_leave_no_menu_behind(any_view, tmp_path):
    v = any_view
    right_click(v)
    right_click(v, "Chart", "Grid Lines", "Style", "Solid")
    right_click(v, "Chart", "Save Image", dialogs=[("Save Chart Image File", reject)])
    assert v.findChildren(QMenu) == []


# ---- entries without a dialog ----

def crosshair(v):
    return (v.markerCrossHairX.isMarker, v.markerCrossHairY.isMarker)


def tick_types(v):
    return (v.isTickDynamicAxisX, v.axisX.tickType(), v.isTickDynamicAxisY, v.axisY.tickType())


DYNAMIC, FIXED = QValueAxis.TickType.TicksDynamic, QValueAxis.TickType.TicksFixed

def zoomed_out_callout(v):
    """A callout on the test line, then both axes zoomed out with the callout following; returns where the callout
    sat before."""
    v.insertCalloutMarker(QPointF(5, 7), "c")
    before = callouts(v)[0].pos()
    v.setScale(0, 40, -10, 30)
    v.updateCalloutMarkersGeometry()
    assert callouts(v)[0].pos() != before
    return before


# path, what the view is given first (its result is handed to the check), what holds afterwards
PLAIN_ENTRIES = {
    "autoscale": (("Chart", "Autoscale"), zoomed_out_callout,
                  lambda v, before: axis_range(v.axisX) == (1, 10) and axis_range(v.axisY) == (2, 9)
                  and callouts(v)[0].pos() == before),
    "clear chart": (("Chart", "Clear All"), None, lambda v, _: names(v) == [] and v.minX == 0 and v.maxY == 0),
    "dashed grid": (("Chart", "Grid Lines", "Style", "Dashed"), lambda v: v.setGridLineAsSolid(),
                    lambda v, _: v.axisX.gridLinePen().style() == v.axisY.gridLinePen().style()
                    == Qt.PenStyle.DashLine),
    "solid grid": (("Chart", "Grid Lines", "Style", "Solid"), None,
                   lambda v, _: v.axisX.gridLinePen().style() == v.axisY.gridLinePen().style()
                   == Qt.PenStyle.SolidLine),
    "static X": (("Chart", "Set Ticks", "X Axis", "Set Type", "Static"), None,
                 lambda v, _: tick_types(v) == (False, FIXED, True, DYNAMIC)),
    "dynamic X": (("Chart", "Set Ticks", "X Axis", "Set Type", "Dynamic"),
                  lambda v: (setattr(v, "isTickDynamicAxisX", False), v.setTickTypeAxisX()),
                  lambda v, _: tick_types(v) == (True, DYNAMIC, True, DYNAMIC)),
    "static Y": (("Chart", "Set Ticks", "Y Axis", "Set Type", "Static"), None,
                 lambda v, _: tick_types(v) == (True, DYNAMIC, False, FIXED)),
    "dynamic Y": (("Chart", "Set Ticks", "Y Axis", "Set Type", "Dynamic"),
                  lambda v: (setattr(v, "isTickDynamicAxisY", False), v.setTickTypeAxisY()),
                  lambda v, _: tick_types(v) == (True, DYNAMIC, True, DYNAMIC)),
    "clear markers": (("Markers", "Clear All"),
                      lambda v: (v.markerCrossHairX.toggle(), v.markerLine1.toggle(),
                                 v.insertCalloutMarker(QPointF(5, 7), "c")),
                      lambda v, _: not v.markerCrossHairX.isMarker and not v.markerLine1.isMarker
                      and callouts(v) == []),
    "crosshair on": (("Markers", "Crosshair(ON/OFF)"), None, lambda v, _: crosshair(v) == (True, True)),
    "crosshair off": (("Markers", "Crosshair(ON/OFF)"),
                      lambda v: (v.markerCrossHairX.toggle(), v.markerCrossHairY.toggle()),
                      lambda v, _: crosshair(v) == (False, False)),
    "line 1": (("Markers", "Marker Line 1(ON/OFF)"), None,
               lambda v, _: v.markerLine1.isMarker and not v.markerLine2.isMarker),
    "line 2": (("Markers", "Marker Line 2(ON/OFF)"), None,
               lambda v, _: v.markerLine2.isMarker and not v.markerLine1.isMarker),
    "track series": (("Markers", "Track Series(ON/OFF)"), None, lambda v, _: v.lineTrackSeries.isMarker),
    "legend left": (("Legend", "Alignment", "Left"), lambda v: v.setLegendAlignment(isTop=True),
                    lambda v, _: v.chart.legend().alignment() == Qt.AlignmentFlag.AlignLeft),
    "legend right": (("Legend", "Alignment", "Right"), None,
                     lambda v, _: v.chart.legend().alignment() == Qt.AlignmentFlag.AlignRight),
    "legend top": (("Legend", "Alignment", "Top"), None,
                   lambda v, _: v.chart.legend().alignment() == Qt.AlignmentFlag.AlignTop),
    "legend bottom": (("Legend", "Alignment", "Bottom"), None,
                      lambda v, _: v.chart.legend().alignment() == Qt.AlignmentFlag.AlignBottom),
    "detach": (("Legend", "Detach"), None,
               lambda v, _: not v.chart.legend().isAttachedToChart()
               and not v.chart.legend().isBackgroundVisible()),
    "hide legend": (("Legend", "Hide"), None, lambda v, _: not v.chart.legend().isVisible()),
    "shape from series": (("Legend", "Properties", "Marker Shape (Series)"), None,
                          lambda v, _: v.chart.legend().markerShape() == QLegend.MarkerShape.MarkerShapeFromSeries),
    # Qt's default shape reads back as the rectangle, the shape a new legend has.
    "default shape": (("Legend", "Properties", "Marker Shape (Default)"), lambda v: v.setMarkerShapeFromSeries(),
                      lambda v, _: v.chart.legend().markerShape() == QLegend.MarkerShape.MarkerShapeRectangle),
}


@pytest.mark.parametrize("case", PLAIN_ENTRIES)
def test_entries_without_a_dialog(any_view, spy, case):
    v = any_view
    path, prepare, holds = PLAIN_ENTRIES[case]
    given = prepare(v) if prepare else None
    QApplication.processEvents()
    right_click(v, *path)
    assert holds(v, given)
    assert spy.count == 1


def test_paste_plots_the_clipboard_after_its_question(any_view, spy):
    QApplication.clipboard().setText("1\n2\n3")
    right_click(any_view, "Paste", dialogs=[("Do you want to clear chart?", button(QMessageBox.StandardButton.Ok))])
    assert len(names(any_view)) == 1 and [p.y() for p in any_view.getSeries()[0].points()] == [1, 2, 3]
    assert spy.count == 1


def test_texts_that_follow_the_state(view):
    def chart_and_legend_texts():
        tree = right_click(view).tree
        return entry_texts(tree, "Chart")[3], entry_texts(tree, "Legend")[1:3]

    assert chart_and_legend_texts() == ("Hide Plots", ["Detach", "Hide"])
    right_click(view, "Chart", "Hide Plots")
    right_click(view, "Legend", "Detach")
    right_click(view, "Legend", "Hide")
    assert chart_and_legend_texts() == ("Unhide Plots", ["Reattach", "Unhide"])
    right_click(view, "Legend", "Reattach")
    right_click(view, "Legend", "Unhide")
    legend = view.chart.legend()
    assert legend.isAttachedToChart() and legend.isVisible() and not legend.isBackgroundVisible()
    view.setAllSeriesVisibility(True)  # the flag records the entry's last use, not what is hidden now
    assert chart_and_legend_texts() == ("Unhide Plots", ["Detach", "Hide"])


# ---- hide and unhide plots ----

def test_hide_plots_keeps_highlighted_series_and_unhide_shows_every_series(any_view, spy):
    v = any_view
    records = []
    v.signalSeriesListChanged.connect(records.append)
    v.plotXY([0, 1], [0, 1], "a")
    v.plotXY([0, 1], [1, 2], "wide", widthSeries=3)  # drawn 3 wide by the host: counts as highlighted
    host = QLineSeries()  # a host's own series, no QTracewire
    host.setName("host")
    host.append(0, 5)
    host.setPen(QPen(QColor(0, 0, 255), 3))
    v.chart.addSeries(host)
    plain = QLineSeries()
    plain.setName("plain")
    plain.append(0, 6)
    v.chart.addSeries(plain)
    right_click(v, "Chart", "Hide Plots")
    shown_ = {s.name(): s.isVisible() for s in v.getSeries()}
    assert shown_ == {"test line": False, "a": False, "wide": True, "host": True, "plain": False}
    assert v.isSeriesHidden and records == [[["test line", False], ["a", False], ["wide", True], ["host", True],
                                             ["plain", False]]]
    v.seriesAtIndexChangeVisibility(2, False)  # hidden another way: unhiding shows it too
    right_click(v, "Chart", "Unhide Plots")
    assert all(s.isVisible() for s in v.getSeries()) and not v.isSeriesHidden
    assert len(records) == 2 and all(visible for _, visible in records[1])
    assert spy.count == 2


def test_hide_plots_without_series_still_flips_and_sends_the_empty_list(view):
    records = []
    view.signalSeriesListChanged.connect(records.append)
    view.clearChart()
    right_click(view, "Chart", "Hide Plots")
    assert view.isSeriesHidden and records == [[], []]
    assert entry_texts(right_click(view).tree, "Chart")[3] == "Unhide Plots"


def test_a_slot_that_clears_the_chart_while_plots_are_hidden_ends_the_walk_cleanly(view):
    view.plotXY([0, 1], [0, 1], "a")
    view.getSeries()[0].visibleChanged.connect(view.clearChart)
    right_click(view, "Chart", "Hide Plots")
    assert names(view) == [] and view.isSeriesHidden


# ---- entries with a number, text or colour dialog ----

W = 'Enter Width (Integer)"'


def label_font(v, axis):
    return getattr(v, axis).labelsFont().pointSize()


# path, (title, label, start value of the view), what the view reads afterwards
NUMBER_ENTRIES = {
    "series width": (("Selection", "Change Width"), (W, "Enter width:", lambda v: 1),
                     lambda v: v.getSeries()[0].getWidth()),
    "grid width": (("Chart", "Grid Lines", "Width"), (W, "Enter width:", lambda v: v.axisX.gridLinePen().width()),
                   lambda v: (v.axisX.gridLinePen().width(), v.axisY.gridLinePen().width())),
    "X ticks": (("Chart", "Set Ticks", "X Axis", "Set Count"),
                ('Enter Number of Ticks for X Axis (Integer)"', "Enter ticks:", lambda v: 10),
                lambda v: v.axisX.tickCount()),
    "Y ticks": (("Chart", "Set Ticks", "Y Axis", "Set Count"),
                ('Enter Number of Ticks for Y Axis (Integer)"', "Enter ticks:", lambda v: 10),
                lambda v: v.axisY.tickCount()),
    "title size": (("Set Font", "Title Size"),
                   ('Enter Font Size for Title (Integer)"', "Enter Font Size:", lambda v: 15),
                   lambda v: v.chart.titleFont().pixelSize()),
    "X axis size": (("Set Font", "X Axis Size"),
                    ('Enter Font Size for X Axis (Integer)"', "Enter Font Size:", lambda v: label_font(v, "axisX")),
                    lambda v: label_font(v, "axisX")),
    "Y axis size": (("Set Font", "Y Axis Size"),
                    ('Enter Font Size for Y Axis (Integer)"', "Enter Font Size:", lambda v: label_font(v, "axisY")),
                    lambda v: label_font(v, "axisY")),
    "legend size": (("Set Font", "Legend Size"),
                    ('Enter Font Size for Legends (Integer)"', "Enter Font Size:",
                     lambda v: v.chart.legend().font().pointSize()),
                    lambda v: v.chart.legend().font().pointSize()),
}


@pytest.fixture
def selected(any_view):
    """The view with the test line's point (3, 9) selected."""
    select_point(any_view, any_view.getSeries()[0], (3, 9))
    return any_view


@pytest.mark.parametrize("case", NUMBER_ENTRIES)
def test_number_dialogs(selected, case):
    v = selected
    spy = Spy(v)
    path, (title, label, start), reads = NUMBER_ENTRIES[case]
    start = start(v)
    before = reads(v)
    pump = right_click(v, *path, dialogs=[(title, reject)])
    assert pump.seen == [(title, (label, start, 1, 100, 1))]
    assert reads(v) == before  # cancelled: nothing changes
    right_click(v, *path, dialogs=[(title, number(17))])
    assert reads(v) in (17, (17, 17))
    assert spy.count == 2


def test_text_dialogs(selected, spy):
    v = selected
    pump = right_click(v, "Selection", "Change Title", dialogs=[("Enter title", text("volts"))])
    assert pump.seen == [("Enter title", ("Enter series title:", "", QLineEdit.EchoMode.Normal))]
    assert names(v) == ["volts"]
    right_click(v, "Selection", "Change Title", dialogs=[("Enter title", reject)])
    right_click(v, "Selection", "Change Title", dialogs=[("Enter title", text(""))])  # an empty name is a name
    assert names(v) == [""]

    title = 'Enter Title"'
    pump = right_click(v, "Chart", "Set Title", dialogs=[(title, text("Run 7"))])
    assert pump.seen == [(title, ("Enter new chart title:", "", QLineEdit.EchoMode.Normal))]
    assert v.chart.title() == "Run 7"
    v.setFontSizeTitle(30)
    right_click(v, "Chart", "Set Title", dialogs=[(title, text(""))])  # empty: the title stays
    right_click(v, "Chart", "Set Title", dialogs=[(title, reject)])
    assert v.chart.title() == "Run 7" and v.chart.titleFont().pixelSize() == 30
    assert spy.count == 6


def test_colour_dialogs_apply_the_colour_and_a_cancelled_one_changes_nothing(selected, spy):
    v = selected
    series = v.getSeries()[0]
    pen = series.pen()
    right_click(v, "Selection", "Change Color", dialogs=[("Select Color", reject)])
    assert series.pen() == pen
    right_click(v, "Selection", "Change Color", dialogs=[("Select Color", colour(QColor(0, 200, 0)))])
    assert series.pen().color() == QColor(0, 200, 0) and series.pen().width() == pen.width()

    grid = v.axisX.gridLinePen()
    right_click(v, "Chart", "Grid Lines", "Color", dialogs=[("Select Color", reject)])
    assert v.axisX.gridLinePen() == grid
    right_click(v, "Chart", "Grid Lines", "Color", dialogs=[("Select Color", colour(QColor(255, 0, 0)))])
    assert v.axisX.gridLinePen().color() == v.axisY.gridLinePen().color() == QColor(255, 0, 0)
    assert v.axisX.gridLinePen().style() == Qt.PenStyle.DashLine
    assert spy.count == 4


@pytest.mark.parametrize("entry", ["Change Color", "Change Title", "Change Width"])
def test_selection_entries_without_a_selected_point_open_nothing(any_view, spy, entry):
    v = any_view
    series = v.getSeries()[0]
    before = (series.name(), series.pen())
    right_click(v, "Selection", entry)  # the pump fails on any dialog
    assert (series.name(), series.pen()) == before and spy.count == 1


def test_selection_entries_change_a_series_the_host_added_itself(any_view):
    v = any_view
    host = QLineSeries()
    host.append(0, 5)
    host.append(1, 6)
    v.chart.addSeries(host)
    host.setPen(QPen(QColor(0, 0, 255), 2))
    select_point(v, host, (0, 5))
    pump = right_click(v, "Selection", "Change Width", dialogs=[(W, number(5))])
    assert pump.seen[0][1][1] == 2
    right_click(v, "Selection", "Change Color", dialogs=[("Select Color", colour(QColor(9, 9, 9)))])
    right_click(v, "Selection", "Change Title", dialogs=[("Enter title", text("mine"))])
    assert (host.pen().width(), host.pen().color(), host.name()) == (5, QColor(9, 9, 9), "mine")


# ---- Save Image ----

def stamp_between(before, after, name):
    """The name's stamp, checked to name a moment between `before` and `after` (whole seconds)."""
    m = re.fullmatch(r"chart_image__(\d{4})_(\d{2})_(\d{2})_(\d{1,2})_(\d{1,2})_(\d{1,2})", name)
    assert m, name
    for part in m.groups()[3:]:
        assert part == str(int(part))  # time parts without a leading zero
    moment = datetime(*map(int, m.groups()))
    assert before.replace(microsecond=0) <= moment <= after


def test_save_image_proposes_a_stamped_name_and_writes_the_chosen_png(any_view, spy, tmp_path):
    v = any_view
    folder = tmp_path / "test" / "Flat CSV file"
    folder.mkdir(parents=True)
    before = datetime.now()
    pump = right_click(v, "Chart", "Save Image", dialogs=[("Save Chart Image File", save_as(folder / "run7"))])
    after = datetime.now()
    (title, (directory, name, mode, suffix, filters)), = pump.seen
    assert directory == str(folder) and mode.name == "AcceptSave" and suffix == "png"
    assert filters == ["All Files (*)"]  # no file-type filter
    stamp_between(before, after, name)
    image = QImage(str(folder / "run7.png"))
    assert (image.width(), image.height()) == (1280, 720)
    assert [p.name for p in folder.iterdir()] == ["run7.png"] and spy.count == 1


@pytest.mark.parametrize("chosen, written", [("chart.png", "chart.png"), ("chart.PNG", "chart.PNG"),
                                             ("chart", "chart.png"), ("chart.jpg", "chart.jpg.png")])
def test_save_image_appends_png_only_when_the_name_lacks_it(view, tmp_path, chosen, written):
    view.setImageResolution(320, 200)
    right_click(view, "Chart", "Save Image", dialogs=[("Save Chart Image File", save_as(tmp_path / chosen))])
    files = [p.name for p in tmp_path.iterdir() if p.is_file()]
    assert files == [written]
    assert QImage(str(tmp_path / written)).width() == 320


def test_save_image_without_stamp_and_cancelled(view, tmp_path, capsys):
    spy = Spy(view)
    view.isImageTimestamp = False
    # Without the proposed folder the dialog opens, the name proposed, where the process's last file dialog was
    # (Qt's rule; the working directory before any).
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    QFileDialog(None, "host's own", str(elsewhere)).reject()
    pump = right_click(view, "Chart", "Save Image", dialogs=[("Save Chart Image File", reject)])
    assert pump.seen[0][1][:2] == (str(elsewhere), "chart_image_")
    assert [p for p in tmp_path.rglob("*") if p.is_file() and p.suffix != ".txt"] == []
    assert lines(capsys) == [] and spy.count == 1


def test_save_image_asks_before_overwriting_the_file_it_writes(view, tmp_path):
    old = tmp_path / "run7.png"
    old.write_bytes(b"keep me")
    view.setImageResolution(320, 200)
    no = button(QMessageBox.StandardButton.No)
    pump = right_click(view, "Chart", "Save Image",
                       dialogs=[("Save Chart Image File", save_as(tmp_path / "run7")), ("Save Chart Image File", no),
                                ("Save Chart Image File", reject)])
    assert pump.seen[1][1] == "run7.png already exists.\nDo you want to replace it?"
    assert old.read_bytes() == b"keep me"
    yes = button(QMessageBox.StandardButton.Yes)
    right_click(view, "Chart", "Save Image",
                dialogs=[("Save Chart Image File", save_as(old)), ("Save Chart Image File", yes)])
    assert QImage(str(old)).width() == 320
    # Another suffix is kept and ".png" follows it: the file written is the one asked about.
    other = tmp_path / "run7.jpg.png"
    other.write_bytes(b"keep me too")
    pump = right_click(view, "Chart", "Save Image",
                       dialogs=[("Save Chart Image File", save_as(tmp_path / "run7.jpg")), ("Save Chart Image File", no)])
    assert pump.seen[1][1] == "run7.jpg.png already exists.\nDo you want to replace it?"
    assert other.read_bytes() == b"keep me too" and not (tmp_path / "run7.jpg").exists()


# ---- failures, the base handling and hosts' subclasses ----

class SceneItem(QGraphicsRectItem):
    """An item under the pointer: the base view's handling hands it the event after the menu."""

    def __init__(self, order):
        super().__init__(QRectF(350, 250, 100, 100))
        self.order = order

    def contextMenuEvent(self, event):
        self.order.append("base")


def test_base_handling_then_the_signal_and_neither_after_a_failure(qtbot, capsys):
    class Failing(QPlotwick):
        def autoScale(self):
            raise ValueError("no scale today")

    v = shown(qtbot, Failing(None))
    spy = Spy(v)
    item = SceneItem(spy.order)
    v.scene().addItem(item)
    right_click(v)
    right_click(v, "Markers", "Marker Line 1(ON/OFF)")
    assert spy.order == ["base", "signal", "base", "signal"]
    capsys.readouterr()
    right_click(v, "Chart", "Grid Lines", "Style", "Solid")
    right_click(v, "Chart", "Autoscale")  # the override's failure ends the event: no base handling, no signal
    assert lines(capsys) == ["QPlotwick.contextMenuEvent(): no scale today"]
    assert spy.order[4:] == ["base", "signal"]
    assert v.findChildren(QMenu) == []


def test_an_operation_that_fails_in_its_own_guard_lets_the_menu_end_normally(any_view, capsys, tmp_path):
    v = any_view
    spy = Spy(v)
    capsys.readouterr()
    missing = tmp_path / "missing" / "chart.png"
    right_click(v, "Chart", "Save Image", dialogs=[("Save Chart Image File", save_as(missing))])
    [line] = lines(capsys)
    assert line.startswith(f"QPlotwick.saveImage(): cannot write the image file '{missing}': ")
    assert spy.count == 1


class Recording(HostChart):
    """A host's subclass whose overrides of operations the menu calls record the calls and run the base."""

    def setupSignals(self):
        super().setupSignals()
        self.calls = []

    def autoScale(self):
        self.calls.append("autoScale")
        super().autoScale()

    def clearChart(self):
        self.calls.append("clearChart")
        super().clearChart()

    def saveImage(self, output_directory, width=1920, height=1080):
        self.calls.append(("saveImage", output_directory, width, height))

    def seriesListChangedEvent(self):
        self.calls.append("seriesListChangedEvent")
        super().seriesListChangedEvent()

    def setAxisInterval(self, axis):
        raise RuntimeError("interval refused")


def test_the_menu_calls_a_subclass_s_overrides(qtbot, tmp_path, capsys):
    v = shown(qtbot, Recording(None))
    v.calls = []
    spy = Spy(v)
    v.setImageResolution(640, 480)
    right_click(v, "Chart", "Save Image", dialogs=[("Save Chart Image File", save_as(tmp_path / "c.png"))])
    right_click(v, "Chart", "Hide Plots")
    right_click(v, "Chart", "Clear All")
    capsys.readouterr()
    right_click(v, "Chart", "Autoscale")  # the override of a step inside autoScale fails under autoScale's guard
    assert v.calls == [("saveImage", str(tmp_path / "c.png"), 640, 480), "seriesListChangedEvent", "clearChart",
                       "seriesListChangedEvent", "autoScale"]
    assert lines(capsys) == ["QPlotwick.autoScale(): interval refused"]
    assert v.statuses[-1] == "QPlotwick.autoScale(): interval refused"
    assert spy.count == 4 and not (tmp_path / "c.png").exists()


OVERRIDDEN = ["setMainTitle", "setGridLineAsSolid", "setGridLineWidth", "setFontSizeTitle", "setTickCountAxis",
              "setTickTypeAxisY", "setLegendAlignment", "setMarkerShapeFromSeries", "clearAllMarkers",
              "plotPastedData", "updateCalloutMarkersGeometry"]


class Overriding(QPlotwick):
    """Every operation in OVERRIDDEN is replaced by a record of the call."""


for _name in OVERRIDDEN:
    setattr(Overriding, _name, lambda self, *args, _name=_name: self.calls.append((_name, args)))


@pytest.mark.parametrize("path, dialogs, call", [
    (("Chart", "Set Title"), [("Enter Title\"", text("mine"))], ("setMainTitle", ("mine",))),
    (("Chart", "Grid Lines", "Style", "Solid"), [], ("setGridLineAsSolid", ())),
    (("Chart", "Grid Lines", "Width"), [(W, number(4))], ("setGridLineWidth", (4,))),
    (("Set Font", "Title Size"), [("Enter Font Size for Title (Integer)\"", number(21))], ("setFontSizeTitle", (21,))),
    (("Chart", "Set Ticks", "Y Axis", "Set Type", "Static"), [], ("setTickTypeAxisY", ())),
    (("Legend", "Alignment", "Top"), [], ("setLegendAlignment", (False, False, True, False))),
    (("Legend", "Properties", "Marker Shape (Series)"), [], ("setMarkerShapeFromSeries", ())),
    (("Markers", "Clear All"), [], ("clearAllMarkers", ())),
    (("Paste",), [], ("plotPastedData", ())),
    (("Chart", "Autoscale"), [], ("updateCalloutMarkersGeometry", ())),
])
def test_every_menu_entry_goes_through_the_view_s_own_overridable_operation(qtbot, path, dialogs, call):
    v = Overriding(None)
    v.calls = []
    shown(qtbot, v)
    v.calls = []
    right_click(v, *path, dialogs=dialogs)
    assert v.calls == [call]


def test_a_subclass_s_context_menu_handler_runs_the_view_s_menu_through_the_base(qtbot):
    class Host(QPlotwick):
        def contextMenuEvent(self, event):
            self.seen = event.pos()
            super().contextMenuEvent(event)

    v = shown(qtbot, Host(None))
    spy = Spy(v)
    right_click(v, "Markers", "Track Series(ON/OFF)", at=QPoint(200, 100))
    assert v.seen == QPoint(200, 100) and v.lineTrackSeries.isMarker and spy.count == 1


def test_contextMenuNewAction_emits_signalOpenNewChart_and_no_entry_calls_it(any_view):
    v = any_view
    opened = []
    v.signalOpenNewChart.connect(lambda: opened.append(1))
    action = QAction("New chart")
    action.triggered.connect(v.contextMenuNewAction)
    action.trigger()
    assert opened == [1]
    right_click(v)
    right_click(v, "Chart", "Grid Lines", "Style", "Solid")
    assert opened == [1]


# ---- the harness itself ----

def test_the_pump_reports_a_missing_entry_and_an_unexpected_dialog_instead_of_hanging(view):
    with pytest.raises(AssertionError):
        right_click(view, "Chart", "No Such Entry")
    with pytest.raises(AssertionError):
        right_click(view, "Chart", "Grid Lines", "Width")  # a dialog nobody answers: rejected, and a failure
    assert view.axisX.gridLinePen().width() == 1 and view.findChildren(QMenu) == []

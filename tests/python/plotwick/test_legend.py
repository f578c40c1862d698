"""The legend: marker visibility by label, the legend handlers, the legend options and duplicate entries."""
import pytest
from PyQt6.QtCharts import QLegend
from PyQt6.QtCore import QPointF, QRectF, Qt
from PyQt6.QtWidgets import QApplication

from zentrix.charts.plotwick import QPlotwick

from plotkit import (LEFT, MIDDLE, RIGHT, P, axis_range, drag, legend_label, legend_shown, lines, move, press, release,
                     right_click)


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


def test_legend_handlers_and_their_wiring(view, capsys):
    view.legendMarkerHoveredEvent(True)
    view.legendMarkerClickedEvent(None)
    out = lines(capsys)
    assert out[0] == "HOVERED"
    assert out[1].startswith("QPlotwick.legendMarkerClicked(): ") and len(out) == 2
    view.connectLegendMarkers()  # the marker's own click names its label: the series of that label toggles
    marker = view.chart.legend().markers()[0]
    series = view.getSeries()[0]
    marker.clicked.emit()
    assert not series.isVisible() and marker.isVisible()
    assert marker.labelBrush().color().alphaF() == pytest.approx(0.5, abs=0.01)
    marker.clicked.emit()
    assert series.isVisible() and marker.pen().color().alphaF() == pytest.approx(1.0, abs=0.01)
    marker.hovered.emit(True)
    assert lines(capsys) == ["HOVERED"]
    view.connectLegendMarkers()  # both signals had connections: the marker is left without any
    marker.hovered.emit(True)
    marker.clicked.emit()
    assert lines(capsys) == [] and series.isVisible()
    view.connectLegendMarkers()  # nothing to drop: connected again
    marker.hovered.emit(True)
    assert lines(capsys) == ["HOVERED"]


# ---- legend options ----

def test_legend_visibility_alignment_position_and_marker_shape(any_view, capsys):
    v = any_view
    legend = v.chart.legend()
    v.setLegendVisibility(False)
    assert not legend.isVisible()
    for flags, side in [({}, Qt.AlignmentFlag.AlignLeft), ({"isTop": True}, Qt.AlignmentFlag.AlignTop),
                        ({"isBottom": True}, Qt.AlignmentFlag.AlignBottom),
                        ({"isTop": True, "isBottom": True}, Qt.AlignmentFlag.AlignBottom),
                        ({"isRight": True, "isTop": True}, Qt.AlignmentFlag.AlignRight),
                        ({"isLeft": True, "isRight": True, "isBottom": True}, Qt.AlignmentFlag.AlignLeft)]:
        v.setLegendAlignment(isLeft=False) if not flags else v.setLegendAlignment(**flags)
        assert legend.alignment() == side
    v.setMarkerShapeFromSeries()
    assert legend.markerShape() == QLegend.MarkerShape.MarkerShapeFromSeries
    assert not legend.isVisible()  # options apply to the hidden legend without showing it
    v.setLegendVisibility(isVisible=True)
    legend.detachFromChart()
    v.setLegendPosition(posX=30.5, posY=40, widthLegend=120, heightLegend=-5)
    assert legend.geometry().topLeft() == QPointF(30.5, 40) and legend.geometry().width() == 120
    assert capsys.readouterr().out == ""


def legend_entries(v):
    QApplication.processEvents()
    return [m.isVisible() for m in v.chart.legend().markers()]


@pytest.mark.parametrize("labels, hidden_series, hidden_markers, clicked, expected", [
    (["A", "B", "A"], [], [], False, [True, True, False]),
    (["A", "B", "A"], [], [], True, [True, True, False]),
    (["A", "A"], [0], [], False, [False, True]),            # the hidden series' entry is neither counted nor touched
    (["A", "A", "A"], [], [0], False, [True, False, False]),  # an entry hidden before comes back when it is first
    (["A", "A"], [], [0], True, [False, True]),             # clicked: hidden entries neither come back nor count
    (["A", "B", "A", "B"], [], [], True, [True, True, False, False]),
    (["A", "a", "A "], [], [], False, [True, True, True]),   # labels compare whole: case and blanks count
    (["null", "null"], [], [], False, [True, False]),       # a series may be called "null" like any other
])
def test_duplicate_legend_entries_keep_the_first_of_each_label(view, labels, hidden_series, hidden_markers,
                                                              clicked, expected):
    v = view
    v.clearChart()
    for label in labels:
        v.plotXY([0, 1], [0, 1], label)
    markers = v.chart.legend().markers()
    for i in hidden_series:
        v.getSeries()[i].setVisible(False)
    for i in hidden_markers:
        markers[i].setVisible(False)
    v.clearAllDuplicateLegendMarkers(isLegendMarkerClicked=clicked)
    assert legend_entries(v) == expected


def test_duplicate_entries_of_an_empty_legend(view, capsys):
    view.clearChart()
    view.clearAllDuplicateLegendMarkers()
    assert capsys.readouterr().out == ""


# ---- legend clicks and the dragged legend ----

def alphas(marker):
    return [round(c.alphaF(), 2) for c in (marker.labelBrush().color(), marker.brush().color(), marker.pen().color())]


@pytest.mark.parametrize("button", [LEFT, RIGHT, MIDDLE])
def test_a_click_on_a_legend_label_toggles_its_series_and_dims_its_entry(any_view, capsys, button):
    v = any_view
    series, marker = v.getSeries()[0], v.chart.legend().markers()[0]
    for shown, alpha in ((False, 0.5), (True, 1.0)):
        at = legend_label(v, "test line")
        press(v, at, button)
        assert v.isLegendPressed and v.isMousePressed  # legend mode, whatever the button
        move(v, at + QPointF(5, 3), button)  # an attached legend stays where it is
        release(v, at + QPointF(5, 3), button)
        assert series.isVisible() == shown and marker.isVisible()
        assert alphas(marker) == [alpha] * 3
        assert not (v.isLegendPressed or v.isMousePressed or v.isLegendPressedAndMoved)
    assert axis_range(v.axisX) == (1, 10)  # legend mode neither pans nor zooms
    assert capsys.readouterr().out == ""


def test_labels_that_repeat_trade_places_and_other_labels_stay(view):
    v = view
    v.clearChart()
    for name in ("A", "A", "A x", "a"):
        v.plotXY([0, 1], [0, 1], name)
    first, second = v.getSeries()[:2]
    second.setVisible(False)
    v.clearAllDuplicateLegendMarkers()
    drag(v, legend_label(v, "A"), legend_label(v, "A"))
    assert (first.isVisible(), second.isVisible()) == (False, True)
    markers = v.chart.legend().markers()
    assert [alphas(m)[0] for m in markers[:2]] == [0.5, 1.0]
    assert [s.isVisible() for s in v.getSeries()[2:]] == [True, True]  # containment and case do not count


def test_a_marker_label_box_over_a_legend_label_is_not_taken_for_it(view):
    v = view
    at = legend_label(v, "test line")
    box = v.markerCrossHairY.textLabel
    box.setOn()
    box.setBoundaryText("decoy")
    box.setZValue(1000)
    box.setPos(v.mapToScene(at.toPoint()) - box.boundingRect().center())
    assert type(v.items(at.toPoint())[0]).__name__ == "QRectText"
    press(v, at)
    release(v, at)
    assert not v.getSeries()[0].isVisible()


def test_a_release_away_from_the_labels_toggles_nothing_but_settles_repeated_labels(view):
    v = view
    v.clearChart()
    for name in ("A", "A"):
        v.plotXY([0, 1], [0, 1], name)
    markers = v.chart.legend().markers()
    markers[1].setVisible(True)  # a repeated entry shown again
    legend = v.chart.legend().geometry()
    for at in (P(v, 0.5, 0.5), QPointF(legend.center().x(), legend.bottom() - 3)):  # plot; legend, no label
        drag(v, at, at)
        QApplication.processEvents()
        assert [m.isVisible() for m in markers] == [True, False]
        assert all(s.isVisible() for s in v.getSeries())
        markers[1].setVisible(True)


def test_a_release_on_a_label_after_a_pan_that_began_elsewhere_toggles_it(view):
    v = view
    drag(v, P(v, 5, 5), legend_label(v, "test line"))
    assert not v.getSeries()[0].isVisible()


def test_a_detached_legend_follows_the_pointer_on_a_translucent_background(any_view):
    v = any_view
    v.plotXY([0, 1], [0, 1], "second")
    v.plotXY([0, 1], [0, 1], "third")
    v.chart.legend().markers()[2].setVisible(False)
    legend = v.chart.legend()
    legend.detachFromChart()
    legend.setBackgroundVisible(False)
    QApplication.processEvents()
    width, ranges = legend.geometry().width(), (axis_range(v.axisX), axis_range(v.axisY))
    grab = legend.geometry().center()
    press(v, grab)
    assert v.isLegendPressed
    move(v, QPointF(200.5, 150), LEFT)
    # The top-left corner goes to the pointer; entries that need more room than 26 pixels each get it
    # (a dragged legend keeps room for every entry it shows).
    assert legend.geometry().topLeft() == QPointF(200.5, 150) and legend.geometry().height() == 26 * 2
    assert legend.geometry().width() >= width
    assert legend.isBackgroundVisible() and v.isLegendPressedAndMoved
    assert legend.brush().color().getRgb() == (128, 128, 128, 128)
    assert legend.pen().color().getRgb() == (192, 192, 192, 192)
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ranges
    release(v, QPointF(200.5, 150))
    assert not legend.isBackgroundVisible() and not v.isLegendPressedAndMoved
    assert all(s.isVisible() for s in v.getSeries())  # the end of a drag is no click
    at = legend_label(v, "test line")
    assert legend.geometry().contains(at)
    press(v, at)  # a press and release without a move clicks
    release(v, at)
    assert not v.getSeries()[0].isVisible() and not legend.isBackgroundVisible()


@pytest.mark.parametrize("alignment", [Qt.AlignmentFlag.AlignLeft, Qt.AlignmentFlag.AlignTop])
def test_a_dragged_legend_keeps_room_for_every_entry_it_shows(any_view, alignment):
    v = any_view
    v.plotXY([0, 1], [0, 1], "second series")
    v.setFontSizeLegends(16)  # entries taller than 26 pixels
    legend = v.chart.legend()
    legend.detachFromChart()  # narrow, as the left alignment laid it out
    legend.setAlignment(alignment)  # the top alignment lays the entries side by side
    QApplication.processEvents()
    press(v, legend.geometry().center())
    move(v, QPointF(150.5, 120), LEFT)
    release(v, QPointF(150.5, 120))
    assert legend.geometry().topLeft() == QPointF(150.5, 120) and legend.geometry().height() >= 26 * 2
    for name in ("test line", "second series"):
        assert legend.geometry().contains(legend_label(v, name))
    at = legend_label(v, "second series")
    press(v, at)
    release(v, at)
    assert not v.getSeries()[1].isVisible() and v.getSeries()[0].isVisible()


def test_a_detached_legend_without_a_shown_entry_is_asked_for_no_height(show):
    class Chart(QPlotwick):
        def setLegendPosition(self, posX, posY, widthLegend, heightLegend):
            self.asked = (posX, posY, widthLegend, heightLegend)
            super().setLegendPosition(posX, posY, widthLegend, heightLegend)

    v = show(Chart(None))
    legend = v.chart.legend()
    legend.detachFromChart()
    QApplication.processEvents()
    width = legend.geometry().width()
    press(v, legend.geometry().center())
    legend.markers()[0].setVisible(False)
    move(v, QPointF(100, 100), LEFT)
    release(v, QPointF(100, 100))
    assert v.asked == (100, 100, width, 0) and legend.geometry().topLeft() == QPointF(100, 100)


def test_the_legend_stages_can_be_overridden(show, capsys):
    class Chart(QPlotwick):
        def mouseMovedLegend(self, event):
            self.moved = event.position()

        def legendMarkerClickedEvent(self, event):
            raise RuntimeError("no clicks")

    v = show(Chart(None))
    at = legend_label(v, "test line")
    press(v, at)
    move(v, at + QPointF(7, 0), LEFT)
    release(v, at + QPointF(7, 0))
    assert v.moved == at + QPointF(7, 0) and v.getSeries()[0].isVisible()
    assert lines(capsys) == ["QPlotwick.mouseReleaseEvent(): no clicks"]
    assert v.isLegendPressed  # the failed release stopped before it cleared the flags


def entry_on_view(v, text):
    """The viewport rectangles of the shown legend label `text` and of its entry (label and symbol)."""
    legend = v.chart.legend()
    [label] = [i for i in v.items() if type(i).__name__ == "QGraphicsTextItem" and i.toPlainText() == text
               and i.isVisible() and legend.isAncestorOf(i)]
    return tuple(v.viewportTransform().mapRect(item.sceneBoundingRect()) for item in (label, label.parentItem()))


def within_reach(v, pointer):
    """The legend is dragged with its top-left corner at the pointer as far as its first entry ("test line") stays
    whole inside the view; beyond, it stops with that entry against the edge the pointer passed (or its corner on the
    left or top edge). Every shown label stays inside the legend."""
    legend, view = v.chart.legend(), QRectF(v.viewport().rect())
    label, entry = entry_on_view(v, "test line")
    box = legend.geometry()
    assert view.contains(entry), (pointer, entry)
    for corner, at, low, far_entry, far_view in ((box.x(), pointer.x(), view.left(), entry.right(), view.right()),
                                                 (box.y(), pointer.y(), view.top(), entry.bottom(), view.bottom())):
        assert (corner == at or (at < corner == low)
                or (at > corner and far_entry == pytest.approx(far_view))), (pointer, box, entry)
    for name in ("test line", "second series"):
        assert box.contains(entry_on_view(v, name)[0].center())


def detached_at_900x600(v):
    """The view at 900x600 with a second legend entry, its legend detached from the menu; returns (view, legend)."""
    v.resize(900, 600)
    v.plotXY([0, 1], [0, 1], "second series")
    QApplication.processEvents()
    right_click(v, "Legend", "Detach")
    return v, v.chart.legend()


@pytest.mark.parametrize("travel", [QPointF(-600, 40), QPointF(900, 30), QPointF(80, -500), QPointF(300, 550)],
                         ids=["left", "right", "top", "bottom"])
def test_a_legend_dragged_past_any_edge_stays_within_reach(any_view, travel):
    v, legend = detached_at_900x600(any_view)
    start = legend_label(v, "test line")
    press(v, start)
    for k in range(1, 9):  # every step of the gesture, well past the edge
        at = start + travel * (k / 6)
        move(v, at, LEFT)
        within_reach(v, at)
    release(v, at)  # let go out there
    within_reach(v, at)
    assert not legend.isBackgroundVisible() and all(s.isVisible() for s in v.getSeries())
    again = legend_label(v, "test line")  # pressed where it stayed, it is dragged back
    press(v, again)
    assert v.isLegendPressed
    move(v, QPointF(200.5, 150), LEFT)
    release(v, QPointF(200.5, 150))
    assert legend.geometry().topLeft() == QPointF(200.5, 150)
    within_reach(v, QPointF(200.5, 150))


def test_a_legend_near_the_bottom_right_stays_within_reach_when_the_view_shrinks(any_view):
    v, legend = detached_at_900x600(any_view)
    drag(v, legend_label(v, "test line"), QPointF(780, 540))
    assert legend.geometry().topLeft() == QPointF(780, 540)
    for size in ((600, 400), (300, 200)):
        v.resize(*size)
        QApplication.processEvents()
        within_reach(v, QPointF(780, 540))
    v.resize(900, 600)  # grown again, the view gives it back its place
    assert legend.geometry().topLeft() == QPointF(780, 540)
    v.setImageResolution(400, 300)  # as does the export's render at a smaller size
    assert not v.getImage().isNull() and legend.geometry().topLeft() == QPointF(780, 540)
    v.resize(300, 200)
    QApplication.processEvents()
    drag(v, legend_label(v, "test line"), QPointF(20, 30))  # grabbed where it stayed; its place from now on
    v.resize(900, 600)
    assert legend.geometry().topLeft() == QPointF(20, 30)

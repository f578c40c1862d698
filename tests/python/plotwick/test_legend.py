"""The legend: marker visibility by label, the legend handlers, the legend options and duplicate entries."""
import pytest
from PyQt6.QtCharts import QLegend
from PyQt6.QtCore import QPointF, Qt
from PyQt6.QtWidgets import QApplication

from plotkit import legend_shown, lines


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

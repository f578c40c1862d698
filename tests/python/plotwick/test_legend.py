"""Legend markers: visibility by label and the legend handlers."""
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

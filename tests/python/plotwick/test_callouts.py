"""Callouts: placed at their anchors, stacked, removed, and put on the extremes and the average."""
import pytest
from PyQt6.QtCore import QPointF, QRectF
from PyQt6.QtWidgets import QApplication

from plotkit import MAPPING_CHANGES, callouts, lines, painted_rect, select_point, spanning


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


@pytest.mark.parametrize("change", MAPPING_CHANGES)
def test_the_pointer_reaches_the_anchor_after_a_change_of_the_mapping_and_the_box_stays(any_view, change, capsys):
    v = any_view
    setup, code = MAPPING_CHANGES[change]
    scope = {"v": v, "callouts": callouts, "QApplication": QApplication, "QPointF": QPointF, "QRectF": QRectF}
    exec(setup, scope)
    v.insertCalloutMarker(QPointF(5, 5), "five")
    [callout] = callouts(v)
    box, seen = callout.pos(), callout.sceneBoundingRect()
    exec(code, scope)
    tip = callout.mapFromParent(v.chart.mapToPosition(callout.anchor))
    assert not callout.rect.contains(tip)  # a pointer is drawn
    assert callout.pos() == box
    # What the scene files the callout under, and what it paints, both reach the anchor where it is now.
    assert callout.boundingRect() == spanning(callout.rect, tip) and callout.sceneBoundingRect() != seen
    painted, expected = painted_rect(callout), spanning(callout.rect, tip)
    for got, want in [(painted.left(), expected.left()), (painted.top(), expected.top()),
                      (painted.right(), expected.right()), (painted.bottom(), expected.bottom())]:
        assert abs(got - want) <= 1.5, (painted, expected)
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

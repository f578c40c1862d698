"""Wheel zoom, the zoom step and the zoom rectangle: ranges, tick intervals and the markers that follow them."""
import math

import pytest
from PyQt6.QtCore import QPointF, Qt

from plotkit import P, axis_range, callouts, lines, select_point, wheel

SHIFT, CTRL, NONE = Qt.KeyboardModifier.ShiftModifier, Qt.KeyboardModifier.ControlModifier, Qt.KeyboardModifier.NoModifier
NARROWED, WIDENED = (4.5, 95.5), (-4.945054945054942, 104.94505494505495)


@pytest.mark.parametrize("dy, mods, zoomed, result", [
    (120, NONE, "x", NARROWED),            # away from the user: zoom in
    (-120, NONE, "x", WIDENED),            # towards the user: zoom out
    (0, NONE, "x", WIDENED),               # a purely horizontal turn widens
    (240, NONE, "x", NARROWED),            # two notches at once: still one step
    (120, SHIFT, "y", NARROWED),           # Shift alone: the left axis
    (120, SHIFT | CTRL, "x", NARROWED),    # Shift with another modifier: the bottom axis
])
def test_a_wheel_turn_zooms_one_axis_by_one_step_about_its_middle(any_view, capsys, dy, mods, zoomed, result):
    v = any_view
    v.axisX.setRange(0, 100)
    v.axisY.setRange(0, 100)
    wheel(v, dy, mods, at=QPointF(30, 40))  # where the pointer is plays no part
    axis, other = (v.axisX, v.axisY) if zoomed == "x" else (v.axisY, v.axisX)
    assert axis_range(axis) == pytest.approx(result, abs=1e-9)
    assert axis_range(other) == (0, 100)
    assert axis.tickInterval() == (9 if result == NARROWED else 10)  # the interval follows the new range
    assert (v.minX, v.maxX, v.minY, v.maxY) == (1, 10, 2, 9)  # the cached data range stays
    assert capsys.readouterr().out == ""


def test_after_a_wheel_zoom_the_markers_follow_and_the_selection_stays(any_view):
    v = any_view
    v.markerLine1.toggle()
    v.insertCalloutMarker(QPointF(3, 9), "peak")
    select_point(v, v.getSeries()[0], (3, 9))
    v.markerPointSelected.setVisible(True)
    before = v.markerLine1.getXReal()
    wheel(v, 120)
    [callout] = callouts(v)
    assert callout.pos() == P(v, 3, 9) + QPointF(10, -50)
    assert v.markerLine1.getXReal() == before  # a measurement line keeps its value
    assert v.markerLine1.pos().x() == pytest.approx(v.chart.mapToPosition(QPointF(float(before), 5)).x(), abs=1)
    assert not v.markerPointSelected.isVisible() and v.getSelectedPoint() == QPointF(3, 9)


def test_zoom_steps_undo_each_other_and_a_step_that_cannot_be_taken_is_reported(view, capsys):
    v = view
    v.axisX.setRange(0, 100)
    v.zoomScale(v.axisX, False)
    v.zoomScale(axis=v.axisX, zoomIn=True, scale=0.09)
    assert axis_range(v.axisX) == pytest.approx((0, 100), abs=1e-9)
    v.zoomScale(v.axisX, True, 1)
    assert axis_range(v.axisX) == pytest.approx((0, 100), abs=1e-9)
    assert lines(capsys) == ["QPlotwick.zoomScale(): float division by zero"]
    v.zoomScale(None, True)
    assert lines(capsys)[0].startswith("QPlotwick.zoomScale(): ")


@pytest.mark.parametrize("widen", [True, False])
def test_zooming_as_far_as_the_user_likes_keeps_the_axis_finite_and_the_chart_painting(view, capsys, widen):
    v = view
    for _ in range(400):  # tenfold steps: past the largest and the smallest doubles
        v.zoomScale(v.axisX, widen, 0.9)
    low, high = axis_range(v.axisX)
    assert math.isfinite(low) and math.isfinite(high) and low < high
    assert (high - low) / v.axisX.tickInterval() <= 50 * (1 + 1e-9)
    out = lines(capsys)
    assert out and all(line.startswith("QPlotwick.zoomScale(): ") and "cannot be zoomed further" in line
                       for line in out)
    assert not v.grab().isNull()


def test_the_wheel_zooms_in_until_a_step_changes_nothing_and_out_again_all_the_way(view, capsys):
    v = view
    for _ in range(400):  # the span reaches a few units in the last place after about 370 steps
        wheel(v, 120)
    low, high = axis_range(v.axisX)
    assert 0 < high - low < 1e-13
    out = lines(capsys)
    assert out and all(line.startswith("QPlotwick.zoomScale(): ") for line in out)  # no step is lost silently
    steps = 0
    while high - low < 9 and steps < 800:
        wheel(v, -120)
        (low, high), previous = axis_range(v.axisX), (low, high)
        assert low < previous[0] and high > previous[1]  # every step out widens
        steps += 1
    assert high - low >= 9 and lines(capsys) == []


def corners(v, start, end):
    v.keyZPressScale = [P(v, *start), P(v, *end)]


@pytest.mark.parametrize("start, end", [((2, 3), (6, 8)), ((6, 8), (2, 3)), ((2, 8), (6, 3)), ((6, 3), (2, 8))])
def test_the_zoom_rectangle_gives_the_same_ranges_whichever_way_it_was_drawn(any_view, start, end):
    v = any_view
    intervals = (v.axisX.tickInterval(), v.axisY.tickInterval())
    corners(v, start, end)
    stored = v.keyZPressScale
    v.setNewScaleFromKeyZ()
    assert axis_range(v.axisX) == pytest.approx((2, 6), abs=1e-6)
    assert axis_range(v.axisY) == pytest.approx((3, 8), abs=1e-6)
    assert (v.axisX.tickInterval(), v.axisY.tickInterval()) == intervals  # left as it was
    assert v.keyZPressScale == stored  # the corners are kept


@pytest.mark.parametrize("rectangle", [
    [QPointF(0, 200), QPointF(400, 400)],      # started on the left pixel column
    [QPointF(200, 0), QPointF(400, 400)],      # started on the top pixel row
    [QPointF(0, 0), QPointF()],                # no rectangle since construction
    [QPointF(300, 300), QPointF(300, 300)],    # a click without a drag
    [QPointF(300, 200), QPointF(300, 400)],    # no width
])
def test_a_zoom_rectangle_that_was_not_drawn_changes_nothing(view, capsys, rectangle):
    v = view
    v.keyZPressScale = rectangle
    v.setNewScaleFromKeyZ()
    assert (axis_range(v.axisX), axis_range(v.axisY)) == ((1, 10), (2, 9))
    assert capsys.readouterr().out == ""


def test_reimplemented_zoom_steps_are_used_and_their_failures_reported(qtbot, capsys):
    from conftest import HostChart, shown

    class Zooming(HostChart):
        def zoomScale(self, axis, zoomIn, scale=0.09):
            self.steps.append((axis is self.axisX, zoomIn, scale))
            if len(self.steps) > 1:
                raise ValueError("no more")
            super().zoomScale(axis, zoomIn, scale)

        def wheelEvent(self, event):
            self.wheels += 1
            super().wheelEvent(event)

    v = Zooming(None)
    v.steps, v.wheels = [], 0
    shown(qtbot, v)
    wheel(v, 120)
    assert v.steps == [(True, False, 0.09)] and v.wheels == 1 and axis_range(v.axisX) != (1, 10)
    wheel(v, 120)
    assert v.statuses == ["QPlotwick.wheelEvent(): no more"]

"""The pointer: press, move, release and double click through the view's viewport, as a user's mouse sends them.
Pan, zoom rectangle, callouts, measurement lines, hover, cross-hair, tracking line and cursor shapes."""
from pathlib import Path

import pytest
from PyQt6.QtCore import QEvent, QPoint, QPointF, QRectF, Qt
from PyQt6.QtGui import QCursor, QGuiApplication, QMouseEvent, QWheelEvent
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QInputDialog

from conftest import HostChart
from hostkit import SHOWN_VIEW, on_display, run_host
from zentrix.charts.plotwick import QPlotwick

from plotkit import (CTRL, LEFT, NONE, RIGHT, SHIFT, Modal, P, axis_range, callouts, drag, legend_label, lines, mouse,
                     move, on_view, press, release, right_click, wheel)

CURSOR = Qt.CursorShape


def approx_point(p, abs=1e-6):
    return pytest.approx((p.x(), p.y()), abs=abs)


def xy(p):
    return (p.x(), p.y())


def test_a_left_drag_pans_both_axes_keeping_the_grabbed_value_under_the_pointer(any_view):
    v = any_view
    v.markerCrossHairX.toggle()
    v.insertCalloutMarker(QPointF(4, 5), "note")
    start = P(v, 5, 5)
    press(v, start)
    assert v.viewport().cursor().shape() == CURSOR.ClosedHandCursor  # no point hovered there
    assert xy(v.deltaPoint) == approx_point(QPointF(5, 5))
    x_range, y_range = (1, 10), (2, 9)
    for end in (start + QPointF(40, -30), start + QPointF(55, -30)):
        # The grabbed value goes back under the pointer: each move shifts the axes by its own travel.
        under = v.chart.mapToValue(end)  # before the move shifts the axes
        dx, dy = under.x() - 5, under.y() - 5
        move(v, end, LEFT)
        x_range, y_range = (x_range[0] - dx, x_range[1] - dx), (y_range[0] - dy, y_range[1] - dy)
        assert axis_range(v.axisX) == pytest.approx(x_range, abs=1e-6)
        assert axis_range(v.axisY) == pytest.approx(y_range, abs=1e-6)
        # The cross-hair stands under the pointer and reads the value under its line after the shift (the grabbed
        # one, as far as the plot area stayed where it was).
        assert v.markerCrossHairX.pos().x() == pytest.approx(end.x(), abs=1e-6)
        shown = float(v.markerCrossHairX.textLabel.toPlainText())
        assert shown == pytest.approx(v.chart.mapToValue(end).x(), abs=0.005) and shown == pytest.approx(5, abs=0.05)
        [callout] = callouts(v)
        assert xy(callout.pos()) == approx_point(P(v, 4, 5) + QPointF(10, -50))
    release(v, end)
    assert v.viewport().cursor().shape() == CURSOR.ArrowCursor and v.deltaPoint == QPointF()
    assert not (v.isMousePressed or v.isLegendPressed or v.isLegendPressedAndMoved or v.isCalloutMarkerPressed)
    assert not v.markerZScale.isVisible()


@pytest.mark.parametrize("press_buttons, press_mods, move_buttons, move_mods, pans", [
    (LEFT, NONE, LEFT, NONE, True),
    (LEFT, SHIFT, LEFT, SHIFT, True),
    (LEFT, CTRL | SHIFT, LEFT, CTRL | SHIFT, True),  # Ctrl with another modifier is not Ctrl alone
    (LEFT, CTRL, LEFT, CTRL, False),                  # Ctrl alone removes callouts and never pans
    (LEFT, NONE, LEFT, CTRL, False),
    (LEFT, CTRL, LEFT, NONE, False),                  # no anchor was taken: letting go of Ctrl does not jump
    (LEFT | RIGHT, NONE, LEFT | RIGHT, NONE, False),  # a left press while the right button is held
    (LEFT, NONE, LEFT | RIGHT, NONE, False),
    (RIGHT, NONE, LEFT, NONE, False),
])
def test_which_drags_pan(view, press_buttons, press_mods, move_buttons, move_mods, pans):
    v = view
    v.markerCrossHairX.toggle()
    start = P(v, 5, 5)
    press(v, start, LEFT if press_buttons & LEFT else RIGHT, press_buttons, press_mods)
    end = start + QPointF(50, 20)
    move(v, end, move_buttons, move_mods)
    assert (axis_range(v.axisX) != (1, 10)) == pans
    assert (axis_range(v.axisY) != (2, 9)) == pans
    assert v.markerCrossHairX.pos().x() == pytest.approx(end.x(), abs=0.5)  # the cross-hair follows regardless
    release(v, end)


def test_with_s_held_a_drag_pans_along_x_only_until_any_key_is_released(view):
    v = view
    v.markerCrossHairX.toggle()
    QTest.keyPress(v, Qt.Key.Key_S)
    start = P(v, 5, 5)
    press(v, start)
    before_cross = v.markerCrossHairX.pos()
    move(v, start + QPointF(50, 40), LEFT)
    assert axis_range(v.axisX) != (1, 10) and axis_range(v.axisY) == (2, 9)
    assert v.markerCrossHairX.pos() == before_cross  # nothing else follows an X-only move
    QTest.keyRelease(v, Qt.Key.Key_Control)  # any key's release ends the X-only pan
    assert not v.isKeySPressed
    move(v, start + QPointF(60, 50), LEFT)
    assert axis_range(v.axisY) != (2, 9)
    release(v, start)


def test_outside_the_axes_ranges_a_move_changes_nothing(view):
    v = view
    v.markerCrossHairX.toggle()
    v.lineTrackSeries.toggle()
    inside = P(v, 3, 9)
    move(v, inside)
    at = v.markerCrossHairX.pos()
    press(v, inside)
    move(v, QPointF(3, 3), LEFT)  # over the margin: outside both ranges
    assert axis_range(v.axisX) == (1, 10) and axis_range(v.axisY) == (2, 9)
    assert v.markerCrossHairX.pos() == at
    corner = P(v, 10, 2)  # a value on both axes' bounds counts as inside
    move(v, corner, LEFT)
    assert axis_range(v.axisX) != (1, 10)
    release(v, corner)


def test_the_cross_hair_and_the_tracking_line_follow_the_bare_pointer(any_view):
    v = any_view
    v.markerCrossHairX.toggle()
    v.markerCrossHairY.toggle()
    v.lineTrackSeries.toggle()
    v.markerLine1.toggle()
    at = P(v, 3, 9)
    move(v, at)
    assert v.markerCrossHairX.pos().x() == pytest.approx(at.x(), abs=1e-6)
    assert v.markerCrossHairY.pos().y() == pytest.approx(at.y(), abs=1e-6)
    assert (v.markerCrossHairX.textLabel.toPlainText(), v.markerCrossHairY.textLabel.toPlainText()) == \
        ("3.00", "9.00")
    assert v.lineTrackSeries.pos().y() == pytest.approx(at.y(), abs=1e-6)
    assert "test line, x: 3.00, y: 9.00" in v.lineTrackSeries.dataInfoBox.toPlainText()
    plot = v.chart.plotArea()
    line = v.markerLine1.line()
    assert (line.y1(), line.y2()) == (plot.bottom(), plot.top())


def test_zoom_rectangle_drawn_with_z_held(any_view):
    v = any_view
    v.insertCalloutMarker(QPointF(4, 5), "note")
    QTest.keyPress(v, Qt.Key.Key_Z)
    start, end = P(v, 2, 3), P(v, 6, 8)
    press(v, start)
    assert v.isMousePressed and v.scene().mouseGrabberItem() is None  # no item sees a press while Z is held
    move(v, end, LEFT)
    assert v.markerZScale.isVisible() and v.markerZScale.rect() == QRectF(start, end).normalized()
    assert xy(v.keyZPressScale[0]) == approx_point(start) and xy(v.keyZPressScale[1]) == approx_point(end)
    release(v, end)
    assert axis_range(v.axisX) == pytest.approx((2, 6), abs=1e-6)
    assert axis_range(v.axisY) == pytest.approx((3, 8), abs=1e-6)
    assert not v.markerZScale.isVisible() and v.isKeyZPressed and not v.isMousePressed
    [callout] = callouts(v)
    assert xy(callout.pos()) == approx_point(P(v, 4, 5) + QPointF(10, -50))
    move(v, P(v, 3, 4))  # with Z held and no press the end corner follows, the rubber band stays hidden
    assert xy(v.keyZPressScale[1]) == approx_point(P(v, 3, 4)) and not v.markerZScale.isVisible()
    QTest.keyRelease(v, Qt.Key.Key_Z)
    assert not v.isKeyZPressed


def test_z_let_go_while_the_rectangle_is_drawn_neither_pans_nor_zooms(view):
    v = view
    QTest.keyPress(v, Qt.Key.Key_Z)
    press(v, P(v, 2, 3))
    move(v, P(v, 6, 8), LEFT)
    QTest.keyRelease(v, Qt.Key.Key_Z)
    move(v, P(v, 7, 8), LEFT)  # no anchor was taken at the press: no jump of the value (0, 0) under the pointer
    assert axis_range(v.axisX) == (1, 10) and axis_range(v.axisY) == (2, 9)
    assert v.markerZScale.isVisible()
    release(v, P(v, 7, 8))
    assert axis_range(v.axisX) == (1, 10) and not v.markerZScale.isVisible()


def test_ctrl_alone_removes_the_topmost_callout_under_the_pointer(view):
    v = view
    v.insertCalloutMarker(QPointF(4, 5), "below")
    v.insertCalloutMarker(QPointF(4, 5), "above")
    at = on_view(v, callouts(v)[0])
    press(v, at, mods=CTRL | SHIFT)  # not Ctrl alone: a plain press on the callout
    assert v.isCalloutMarkerPressed
    release(v, at)
    press(v, at, mods=CTRL)
    release(v, at)
    assert [c.text for c in callouts(v)] == ["below"]
    press(v, P(v, 8, 8), mods=CTRL)  # nothing under the pointer: nothing goes
    release(v, P(v, 8, 8))
    assert len(callouts(v)) == 1


def test_a_callout_is_dragged_alone_and_let_go_at_the_release(any_view):
    v = any_view
    v.insertCalloutMarker(QPointF(4, 5), "note")
    [callout] = callouts(v)
    at, before = on_view(v, callout), callout.pos()
    press(v, at)
    assert v.isCalloutMarkerPressed
    move(v, at + QPointF(30, 20), LEFT)
    assert xy(callout.pos()) == approx_point(before + QPointF(30, 20))
    assert axis_range(v.axisX) == (1, 10)  # the callout's drag consumes the move: no pan
    release(v, at + QPointF(30, 20))
    assert not v.isCalloutMarkerPressed and v.scene().mouseGrabberItem() is None
    moved = callout.pos()
    press(v, P(v, 8, 8), mods=CTRL)  # a later drag elsewhere leaves the callout alone
    move(v, P(v, 8, 8) + QPointF(40, 40), LEFT, CTRL)
    release(v, P(v, 8, 8))
    assert callout.pos() == moved
    drag(v, P(v, 8, 8), P(v, 8, 8) + QPointF(40, 0))  # and a plain one pans
    assert axis_range(v.axisX) != (1, 10)


@pytest.mark.parametrize("points, name, at, text", [
    (None, "test line", (3, 9), "test line\nX:3.0\nY:9.0"),
    (([1.005, 3], [0.125, 4]), "test line", (1.005, 0.125), "test line\nX:1.0\nY:0.12"),
    (([3.14159, 5], [2, 4]), "next", (3.14159, 2), "next\nX:3.14\nY:2.0"),
])
def test_a_double_click_on_a_hovered_point_puts_a_callout_on_it(any_view, points, name, at, text):
    v = any_view
    if points:
        v.clearChart()
        v.plotXY(*points, name)
    point = P(v, *at)
    move(v, point)
    assert v.markerPointSelected.isHoveredPoint
    with Modal(lambda dialog: None, seconds=1) as modal:
        mouse(v, "double", point)
    assert not modal.seen  # no dialog: the callout under a new callout is not asked
    [callout] = callouts(v)
    assert callout.text == text and callout.anchor == QPointF(*at)


@pytest.mark.parametrize("over_a_point", [False, True])
def test_a_double_click_on_a_callouts_box_edits_its_text(any_view, over_a_point):
    v = any_view
    if over_a_point:
        v.insertCalloutMarker(QPointF(6, 8), "old")
        [callout] = callouts(v)
        box = callout.rect  # the box of this text, placed at the anchor's position + (10, -50)
        v.removeCalloutMarker(callout)
        centre = P(v, 4, 8) + QPointF(-6, -8)  # a point of the start-up series under the box, 10 px from its centre
        v.insertCalloutMarker(v.chart.mapToValue(centre - box.center() - QPointF(10, -50)), "old")
    else:
        v.insertCalloutMarker(QPointF(6, 8), "old")
    [callout] = callouts(v)
    at = QPointF(v.mapFromScene(callout.mapToScene(callout.rect.center())))
    if over_a_point:
        assert xy(at) == approx_point(centre, abs=1)
        assert callout.mapRectToScene(callout.rect).contains(v.mapToScene(P(v, 4, 8).toPoint()))
    move(v, at)
    # A point under the box is hovered all the same; a double click there is still the callout's.
    assert v.markerPointSelected.getPoint() == (QPointF(4, 8) if over_a_point else None)

    def answer(dialog):
        titles.append(dialog.windowTitle())
        dialog.setTextValue("new")
        dialog.accept()

    titles = []
    with Modal(answer) as modal:
        mouse(v, "double", at)
    assert titles == ['Enter Text"'] and not modal.stuck
    assert [c.text for c in callouts(v)] == ["new"]


def test_a_plain_press_selects_the_hovered_point(view):
    v = view
    press(v, P(v, 7, 4))
    release(v, P(v, 7, 4))
    assert v.getSelectedPoint() is False  # nothing hovered: nothing selected
    move(v, P(v, 7, 4))
    press(v, P(v, 7, 4))
    assert v.viewport().cursor().shape() == CURSOR.PointingHandCursor  # over the hovered point the hand stays open
    release(v, P(v, 7, 4))
    assert v.getSelectedPoint() == QPointF(7, 4) and v.markerPointSelected.isVisible()


# ------------------------------------------------------------------------------- the point the user means

def test_a_click_on_a_point_picks_its_own_series_and_delete_takes_that_one_off(any_view):
    """Two series 0.15 apart in Y, 18 px on screen: each click picks the series whose point is under the pointer,
    at every step of the gesture, and Delete takes that series off."""
    v = any_view
    v.resize(900, 600)
    v.clearChart()
    xs = [0, 1, 2, 3, 4]
    v.plotXY(xs, [2.0] * 5, "a")
    v.plotXY(xs, [2.15] * 5, "b")
    v.setScale(0, 4, 0, 4)
    settle()
    a, b = v.getSeries()
    on = lambda x, y, s: v.chart.mapToPosition(QPointF(x, y), s)  # noqa: E731
    assert on(2, 2.0, a).y() - on(2, 2.15, b).y() == pytest.approx(18, abs=1)
    square = v.markerPointSelected
    # On each point, and 5 px from a's point towards b's: the nearest point on screen is picked.
    for series, at, point in [(b, on(1, 2.15, b), (1, 2.15)), (a, on(2, 2.0, a), (2, 2.0)),
                              (a, on(3, 2.0, a) + QPointF(0, -5), (3, 2.0))]:
        move(v, at)
        assert square.getSeries() is series and xy(square.getPoint()) == point
        assert v.viewport().cursor().shape() == CURSOR.PointingHandCursor
        press(v, at)
        assert v.getSelectedSeries() is series and xy(v.getSelectedPoint()) == point
        assert square.isVisible() and xy(square.rect().center()) == approx_point(on(*point, series))
        release(v, at)
        assert v.getSelectedSeries() is series
    QTest.keyClick(v, Qt.Key.Key_Delete)
    settle()
    assert [s.name() for s in v.getSeries()] == ["b"] and v.getSeries()[0] is b
    assert not square.isVisible()


@pytest.mark.parametrize("xs", [
    [600.0 * i for i in range(101)],         # milliseconds: 0.2 data units is far below a pixel
    [1.7e9 + 60.0 * i for i in range(101)],  # epoch seconds
    [1e-5 * i for i in range(101)],          # 0.2 data units spans every point: the nearest one is meant
], ids=["milliseconds", "epoch seconds", "all within the data window"])
def test_points_are_hovered_selected_and_given_callouts_at_any_data_scale(any_view, xs):
    v = any_view
    v.clearChart()
    ys = [float(i % 7) for i in range(101)]
    v.plotXY(xs, ys, "scaled")
    settle()
    [series] = v.getSeries()
    point = QPointF(xs[50], ys[50])
    at = v.chart.mapToPosition(point, series)
    for dx in range(-3, 4):  # a sweep of the pointer around the point
        for dy in range(-3, 4):
            move(v, at + QPointF(dx, dy))
            assert v.markerPointSelected.getPoint() == point, (dx, dy)
    off = at + QPointF(2, -3)
    move(v, off)
    press(v, off)
    release(v, off)
    assert v.getSelectedPoint() == point
    with Modal(lambda dialog: None, seconds=1) as modal:
        mouse(v, "double", off)
    assert not modal.seen
    [callout] = callouts(v)
    assert callout.anchor == point


def distance_agrees(v):
    """The distance read-out shows what the two lines show: the absolute difference of their labels, on a line that
    joins them, while both are on and more than 40 units apart; nothing otherwise."""
    one, two = v.markerLine1, v.markerLine2
    x1, x2 = one.pos().x(), two.pos().x()
    if not (one.isMarker and two.isMarker and abs(x2 - x1) > 40):
        return not v.lineDistanceX.isVisible() and not v.lineDistanceX.textLabel.isVisible()
    inward = 10 if x2 > x1 else -10
    return (v.lineDistanceX.isVisible() and v.lineDistanceX.textLabel.isVisible()
            and v.lineDistanceX.textLabel.toPlainText() == "{:.2f}".format(
                abs(float(two.getXReal()) - float(one.getXReal())))
            and v.lineDistanceX.line().x1() == pytest.approx(x1 + inward)
            and v.lineDistanceX.line().x2() == pytest.approx(x2 - inward))


def test_measurement_lines_are_dragged_and_measured_at_every_step(any_view):
    v = any_view
    v.markerLine1.toggle()
    assert distance_agrees(v)
    v.markerLine2.toggle()
    assert distance_agrees(v) and v.lineDistanceX.isVisible()  # shown with the second line, before any move
    y = v.chart.plotArea().center().y()
    move(v, QPointF(297, y))  # a few units beside the line still grab it
    assert v.viewport().cursor().shape() == CURSOR.SplitHCursor
    press(v, QPointF(297, y))
    assert v.markerLine1.moveBool and not v.markerLine2.moveBool
    # Line 1 dragged past line 2, so that it ends on the other side of it: the read-out follows each move.
    for x in (350, 420, 470, 520, 600, 680):
        move(v, QPointF(x, y), LEFT)
        assert v.markerLine1.pos().x() == x and axis_range(v.axisX) == (1, 10)
        assert distance_agrees(v), x
    release(v, QPointF(680, y))
    assert not v.markerLine1.moveBool and v.viewport().cursor().shape() == CURSOR.ArrowCursor  # every release
    assert float(v.lineDistanceX.textLabel.toPlainText()) > 0  # line 2 now left of line 1
    for line in (v.markerLine2, v.markerLine1):
        line.toggle()  # either line switched off takes the distance away, and back on brings it
        assert distance_agrees(v) and not v.lineDistanceX.isVisible()
        line.toggle()
        assert distance_agrees(v) and v.lineDistanceX.isVisible()


def test_cursor_shapes_follow_the_pointer_except_while_z_is_held(view):
    v = view
    v.markerLine1.toggle()
    y = v.chart.plotArea().center().y()
    move(v, QPointF(300, y))
    assert v.viewport().cursor().shape() == CURSOR.SplitHCursor
    move(v, P(v, 4, 8))
    assert v.viewport().cursor().shape() == CURSOR.PointingHandCursor
    move(v, P(v, 5, 5))
    assert v.viewport().cursor().shape() == CURSOR.ArrowCursor
    QTest.keyPress(v, Qt.Key.Key_Z)
    move(v, P(v, 4, 8))
    assert v.viewport().cursor().shape() == CURSOR.ArrowCursor and v.markerPointSelected.isHoveredPoint
    QTest.keyRelease(v, Qt.Key.Key_Z)


def shown_cursor(v):
    """The cursor that the display shows over the viewport: the nearest widget upwards that has one set."""
    w = v.viewport()
    while w is not None and not w.testAttribute(Qt.WidgetAttribute.WA_SetCursor):
        w = w.parentWidget()
    return w.cursor().shape() if w is not None else CURSOR.ArrowCursor


def mouse_at(at):
    """A bare move event at `at`, for a line's own hit test."""
    return QMouseEvent(QEvent.Type.MouseMove, at, at, Qt.MouseButton.NoButton, Qt.MouseButton.NoButton, NONE)


def rest_pointer(v, at):
    """Puts the pointer on the viewport position `at` and leaves it there, as a person's resting hand does (Qt
    sends the moves; one to the same place as the last would be dropped)."""
    held = QGuiApplication.mouseButtons()
    if held != Qt.MouseButton.NoButton:  # a press that an earlier test left unreleased in Qt's own state
        QTest.mouseRelease(v.windowHandle(), held, NONE, QPoint(-10, -10))
    to = v.viewport().mapToGlobal(QPointF(at).toPoint())
    for global_at in (to + QPoint(1, 1), to):
        QCursor.setPos(global_at)
        QApplication.processEvents()


def test_lines_not_switched_on_take_no_part_in_the_pointer(any_view):
    """Hidden lines change no cursor and cannot be grabbed, over empty plot and over points under their places; a
    line switched on can, and switched off under the resting pointer it gives the cursor back at once."""
    v = any_view
    v.resize(900, 600)
    v.clearChart()
    v.plotXY([float(i) for i in range(11)], [float(i) for i in range(11)], "diagonal")
    settle()
    one, two = v.markerLine1, v.markerLine2
    under = [float(line.getXReal()) for line in (one, two)]  # the values at the hidden lines' places
    v.plotXY(under, [3.0, 7.0], "under")  # a shorter label: the legend, and so the plot area, keep their size
    settle()
    hand_or_arrow = lambda: CURSOR.PointingHandCursor if v.markerPointSelected.isHoveredPoint \
        else CURSOR.ArrowCursor  # noqa: E731
    plot = v.chart.plotArea()
    for line in (one, two):
        for dx in range(-5, 6):  # the line's grab reach and a pixel beyond
            for y in (plot.top() + 2, plot.center().y(), plot.bottom() - 2):
                move(v, QPointF(line.pos().x() + dx, y))
                assert shown_cursor(v) == hand_or_arrow(), (line.markerNumber, dx, y)
    points = [QPointF(P(v, 5, 5).toPoint()), QPointF(P(v, under[0], 3).toPoint()),
              QPointF(P(v, under[1], 7).toPoint())]  # the pixels a pointer rests on
    for line, at in zip((one, two), points[1:]):
        assert line.setCursor(mouse_at(at)), at  # the line's own hit test still answers there
    for at in points:
        move(v, at)
        assert v.markerPointSelected.isHoveredPoint and shown_cursor(v) == CURSOR.PointingHandCursor, xy(at)
    ranges = axis_range(v.axisX) + axis_range(v.axisY)
    for at in points[1:]:  # a drag there pans, leaving the hidden lines in place
        drag(v, at, at + QPointF(30, 0))
        assert (one.pos().x(), two.pos().x()) == (300, 500) and axis_range(v.axisX) != ranges[:2]
        v.setScale(*ranges)
        settle()
    # Line 2 switched on under the resting pointer: the split cursor at once; switched off, the hand back at once.
    at = QPointF(P(v, under[1], 7).toPoint())
    rest_pointer(v, at)
    assert shown_cursor(v) == CURSOR.PointingHandCursor
    for switch in (two.toggle, two.toggle,
                   lambda: right_click(v, "Markers", "Marker Line 2(ON/OFF)", at=at.toPoint()),
                   lambda: right_click(v, "Markers", "Marker Line 2(ON/OFF)", at=at.toPoint())):
        switch()
        assert shown_cursor(v) == (CURSOR.SplitHCursor if two.isMarker else CURSOR.PointingHandCursor), two.isMarker
    two.toggle()
    press(v, at)  # shown, it is grabbed and dragged
    move(v, at + QPointF(-40, 0), LEFT)
    assert two.pos().x() == at.x() - 40
    two.toggle()  # switched off during the drag: it stays where it is
    move(v, at + QPointF(-80, 0), LEFT)
    release(v, at + QPointF(-80, 0))
    assert two.pos().x() == at.x() - 40 and not two.isVisible()


def test_a_hosts_cursor_stage_decides_after_a_switch_too(show):
    class Chart(QPlotwick):
        def mouseMovedSetCursor(self, event):
            self.viewport().setCursor(CURSOR.CrossCursor if self.markerLine1.isMarker else CURSOR.IBeamCursor)

    v = show(Chart(None))
    rest_pointer(v, QPointF(200, 200))
    assert shown_cursor(v) == CURSOR.IBeamCursor
    v.markerLine1.toggle()
    assert shown_cursor(v) == CURSOR.CrossCursor


def test_cursor_shapes_still_follow_the_pointer_after_it_crossed_the_legend(any_view):
    v = any_view
    v.markerLine1.toggle()
    y = v.chart.plotArea().center().y()
    steps = [(P(v, 4, 8), CURSOR.PointingHandCursor), (legend_label(v, "test line"), None),
             (P(v, 5, 5), CURSOR.ArrowCursor), (P(v, 4, 8), CURSOR.PointingHandCursor),
             (QPointF(302, y), CURSOR.SplitHCursor), (legend_label(v, "test line"), None),
             (QPointF(299, y), CURSOR.SplitHCursor), (P(v, 5, 5), CURSOR.ArrowCursor)]
    for at, shape in steps * 2:
        move(v, at)
        if shape is not None:
            assert shown_cursor(v) == shape, (at, shape)


def test_pointer_features_keep_working_after_the_view_was_scaled(view):
    v = view
    at = QPointF(400, 300)
    v.resizeWidget(QWheelEvent(at, QPointF(v.mapToGlobal(at)), QPointF(0, 0).toPoint(),
                               QPointF(0, 120).toPoint(), Qt.MouseButton.NoButton, NONE,
                               Qt.ScrollPhase.NoScrollPhase, False))
    assert not v.transform().isIdentity()

    def where(x, y):  # the viewport position of a data value on the scaled view
        return QPointF(v.mapFromScene(v.chart.mapToScene(P(v, x, y))))

    move(v, where(3, 9))
    assert v.markerPointSelected.isHoveredPoint
    mouse(v, "double", where(3, 9))
    assert [c.text for c in callouts(v)] == ["test line\nX:3.0\nY:9.0"]
    press(v, where(5, 5))
    assert xy(v.deltaPoint) == approx_point(QPointF(5, 5), abs=0.02)
    release(v, where(5, 5))


def test_presses_where_no_item_lies_are_safe():
    # Qt 6.4's own press handling crashed on them: beside a chart that resizeWidget shrank, and outside the scene.
    run = run_host("""
        from PyQt6.QtCore import QEvent, QPoint, QPointF, Qt
        from PyQt6.QtGui import QMouseEvent, QWheelEvent
        from PyQt6.QtWidgets import QApplication
        from zentrix.charts.plotwick import QPlotwick

        app = QApplication([])
        v = QPlotwick(None)
        v.initialize()
        v.resize(800, 600)
        v.show()
        app.processEvents()

        def send(kind, at, button):
            buttons = Qt.MouseButton.NoButton if kind == QEvent.Type.MouseButtonRelease else button
            QApplication.sendEvent(v.viewport(), QMouseEvent(kind, at, at, button, buttons,
                                                             Qt.KeyboardModifier.NoModifier))

        for step in range(3):
            for at in (QPointF(-50, -50), QPointF(5000, 5000), QPointF(2, 2), QPointF(798, 598)):
                for button in (Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.MiddleButton):
                    for kind in (QEvent.Type.MouseButtonPress, QEvent.Type.MouseButtonDblClick,
                                 QEvent.Type.MouseButtonRelease):
                        send(kind, at, button)
            v.resizeWidget(QWheelEvent(QPointF(400, 300), QPointF(400, 300), QPoint(0, 0), QPoint(0, -120),
                                       Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                                       Qt.ScrollPhase.NoScrollPhase, False))
        print("alive", v.chart.plotArea().isValid())
    """)
    assert run.returncode == 0 and run.stdout.splitlines()[-1] == "alive True", run.stderr[-2000:]


class Chart(QPlotwick):
    """A host's overrides of the pointer stages: they record the calls, and fail when told to."""

    def setupSignals(self):
        self.calls, self.failing, self.statuses = [], set(), []

    def updateStatus(self, status):
        self.statuses.append(status)

    def mousePressEvent(self, event):
        self.calls.append("press")
        super().mousePressEvent(event)

    def mouseMovedMarkers(self, event):
        self.calls.append("markers")
        if "markers" in self.failing:
            raise ValueError("boom")
        return super().mouseMovedMarkers(event)

    def mouseMoved(self, event):
        self.calls.append("moved")
        super().mouseMoved(event)

    def legendClickedEvent(self, event):
        if "legend" in self.failing:
            return "not a truth value"
        return super().legendClickedEvent(event)


def test_a_host_subclass_overrides_the_stages_and_their_failures_become_status_lines(show):
    v = show(Chart(None))
    press(v, P(v, 5, 5))
    move(v, P(v, 6, 5), LEFT)
    release(v, P(v, 6, 5))
    assert v.calls == ["press", "markers", "moved"] and axis_range(v.axisX) != (1, 10)
    v.failing = {"markers", "legend"}
    move(v, P(v, 5, 5))
    press(v, P(v, 5, 5))
    assert v.calls[-2:] == ["markers", "press"]
    assert v.statuses[0] == "QPlotwick.mouseMoveEvent(): boom" and len(v.statuses) == 2
    assert v.statuses[1].startswith("QPlotwick.mousePressEvent(): ")
    assert not v.isMousePressed


def test_a_callout_removed_while_its_text_dialog_is_open_is_left_alone():
    # A host's timer clears the chart while the user edits a callout's text; the answer then finds no callout.
    run = run_host("""
        from PyQt6.QtCore import QEvent, QPointF, Qt, QTimer
        from PyQt6.QtGui import QMouseEvent
        from PyQt6.QtWidgets import QInputDialog
        from zentrix.charts.glyphpins import QCalloutMarker

        v.insertCalloutMarker(QPointF(6, 8), "old")
        [callout] = [i for i in v.items() if isinstance(i, QCalloutMarker)]
        at = QPointF(v.mapFromScene(callout.sceneBoundingRect().center()))

        def answer():
            dialog = QApplication.activeModalWidget()
            if not isinstance(dialog, QInputDialog):
                QTimer.singleShot(10, answer)
                return
            v.clearChart()  # the callout goes while its dialog is open
            dialog.setTextValue("new")
            dialog.accept()

        QTimer.singleShot(0, answer)
        QApplication.sendEvent(v.viewport(), QMouseEvent(QEvent.Type.MouseButtonDblClick, at, at,
                                                         Qt.MouseButton.LeftButton, Qt.MouseButton.LeftButton,
                                                         Qt.KeyboardModifier.NoModifier))
        app.processEvents()
        print(len([i for i in v.items() if isinstance(i, QCalloutMarker)]))
    """, timeout=60, prelude=SHOWN_VIEW)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines()[-1] == "0"


# ------------------------------------------------------------------------ a series on the right axis

U = ([0, 25, 50, 75, 100], [2, 6, 10, 14, 18])
T = ([0, 25, 50, 75, 100], [20, 21, 22.5, 24, 26])


def two_axes(v, right_first):
    """U on the left axis (0..30) and T on the right one (18..27), plotted in either order; returns (U, T)."""
    v.clearChart()
    plots = [(U, "U", False), (T, "T", True)]
    for data, name, right in plots[::-1] if right_first else plots:
        v.plotXY(*data, name, isAxisYRight=right)
    v.setScale(0, 100, 0, 30)
    v.axisYRight.setRange(18, 27)
    QApplication.processEvents()
    QApplication.processEvents()
    u, t = sorted(v.getSeries(), key=lambda s: s.name() == "T")
    assert (v.getSeries()[0] is t) == right_first
    return u, t


@pytest.mark.parametrize("right_first", [False, True])
def test_a_right_axis_series_is_picked_where_it_is_drawn(any_view, right_first):
    v = any_view
    u, t = two_axes(v, right_first)
    drawn = v.chart.mapToPosition(QPointF(50, 22.5), t)
    empty = v.chart.mapToPosition(QPointF(50, 22.5), u)  # where 22.5 lies on the left axis: nothing is drawn
    v.lineTrackSeries.toggle()
    move(v, empty)
    press(v, empty)
    release(v, empty)
    assert not v.markerPointSelected.isHoveredPoint and v.getSelectedPoint() is False
    move(v, drawn)
    assert v.markerPointSelected.isHoveredPoint and v.markerPointSelected.getSeries() is t
    assert v.lineTrackSeries.pos().y() == pytest.approx(drawn.y(), abs=1e-6)
    assert v.lineTrackSeries.line().x1() == pytest.approx(drawn.x(), abs=1e-6)
    assert "T, x: 50.00, y: 22.50" in v.lineTrackSeries.dataInfoBox.toPlainText()
    press(v, drawn)
    release(v, drawn)
    assert v.getSelectedSeries() is t and v.getSelectedPoint() == QPointF(50, 22.5)
    assert xy(v.markerPointSelected.rect().center()) == approx_point(drawn)
    mouse(v, "double", drawn)
    [callout] = callouts(v)
    assert callout.anchor == QPointF(50, 22.5) and xy(callout.pos()) == approx_point(drawn + QPointF(10, -50))
    v.axisYRight.setRange(10, 30)  # a callout on a series' point follows that series' axis
    v.updateCalloutMarkersGeometry()
    moved = v.chart.mapToPosition(QPointF(50, 22.5), t)
    assert moved != drawn and xy(callout.pos()) == approx_point(moved + QPointF(10, -50))
    left = v.chart.mapToPosition(QPointF(25, 6), u)  # and the left series hovers where it is drawn
    move(v, left)
    assert v.markerPointSelected.getSeries() is u


@pytest.mark.parametrize("right_first", [False, True])
def test_pan_zoom_rectangle_and_cross_hair_read_the_bottom_and_left_axes(any_view, right_first):
    v = any_view
    u, _ = two_axes(v, right_first)
    on_left = lambda x, y: v.chart.mapToPosition(QPointF(x, y), u)  # noqa: E731
    v.markerCrossHairX.toggle()
    v.markerCrossHairY.toggle()
    press(v, on_left(50, 15))
    assert xy(v.deltaPoint) == approx_point(QPointF(50, 15))
    move(v, on_left(60, 12), LEFT)  # the grabbed value (50, 15) comes back under the pointer
    assert v.markerCrossHairX.textLabel.toPlainText() == "50.00"  # and the cross-hair reads it there
    assert v.markerCrossHairY.textLabel.toPlainText() == "15.00"
    assert axis_range(v.axisX) == pytest.approx((-10, 90), abs=1e-6)
    assert axis_range(v.axisY) == pytest.approx((3, 33), abs=1e-6)
    release(v, on_left(60, 12))
    QTest.keyPress(v, Qt.Key.Key_Z)
    press(v, on_left(10, 5))
    move(v, on_left(40, 20), LEFT)
    release(v, on_left(40, 20))
    QTest.keyRelease(v, Qt.Key.Key_Z)
    assert axis_range(v.axisX) == pytest.approx((10, 40), abs=1e-6)
    assert axis_range(v.axisY) == pytest.approx((5, 20), abs=1e-6)
    assert axis_range(v.axisYRight) == (18, 27)


# ------------------------------------------------------------------------ measurement lines and their values

def bottom_value(v, x):
    """The bottom axis's value at chart x."""
    plot = v.chart.plotArea()
    return v.axisX.min() + (x - plot.left()) / plot.width() * (v.axisX.max() - v.axisX.min())


def bottom_position(v, value):
    plot = v.chart.plotArea()
    return plot.left() + (value - v.axisX.min()) / (v.axisX.max() - v.axisX.min()) * plot.width()


def settle():
    QApplication.processEvents()
    QApplication.processEvents()


def test_measurement_lines_switched_on_from_the_menu_show_their_values_at_once(any_view):
    v = any_view
    for n in (1, 2):
        right_click(v, "Markers", f"Marker Line {n}(ON/OFF)")
    plot = v.chart.plotArea()
    for line in (v.markerLine1, v.markerLine2):
        assert plot.left() < line.pos().x() < plot.right()
        assert line.getXReal() == "{:.2f}".format(bottom_value(v, line.pos().x()))
        for label in (line.labelX, line.markerLabel):
            assert QRectF(v.rect()).contains(label.sceneBoundingRect())
        assert (line.line().y1(), line.line().y2()) == (plot.bottom(), plot.top())
    assert distance_agrees(v) and v.lineDistanceX.isVisible()  # at once, before the pointer moves
    right_click(v, "Markers", "Marker Line 2(ON/OFF)")
    assert distance_agrees(v) and not v.lineDistanceX.isVisible()


def test_lines_not_switched_on_read_the_value_at_their_place(any_view):
    v = any_view
    for change in (lambda: v.plotXY([0, 40], [0, 40], "wider"), lambda: wheel(v, -120),
                   lambda: v.resize(900, 650)):
        change()
        settle()
        for line, x in ((v.markerLine1, 300), (v.markerLine2, 500)):
            assert line.pos().x() == x and line.getXReal() == "{:.2f}".format(bottom_value(v, x))


@pytest.mark.parametrize("cls", [QPlotwick, HostChart], ids=["plain", "subclass"])
def test_lines_switched_on_before_the_first_layout_read_the_value_at_their_place_once_laid_out(qtbot, cls):
    v = cls(None)
    qtbot.addWidget(v)
    v.initialize()  # placed at 300 and 500 while the chart has no plot area: no place has a value yet
    v.markerLine1.toggle()
    v.markerLine2.toggle()
    v.resize(800, 600)
    v.show()
    QTest.qWaitForWindowExposed(v)
    settle()
    plot = v.chart.plotArea()
    for line, x in ((v.markerLine1, 300), (v.markerLine2, 500)):
        assert line.pos().x() == pytest.approx(x, abs=1e-6)
        assert line.getXReal() == "{:.2f}".format(bottom_value(v, x))
        assert xy(line.labelX.pos()) == approx_point(QPointF(x - 12, plot.bottom() - 5))
        assert (line.line().y1(), line.line().y2()) == (plot.bottom(), plot.top())
    assert distance_agrees(v) and v.lineDistanceX.isVisible()


def test_the_distance_follows_a_switched_on_line_that_the_host_places_anew(any_view):
    v = any_view
    v.markerLine1.toggle()
    v.markerLine2.toggle()
    # the second step leaves the lines closer than the read-out needs; the third takes them apart again
    for line, x in ((v.markerLine1, 420), (v.markerLine2, 440), (v.markerLine2, 250)):
        line.initializeOnChart(x, 0)
        assert line.pos().x() == x and line.getXReal() == "{:.2f}".format(bottom_value(v, x))
        assert distance_agrees(v), x


@pytest.mark.parametrize("change", [lambda v: v.resize(500, 400), lambda v: wheel(v, -120),
                                    lambda v: v.axisX.setRange(0, 3), lambda v: v.axisY.setRange(-50, 50)],
                         ids=["resize", "wheel", "host X range", "host Y range"])
def test_the_cross_hair_reads_the_value_under_its_lines_after_every_change(any_view, change):
    v = any_view
    v.markerCrossHairX.toggle()
    v.markerCrossHairY.toggle()
    move(v, P(v, 9, 8))
    change(v)
    settle()
    plot = v.chart.plotArea()
    x, y = v.markerCrossHairX.pos().x(), v.markerCrossHairY.pos().y()
    assert plot.left() <= x <= plot.right() and plot.top() <= y <= plot.bottom()
    under = v.chart.mapToValue(QPointF(x, y))
    assert v.markerCrossHairX.textLabel.toPlainText() == "{:.2f}".format(under.x())
    assert v.markerCrossHairY.textLabel.toPlainText() == "{:.2f}".format(under.y())
    # the lines span the plot area of now, no further
    assert (v.markerCrossHairX.line().y1(), v.markerCrossHairX.line().y2()) == (plot.bottom(), plot.top())
    assert (v.markerCrossHairY.line().x1(), v.markerCrossHairY.line().x2()) == (plot.left(), plot.right())


def resized(v):
    v.resize(1000, 700)


def panned(v):
    drag(v, P(v, 5, 5), P(v, 5, 5) + QPointF(-60, 0))


@pytest.mark.parametrize("change", [resized, lambda v: wheel(v, -120), panned, lambda v: v.setScale(0, 20, 0, 10),
                                    lambda v: QTest.keyClick(v, Qt.Key.Key_Plus)],
                         ids=["resize", "wheel", "pan", "host range", "plus key"])
def test_measurement_lines_keep_their_values_across_every_change_of_the_mapping(any_view, change):
    v = any_view
    v.markerLine1.toggle()
    v.markerLine2.toggle()
    y = v.chart.plotArea().center().y()
    drag(v, QPointF(300, y), QPointF(330, y))
    drag(v, QPointF(500, y), QPointF(460, y))
    texts = [line.getXReal() for line in (v.markerLine1, v.markerLine2)]
    values = [bottom_value(v, line.pos().x()) for line in (v.markerLine1, v.markerLine2)]
    distance = "{:.2f}".format(float(texts[1]) - float(texts[0]))
    change(v)
    settle()
    plot = v.chart.plotArea()
    xs = []
    for line, text, value in zip((v.markerLine1, v.markerLine2), texts, values):
        x = bottom_position(v, value)
        xs.append(x)
        assert line.pos().x() == pytest.approx(x, abs=1e-6) and line.getXReal() == text
        assert xy(line.labelX.pos()) == approx_point(QPointF(x - 12, plot.bottom() - 5))
        assert xy(line.markerLabel.pos()) == approx_point(QPointF(x - 7, plot.top() - 19))
        assert (line.line().y1(), line.line().y2()) == (plot.bottom(), plot.top())
    assert v.lineDistanceX.textLabel.toPlainText() == distance
    assert v.lineDistanceX.line().x1() == pytest.approx(xs[0] + 10, abs=1e-6)
    assert v.lineDistanceX.line().x2() == pytest.approx(xs[1] - 10, abs=1e-6)


@pytest.mark.parametrize("change", [resized, lambda v: v.setScale(0, 20, 0, 10),
                                    lambda v: v.plotXY([0, 40], [0, 40], "wider")],
                         ids=["resize", "host range", "plot widens the axes"])
def test_the_selected_points_square_stays_on_its_point(any_view, change):
    v = any_view
    move(v, P(v, 7, 4))
    press(v, P(v, 7, 4))
    release(v, P(v, 7, 4))
    assert v.getSelectedPoint() == QPointF(7, 4)
    change(v)
    settle()
    square = v.markerPointSelected
    assert square.isVisible()
    assert xy(square.rect().center()) == approx_point(v.chart.mapToPosition(QPointF(7, 4), v.getSelectedSeries()))


DISPLAY_SCRIPT = Path(__file__).with_name("display_pointer.py")


@pytest.fixture(scope="module")
def at_display():
    """What the display script saw, run once for the tests below."""
    return on_display(DISPLAY_SCRIPT)


def test_read_outs_and_cursors_at_a_real_display(at_display):
    """Measurement lines and cursors as a person meets them on an X display (Xvfb, input by xdotool, the cursor read
    from the X server): the distance at every step of a line dragged past the other, and the cursor after the
    pointer crossed the legend."""
    shown = at_display
    expected_cursor = {"point": "PointingHandCursor", "empty": "ArrowCursor", "beside line 1": "SplitHCursor"}

    def agrees(step):
        (x1, x2), (v1, v2) = step["x"], step["labels"]
        if abs(x2 - x1) <= 40:
            return step["distance"] is None
        inward = 10 if x2 > x1 else -10
        return (step["distance"] == "{:.2f}".format(abs(float(v2) - float(v1)))
                and step["distance line"] == pytest.approx([x1 + inward, x2 - inward]))

    for cls, result in shown.items():
        for name, shape in result["cursor"]:
            if name in expected_cursor:
                assert shape == expected_cursor[name], (cls, result["cursor"])
        assert result["switched on"]["distance"] is not None and agrees(result["switched on"]), cls
        assert result["pressed"] == "ClosedHandCursor", cls  # a press that grabs a line, as every plain press
        xs = [step["x"][1] for step in result["drag"]]
        assert xs == [460, 400, 330, 300, 260, 200], cls  # the line follows each move
        assert all(agrees(step) for step in result["drag"]), (cls, result["drag"])
        assert result["drag"][-1]["distance"] is not None  # line 2 left of line 1: a positive distance
        assert agrees(result["released"]) and result["line 1 off"]["distance"] is None, cls


def test_hidden_lines_leave_the_cursor_alone_at_a_real_display(at_display):
    """The cursor the X server shows over the columns of lines never switched on and over points under their
    places; line 2 switched on and off under the resting pointer changes it at once."""
    for cls, result in at_display.items():
        hidden = result["hidden"]
        assert hidden["under the lines"] == [0, 0], cls  # the points lie on the lines' own pixel columns
        for shape, hovered in hidden["columns"] + hidden["points"]:
            assert shape == ("PointingHandCursor" if hovered else "ArrowCursor"), (cls, hidden)
        assert all(hovered for _, hovered in hidden["points"]), cls
        assert hidden["line 2 on"] == ["SplitHCursor", True] and hidden["line 2 off"] == ["PointingHandCursor", True]


def test_a_legend_dragged_past_the_lower_edge_can_be_grabbed_again_at_a_real_display(at_display):
    """Legend > Detach, then the legend dragged 300 px right and 550 px down in a 900x600 view by the real pointer:
    its label stays inside the view at every step and after the release outside, and the real pointer grabs it
    there and drags it back."""
    for cls, result in at_display.items():
        legend = result["legend"]
        assert legend["detached"], cls
        steps = legend["out"] + [legend["released"]] + legend["back"] + [legend["dropped"]]
        assert all(step["label inside"] for step in steps), (cls, steps)
        assert legend["display shows it"] and legend["pressed again"], cls
        assert legend["dropped"]["corner"] == [200, 150], cls  # the top-left corner followed the pointer back

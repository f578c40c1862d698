"""The keyboard map and the drag of text onto the view: keys sent to the view itself, drags to its viewport."""
import pytest
from PyQt6.QtCore import QEvent, QMimeData, QPoint, QPointF, Qt, QUrl
from PyQt6.QtGui import QDragEnterEvent, QFocusEvent, QKeyEvent
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QMessageBox

from zentrix.charts.plotwick import QPlotwick

from plotkit import CTRL, NONE, SHIFT, Answer, Modal, P, axis_range, callouts, move, names, press, release

KEY = Qt.Key


def key(view, code, mods=NONE, release_too=True, repeat=False):
    """A key event pair on the view, as the keyboard sends it (Q6: a modifier key sends events of its own)."""
    QApplication.sendEvent(view, QKeyEvent(QEvent.Type.KeyPress, code, mods, "", repeat))
    if release_too:
        QApplication.sendEvent(view, QKeyEvent(QEvent.Type.KeyRelease, code, mods, "", repeat))


def select_by_click(v, x, y):
    move(v, P(v, x, y))
    press(v, P(v, x, y))
    release(v, P(v, x, y))
    assert v.getSelectedPoint() == QPointF(x, y)


def test_plus_and_minus_use_the_chart_zoom_alone(any_view):
    v = any_view
    v.markerLine1.toggle()
    label = v.markerLine1.getXReal()
    key(v, KEY.Key_Plus)
    assert axis_range(v.axisX) == pytest.approx((3.25, 7.75)) and axis_range(v.axisY) == pytest.approx((3.75, 7.25))
    assert v.markerLine1.getXReal() == label  # nothing follows the chart's own zoom
    key(v, KEY.Key_Minus, SHIFT)
    assert axis_range(v.axisX) == pytest.approx((1, 10)) and axis_range(v.axisY) == pytest.approx((2, 9))


def test_x_frames_the_data_and_moves_the_callouts_to_their_points(any_view):
    v = any_view
    v.insertCalloutMarker(QPointF(3, 9), "peak")
    v.setScale(0, 50, -10, 30)
    key(v, KEY.Key_X, CTRL)  # any modifier
    assert axis_range(v.axisX) == (1, 10) and axis_range(v.axisY) == (2, 9)
    [callout] = callouts(v)
    assert callout.pos() == P(v, 3, 9) + QPointF(10, -50)


def test_delete_and_h_act_on_the_selected_series_only(any_view):
    v = any_view
    spy = []
    v.signalSeriesListChanged.connect(lambda record: spy.append(record))
    v.plotXY([0, 5, 10], [0, 5, 10], "diag", widthSeries=5)
    key(v, KEY.Key_Delete)
    key(v, KEY.Key_H)
    assert spy == [] and names(v) == ["test line", "diag"]
    select_by_click(v, 5, 5)
    diag = v.getSelectedSeries()
    for width in (3, 2, 3):
        key(v, KEY.Key_H)
        assert diag.getWidth() == width
    key(v, KEY.Key_Delete, CTRL)
    assert names(v) == ["test line"] and spy == [[["test line", True]]]
    assert not v.markerPointSelected.isVisible() and v.getSelectedPoint() is False
    assert diag.name() == "diag"  # the series itself lives on for the host that holds it
    key(v, KEY.Key_Delete)
    assert spy == [[["test line", True]]]


def test_ctrl_v_alone_pastes(view):
    v = view
    QApplication.clipboard().setText("1\t2\t3\n4\t5\t6")
    for mods in (NONE, CTRL | SHIFT):
        with Modal(lambda dialog: None, seconds=0.5) as modal:
            key(v, KEY.Key_V, mods)
            QTest.qWait(100)
        assert not modal.seen and names(v) == ["test line"]
    with Answer(QMessageBox.StandardButton.Ok) as answer:
        QTest.keyClick(v, KEY.Key_V, CTRL)
    assert len(answer.boxes) == 1  # the clear-chart question
    assert len(names(v)) == 2 and "test line" not in names(v)


def test_z_and_s_are_held_and_let_go(any_view):
    v = any_view
    key(v, KEY.Key_Z, SHIFT, release_too=False)
    key(v, KEY.Key_S, release_too=False)
    assert v.isKeyZPressed and v.isKeySPressed
    # X11 repeats a held key as release and press pairs: the key is still held.
    key(v, KEY.Key_S, repeat=True)
    key(v, KEY.Key_Z, repeat=True)
    assert v.isKeyZPressed and v.isKeySPressed
    QApplication.sendEvent(v, QKeyEvent(QEvent.Type.KeyRelease, KEY.Key_S, NONE))
    assert v.isKeyZPressed and not v.isKeySPressed  # S let go; Z still held
    key(v, KEY.Key_S, release_too=False)
    QApplication.sendEvent(v, QKeyEvent(QEvent.Type.KeyRelease, KEY.Key_Left, NONE))
    assert v.isKeyZPressed and not v.isKeySPressed  # any key's release ends the X-only pan
    QApplication.sendEvent(v, QKeyEvent(QEvent.Type.KeyRelease, KEY.Key_Z, NONE))
    assert not v.isKeyZPressed


def test_keys_held_when_the_view_loses_the_focus_are_let_go(view):
    v = view
    key(v, KEY.Key_Z, release_too=False)
    key(v, KEY.Key_S, release_too=False)
    QApplication.sendEvent(v, QFocusEvent(QEvent.Type.FocusOut, Qt.FocusReason.ActiveWindowFocusReason))
    assert not v.isKeyZPressed and not v.isKeySPressed
    press(v, P(v, 5, 5))  # an ordinary press again, not the start of a zoom rectangle
    assert not v.isMousePressed
    release(v, P(v, 5, 5))


def test_keys_outside_the_map_do_nothing(view):
    v = view
    v.axisX.setRange(0, 100)
    for code in (KEY.Key_Left, KEY.Key_Right, KEY.Key_PageDown, KEY.Key_A):
        key(v, code)
    assert axis_range(v.axisX) == (0, 100) and names(v) == ["test line"]


def drag_enter(v, mime):
    ev = QDragEnterEvent(QPoint(10, 10), Qt.DropAction.CopyAction, mime, Qt.MouseButton.NoButton, NONE)
    QApplication.sendEvent(v.viewport(), ev)
    return ev


def test_a_plain_text_drag_is_handed_to_the_host_when_it_enters(any_view):
    v = any_view
    got = []
    v.signalDragEnterPlot.connect(got.append)
    text = QMimeData()
    text.setText("1, 2, 3")
    assert drag_enter(v, text).isAccepted() and got == ["1, 2, 3"]
    files = QMimeData()
    files.setUrls([QUrl.fromLocalFile("/tmp/data.csv")])
    assert not drag_enter(v, files).isAccepted() and got == ["1, 2, 3"]
    assert drag_enter(v, text).isAccepted() and got == ["1, 2, 3"] * 2  # once per entry


class Keyed(QPlotwick):
    """A host's subclass that sees every key first and hands it on."""

    def setupSignals(self):
        self.keys = []

    def keyPressEvent(self, event):
        self.keys.append(event.key())
        super().keyPressEvent(event)


def test_a_host_subclass_sees_the_keys_and_hands_them_on(show):
    v = show(Keyed(None))
    key(v, KEY.Key_Z, release_too=False)
    key(v, KEY.Key_Plus)
    assert v.keys == [KEY.Key_Z, KEY.Key_Plus] and v.isKeyZPressed
    assert axis_range(v.axisX) == pytest.approx((3.25, 7.75))

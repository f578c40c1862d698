"""Overlay markers of the chart (zentrix.charts.glyphpins) on a bare QChart with a fixed plot area."""
import os

import pytest
from PyQt6 import sip
from PyQt6.QtCharts import QChart, QLineSeries, QPieSeries, QValueAxis
from PyQt6.QtCore import QEvent, QPoint, QPointF, QRect, QRectF, Qt, QTimer
from PyQt6.QtGui import QColor, QFont, QFontMetrics, QImage, QMouseEvent, QPainter, QPen
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import (QApplication, QGraphicsItem, QGraphicsLineItem, QGraphicsRectItem, QGraphicsScene,
                             QGraphicsTextItem, QGraphicsView, QInputDialog)

from hostkit import log_texts
from zentrix.charts import glyphpins
from zentrix.charts.glyphpins import (QCalloutMarker, QCrossHairMarker, QLineMarker, QMarkerDistanceLine,
                                      QPointClickedMarker, QRectText, QSeriesAttachedLine, QZoomScaleSelection,
                                      updateLog)

PLOT = QRectF(60, 40, 500, 300)  # with axes 0..10: chart x = 60 + 50 * X, chart y = 340 - 30 * Y


def cx(x):
    return 60 + 50 * x


def cy(y):
    return 340 - 30 * y


def make_chart(qapp, plot=PLOT, series=((0, 0), (10, 10))):
    chart = QChart()
    ax, ay = QValueAxis(), QValueAxis()
    ax.setRange(0, 10)
    ay.setRange(0, 10)
    chart.addAxis(ax, Qt.AlignmentFlag.AlignBottom)
    chart.addAxis(ay, Qt.AlignmentFlag.AlignLeft)
    if series is not None:
        add_series(chart, series, "base")
    chart.resize(800, 600)
    chart.setPlotArea(plot)
    qapp.processEvents()
    assert chart.plotArea() == plot
    return chart


def add_series(chart, points, name="s", visible=True):
    s = QLineSeries()
    s.setName(name)
    for x, y in points:
        s.append(x, y)
    chart.addSeries(s)
    for axis in chart.axes():
        s.attachAxis(axis)
    s.setVisible(visible)
    return s


@pytest.fixture
def chart(qapp):
    return make_chart(qapp)


def mev(x, y):
    return QMouseEvent(QEvent.Type.MouseMove, QPointF(x, y), Qt.MouseButton.NoButton, Qt.MouseButton.NoButton,
                       Qt.KeyboardModifier.NoModifier)


def data_ev(x, y):
    """A pointer event over the data value (x, y)."""
    return mev(cx(x), cy(y))


def lines(capsys):
    return [line for line in capsys.readouterr().out.splitlines() if line]


def html_of(label):
    return label.toPlainText()


# ---------------------------------------------------------------------------------------------- module and log

def test_module_classes_and_bases():
    bases = {QMarkerDistanceLine: QGraphicsLineItem, QCrossHairMarker: QGraphicsLineItem,
             QCalloutMarker: QGraphicsItem, QLineMarker: QGraphicsLineItem, QPointClickedMarker: QGraphicsRectItem,
             QRectText: QGraphicsTextItem, QSeriesAttachedLine: QGraphicsLineItem,
             QZoomScaleSelection: QGraphicsRectItem}
    for cls, base in bases.items():
        assert cls.__bases__ == (base,), cls
    assert glyphpins.updateLog is updateLog


def test_update_log_prints_then_appends(tmp_cwd, capsys):
    updateLog("QThing.op(): boom")
    updateLog(status="second")
    assert lines(capsys) == ["QThing.op(): boom", "second"]
    assert log_texts(tmp_cwd) == ["QThing.op(): boom", "second"]


def test_update_log_when_log_folder_cannot_be_made(tmp_cwd, capsys):
    (tmp_cwd / "log").write_text("a file where the folder belongs")
    updateLog("QThing.op(): boom")
    out = lines(capsys)
    assert out[0] == "QThing.op(): boom"
    assert len(out) == 2 and out[1].startswith("Jotbook.addLog(): ")


def test_update_log_without_a_working_directory_writes_nothing(tmp_cwd, capsys):
    gone = tmp_cwd / "gone"
    gone.mkdir()
    os.chdir(gone)
    gone.rmdir()  # the working directory can no longer be read: no writer, so nothing at all
    updateLog("QThing.op(): boom")
    assert capsys.readouterr().out == ""
    assert not (tmp_cwd / "log").exists()


# ----------------------------------------------------------------------------------------------------- QRectText

def test_rect_text_stores_but_shows_no_text_until_boundary_text(qapp):
    box = QRectText("stored")
    assert box.text == "stored" and box.getCurrentText() == "stored"
    assert box.toPlainText() == "" and not box.isVisible() and box.isMarker is False
    box.setBoundaryText("1.50")
    assert box.text == "1.50" and box.toPlainText() == "1.50" and not box.isVisible()


def same_html(label, html):
    reference = QGraphicsTextItem()
    reference.setFont(label.font())
    reference.setHtml(html)
    return label.toHtml() == reference.toHtml()


def test_rect_text_html_and_background(qapp):
    box = QRectText()
    box.setBoundaryText("1.50")
    assert same_html(box, "<div style='background:rgba(255, 128, 0, 100%);'>1.50</div>")
    box.setBoundaryText("7.00", "255,255,255")
    assert same_html(box, "<div style='background:rgba(255,255,255, 100%);'>7.00</div>")
    box.setBoundaryText(input="<b>x</b>", rgb="1, 2, 3")
    assert box.toPlainText() == "x" and box.text == "<b>x</b>"  # markup in a label text is markup
    with pytest.raises(TypeError):
        box.setBoundaryText(5)
    assert box.text == "<b>x</b>"


def test_rect_text_shows_the_same_document_however_often_its_text_changes(qapp):
    # A label changes text on every pointer move; each change shows what one fresh setHtml would show.
    box = QRectText()
    steps = ["1.50", "1.50", "12.25", "<b>x</b>", "3.00", "a  b", "-0.00", "", "7", "x &amp; y", "8.5",
             ("8.5", "1, 2, 3"), "9.25", "host", "host"]
    for step in steps:
        text, rgb = step if isinstance(step, tuple) else (step, "255, 128, 0")
        if text == "host":  # the label's document changed behind its back, then the same text again
            box.setPlainText("set by the host")
            text = "9.25"
        box.setBoundaryText(text, rgb)
        assert same_html(box, f"<div style='background:rgba({rgb}, 100%);'>{text}</div>"), step
        assert box.text == text


def test_rect_text_font_and_switching(qapp):
    box = QRectText("", None)
    big = QFont("Serif", 30)
    big.setBold(True)
    box.setFont(big)
    box.setTextFont(7)
    expected = QFont()
    expected.setPointSize(7)
    assert box.font() == expected
    box.setOff()
    assert not box.isVisible() and box.isMarker is False
    box.setOn()
    box.setOn()
    assert box.isVisible() and box.isMarker is True
    box.setOff()
    assert not box.isVisible() and box.isMarker is False


# ---------------------------------------------------------------------------------------------- QLineMarker

def test_line_marker_construction(chart):
    line = QLineMarker(2, chart)
    assert line.parentItem() is chart
    assert line.labelX.parentItem() is chart and line.markerLabel.parentItem() is chart
    assert line.markerNumber == 2 and line.markerLabel.toPlainText() == "2"
    assert line.labelXCurrentValue == 0 and line.getXReal() is None
    assert (line.isMarker, line.moveBool) == (False, False)
    assert not line.isVisible() and not line.labelX.isVisible() and not line.markerLabel.isVisible()
    assert line.line().length() == 0
    pen = line.pen()
    assert (pen.width(), pen.color(), pen.style()) == (1, QColor(255, 128, 0), Qt.PenStyle.DotLine)
    assert line.flags() & QGraphicsItem.GraphicsItemFlag.ItemSendsGeometryChanges
    assert line.acceptHoverEvents()


def test_line_marker_start_placement_and_drag(chart):
    line = QLineMarker(1, chart)
    line.initializeOnChart(300, 0)
    assert line.pos() == QPointF(300, 0)
    assert line.labelX.pos() == QPointF(288, 340 - 95) and line.markerLabel.pos() == QPointF(293, 40 - 14)
    assert line.getXReal() == "4.80" and line.labelX.toPlainText() == "4.80"
    assert not line.isVisible() and not line.labelX.isVisible()  # placing does not switch on
    line.moveMarker(mev(400, 123))
    assert line.pos() == QPointF(400, 0)
    assert line.labelX.pos() == QPointF(388, 340 - 5) and line.markerLabel.pos() == QPointF(393, 40 - 19)
    assert line.getXReal() == "6.80" and line.labelXCurrentValue == "6.80"


@pytest.mark.parametrize("chart_x, text", [(cx(2.5), "2.50"), (59.8, "-0.00"), (cx(0.125), "0.12")])
def test_line_marker_x_label_text(chart, chart_x, text):
    line = QLineMarker(1, chart)
    line.updateLabelX(QPointF(chart_x, 0))
    assert line.getXReal() == text and line.labelX.toPlainText() == text


def test_line_marker_hit_test_bounds(chart):
    line = QLineMarker(1, chart)
    line.initializeOnChart(300, 0)
    line.setOn()
    line.setHeight()
    r = line.boundingRect()
    assert 300 + r.left() > 296 and 300 + r.right() < 304  # the pen alone is about one unit wide
    # A few units either side grab it, as a person aims at a one-pixel line.
    for x, hit in [(296, True), (304, True), (300, True), (295.99, False), (304.01, False)]:
        assert line.setCursor(mev(x, 5000)) is hit, x  # the pointer's y is not compared
    line.setOff()
    assert line.setCursor(mev(300, 0)) is True  # a hidden line answers by its rectangle all the same
    line.setMoveBool(mev(300, 0))
    assert line.moveBool is False
    line.setOn()
    line.setMoveBool(mev(300, 0))
    assert line.moveBool is True
    line.setOff()
    assert line.moveBool is True  # switching off does not disarm
    line.setOn()
    line.setMoveBool(mev(305, 0))
    assert line.moveBool is False
    line.setMoveBool(mev(300, 0))
    line.resetMoveBool()
    assert line.moveBool is False


def test_line_marker_switching_and_height(chart):
    line = QLineMarker(1, chart)
    line.setHeight()
    assert line.line().length() == 0  # off: no length
    line.toggle()
    assert line.isMarker and line.isVisible() and line.labelX.isMarker and line.markerLabel.isVisible()
    line.setHeight()
    assert (line.line().p1(), line.line().p2()) == (QPointF(0, 340), QPointF(0, 40))
    line.toggle()
    assert not (line.isMarker or line.isVisible() or line.labelX.isVisible() or line.markerLabel.isVisible())
    line.setOn()
    line.setOff()
    assert not line.isMarker and not line.labelX.isMarker


def test_line_marker_without_chart_logs(tmp_cwd, capsys, qapp):
    line = QLineMarker(1)
    line.initializeOnChart(10, 20)
    assert line.pos() == QPointF(10, 20)
    out = lines(capsys)
    assert len(out) == 2
    assert out[0].startswith("QLineMarker.updateLabelX(): ") and out[1].startswith("QLineMarker.initializeOnChart(): ")
    assert log_texts(tmp_cwd) == out
    line.setOn()
    line.setHeight()
    assert lines(capsys)[0].startswith("QLineMarker.setHeight(): ")


# --------------------------------------------------------------------------------------- QMarkerDistanceLine

def test_distance_line_construction(chart):
    d = QMarkerDistanceLine(chart)
    assert not d.isVisible() and d.isMarker is False
    assert d.textLabel.parentItem() is chart and not d.textLabel.isVisible() and d.textLabel.toPlainText() == ""
    assert d.textLabel.font().pointSize() == 7
    pen = d.pen()
    assert (pen.width(), pen.color(), pen.style()) == (1, QColor(186, 186, 186), Qt.PenStyle.DotLine)


@pytest.mark.parametrize("x1, x2, line, label, on", [
    (100, 200, (110, 45, 190, 45), (133, 34), True),
    (200, 100, (190, 45, 110, 45), (133, 34), True),
    (100, 140, (110, 45, 130, 45), None, False),
    (100, 141, (110, 45, 131, 45), (103.5, 34), True),
    (100, 100, (90, 45, 110, 45), None, False),
    (100, float("nan"), None, None, False),
])
def test_distance_line_size_on_move(qapp, x1, x2, line, label, on):
    chart = make_chart(qapp, plot=QRectF(60, 50, 500, 300))
    d = QMarkerDistanceLine(chart)
    d.textLabel.setPos(1, 2)
    d.sizeOnMove(x1, x2)
    if line is not None:
        got = d.line()
        assert (got.x1(), got.y1(), got.x2(), got.y2()) == line
    assert d.textLabel.pos() == (QPointF(*label) if label else QPointF(1, 2))
    assert d.isMarker is on and d.isVisible() is on and d.textLabel.isVisible() is on and d.textLabel.isMarker is on


def test_distance_line_text_and_toggle(chart):
    d = QMarkerDistanceLine(chart)
    d.setTextLabel("1.25")
    assert d.textLabel.toPlainText() == "1.25" and not d.textLabel.isVisible()
    d.toggle()
    assert d.isMarker and d.isVisible() and d.textLabel.isVisible() and d.line().length() == 0
    d.toggle()
    assert not d.isMarker and not d.isVisible() and not d.textLabel.isVisible()


def test_distance_line_without_chart_logs(capsys, qapp):
    d = QMarkerDistanceLine()
    d.sizeOnMove(100, 200)
    assert d.isMarker  # switched on before the plot area is read
    out = lines(capsys)
    assert len(out) == 1 and out[0].startswith("QMarkerDistanceLine.sizeOnMove(): ")


# ------------------------------------------------------------------------------------------ QCrossHairMarker

def test_cross_hair_construction_and_off_state(chart):
    c = QCrossHairMarker(chart)
    assert c.isVisible() and c.isMarker is False and c.line().length() == 0 and c.pos() == QPointF(0, 0)
    assert c.textLabel.parentItem() is chart and not c.textLabel.isVisible() and c.textLabel.toPlainText() == ""
    pen = c.pen()
    assert (pen.width(), pen.color(), pen.style()) == (1, QColor(0, 0, 0), Qt.PenStyle.DotLine)
    assert not hasattr(c, "setOn")
    c.setMarkerXPosition(200, 3.14159)
    assert c.pos() == QPointF(0, 0) and c.textLabel.toPlainText() == ""
    c.setOff()
    assert not c.isVisible() and not c.textLabel.isVisible()


def test_cross_hair_vertical_and_horizontal(chart):
    c = QCrossHairMarker(chart)
    c.toggle()
    assert c.isMarker and c.isVisible() and c.textLabel.isVisible() and c.textLabel.pos() == QPointF(0, 0)
    c.setMarkerXPosition(200, 3.14159)
    assert (c.line().p1(), c.line().p2(), c.pos()) == (QPointF(0, 340), QPointF(0, 40), QPointF(200, 0))
    assert c.textLabel.toPlainText() == "3.14" and c.textLabel.pos() == QPointF(188, 335)
    c.setMarkerYPosition(150, -2.5)  # the later call wins: now the horizontal half
    assert (c.line().p1(), c.line().p2(), c.pos()) == (QPointF(60, 0), QPointF(560, 0), QPointF(0, 150))
    w = c.textLabel.boundingRect().bottomRight().x()
    assert c.textLabel.toPlainText() == "-2.50" and c.textLabel.pos() == QPointF(60 - w, 138)
    c.setMarkerYPosition(150, -123456.5)
    w2 = c.textLabel.boundingRect().bottomRight().x()
    assert w2 > w and c.textLabel.pos().x() + w2 == 60
    c.setMarkerXPosition(10, 7)
    assert c.textLabel.toPlainText() == "7.00"
    c.toggle()
    assert not c.isMarker and not c.isVisible() and not c.textLabel.isVisible()


def test_cross_hair_needs_a_valid_plot_area(qapp):
    chart = make_chart(qapp, plot=QRectF(60, 40, 0, 300))
    c = QCrossHairMarker(chart)
    c.toggle()
    c.setMarkerXPosition(200, 1)
    c.setMarkerYPosition(200, 1)
    assert c.pos() == QPointF(0, 0) and c.textLabel.toPlainText() == ""


# -------------------------------------------------------------------------------------------- QCalloutMarker

def placed_callout(chart, text="callout text", anchor=(3, 3)):
    c = QCalloutMarker(chart)
    c.setText(text)
    c.anchor = QPointF(*anchor)
    c.setZValue(11)
    c.updateGeometry()
    c.show()
    return c


def test_callout_construction(chart):
    c = QCalloutMarker(chart)
    assert not c.isVisible() and c.pos() == QPointF(0, 0)
    assert (c.text, c.anchor, c.textRect, c.rect) == ("", QPointF(0, 0), QRectF(), QRectF())
    assert c.font == QFont()
    assert c.flags() == QGraphicsItem.GraphicsItemFlag(0)


def test_callout_text_layout_and_placement(chart):
    c = QCalloutMarker(chart)
    c.anchor = QPointF(4.8, 4.8)  # chart position (300, 196)
    c.setText("two\nlines")
    br = QRectF(QFontMetrics(c.font).boundingRect(QRect(0, 0, 150, 150), Qt.AlignmentFlag.AlignLeft, "two\nlines"))
    w, h = br.width(), br.height()
    assert c.text == "two\nlines"
    assert c.textRect == QRectF(5, 5, w, h) and c.rect == QRectF(0, 0, w + 10, h + 10)
    assert c.pos() == QPointF(310, 146)
    assert c.mapFromParent(chart.mapToPosition(c.anchor)) == QPointF(-10, 50)
    with pytest.raises(TypeError):
        c.setText(5)
    assert c.text == "two\nlines"


def test_callout_bounding_rect_follows_the_mapping_and_host_writes(chart):
    c = placed_callout(chart, anchor=(4.8, 4.8))
    at = c.pos()

    def reach():
        a = c.mapFromParent(chart.mapToPosition(c.anchor))
        return QRectF(QPointF(min(c.rect.left(), a.x()), min(c.rect.top(), a.y())),
                      QPointF(max(c.rect.right(), a.x()), max(c.rect.bottom(), a.y())))

    for change in [lambda: chart.axes()[0].setRange(0, 20), lambda: chart.setPlotArea(QRectF(100, 60, 400, 200)),
                   lambda: setattr(c, "anchor", QPointF(6, 6)), lambda: setattr(c, "rect", QRectF(0, 0, 100, 40))]:
        before = c.boundingRect()
        change()
        assert c.boundingRect() == reach() != before and c.pos() == at  # the box keeps its place
    c.updateGeometry()
    assert c.boundingRect() == QRectF(-10, 0, 110, 50)  # laid out again: grown to the anchor at (-10, 50)
    c.setPos(c.pos() + QPointF(-60, 30))  # dragged: the pointer's tip stays on the anchor, now inside the box
    assert c.boundingRect() == QRectF(0, 0, 100, 40)
    with pytest.raises(TypeError):
        c.anchor = "here"
    assert c.anchor == QPointF(6, 6)


def test_callout_without_chart_reports_where_it_needs_one(capsys, qapp):
    c = QCalloutMarker()
    c.setText("abc")
    assert c.text == "abc" and not c.rect.isEmpty()
    out = lines(capsys)
    assert len(out) == 1 and out[0].startswith("QCalloutMarker.updateGeometry(): ")
    c.rect = QRectF(0, 0, 50, 20)
    assert c.boundingRect() == QRectF(0, 0, 50, 20)  # the box alone: there is no anchor to reach
    image = QImage(60, 30, QImage.Format.Format_ARGB32)
    image.fill(0)
    painter = QPainter(image)
    c.paint(painter, None)
    painter.end()
    assert image.pixel(25, 10) == 0  # nothing drawn
    missing = "'NoneType' object has no attribute 'mapToPosition'"
    assert lines(capsys) == ["QCalloutMarker.boundingRect(): " + missing, "QCalloutMarker.paint(): " + missing]


@pytest.fixture
def chart_view(qapp, qtbot):
    chart = make_chart(qapp)
    scene = QGraphicsScene()
    scene.addItem(chart)
    view = QGraphicsView(scene)
    view.resize(900, 700)
    view.setSceneRect(0, 0, 800, 600)
    qtbot.addWidget(view)
    view.show()
    QTest.qWaitForWindowExposed(view)
    chart.setPlotArea(PLOT)
    qapp.processEvents()
    return chart, view


def view_point(view, item, local):
    return view.mapFromScene(item.mapToScene(local))


@pytest.mark.parametrize("button, moved", [
    (Qt.MouseButton.LeftButton, True), (Qt.MouseButton.RightButton, False), (Qt.MouseButton.MiddleButton, False)])
def test_callout_drag_moves_box_not_anchor(chart_view, button, moved):
    chart, view = chart_view
    c = placed_callout(chart)
    start = QPointF(c.pos())
    press = view_point(view, c, QPointF(10, 10))
    QTest.mousePress(view.viewport(), button, Qt.KeyboardModifier.NoModifier, press)
    assert view.scene().mouseGrabberItem() is c  # a press with any button is taken
    QTest.mouseMove(view.viewport(), press + QPoint(30, 20))
    QTest.mouseMove(view.viewport(), press + QPoint(40, 25))
    QTest.mouseRelease(view.viewport(), button, Qt.KeyboardModifier.NoModifier, press + QPoint(40, 25))
    # The point pressed stays under the pointer through every move of the drag.
    assert c.pos() == (start + QPointF(40, 25) if moved else start)
    assert c.anchor == QPointF(3, 3)
    c.updateGeometry()
    assert c.pos() == start


def answer_dialog(text, accept=True, seen=None):
    def answer():
        dialog = QApplication.activeModalWidget()
        assert isinstance(dialog, QInputDialog)
        if seen is not None:
            seen.append((dialog.windowTitle(), dialog.labelText(), dialog.textValue()))
        dialog.setTextValue(text)
        dialog.accept() if accept else dialog.reject()
    QTimer.singleShot(0, answer)


@pytest.mark.parametrize("answer, accept, expected", [
    ("new text", True, "new text"), ("new text", False, "callout text"), ("", True, "callout text")])
def test_callout_double_click_dialog(chart, answer, accept, expected):
    c = placed_callout(chart)
    c.setPos(5, 5)  # dragged away
    seen = []
    answer_dialog(answer, accept, seen)
    c.mouseDoubleClickEvent(None)
    assert seen == [('Enter Text"', "Enter text for callout marker:", "")]
    assert c.text == expected
    assert (c.pos() == QPointF(5, 5)) is (expected == "callout text")


def test_callout_double_click_through_the_view(chart_view):
    chart, view = chart_view
    c = placed_callout(chart)
    answer_dialog("edited")
    QTest.mouseDClick(view.viewport(), Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                      view_point(view, c, QPointF(10, 10)))
    assert c.text == "edited"


def test_callout_paints_and_scene_hands_back_library_items(chart_view, qapp):
    chart, view = chart_view
    c = placed_callout(chart)
    QLineMarker(1, chart)
    QSeriesAttachedLine(chart)
    view.viewport().grab()  # paints the callout with its pointer
    kinds = {type(i).__name__ for i in view.scene().items()}
    assert {"QCalloutMarker", "QLineMarker", "QRectText", "QSeriesAttachedLine"} <= kinds
    found = [i for i in view.items() if isinstance(i, QCalloutMarker)]
    assert found == [c]


def test_items_destroyed_by_cpp_leave_deleted_wrappers(qapp):
    chart = make_chart(qapp)
    line = QLineMarker(1, chart)
    labels = [line.labelX, line.markerLabel, QSeriesAttachedLine(chart).dataInfoBox, placed_callout(chart)]
    orphan = QCrossHairMarker()  # its label has no chart and goes with the marker
    orphan_label = orphan.textLabel
    sip.delete(chart)  # the chart takes its markers and their labels with it
    sip.delete(orphan)
    for item in labels + [line, orphan_label]:
        assert sip.isdeleted(item)
        with pytest.raises(RuntimeError):
            item.isVisible()


# ---------------------------------------------------------------------------------------- QPointClickedMarker

def test_point_marker_construction(chart):
    m = QPointClickedMarker(chart)
    assert m.isVisible() and m.rect().isEmpty()
    assert (m.isMarker, m.isHoveredPoint, m.isSelected, m.x_pos, m.y_pos, m.precision) == (
        True, False, False, 0, 0, 0.2)
    assert (m.currentLinePoint, m.currentLineSeries, m.selectedPoint, m.selectedSeries) == (None,) * 4
    assert m.checkIfPointValid() is False and m.checkIfPointSelected() is False
    assert (m.getPointInfo(), m.getSeries(), m.getPoint()) == (None, None, None)


def test_point_marker_window_is_strict(chart):
    m = QPointClickedMarker(chart)
    s = add_series(chart, [(1.0, 5.0)], "p")
    assert chart.mapToValue(QPointF(cx(1.2), cy(5))).x() == 1.2
    m.onMouseMoved(data_ev(1.2, 5))
    assert m.isHoveredPoint is False
    m.onMouseMoved(mev(cx(1.19), cy(5)))
    assert m.isHoveredPoint is True and m.currentLineSeries is s and m.currentLinePoint == QPointF(1, 5)
    m.onMouseMoved(mev(cx(1.0), cy(5.25)))
    assert m.isHoveredPoint is False and m.currentLinePoint is None and m.currentLineSeries is None


@pytest.mark.parametrize("sorted_x", [True, False])
def test_point_marker_hovers_the_nearest_point_on_screen(chart, sorted_x):
    m = QPointClickedMarker(chart)
    tail = [(2.1, 3.0), (2.05, 3.0)] if not sorted_x else [(2.0, 3.0), (2.1, 3.0)]
    first = add_series(chart, [(0.5, 0.5)] + tail + [(9, 9)], "first")
    second = add_series(chart, [(2.0, 3.1), (8, 8)], "second", visible=False)  # hidden series count too
    # Every point near (2, 3) lies within the window: the nearest on screen wins, whatever the order.
    m.onMouseMoved(data_ev(2.02, 3.08))
    assert m.currentLineSeries is second and m.currentLinePoint == QPointF(2.0, 3.1)
    m.onMouseMoved(data_ev(2.09, 3.0))
    assert m.currentLineSeries is first and m.currentLinePoint == QPointF(2.1, 3.0)
    assert (m.x_pos, m.y_pos) == pytest.approx((cx(2.1), cy(3.0)))
    second.append(2.1, 3.0)  # on the same spot as a point of the first: the later series is drawn on top
    m.onMouseMoved(data_ev(2.09, 3.0))
    assert m.currentLineSeries is second and m.currentLinePoint == QPointF(2.1, 3.0)
    chart.removeSeries(second)
    m.onMouseMoved(data_ev(2.02, 3.08))
    assert m.currentLineSeries is first and m.currentLinePoint == QPointF(2.05 if not sorted_x else 2.0, 3.0)


@pytest.mark.parametrize("make", [QPointClickedMarker, QSeriesAttachedLine])
def test_the_window_is_a_few_pixels_wide_at_least(chart, make):
    marker = make(chart)
    marker.precision = 0.001  # far narrower than a pixel (50 px per unit on X, 30 on Y)
    add_series(chart, [(5, 5)], "p")
    if make is QSeriesAttachedLine:
        marker.setOn()
        found = lambda: marker.textLabel.toPlainText() == "5.00"  # noqa: E731
        forget = lambda: marker.textLabel.setBoundaryText("")  # noqa: E731
    else:
        found = lambda: marker.isHoveredPoint  # noqa: E731
        forget = lambda: None  # noqa: E731
    for dx, dy, hit in [(3, 3, True), (-3, -3, True), (3.9, 0, True), (0, -3.9, True), (4.5, 0, False),
                        (0, 4.5, False), (-6, 2, False)]:
        forget()
        marker.onMouseMoved(mev(cx(5) + dx, cy(5) + dy))
        assert found() is hit, (dx, dy)


def test_point_marker_sees_a_series_change_in_place(chart):
    m = QPointClickedMarker(chart)
    s = add_series(chart, [(x / 10, 1) for x in range(100)], "ramp")
    m.onMouseMoved(data_ev(9.0, 5))
    assert m.isHoveredPoint is False
    s.replace(3, QPointF(9.0, 5))  # no longer sorted by x
    m.onMouseMoved(data_ev(9.0, 5))
    assert m.currentLinePoint == QPointF(9.0, 5)
    s.append(9.05, 5.05)
    m.onMouseMoved(data_ev(9.05, 5.05))
    assert m.currentLinePoint == QPointF(9.05, 5.05)


def test_point_marker_nothing_to_find(qapp):
    unlaid = QChart()  # never laid out: a null plot area
    unlaid.addSeries(QLineSeries())
    unlaid.series()[0].append(0, 0)
    assert unlaid.plotArea().isNull()
    for chart in (make_chart(qapp, series=None), unlaid):
        m = QPointClickedMarker(chart)
        m.onMouseMoved(data_ev(0, 0))
        assert m.isHoveredPoint is False and m.checkIfPointValid() is False


def test_point_marker_selection(chart):
    m = QPointClickedMarker(chart)
    s = add_series(chart, [(1.2, 8.666666666666666), (3, 9)], "test line")
    m.onMouseClicked()  # nothing hovered
    assert m.isSelected is False and m.rect().isEmpty()
    m.onMouseMoved(data_ev(3, 9))
    assert m.getPointInfo() == "test line_x:3.0_y:9.0"
    assert m.getSeries() is s and m.getPoint() == QPointF(3, 9)
    m.onMouseMoved(mev(120, 80))  # the point (1.2, 8.67) at chart (120, 80)
    m.onMouseClicked()
    assert m.rect() == QRectF(116.5, 76.5, 7, 7)
    assert m.isSelected is True and m.selectedSeries is s and m.checkIfPointSelected() is True
    m.hide()  # a pan: the square goes, the selection stays
    assert m.checkIfPointSelected() is True
    m.resetPointInfo()
    assert (m.x_pos, m.y_pos) == pytest.approx((120, 80))
    m.onMouseClicked()  # nothing hovered: the selection and the square stay
    assert m.rect() == QRectF(116.5, 76.5, 7, 7) and m.selectedPoint == QPointF(1.2, 8.666666666666666)
    m.isSelected = False  # the chart view ends a selection
    assert m.checkIfPointSelected() is False and m.selectedSeries is s
    m.isSelected = True
    m.selectedPoint = QPointF(0, 0)
    assert m.checkIfPointSelected() is True  # a point at (0, 0) counts
    m.isMarker = False
    assert m.checkIfPointSelected() is False
    m.onMouseMoved(data_ev(3, 9))
    assert m.isHoveredPoint is False


def test_point_marker_forgets_a_destroyed_series(chart):
    m = QPointClickedMarker(chart)
    s = add_series(chart, [(3, 9)], "gone")
    m.onMouseMoved(data_ev(3, 9))
    m.onMouseClicked()
    chart.removeSeries(s)
    sip.delete(s)
    assert m.selectedSeries is None and m.checkIfPointSelected() is False and m.checkIfPointValid() is False


def test_point_marker_failures_are_logged(tmp_cwd, capsys, qapp):
    m = QPointClickedMarker()
    m.onMouseMoved(data_ev(1, 1))
    (line,) = lines(capsys)
    assert line.startswith("QPointClickedMarker.onMouseMoved(): ")
    chart = make_chart(qapp, series=[(1, 1)])
    pie = QPieSeries()
    chart.addSeries(pie)
    m2 = QPointClickedMarker(chart)
    m2.onMouseMoved(data_ev(1, 1))
    (line,) = lines(capsys)
    assert line.startswith("QPointClickedMarker.onMouseMoved(): ")
    assert m2.isHoveredPoint is True and m2.currentLinePoint == QPointF(1, 1)  # found before the walk failed
    assert log_texts(tmp_cwd)[-1] == line
    m2.onMouseMoved(None)  # a missing event fails where its position is read
    (line,) = lines(capsys)
    assert line.startswith("QPointClickedMarker.onMouseMoved(): ") and m2.isHoveredPoint is False
    m2.isMarker = False
    m2.onMouseMoved(None)  # an inactive marker never reads the event
    assert lines(capsys) == []


# ---------------------------------------------------------------------------------------- QSeriesAttachedLine

def test_tracking_line_construction_and_pens(chart):
    t = QSeriesAttachedLine(chart)
    assert not t.isVisible() and t.isMarker is False and t.precision == 0.1 and t.line().length() == 0
    for box in (t.dataInfoBox, t.textLabel):
        assert box.parentItem() is chart and not box.isVisible() and box.toPlainText() == ""
        assert box.font().pointSize() == 7
    assert (t.pen().color(), t.pen().style(), t.pen().width()) == (QColor(94, 94, 94), Qt.PenStyle.DotLine, 1)
    t.setStyle()
    assert t.pen().color() == QColor(186, 186, 186)
    t.setLineColor()
    assert t.pen().color() == QColor(94, 94, 94)
    t.setLineColor(QColor(1, 2, 3))
    assert t.pen().color() == QColor(1, 2, 3)


def test_tracking_line_follows_the_nearest_match(chart):
    t = QSeriesAttachedLine(chart)
    a = add_series(chart, [(2, 4), (2.05, 4)], "A")
    a.setColor(QColor(255, 0, 0))
    b = add_series(chart, [(2.02, 4.02)], "B")
    t.onMouseMoved(data_ev(2, 4))  # off: nothing
    assert t.line().length() == 0
    t.toggle()
    assert t.isVisible() and t.dataInfoBox.isVisible() and t.textLabel.isVisible()
    t.onMouseMoved(data_ev(2.01, 4.0))  # all three points lie in the window; (2, 4) of A is the nearest
    y = cy(4)
    assert t.pos() == QPointF(0, y)
    assert (t.line().p1(), t.line().p2()) == (QPointF(cx(2), 0), QPointF(560, 0))
    assert t.dataInfoBox.toPlainText() == "A, x: 2.00, y: 4.00"
    assert same_html(t.dataInfoBox, "<div style='background:rgba(255,0,0, 100%);'>A, x: 2.00, y: 4.00</div>")
    assert same_html(t.textLabel, "<div style='background:rgba(255,255,255, 100%);'>4.00</div>")
    assert t.dataInfoBox.pos() == QPointF(60, 20)
    assert t.textLabel.toPlainText() == "4.00" and t.textLabel.pos() == QPointF(560, y - 10)
    t.onMouseMoved(data_ev(7, 1))  # nothing in the window: all stays
    assert t.pos() == QPointF(0, y) and t.dataInfoBox.toPlainText() == "A, x: 2.00, y: 4.00"
    t.onMouseMoved(data_ev(2.03, 4.02))
    assert t.dataInfoBox.toPlainText() == "B, x: 2.02, y: 4.02"
    b.append(2, 4)  # on the same spot as A's point: the earlier series is tracked
    t.onMouseMoved(data_ev(2, 4))
    assert t.dataInfoBox.toPlainText() == "A, x: 2.00, y: 4.00"
    t.toggle()
    assert not (t.isMarker or t.isVisible() or t.dataInfoBox.isVisible() or t.textLabel.isVisible())


def test_tracking_line_escapes_series_name(chart):
    t = QSeriesAttachedLine(chart)
    add_series(chart, [(5, 5)], "U<5V & <b>")
    t.setOn()
    t.onMouseMoved(data_ev(5, 5))
    assert t.dataInfoBox.toPlainText() == "U<5V & <b>, x: 5.00, y: 5.00"
    add_series(chart, [(6, 6)], "")
    t.onMouseMoved(data_ev(6, 6))
    assert t.dataInfoBox.toPlainText() == ", x: 6.00, y: 6.00"


def test_tracking_line_window_edges(chart):
    t = QSeriesAttachedLine(chart)
    add_series(chart, [(5, 5)], "e")
    t.setOn()
    v = chart.mapToValue(QPointF(cx(5.1), cy(5)))
    t.onMouseMoved(data_ev(5.1, 5))
    assert (t.textLabel.toPlainText() == "5.00") is (v.x() < 5 + 0.1)
    t.onMouseMoved(data_ev(5.05, 5.05))
    assert t.textLabel.toPlainText() == "5.00"


def test_tracking_line_without_chart_logs(capsys, qapp):
    t = QSeriesAttachedLine()
    t.onMouseMoved(data_ev(1, 1))  # off: nothing
    assert lines(capsys) == []
    t.setOn()
    t.onMouseMoved(data_ev(1, 1))
    (line,) = lines(capsys)
    assert line.startswith("QSeriesAttachedLine.onMouseMoved(): ")


# ---------------------------------------------------------------------------------------- QZoomScaleSelection

@pytest.mark.parametrize("to, rect", [
    ((40, 200), (40, 80, 60, 120)), ((40, 30), (40, 30, 60, 50)), ((160, 30), (100, 30, 60, 50)),
    ((160, 200), (100, 80, 60, 120)), ((100, 30), (100, 30, 0, 50)), ((40, 80), (40, 80, 60, 0)),
    ((160, 80), (100, 80, 60, 0)), ((100, 80), (100, 80, 0, 0)),
])
def test_zoom_rectangle(chart, to, rect):
    z = QZoomScaleSelection(chart)
    z.setOff()
    z.onMouseMoved([QPointF(100, 80), QPointF(*to)])
    assert z.rect() == QRectF(*rect) and z.isVisible()


def test_zoom_rectangle_fractions_and_failures(chart, capsys):
    z = QZoomScaleSelection(chart)
    assert z.isVisible() and z.rect().isEmpty()
    z.onMouseMoved(listZScale=[QPointF(100.5, 80.25), QPointF(40.25, 30.5)])
    assert z.rect() == QRectF(40.25, 30.5, 60.25, 49.75)
    z.setOff()
    z.setOff()
    assert not z.isVisible()
    z.onMouseMoved([QPointF(1, 2)])
    assert z.isVisible() and z.rect() == QRectF(40.25, 30.5, 60.25, 49.75)
    (line,) = lines(capsys)
    assert line.startswith("QZoomScaleSelection.onMouseMoved(): ")
    z.setPen(QPen(QColor(1, 2, 3), 5, Qt.PenStyle.DashLine))
    z.initialize()  # only the width changes
    assert (z.pen().width(), z.pen().color(), z.pen().style()) == (1, QColor(1, 2, 3), Qt.PenStyle.DashLine)


# ------------------------------------------------------------------------------------ calls through the object

def test_python_overrides_of_inner_steps_are_called(chart):
    calls = []

    class Callout(QCalloutMarker):
        def updateGeometry(self):
            calls.append("updateGeometry")

    class Line(QLineMarker):
        def updateLabelX(self, q_point):
            calls.append(("updateLabelX", q_point.x()))

    class Distance(QMarkerDistanceLine):
        def sizeSetTextLabel(self, markerLine1PosX, markerLine2PosX):
            calls.append(("sizeSetTextLabel", markerLine1PosX, markerLine2PosX))

    class Track(QSeriesAttachedLine):
        def updateTextLabels(self, line_series, line_pt, y):
            calls.append(("updateTextLabels", line_series.name(), line_pt))

    Callout(chart).setText("x")
    Line(1, chart).moveMarker(mev(100, 0))
    Distance(chart).sizeOnMove(100, 200)
    add_series(chart, [(5, 5)], "five")
    track = Track(chart)
    track.toggle()
    track.onMouseMoved(data_ev(5, 5))
    assert calls == ["updateGeometry", ("updateLabelX", 100), ("sizeSetTextLabel", 100, 200),
                     ("updateTextLabels", "five", QPointF(5, 5))]


def test_line_marker_keeps_the_items_cursor_setter(chart):
    line = QLineMarker(1, chart)
    line.setCursor(Qt.CursorShape.SplitHCursor)
    assert line.hasCursor() and line.cursor().shape() == Qt.CursorShape.SplitHCursor


class Boom(ValueError):
    pass


def boom(*args, **kwargs):
    raise Boom("boom")


def raising(cls, name):
    return type("Raising" + cls.__name__, (cls,), {name: boom})


def tracking_on(chart):
    t = raising(QSeriesAttachedLine, "updateTextLabels")(chart)
    t.setOn()
    return t


@pytest.mark.parametrize("make, call, line", [
    (lambda c: raising(QLineMarker, "updateLabelX")(1, c), lambda m: m.initializeOnChart(300, 0),
     "QLineMarker.initializeOnChart(): boom"),
    (lambda c: raising(QLineMarker, "setStyle")(1, c), lambda m: m.initialize(), "QLineMarker.initialize(): boom"),
    (lambda c: raising(QMarkerDistanceLine, "sizeSetTextLabel")(c), lambda m: m.sizeOnMove(100, 200),
     "QMarkerDistanceLine.sizeOnMove(): boom"),
    (lambda c: raising(QMarkerDistanceLine, "setOff")(c), lambda m: m.initialize(),
     "QMarkerDistanceLine.initialize(): boom"),
    (lambda c: raising(QCalloutMarker, "updateGeometry")(c), lambda m: m.setText("x"),
     "QCalloutMarker.setText(): boom"),
    (lambda c: raising(QPointClickedMarker, "resetPointInfo")(c), lambda m: m.onMouseMoved(data_ev(0, 0)),
     "QPointClickedMarker.onMouseMoved(): boom"),
    (tracking_on, lambda m: m.onMouseMoved(data_ev(0, 0)), "QSeriesAttachedLine.onMouseMoved(): boom"),
    (lambda c: raising(QSeriesAttachedLine, "setLineColor")(c), lambda m: m.initialize(),
     "QSeriesAttachedLine.initialize(): boom"),
    (lambda c: raising(QSeriesAttachedLine, "setOn")(c), lambda m: m.toggle(), "QSeriesAttachedLine.toggle(): boom"),
])
def test_a_raising_override_of_an_inner_step_is_reported_by_the_calling_operation(tmp_cwd, capsys, chart, make,
                                                                                   call, line):
    item = make(chart)
    capsys.readouterr()
    call(item)
    assert lines(capsys) == [line]
    assert log_texts(tmp_cwd)[-1] == line


def test_a_raising_validity_override_makes_the_point_queries_answer_nothing(tmp_cwd, capsys, chart):
    m = raising(QPointClickedMarker, "checkIfPointValid")(chart)
    m.onMouseMoved(data_ev(10, 10))
    assert m.isHoveredPoint is True
    assert (m.getPointInfo(), m.getSeries(), m.getPoint()) == (None, None, None)
    assert lines(capsys) == ["QPointClickedMarker.getPointInfo(): boom", "QPointClickedMarker.getSeries(): boom",
                             "QPointClickedMarker.getPoint(): boom"]
    with pytest.raises(Boom):
        m.checkIfPointValid()  # called from Python, the host's own method raises as written

"""Titles, the label format, backgrounds, the grid, fonts, the widget's size, the view's own scale and its painting."""
import math
from pathlib import Path

import pytest
from PyQt6.QtCore import QEvent, QObject, QPoint, QPointF, QRectF, QSize, Qt
from PyQt6.QtGui import QBrush, QColor, QImage, QPainter, QPen, QWheelEvent
from PyQt6.QtWidgets import QApplication, QGraphicsRectItem, QGraphicsView

from hostkit import on_display
from plotkit import axis_range, lines, move, press, release


def test_titles_format_background_and_grid(view):
    v = view
    v.axisX.setRange(3, 4)
    v.axisY.setGridLineVisible(False)
    v.setAxisTitles()
    assert axis_range(v.axisX) == (0, 10) and v.axisY.isGridLineVisible()
    v.setMainTitle("")
    assert v.chart.title() == "" and v.chart.titleFont().pixelSize() == 15
    v.setGridLineColor(QColor(10, 20, 30))
    assert v.axisY.gridLinePen().style() == Qt.PenStyle.DashLine
    pen = v.axisX.gridLinePen()
    pen.setWidth(4)
    v.axisX.setGridLinePen(pen)
    v.setGridLineAsDashed()
    assert v.axisY.gridLinePen().width() == 4 and v.axisY.gridLinePen().color() == QColor(10, 20, 30)
    v.setChartBackgroundColor(1, 2, 3)
    assert v.chart.backgroundBrush().color() == QColor(1, 2, 3)


def test_grid_changes_accumulate_on_the_bottom_axis_pen_and_copy_it_to_the_left_one(any_view, capsys):
    v = any_view
    v.plotXY([0, 1], [0, 1], "right", isAxisYRight=True)
    right_pen = v.axisYRight.gridLinePen()
    v.setGridLineAsSolid()
    pen = v.axisY.gridLinePen()
    assert pen.style() == Qt.PenStyle.SolidLine and pen.color() == QColor(128, 128, 128, 128)
    red = v.axisY.gridLinePen()
    red.setColor(QColor("red"))
    v.axisY.setGridLinePen(red)  # a pen the host gave the left axis alone
    v.setGridLineWidth(width=3)
    v.setGridLineAsDashed()
    for axis in (v.axisX, v.axisY):
        pen = axis.gridLinePen()
        assert (pen.width(), pen.style(), pen.color()) == (3, Qt.PenStyle.DashLine, QColor(128, 128, 128, 128))
    v.setGridLineAsSolid()
    assert v.axisY.gridLinePen().width() == 3
    assert v.axisYRight.gridLinePen() == right_pen
    assert capsys.readouterr().out == ""
    with pytest.raises(TypeError):
        v.setGridLineWidth(2.5)
    assert v.axisX.gridLinePen().width() == 3


def test_font_sizes_change_only_their_own_target_and_only_the_size(view):
    v = view
    sizes = lambda: (v.chart.titleFont().pixelSize(), v.axisX.labelsFont().pointSize(),  # noqa: E731
                     v.axisY.labelsFont().pointSize(), v.chart.legend().font().pointSize(),
                     v.axisYRight.labelsFont().pointSize())
    title, x, y, legend, right = sizes()
    v.setFontSizeTitle(20)
    assert sizes() == (20, x, y, legend, right) and v.chart.titleFont().bold()
    v.setFontSizeAxisX(font_size=14)
    v.setFontSizeAxisY(11)
    v.setFontSizeLegends(13)
    assert sizes() == (20, 14, 11, 13, right)
    v.setMainTitle("again")
    assert v.chart.titleFont().pixelSize() == 15
    with pytest.raises(TypeError):
        v.setFontSizeAxisX("large")
    assert v.axisX.labelsFont().pointSize() == 14


def test_backgrounds_of_the_view_and_of_the_chart_are_apart(view, capsys):
    v = view
    chart_brush = v.chart.backgroundBrush()
    v.setDefaultBackgroundColor(255, 255, 255)
    assert v.backgroundBrush().color() == QColor(255, 255, 255) and v.chart.backgroundBrush() == chart_brush
    v.setChartBackgroundBrush(QBrush(QColor(1, 2, 3)))
    v.setDefaultBackgroundBrush(brush=QBrush(Qt.GlobalColor.darkRed))
    assert v.chart.backgroundBrush().color() == QColor(1, 2, 3)
    assert v.backgroundBrush().color() == QColor(Qt.GlobalColor.darkRed)
    v.setChartBackgroundBrush(chart_brush)
    assert v.chart.backgroundBrush().color() == QColor(207, 207, 207)
    assert capsys.readouterr().out == ""


def resize_steps(v, dy, count):
    """`count` resizeWidget steps of the wheel delta `dy`; the view's scale after them."""
    for _ in range(count):
        v.resizeWidget(QWheelEvent(QPointF(300, 200), QPointF(300, 200), QPoint(0, 0), QPoint(0, dy),
                                   Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                                   Qt.ScrollPhase.NoScrollPhase, False))
    return v.transform().m11(), v.transform().m22()


def test_resizeWidget_scales_the_picture_about_the_pointer_and_leaves_the_axes(any_view):
    v = any_view
    ranges = (axis_range(v.axisX), axis_range(v.axisY), v.axisX.tickInterval())
    for dy, factor in [(120, 1.25), (120, 1.5625), (-120, 1.25), (0, 1.0)]:
        assert resize_steps(v, dy, 1) == pytest.approx((factor, factor))
    assert (axis_range(v.axisX), axis_range(v.axisY), v.axisX.tickInterval()) == ranges


def test_resizeWidget_keeps_the_scale_where_every_step_can_be_undone(view, capsys):
    v = view
    assert resize_steps(v, 120, 40) == pytest.approx((1.25**30, 1.25**30))  # 1000 times at most
    refused = lines(capsys)
    assert len(refused) == 10 and all(line.startswith("QPlotwick.resizeWidget(): ") for line in refused)
    assert resize_steps(v, -120, 30) == pytest.approx((1, 1))
    assert resize_steps(v, -120, 40) == pytest.approx((0.8**30, 0.8**30))  # 1/1000 at least
    assert len(lines(capsys)) == 10
    assert resize_steps(v, 120, 30) == pytest.approx((1, 1)) and lines(capsys) == []
    assert not v.grab().isNull()


def test_every_resize_reaches_the_chart(any_view):
    v = any_view
    v.resize(500, 400)
    QApplication.processEvents()
    assert v.chart.size().toSize() == QSize(500, 400)


class LeakyBox(QGraphicsRectItem):
    """A host's item that changes the painter and leaves it so, as Qt lets an item do."""

    def paint(self, painter, option, widget=None):
        painter.setRenderHint(QPainter.RenderHint.Antialiasing, False)
        painter.setPen(QPen(QColor(200, 0, 0), 3))
        painter.setBrush(QColor(0, 0, 255, 90))
        painter.drawRect(self.rect())


def rendered(v, size, by_scene=False):
    """The view rendered into an image of `size` through QGraphicsView.render, or its scene's rectangle through
    QGraphicsScene.render."""
    image = QImage(size, QImage.Format.Format_ARGB32_Premultiplied)
    image.fill(0)
    painter = QPainter(image)
    painter.setRenderHints(v.renderHints())
    target = QRectF(0, 0, size.width(), size.height())
    if by_scene:
        v.scene().render(painter, target, v.sceneRect())
    else:
        v.render(painter, target)
    painter.end()
    return image


def test_the_view_paints_what_qts_own_drawing_of_the_scene_paints(any_view):
    v = any_view
    v.plotXY([i * 0.1 for i in range(300)], [(i % 37) * 0.3 for i in range(300)], "saw", isDashedLine=True)
    v.plotXY([0, 15, 30], [-40, 50, 10], "right", isAxisYRight=True)
    v.plotXY([1, 5, 9], [2, 8, 3], "light", isLightMarker=True, isLightMarkerText=True, lightMarkerText="hi")
    QApplication.processEvents()
    v.insertCalloutMarker(QPointF(3, 6), "callout\ntwo lines")
    for marker in (v.markerLine1, v.markerLine2, v.markerCrossHairX, v.markerCrossHairY):
        marker.toggle()
    move(v, QPointF(420, 260))
    v.chart.scene().addItem(LeakyBox(QRectF(500, 80, 160, 60)))
    LeakyBox(QRectF(0, 0, 140, 60), v.chart).setPos(700, 560)  # runs out of the view
    QApplication.processEvents()
    # A render into a larger picture is drawn whole, as the scene draws itself.
    assert rendered(v, QSize(1600, 1200)) == rendered(v, QSize(1600, 1200), by_scene=True)
    ours = v.grab().toImage()
    v.setOptimizationFlags(QGraphicsView.OptimizationFlag(0))  # Qt's own drawing of the scene
    v.setViewportUpdateMode(QGraphicsView.ViewportUpdateMode.MinimalViewportUpdate)
    QApplication.processEvents()
    assert ours == v.grab().toImage()


class Paints(QObject):
    """Counts the paint events of a widget."""

    def __init__(self, widget):
        super().__init__()
        self.count = 0
        widget.installEventFilter(self)

    def eventFilter(self, obj, event):
        if event.type() == QEvent.Type.Paint:
            self.count += 1
        return False


def test_a_plot_is_painted_once_with_its_legend_entry_laid_out(any_view):
    # The chart and its legend are laid out before the repaint that the plot asked for: no frame shows the legend
    # before its new entry is laid out.
    v = any_view
    paints = Paints(v.viewport())
    xs = [i * 0.5 for i in range(3000)]

    def plotted(*plots):
        before = paints.count
        for k, shift, options in plots:
            v.plotXY(xs, [math.sin(i / 50) + shift for i in range(3000)], f"s{k}", **options)
        for _ in range(3):
            QApplication.processEvents()
        return paints.count - before

    cases = [(0, 0, {}), (1, 0, {}), (2, 1, {}), (3, 1, {"isDownSample": False}), (4, 3, {"isAxisYRight": True})]
    for case in cases:
        assert plotted(case) == 1, case
    assert plotted(*[(k, k % 4, {}) for k in range(5, 25)]) == 1  # a loop with no events between its plots
    assert [m.label() for m in v.chart.legend().markers()][-25:] == [f"s{k}" for k in range(25)]


def luminance(c):
    """Relative luminance of a colour (sRGB, as WCAG defines it)."""
    linear = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in (c.redF(), c.greenF(), c.blueF())]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(c1, c2):
    light, dark = sorted((luminance(c1), luminance(c2)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def pixels(image, rect):
    rect = rect.toAlignedRect() if isinstance(rect, QRectF) else rect
    return [image.pixelColor(x, y) for x in range(rect.left(), rect.right() + 1)
            for y in range(rect.top(), rect.bottom() + 1)]


# The palette's first colour (black) on the first plotted series, and colours light and dark.
SERIES_COLOURS = [None, "#ffffff", "#ffff00", "#1ce6ff", "#ff6363", "#6373ff", "#000080", "#767676"]


@pytest.mark.parametrize("colour", SERIES_COLOURS)
def test_the_tracking_lines_information_box_reads_on_its_series_colour(any_view, colour):
    v = any_view
    v.clearChart()
    options = {"setColor": QColor(colour), "isSetColor": True} if colour else {}
    v.plotXY([1, 2, 3], [1, 3, 2], "Series one", **options)
    QApplication.processEvents()
    [series] = v.getSeries()
    assert colour or series.color() == QColor(0, 0, 0)
    v.lineTrackSeries.toggle()
    move(v, v.chart.mapToPosition(QPointF(2, 3), series))
    box = v.lineTrackSeries.dataInfoBox
    assert box.toPlainText() == "Series one, x: 2.00, y: 3.00"
    QApplication.processEvents()
    # Inside the document's margin the box shows its text on the series' colour alone.
    margin = box.document().documentMargin() + 1
    text_area = box.mapRectToScene(box.boundingRect().adjusted(margin, margin, -margin, -margin))
    shown = pixels(v.grab().toImage(), v.mapFromScene(text_area).boundingRect())
    assert min(contrast(p, series.color()) for p in shown) < 1.1  # the box's own colour is there
    assert max(contrast(p, series.color()) for p in shown) > 4  # and text that reads on it (mid grey: 4.6 at best)


@pytest.mark.parametrize("colour", SERIES_COLOURS)
def test_the_selection_square_shows_on_any_series_colour(any_view, colour):
    v = any_view
    v.clearChart()
    options = {"setColor": QColor(colour), "isSetColor": True} if colour else {}
    v.plotXY([0, 5, 10], [5, 5, 5], "wide", widthSeries=12, **options)  # the square lies on the line whole
    v.setScale(0, 10, 0, 10)
    QApplication.processEvents()
    at = v.chart.mapToPosition(QPointF(5, 5), v.getSeries()[0])
    move(v, at)
    press(v, at)
    release(v, at)
    square = v.markerPointSelected
    assert square.isVisible() and square.rect().center() == at
    around = QRectF(at - QPointF(6, 6), at + QPointF(6, 6))
    QApplication.processEvents()
    shown = pixels(v.grab().toImage(), around)
    square.hide()
    QApplication.processEvents()
    bare = pixels(v.grab().toImage(), around)
    assert sum(contrast(p, q) > 3 for p, q in zip(shown, bare)) >= 16  # the outline stands out all round


DISPLAY_SCRIPT = Path(__file__).with_name("display_paint.py")


def test_what_a_real_display_shows_after_pointer_input_is_the_full_render():
    """Real pointer moves, a pan, a wheel step, a resize and a plot on an X display (Xvfb, input by xdotool): the
    display keeps what the view's partial repaints left, which must be what a full render paints. Then a click on
    a point of one series beside another 18 px away, and the Delete key: the clicked series goes."""
    shown = on_display(DISPLAY_SCRIPT)
    for cls, result in shown.items():
        assert result["ranges moved"] and result["cross-hair shown"], (cls, result)
        assert all(result["steps"].values()), (cls, result)
        assert result["pick"] == {"gap": 18, "hovered": "a", "selected": "a", "square on a's point": True,
                                  "selection shown": True, "left": ["b"], "square gone": True,
                                  "deletion shown": True}, cls

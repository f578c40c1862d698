#include "charts/plotwick/qplotwick.h"

#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/zoomrange.h"

#include <QBrush>
#include <QFont>
#include <QLegend>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

void QPlotwick::setMainTitle(const QString &main_title)
{
    guard("QPlotwick.setMainTitle", [&] {
        QFont font;
        font.setBold(true);
        font.setPixelSize(15);
        m_chart->setTitle(main_title);
        m_chart->setTitleFont(font);
    });
}

void QPlotwick::setAxisTitles(const QString &titleX, const QString &titleY, const QString &)
{
    guard("QPlotwick.setAxisTitles", [&] {
        QValueAxis &x = plotwick::notNone(axisX, "setTitleText");
        x.setTitleText(titleX);
        x.setGridLineVisible(true);
        x.setRange(0, 10);
        QValueAxis &y = plotwick::notNone(axisY, "setTitleText");
        y.setTitleText(titleY);
        y.setGridLineVisible(true);
        y.setRange(0, 10);
    });
}

void QPlotwick::setAxisFormat(const QString &format)
{
    guard("QPlotwick.setAxisFormat", [&] {
        plotwick::notNone(axisX, "setLabelFormat").setLabelFormat(format);
        plotwick::notNone(axisY, "setLabelFormat").setLabelFormat(format);
    });
}

void QPlotwick::setChartBackgroundColor(int r, int g, int b)
{
    guard("QPlotwick.setChartBackgroundColor", [&] {
        m_chart->setBackgroundBrush(QBrush(QColor(r, g, b), Qt::SolidPattern));
    });
}

void QPlotwick::setChartBackgroundBrush(const QBrush &brush)
{
    guard("QPlotwick.setChartBackgroundBrush", [&] { m_chart->setBackgroundBrush(brush); });
}

void QPlotwick::setDefaultBackgroundBrush(const QBrush &brush)
{
    guard("QPlotwick.setDefaultBackgroundBrush", [&] { setBackgroundBrush(brush); });
}

void QPlotwick::setDefaultBackgroundColor(int r, int g, int b)
{
    guard("QPlotwick.setDefaultBackgroundColor", [&] { setBackgroundBrush(QBrush(QColor(r, g, b))); });
}

namespace {

// The grid pen rule: one property of the bottom axis's grid pen changes, and the left axis gets a copy of it
// (a pen the host gave the left axis alone is replaced). The right axis keeps its own.
template <class Change>
void changeGridPen(QValueAxis *axisX, QValueAxis *axisY, Change change)
{
    QPen pen = plotwick::notNone(axisX, "gridLinePen").gridLinePen();
    change(pen);
    axisX->setGridLinePen(pen);
    plotwick::notNone(axisY, "setGridLinePen").setGridLinePen(pen);
}

} // namespace

void QPlotwick::setGridLineAsDashed()
{
    guard("QPlotwick.setGridLineAsDashed",
          [&] { changeGridPen(axisX, axisY, [](QPen &pen) { pen.setStyle(Qt::DashLine); }); });
}

void QPlotwick::setGridLineAsSolid()
{
    guard("QPlotwick.setGridLineAsSolid",
          [&] { changeGridPen(axisX, axisY, [](QPen &pen) { pen.setStyle(Qt::SolidLine); }); });
}

void QPlotwick::setGridLineColor(const QColor &color)
{
    guard("QPlotwick.setGridLineColor", [&] { changeGridPen(axisX, axisY, [&](QPen &pen) { pen.setColor(color); }); });
}

void QPlotwick::setGridLineWidth(int width)
{
    guard("QPlotwick.setGridLineWidth", [&] { changeGridPen(axisX, axisY, [&](QPen &pen) { pen.setWidth(width); }); });
}

// The font sizes: only the size changes; family, weight and the rest stay.

void QPlotwick::setFontSizeTitle(int font_size)
{
    QFont font = m_chart->titleFont();
    font.setPixelSize(font_size);
    m_chart->setTitleFont(font);
}

void QPlotwick::setFontSizeAxisX(int font_size)
{
    QValueAxis &axis = plotwick::notNone(axisX, "labelsFont");
    QFont font = axis.labelsFont();
    font.setPointSize(font_size);
    axis.setLabelsFont(font);
}

void QPlotwick::setFontSizeAxisY(int font_size)
{
    QValueAxis &axis = plotwick::notNone(axisY, "labelsFont");
    QFont font = axis.labelsFont();
    font.setPointSize(font_size);
    axis.setLabelsFont(font);
}

void QPlotwick::setFontSizeLegends(int font_size)
{
    QFont font = m_chart->legend()->font();
    font.setPointSize(font_size);
    m_chart->legend()->setFont(font);
}

// ---- the widget's size and the view's own scale ----

void QPlotwick::setWindowSize(int width, int height)
{
    guard("QPlotwick.setWindowSize", [&] {
        setFixedWidth(width);
        setFixedHeight(height);
    });
}

void QPlotwick::drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                          const QStyleOptionGraphicsItem options[])
{
    if (painter->device() != viewport()) {
        QChartView::drawItems(painter, numItems, items, options);
        return;
    }
    painter->save();
    const QTransform toScene = painter->worldTransform();
    painter->resetTransform(); // the clip in the viewport's pixels
    painter->setClipRect(viewport()->rect(), Qt::IntersectClip);
    painter->setWorldTransform(toScene);
    QChartView::drawItems(painter, numItems, items, options);
    painter->restore();
}

void QPlotwick::resizeEvent(QResizeEvent *event)
{
    // The base view keeps the chart filling the view at its new size; a detached legend stays within reach.
    guard("QPlotwick.resizeEvent", [&] {
        QChartView::resizeEvent(event);
        keepLegendInReach();
    });
}

void QPlotwick::resizeWidget(QWheelEvent *event)
{
    guard("QPlotwick.resizeWidget", [&] {
        if (!event)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'position'"));
        // The scene point under the pointer is kept in place.
        const QPoint pointer = event->position().toPoint();
        const QPointF oldPos = mapToScene(pointer);
        const double zoomFactor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        // Unbounded steps would make the scale infinite (or zero), and the view could never come back.
        const QTransform current = transform();
        plotwick::checkViewScaleStep(std::hypot(current.m11(), current.m12()),
                                     std::hypot(current.m21(), current.m22()), zoomFactor);
        scale(zoomFactor, zoomFactor);
        const QPointF delta = mapToScene(pointer) - oldPos;
        translate(delta.x(), delta.y());
    });
}

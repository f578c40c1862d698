/*
 * Tracks the series point under the pointer and marks one with a small square when clicked. Each
 * mouse move replaces the hovered point, and a click copies it into the selection, so the
 * selection outlives later moves. A click relies on the position stored by the last move, which
 * must therefore come first. The getters report the hovered point, not the selected one.
 */
#include "charts/glyphpins/qpointclickedmarker.h"

#include "common/numtext.h"

#include <QChart>
#include <QPainter>
#include <QPen>

QPointClickedMarker::QPointClickedMarker(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    glyphpins::logged("QPointClickedMarker.__init__", [&] {
        isMarker = true;
        isHoveredPoint = false;
        m_isSelected = false;
        x_pos = 0;
        y_pos = 0;
        precision = 0.2;
        // Qt Charts stacks its series at 4 and its legend at 5 among the chart's items: the square goes over the
        // series it marks, whose line would otherwise cover it, and under the legend.
        setZValue(4.5);
    });
}

QPointClickedMarker::~QPointClickedMarker()
{
    glyphpins::announceDestroyed(this, Type);
}

void QPointClickedMarker::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    QPen light = pen();
    light.setColor(Qt::white);
    const double width = light.widthF() > 0 ? light.widthF() : 1; // a cosmetic pen is one pixel wide
    // Insetting by the full pen width puts the white outline directly inside the outer one without
    // overlap: a 7 by 7 square with a pen of width 1 gets a 5 by 5 one. A pen of 3.5 or wider
    // leaves no room, and the white outline is skipped.
    const QRectF inner = rect().adjusted(width, width, -width, -width);
    if (inner.isEmpty())
        return;
    painter->setPen(light);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(inner);
}

void QPointClickedMarker::onMouseMoved(const QMouseEvent *event)
{
    glyphpins::logged("QPointClickedMarker.onMouseMoved", [&] {
        const QPointF position = event ? event->position() : QPointF();
        hover(event ? &position : nullptr);
    });
}

void QPointClickedMarker::onMouseMoved(const QPointF &position)
{
    glyphpins::logged("QPointClickedMarker.onMouseMoved", [&] { hover(&position); });
}

void QPointClickedMarker::hover(const QPointF *position)
{
    // Clearing first means that a miss, a marker that is off or a failed scan leaves no stale
    // hovered point for a click to take.
    resetPointInfo();
    if (!isMarker)
        return;
    QChart *chart = glyphpins::chartOf(this, "plotArea");
    const glyphpins::ScanResult hit = m_scan.findUnder(*chart, position, precision, glyphpins::Pick::Last);
    if (hit.found) {
        // The series is passed along so that its own axes map the point, which matters when series
        // on the chart use different ones.
        const QPointF at = chart->mapToPosition(hit.point, hit.series);
        x_pos = at.x();
        y_pos = at.y();
        currentLinePoint = hit.point;
        currentLineSeries = hit.series;
        isHoveredPoint = true;
    }
    // A scan failure is raised only after a found point has been stored, so the hit is kept.
    hit.raiseFailure();
}

void QPointClickedMarker::onMouseClicked()
{
    glyphpins::logged("QPointClickedMarker.onMouseClicked", [&] {
        if (!isMarker || !isHoveredPoint)
            return;
        // A click away from any point returns earlier and so leaves the previous selection and
        // square as they were.
        selectedPoint = currentLinePoint;
        selectedSeries = currentLineSeries;
        show();
        // The square is centred on the point: at 120, 80 it covers 116.5 to 123.5 across and 76.5
        // to 83.5 down.
        setRect(x_pos - 3.5, y_pos - 3.5, 7, 7);
        m_isSelected = true;
    });
}

void QPointClickedMarker::resetPointInfo()
{
    glyphpins::logged("QPointClickedMarker.resetPointInfo", [&] {
        // The selection is left alone, and so are x_pos and y_pos, which mean something only while
        // isHoveredPoint is true.
        isHoveredPoint = false;
        currentLinePoint.reset();
        currentLineSeries.clear();
    });
}

bool QPointClickedMarker::checkIfPointValid() const
{
    return isHoveredPoint && currentLinePoint && currentLineSeries;
}

bool QPointClickedMarker::checkIfPointSelected() const
{
    return isMarker && m_isSelected && selectedPoint && selectedSeries;
}

// The queries ask the validity test, which a host may reimplement: its failure is logged and answers nothing.
std::optional<QString> QPointClickedMarker::getPointInfo() const
{
    std::optional<QString> info;
    glyphpins::logged("QPointClickedMarker.getPointInfo", [&] {
        if (checkIfPointValid())
            info = currentLineSeries->name() + QStringLiteral("_x:") + zentrix::pyRepr(currentLinePoint->x())
                   + QStringLiteral("_y:") + zentrix::pyRepr(currentLinePoint->y());
    });
    return info;
}

QXYSeries *QPointClickedMarker::getSeries() const
{
    QXYSeries *series = nullptr;
    glyphpins::logged("QPointClickedMarker.getSeries", [&] {
        if (checkIfPointValid())
            series = currentLineSeries.data();
    });
    return series;
}

std::optional<QPointF> QPointClickedMarker::getPoint() const
{
    std::optional<QPointF> point;
    glyphpins::logged("QPointClickedMarker.getPoint", [&] {
        if (checkIfPointValid())
            point = currentLinePoint;
    });
    return point;
}

void QPointClickedMarker::updatePosition()
{
}

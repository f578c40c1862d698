#include "charts/glyphpins/qpointclickedmarker.h"

#include "common/numtext.h"

#include <QChart>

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
    });
}

QPointClickedMarker::~QPointClickedMarker()
{
    glyphpins::announceDestroyed(this, Type);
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
    resetPointInfo();
    if (!isMarker)
        return;
    QChart *chart = glyphpins::chartOf(this, "plotArea");
    const glyphpins::ScanResult hit = m_scan.findUnder(*chart, position, precision, glyphpins::Pick::Last);
    if (hit.found) {
        const QPointF at = chart->mapToPosition(hit.point, hit.series);
        x_pos = at.x();
        y_pos = at.y();
        currentLinePoint = hit.point;
        currentLineSeries = hit.series;
        isHoveredPoint = true;
    }
    hit.raiseFailure();
}

void QPointClickedMarker::onMouseClicked()
{
    glyphpins::logged("QPointClickedMarker.onMouseClicked", [&] {
        if (!isMarker || !isHoveredPoint)
            return;
        selectedPoint = currentLinePoint;
        selectedSeries = currentLineSeries;
        show();
        setRect(x_pos - 3.5, y_pos - 3.5, 7, 7);
        m_isSelected = true;
    });
}

void QPointClickedMarker::resetPointInfo()
{
    glyphpins::logged("QPointClickedMarker.resetPointInfo", [&] {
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

#include "charts/plotwick/qplotwick.h"

#include "common/output.h"

#include <QBrush>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPen>

void QPlotwick::setLegendMarkerVisibility(const QString &series_title, bool isVisible)
{
    guard("QPlotwick.setLegendMarkerVisibility", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers())
            if (marker->label().contains(series_title, Qt::CaseSensitive))
                marker->setVisible(isVisible);
    });
}

void QPlotwick::connectLegendMarkers()
{
    guard("QPlotwick.connectLegendMarkers", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            const bool droppedClicked = disconnect(marker, &QLegendMarker::clicked, nullptr, nullptr);
            const bool droppedHovered =
                droppedClicked && disconnect(marker, &QLegendMarker::hovered, nullptr, nullptr);
            if (droppedClicked && droppedHovered)
                continue;
            // clicked() carries no pointer event: the handler then reports the missing event itself.
            connect(marker, &QLegendMarker::clicked, this, [this] { legendMarkerClickedEvent(nullptr); });
            connect(marker, &QLegendMarker::hovered, this, [this](bool) { legendMarkerHoveredEvent(); });
        }
    });
}

void QPlotwick::legendMarkerClickedEvent(QMouseEvent *event)
{
    guard("QPlotwick.legendMarkerClickedEvent", [&] {
        if (!event)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'pos'"));
        const QGraphicsTextItem *label = nullptr;
        for (QGraphicsItem *item : items(event->position().toPoint())) {
            if (item->type() == QGraphicsTextItem::Type) {
                label = static_cast<QGraphicsTextItem *>(item);
                break;
            }
        }
        if (!label)
            throw zentrix::Failure(QStringLiteral("list index out of range"));
        const QString text = label->toPlainText();
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            if (marker->label() != text)
                continue;
            QAbstractSeries *series = marker->series();
            series->setVisible(!series->isVisible());
            const double alpha = series->isVisible() ? 1.0 : 0.5;
            QBrush labelBrush = marker->labelBrush();
            QColor c = labelBrush.color();
            c.setAlphaF(alpha);
            labelBrush.setColor(c);
            marker->setLabelBrush(labelBrush);
            QBrush brush = marker->brush();
            c = brush.color();
            c.setAlphaF(alpha);
            brush.setColor(c);
            marker->setBrush(brush);
            QPen pen = marker->pen();
            c = pen.color();
            c.setAlphaF(alpha);
            pen.setColor(c);
            marker->setPen(pen);
        }
    });
}

void QPlotwick::legendMarkerHoveredEvent()
{
    guard("QPlotwick.legendMarkerHoveredEvent", [&] { zentrix::printLine(QStringLiteral("HOVERED")); });
}

#include "charts/plotwick/qplotwick.h"

#include "common/output.h"

#include <QBrush>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPen>
#include <QSet>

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

// ---- legend options ----

void QPlotwick::setLegendVisibility(bool isVisible)
{
    m_chart->legend()->setVisible(isVisible);
}

void QPlotwick::setLegendAlignment(bool isLeft, bool isRight, bool isTop, bool isBottom)
{
    // Bottom is asked before top.
    QLegend *legend = m_chart->legend();
    if (isLeft)
        legend->setAlignment(Qt::AlignLeft);
    else if (isRight)
        legend->setAlignment(Qt::AlignRight);
    else if (isBottom)
        legend->setAlignment(Qt::AlignBottom);
    else if (isTop)
        legend->setAlignment(Qt::AlignTop);
}

void QPlotwick::setLegendPosition(double posX, double posY, double widthLegend, double heightLegend)
{
    guard("QPlotwick.setLegendPosition", [&] {
        m_chart->legend()->setGeometry(QRectF(posX, posY, widthLegend, heightLegend));
        m_chart->legend()->update();
    });
}

void QPlotwick::setMarkerShapeFromSeries()
{
    guard("QPlotwick.setMarkerShaped", [&] { m_chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries); });
}

void QPlotwick::clearAllDuplicateLegendMarkers(bool isLegendMarkerClicked)
{
    guard("QPlotwick.clearAllDuplicateLegendMarkers", [&] {
        // The entries that count are those of visible series, or the shown ones after a legend click; among
        // them the first of each label (compared whole, case and blanks included) is shown and the later ones
        // are hidden. Entries that do not count are left as they are. A new entry reads as hidden until the legend
        // has laid it out, so pending entries are laid out first.
        if (QGraphicsLayout *layout = m_chart->legend()->layout())
            layout->activate();
        QSet<QString> labels;
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            const bool counts = isLegendMarkerClicked ? marker->isVisible()
                                                      : marker->series() && marker->series()->isVisible();
            if (!counts)
                continue;
            const qsizetype seen = labels.size();
            labels.insert(marker->label());
            marker->setVisible(labels.size() > seen);
        }
    });
}

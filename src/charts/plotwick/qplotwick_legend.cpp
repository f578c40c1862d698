#include "charts/plotwick/qplotwick.h"

#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "common/output.h"

#include <QBrush>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPen>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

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
            // clicked() carries no pointer event to find the label under: the marker itself names it.
            connect(marker, &QLegendMarker::clicked, this, [this, clicked = QPointer<QLegendMarker>(marker)] {
                guard("QPlotwick.legendMarkerClicked", [&] {
                    if (!clicked)
                        return;
                    toggleSeriesLabelled(clicked->label());
                    clearAllDuplicateLegendMarkers(true);
                });
            });
            connect(marker, &QLegendMarker::hovered, this, [this](bool) { legendMarkerHoveredEvent(); });
        }
    });
}

// The chart's legend is a private class derived from QLegend. Its labels are plain text items; the library's label
// boxes, though text items too, have an item type of their own and never count as a label.
bool QPlotwick::isLegendAt(const QPoint &viewportPosition) const
{
    for (QGraphicsItem *item : items(viewportPosition))
        if (qobject_cast<QLegend *>(item->toGraphicsObject()))
            return true;
    return false;
}

namespace {

// The legend's shown entries (each label with its symbol) in the legend's coordinates.
QList<QRectF> shownEntries(const QLegend *legend)
{
    QList<QRectF> entries;
    QList<QGraphicsItem *> pending = legend->childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        if (!item->isVisible())
            continue;
        if (item->type() == QGraphicsTextItem::Type && item->parentItem()) {
            const QGraphicsItem *entry = item->parentItem();
            entries.append(legend->mapRectFromItem(entry, entry->boundingRect()));
        } else {
            pending += item->childItems();
        }
    }
    return entries;
}

// What must stay inside the view for a person to find the legend and press on it again: the legend from its
// top-left corner to the far corner of its first shown entry (the top one, then the left one), a symbol and a
// label to aim at. Only the corner when it shows no entry.
QSizeF grabBand(const QLegend *legend)
{
    const QList<QRectF> entries = shownEntries(legend);
    const auto first = std::min_element(entries.begin(), entries.end(), [](const QRectF &a, const QRectF &b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    if (first == entries.end())
        return QSizeF();
    return QSizeF(std::max(0.0, first->right()), std::max(0.0, first->bottom()));
}

// The top-left corner nearest to `corner` at which a band of `band` from it lies inside `room`; the left and top
// edges win where the band is larger than the room.
QPointF withinReach(const QPointF &corner, const QSizeF &band, const QRectF &room)
{
    return QPointF(std::max(room.left(), std::min(corner.x(), room.right() - band.width())),
                   std::max(room.top(), std::min(corner.y(), room.bottom() - band.height())));
}

} // namespace

bool QPlotwick::legendClickedEvent(QMouseEvent *event)
{
    bool onLegend = false;
    guard("QPlotwick.legendClickedEvent", [&] {
        // Any button, any modifier, the legend attached or not.
        if (isLegendAt(plotwick::eventOf(event, "pos").position().toPoint())) {
            isMousePressed = true;
            isLegendPressed = true;
            onLegend = true;
        }
    });
    return onLegend;
}

void QPlotwick::legendMarkerClickedEvent(QMouseEvent *event)
{
    guard("QPlotwick.legendMarkerClicked", [&] {
        const QPoint at = plotwick::eventOf(event, "pos").position().toPoint();
        if (isLegendAt(at)) {
            for (QGraphicsItem *item : items(at)) {
                if (item->type() == QGraphicsTextItem::Type) {
                    toggleSeriesLabelled(static_cast<QGraphicsTextItem *>(item)->toPlainText());
                    break; // the topmost label only
                }
            }
        }
        // Every release that does not end a legend drag settles the repeated labels again.
        clearAllDuplicateLegendMarkers(true);
    });
}

void QPlotwick::toggleSeriesLabelled(const QString &label)
{
    // A host's slot on a series' visibility may change the legend while it is walked.
    QList<QPointer<QLegendMarker>> markers;
    for (QLegendMarker *marker : m_chart->legend()->markers())
        markers.append(marker);
    for (const QPointer<QLegendMarker> &marker : std::as_const(markers)) {
        if (!marker || marker->label() != label)
            continue;
        const QPointer<QAbstractSeries> series = marker->series();
        if (!series)
            throw plotwick::noneHasNo("setVisible");
        series->setVisible(!series->isVisible());
        if (!marker || !series)
            continue;
        // Qt hides the entry of a hidden series; it stays, dimmed, to be clicked again.
        marker->setVisible(true);
        const double alpha = series->isVisible() ? 1.0 : 0.5;
        auto dimmed = [alpha](QColor color) {
            color.setAlphaF(alpha);
            return color;
        };
        QBrush labelBrush = marker->labelBrush();
        labelBrush.setColor(dimmed(labelBrush.color()));
        marker->setLabelBrush(labelBrush);
        QBrush brush = marker->brush();
        brush.setColor(dimmed(brush.color()));
        marker->setBrush(brush);
        QPen pen = marker->pen();
        pen.setColor(dimmed(pen.color()));
        marker->setPen(pen);
    }
}

void QPlotwick::legendMarkerHoveredEvent()
{
    guard("QPlotwick.legendMarkerHovered", [&] { zentrix::printLine(QStringLiteral("HOVERED")); });
}

void QPlotwick::mouseMovedLegend(QMouseEvent *event)
{
    guard("QPlotwick.mouseMovedLegend", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "position");
        QLegend *legend = m_chart->legend();
        if (legend->isAttachedToChart())
            return; // the chart's layout places an attached legend
        legend->setBackgroundVisible(true);
        legend->setBrush(QBrush(QColor(128, 128, 128, 128)));
        legend->setPen(QPen(QColor(192, 192, 192, 192)));
        isLegendPressedAndMoved = true;
        int shown = 0;
        for (const QLegendMarker *marker : legend->markers())
            if (marker->isVisible())
                ++shown;
        // The top-left corner goes to the pointer, wherever the legend was grabbed.
        const QPointF at = chartPosition(e.position());
        setLegendPosition(at.x(), at.y(), legend->geometry().width(), 26 * shown);
        // Entries taller than that wrap into columns (or rows) beside the others, outside the legend, where no
        // click reaches them: the legend grows around what it shows.
        if (QGraphicsLayout *layout = legend->layout()) {
            layout->activate();
            QRectF entries;
            for (const QRectF &entry : shownEntries(legend))
                entries |= entry;
            qreal left, top, right, bottom;
            layout->getContentsMargins(&left, &top, &right, &bottom);
            const QSizeF room(entries.right() + right, entries.bottom() + bottom);
            const QRectF box = legend->geometry();
            if (!entries.isEmpty() && (room.width() > box.width() || room.height() > box.height()))
                setLegendPosition(at.x(), at.y(), std::max(box.width(), room.width()),
                                  std::max(box.height(), room.height()));
        }
        // Wherever the pointer goes, even past the view's edges, the legend stays where it can be grabbed again;
        // where the drag leaves it is its place from then on.
        d->legendPlace = placeLegendWithinReach(legend->geometry().topLeft());
    });
}

void QPlotwick::keepLegendInReach()
{
    if (m_chart->legend()->isAttachedToChart())
        return;
    // A view that shrank for a while (the export's render among others) gives the legend its place back when it
    // grows again, unless someone moved the legend meanwhile.
    const QPointF now = m_chart->legend()->geometry().topLeft();
    const QPointF wanted = d->legendPlace && d->legendPlace->placed == now ? d->legendPlace->wanted : now;
    d->legendPlace = placeLegendWithinReach(wanted);
    d->legendPlace->wanted = wanted;
}

plotwick::LegendPlace QPlotwick::placeLegendWithinReach(const QPointF &wanted)
{
    QLegend *legend = m_chart->legend();
    if (QGraphicsLayout *layout = legend->layout())
        layout->activate();
    // The viewport's rectangle in chart coordinates: after resizeWidget() the chart is scaled within the view.
    const QRectF view = m_chart->mapRectFromScene(mapToScene(viewport()->rect()).boundingRect());
    const QRectF box = legend->geometry();
    const QPointF corner = withinReach(wanted, grabBand(legend), view);
    if (corner != box.topLeft())
        setLegendPosition(corner.x(), corner.y(), box.width(), box.height());
    return {corner, legend->geometry().topLeft()};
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

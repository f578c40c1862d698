/*
 * Callouts are kept in no list of their own: they are children of the chart, and each operation
 * finds them by walking the view's items and testing the item type. Insertion from a series goes
 * through insertPointCallout, which parks the series in d->calloutSeries while insertCalloutMarker
 * builds the item. Removal takes one callout out of the scene and deletes it, and the full clear
 * does that for each callout before it resets the crosshair, line and point markers.
 */
#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/qcalloutmarker.h"
#include "charts/glyphpins/qcrosshairmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/plotwick/callouttext.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "charts/tracewire/qtracewire.h"

#include <QGraphicsScene>
#include <QScopeGuard>
#include <QXYSeries>

// Builds a new list on each call, so a caller may delete callouts while walking the result.
QList<QCalloutMarker *> QPlotwick::callouts() const
{
    QList<QCalloutMarker *> found;
    for (QGraphicsItem *item : items())
        if (item->type() == QCalloutMarker::Type)
            found.append(static_cast<QCalloutMarker *>(item));
    return found;
}

// Takes viewport pixels, not chart coordinates. Qt lists the items topmost first, so overlapping
// callouts yield the upper one; other items lying above a callout are skipped, not treated as
// cover. Null when there is none.
QCalloutMarker *QPlotwick::calloutAt(const QPoint &viewportPosition) const
{
    for (QGraphicsItem *item : items(viewportPosition))
        if (item->type() == QCalloutMarker::Type)
            return static_cast<QCalloutMarker *>(item);
    return nullptr;
}

void QPlotwick::remapCallouts()
{
    for (QCalloutMarker *callout : callouts())
        callout->remapAnchor();
}

void QPlotwick::insertCalloutMarker(const QPointF &anchor, const QString &text)
{
    guard("QPlotwick.insertCalloutMarker", [&] {
        // The chart as parent puts the callout in the chart's scene and owns it until
        // removeCalloutMarker deletes it.
        auto *callout = new QCalloutMarker(m_chart);
        callout->setAnchorSeries(d->calloutSeries);
        callout->setText(text);
        callout->setAnchor(anchor);
        callout->setZValue(11);
        callout->updateGeometry();
        callout->show();
    });
}

void QPlotwick::insertPointCallout(QXYSeries *series, const QPointF &point, const QString &text)
{
    // Handed over beside the host's hook, whose arguments hold no series; taken back however the hook ends.
    d->calloutSeries = series;
    // The hook may delete this view, so the weak pointer is tested before d is touched.
    const auto handBack = qScopeGuard([this, alive = QPointer<QPlotwick>(this)] {
        if (alive)
            d->calloutSeries.clear();
    });
    insertCalloutMarker(point, text);
}

void QPlotwick::insertCustomCalloutMarker(const QString &point_info)
{
    guard("QPlotwick.insertCustomCalloutMarker", [&] {
        if (!markerPointSelected->checkIfPointSelected())
            return;
        QXYSeries *series = markerPointSelected->selectedSeries;
        if (!series)
            return;
        const bool isMin = point_info == QLatin1String("YMin");
        const bool isMax = point_info == QLatin1String("YMax");
        if (isMin || isMax) {
            auto *tracewire = qobject_cast<QTracewire *>(series);
            if (!tracewire)
                throw zentrix::Failure(QStringLiteral("'%1' object has no attribute 'listY'").arg(QString::fromLatin1(series->metaObject()->className())));
            const double extreme = isMin ? plotwick::pyMin(tracewire->listY) : plotwick::pyMax(tracewire->listY);
            const QString name = series->name();
            // The comparison is exact and ties all count: with y values 2, 5, 5, YMax adds two
            // callouts. If no point equals the extreme of listY, none is added.
            for (const QPointF &point : series->points())
                if (point.y() == extreme)
                    insertPointCallout(series, point, plotwick::calloutExtremeText(isMax, name, point));
        } else if (point_info == QLatin1String("YAvg")) {
            const double average = plotwick::averageY(series->points());
            if (!markerPointSelected->selectedPoint)
                throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'x'"));
            // The callout sits on the selected point, not at the height of the average; only its
            // text carries the average.
            insertPointCallout(series, *markerPointSelected->selectedPoint,
                               plotwick::calloutAverageText(series->name(), average));
        }
    });
}

void QPlotwick::updateCalloutMarkersGeometry()
{
    guard("QPlotwick.updateCalloutMarkersGeometry", [&] {
        for (QCalloutMarker *callout : callouts())
            callout->updateGeometry();
    });
}

void QPlotwick::removeCalloutMarker(QCalloutMarker *markerCallout)
{
    guard("QPlotwick.removeCalloutMarker", [&] {
        if (!markerCallout)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'prepareGeometryChange'"));
        // Tested before anything changes, so a callout of another scene, or of none, is left
        // untouched.
        if (!scene() || markerCallout->scene() != scene())
            throw zentrix::Failure(QStringLiteral("the callout is not on this chart view"));
        markerCallout->prepareGeometryChange();
        scene()->removeItem(markerCallout);
        // Nothing holds a removed callout any more.
        delete markerCallout;
    });
}

void QPlotwick::clearAllMarkers()
{
    guard("QPlotwick.clearAllMarkers", [&] {
        // The list was filled before the first removal, so deleting its callouts does not disturb
        // the walk.
        for (QCalloutMarker *callout : callouts())
            removeCalloutMarker(callout);
        markerCrossHairX->setOff();
        markerCrossHairY->setOff();
        markerLine1->setOff();
        markerLine2->setOff();
        markerPointSelected->resetPointInfo();
        markerPointSelected->m_isSelected = false;
        markerPointSelected->setVisible(false);
        settleTakenSeries(); // the series the marker named may have left the chart
    });
}

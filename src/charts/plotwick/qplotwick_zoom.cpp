#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/axesmap.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/zoomrange.h"
#include "common/modal.h"

#include <QValueAxis>

void QPlotwick::zoomScale(QValueAxis *axis, bool zoomIn, double scale)
{
    guard("QPlotwick.zoomScale", [&] {
        if (!axis)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'min'"));
        // zoomIn widens the span (the view zooms out): the wheel turned towards the user.
        const auto range = plotwick::zoomStep(axis->min(), axis->max(), zoomIn, scale);
        // A host's slot on the axis's signals may delete the view.
        if (zentrix::emitSurvived(this, nullptr, [&] { axis->setRange(range.first, range.second); }))
            setAxisInterval(axis);
    });
}

void QPlotwick::setNewScaleFromKeyZ()
{
    guard("QPlotwick.setNewScaleFromKeyZ", [&] {
        if (keyZPressScale.size() < 2)
            throw zentrix::Failure(QStringLiteral("list index out of range"));
        if (!plotwick::isRectangleStarted(keyZPressScale.at(0)))
            return;
        const glyphpins::AxesMap map = axesMap();
        const std::optional<plotwick::Ranges> ranges =
            plotwick::rectangleRanges(map.toValue(keyZPressScale.at(0)), map.toValue(keyZPressScale.at(1)));
        if (!ranges)
            return;
        if (zentrix::emitSurvived(this, nullptr, [&] {
                plotwick::notNone(axisX, "setRange").setRange(ranges->x.first, ranges->x.second);
            }))
            plotwick::notNone(axisY, "setRange").setRange(ranges->y.first, ranges->y.second);
    });
}

void QPlotwick::followRanges()
{
    // The selected point's square would no longer sit on its point (the selection itself stays); callouts go to
    // their anchors. The measurement lines follow every range change by themselves (followMapping).
    markerPointSelected->setVisible(false);
    updateCalloutMarkersGeometry();
}

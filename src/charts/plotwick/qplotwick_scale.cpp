#include "charts/plotwick/qplotwick.h"

#include "charts/plotwick/axisscale.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "charts/plotwick/tickbound.h"
#include "charts/tracewire/qtracewire.h"
#include "common/modal.h"

#include <QValueAxis>

#include <cmath>

namespace {

// Qt's nice-number search takes the logarithm of the span; a span of 0 or one that is not finite gives it
// nothing to work on.
void applyNiceNumbers(QValueAxis *axis)
{
    const double span = axis->max() - axis->min();
    if (span > 0 && std::isfinite(span))
        axis->applyNiceNumbers();
}

} // namespace

void QPlotwick::setAutoScale()
{
    guard("QPlotwick.setAutoScale", [&] { takeRangeOfSeries(false); });
}

void QPlotwick::setAutoScaleOnlyVisible()
{
    // Reports under its twin's name.
    guard("QPlotwick.setAutoScale", [&] { takeRangeOfSeries(true); });
}

void QPlotwick::takeRangeOfSeries(bool visibleOnly)
{
    // The first series counted gives all four bounds; a later one replaces a bound only where it lies strictly
    // beyond it. Without a series counted the range stays as it was.
    bool first = true;
    for (QAbstractSeries *s : getSeries()) {
        if (visibleOnly && !s->isVisible())
            continue;
        auto *series = qobject_cast<QTracewire *>(s);
        if (!series)
            throw zentrix::Failure(QStringLiteral("'%1' object has no attribute 'updateListXY'")
                                       .arg(QString::fromLatin1(s->metaObject()->className())));
        series->updateListXY();
        if (first) {
            minX = series->minX;
            maxX = series->maxX;
            minY = series->minY;
            maxY = series->maxY;
            first = false;
            continue;
        }
        if (series->minX < minX)
            minX = series->minX;
        if (series->maxX > maxX)
            maxX = series->maxX;
        if (series->minY < minY)
            minY = series->minY;
        if (series->maxY > maxY)
            maxY = series->maxY;
    }
}

plotwick::MappingHold QPlotwick::holdMapping()
{
    d->layoutAhead->request();
    return plotwick::MappingHold(this, d->mappingHold, m_chart, {axisX, axisY, axisYRight}, [this] {
        followMapping();
        remapCallouts();
    });
}

void QPlotwick::setMinMaxXY(double x_min, double x_max, double y_min, double y_max)
{
    guard("QPlotwick.setMinMaxXY", [&] {
        minX = x_min;
        maxX = x_max;
        minY = y_min;
        maxY = y_max;
    });
}

void QPlotwick::setScale(double x1, double x2, double y1, double y2)
{
    // The values reach the axes as they are (Qt refuses a range whose minimum exceeds its maximum); the cached
    // range and the tick interval stay.
    guard("QPlotwick.setChartScale", [&] {
        if (zentrix::emitSurvived(this, nullptr, [&] { plotwick::notNone(axisX, "setRange").setRange(x1, x2); }))
            plotwick::notNone(axisY, "setRange").setRange(y1, y2);
    });
}

void QPlotwick::resetMinMaxXY()
{
    guard("QPlotwick.resetMinMaxXY", [&] { minX = maxX = minY = maxY = 0; });
}

void QPlotwick::autoScale()
{
    guard("QPlotwick.autoScale", [&] {
        // The span that each axis shows now decides whether the bounds are rounded. A host's slot on an axis's
        // signals may delete the view at each step.
        QValueAxis &ax = plotwick::notNone(axisX, "max");
        const auto x = plotwick::autoScaleRange(ax.max() - ax.min(), minX, maxX);
        if (!zentrix::emitSurvived(this, nullptr, [&] { ax.setRange(x.first, x.second); }))
            return;
        // A host's slot may have taken the other axis off meanwhile.
        QValueAxis &ay = plotwick::notNone(axisY, "max");
        const auto y = plotwick::autoScaleRange(ay.max() - ay.min(), minY, maxY);
        if (!zentrix::emitSurvived(this, nullptr, [&] { ay.setRange(y.first, y.second); }))
            return;
        if (isTickDynamicAxisX && !zentrix::emitSurvived(this, nullptr, [this] { setAxisInterval(axisX); }))
            return;
        if (isTickDynamicAxisY)
            setAxisInterval(axisY);
    });
}

void QPlotwick::setAxisInterval(QValueAxis *axis)
{
    guard("QPlotwick.setAxisInterval", [&] {
        if (!axis)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'max'"));
        const double interval = plotwick::tickInterval(axis->max() - axis->min(), axis->tickCount());
        if (!zentrix::emitSurvived(this, nullptr, [axis] { axis->setTickAnchor(0.0); }))
            return;
        // The rule's interval, unless Qt could not lay it out in bounded time (a count in the thousands, or an
        // interval that cannot move values as large as the range's).
        axis->setTickInterval(plotwick::boundedInterval(axis->min(), axis->max(), 0.0, interval, axis->tickCount()));
    });
}

void QPlotwick::setTickCountAxis(QValueAxis *axis, int tickCount)
{
    guard("QPlotwick.setTickCountAxis", [&] {
        if (!axis)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'setTickCount'"));
        if (!zentrix::emitSurvived(this, nullptr, [&] { axis->setTickCount(tickCount); }))
            return;
        if (isTickDynamicAxisX && !zentrix::emitSurvived(this, nullptr, [this] { setAxisInterval(axisX); }))
            return;
        if (isTickDynamicAxisY)
            setAxisInterval(axisY);
    });
}

std::optional<int> QPlotwick::getTickCountAxis(QObject *axis)
{
    std::optional<int> count;
    guard("QPlotwick.getTickCountAxis", [&] {
        if (auto *valueAxis = qobject_cast<QValueAxis *>(axis)) {
            count = valueAxis->tickCount();
            return;
        }
        // Any other object answers only through a tick-count property of its own.
        if (axis) {
            const QVariant v = axis->property("tickCount");
            if (v.isValid())
                count = v.toInt();
        }
    });
    return count;
}

void QPlotwick::setTickTypes()
{
    setTickTypeAxisX();
    setTickTypeAxisY();
}

void QPlotwick::setTickTypeAxisX()
{
    guard("QPlotwick.setTickTypeAxisX", [&] {
        plotwick::notNone(axisX, "setTickType");
        if (isTickDynamicAxisX) {
            plotwick::setTickType(axisX, QValueAxis::TicksDynamic);
            setAxisInterval(axisX);
            applyNiceNumbers(axisX);
        } else {
            plotwick::setTickType(axisX, QValueAxis::TicksFixed);
        }
    });
}

void QPlotwick::setTickTypeAxisY()
{
    plotwick::notNone(axisY, "setTickType");
    if (isTickDynamicAxisY) {
        plotwick::setTickType(axisY, QValueAxis::TicksDynamic);
        setAxisInterval(axisY);
        applyNiceNumbers(axisY);
    } else {
        plotwick::setTickType(axisY, QValueAxis::TicksFixed);
    }
}

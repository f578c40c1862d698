#include "charts/plotwick/zoomrange.h"

#include "common/numtext.h"
#include "common/status.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwick {

std::pair<double, double> zoomStep(double lower, double upper, bool widen, double scale)
{
    if (widen && scale == 1)
        throw zentrix::Failure(QStringLiteral("float division by zero"));
    const double factor = widen ? 1 / (1 - scale) : 1 - scale;
    const double range = upper - lower;
    const double center = lower + range / 2;
    double low = center - range * factor / 2;
    double high = center + range * factor / 2;
    // A span of a few units in the last place rounds back to itself: a widening step moves each bound out by at
    // least one representable value, so that zooming out always leaves such a range again.
    if (factor > 1) {
        low = std::min(low, std::nextafter(lower, -std::numeric_limits<double>::infinity()));
        high = std::max(high, std::nextafter(upper, std::numeric_limits<double>::infinity()));
    }
    // Far enough out the bounds overflow, far enough in they meet or round back to where they were: the axis then
    // keeps its range and the step is reported. A factor of 1 asks for no change.
    if (!std::isfinite(low) || !std::isfinite(high) || (range > 0 && !(high > low))
        || (factor != 1 && low == lower && high == upper))
        throw zentrix::Failure(QStringLiteral("the range %1 .. %2 cannot be zoomed further")
                                   .arg(zentrix::pyRepr(lower), zentrix::pyRepr(upper)));
    return {low, high};
}

void checkViewScaleStep(double scaleX, double scaleY, double factor)
{
    constexpr double smallest = 1e-3, largest = 1e3;
    for (const double scale : {scaleX, scaleY}) {
        const double next = scale * factor;
        const bool inBand = next >= smallest && next <= largest;
        const bool towardsBand =
            std::isfinite(next) && ((next > largest && factor < 1) || (next < smallest && factor > 1));
        if (!inBand && !towardsBand)
            throw zentrix::Failure(QStringLiteral("the view's scale %1 would leave %2 .. %3")
                                       .arg(zentrix::pyRepr(next), zentrix::pyRepr(smallest),
                                            zentrix::pyRepr(largest)));
    }
}

std::optional<Ranges> rectangleRanges(const QPointF &startValue, const QPointF &endValue)
{
    const double x1 = startValue.x(), x2 = endValue.x(), y1 = startValue.y(), y2 = endValue.y();
    if (x1 == x2 || y1 == y2)
        return std::nullopt;
    return Ranges{{std::min(x1, x2), std::max(x1, x2)}, {std::min(y1, y2), std::max(y1, y2)}};
}

bool isRectangleStarted(const QPointF &startCorner)
{
    return startCorner.x() != 0 && startCorner.y() != 0;
}

} // namespace plotwick

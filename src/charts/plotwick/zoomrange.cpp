#include "charts/plotwick/zoomrange.h"

#include "common/numtext.h"
#include "common/status.h"

#include <cmath>

namespace plotwick {

std::pair<double, double> zoomStep(double lower, double upper, bool widen, double scale)
{
    if (widen && scale == 1)
        throw zentrix::Failure(QStringLiteral("float division by zero"));
    const double factor = widen ? 1 / (1 - scale) : 1 - scale;
    const double range = upper - lower;
    const double center = lower + range / 2;
    const double low = center - range * factor / 2;
    const double high = center + range * factor / 2;
    // Far enough out the bounds overflow, far enough in they meet: the axis then keeps its range.
    if (!std::isfinite(low) || !std::isfinite(high) || (range > 0 && !(high > low)))
        throw zentrix::Failure(QStringLiteral("the range %1 .. %2 cannot be zoomed further")
                                   .arg(zentrix::pyRepr(lower), zentrix::pyRepr(upper)));
    return {low, high};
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

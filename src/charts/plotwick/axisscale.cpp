#include "charts/plotwick/axisscale.h"

#include "charts/tracewire/axisspan.h"
#include "common/status.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwick {

namespace {

// Python's int() and math.floor() refuse what has no whole value.
void requireFinite(double value)
{
    if (std::isnan(value))
        throw zentrix::Failure(QStringLiteral("cannot convert float NaN to integer"));
    if (std::isinf(value))
        throw zentrix::Failure(QStringLiteral("cannot convert float infinity to integer"));
}

double divide(double a, double b)
{
    if (b == 0)
        throw zentrix::Failure(QStringLiteral("float division"));
    return a / b;
}

// The interval that spans a maxDynamicTicks-th of the range; divided first, so that the widest finite range
// does not overflow.
double finestInterval(double lower, double upper)
{
    return upper / maxDynamicTicks - lower / maxDynamicTicks;
}

// The interval that moves every value Qt adds it to: minIntervalUlps units in the last place of the largest.
double smallestMovingInterval(double lower, double upper, double anchor)
{
    double magnitude = std::max(std::fabs(lower), std::fabs(upper));
    if (std::isfinite(anchor))
        magnitude = std::max(magnitude, std::fabs(anchor));
    if (!(magnitude > 0))
        return 0;
    return minIntervalUlps * std::ldexp(std::numeric_limits<double>::epsilon(), std::ilogb(magnitude));
}

} // namespace

double tickInterval(double span, double count)
{
    if (span == 0)
        return 1;
    double interval;
    if (span < 1) {
        interval = divide(span, count);
    } else {
        const double ratio = divide(span, count);
        requireFinite(ratio);
        interval = std::trunc(ratio);
    }
    if (interval < 1) {
        if (span > 7.5 && span <= 10)
            interval = 1;
        else if (span > 5 && span <= 7.5)
            interval = 0.75;
        else if (span > 2.5 && span <= 5)
            interval = 0.5;
        else if (span > 1.25 && span <= 2.5)
            interval = 0.25;
        else if (span > 0.5 && span <= 1.25)
            interval = 0.1;
        else if (span >= 0.3 && span <= 0.5)
            interval = 0.05;
        else
            interval = divide(span, count);
    }
    return interval;
}

std::pair<double, double> autoScaleRange(double shownSpan, double lower, double upper)
{
    // The span around equal bounds is not rounded: rounded outwards, a value far below 1 would sit on the edge.
    if (const auto spanned = zentrix::spanAroundEqualEnds(lower, upper))
        return *spanned;
    if (!(shownSpan > 3))
        return {lower, upper};
    requireFinite(lower);
    const double low = std::floor(lower);
    requireFinite(upper);
    return {low, std::ceil(upper)};
}

bool intervalBounded(double lower, double upper, double anchor, double interval)
{
    return interval > 0 && interval >= finestInterval(lower, upper)
           && interval >= smallestMovingInterval(lower, upper, anchor);
}

double boundedInterval(double lower, double upper, double anchor, double interval, double count)
{
    if (intervalBounded(lower, upper, anchor, interval))
        return interval;
    try {
        const double ruled = tickInterval(upper - lower, count);
        if (intervalBounded(lower, upper, anchor, ruled))
            return ruled;
    } catch (const zentrix::Failure &) {
        // A span that is not finite, or a count of 0: the rule offers nothing.
    }
    const double finest = std::max(finestInterval(lower, upper), smallestMovingInterval(lower, upper, anchor));
    return finest > 0 ? finest : 1;
}

} // namespace plotwick

#pragma once
// The chart view's zoom rules as plain arithmetic, apart from the axes they act on.

#include <QPointF>

#include <optional>
#include <utility>

namespace plotwick {

// One zoom step of the range [lower, upper] about its middle: `widen` (the wheel turned towards the user) makes
// the span span / (1 - scale), otherwise span * (1 - scale). Throws zentrix::Failure "float division by zero"
// for a widening step with a scale of 1, and a failure of its own when the range it would give is not finite or
// has lost its span (so that zooming out or in as far as the user likes never breaks the axis).
std::pair<double, double> zoomStep(double lower, double upper, bool widen, double scale);

// The ranges that a zoom rectangle selects, from the data values under its two corners (start, end): the smaller
// value first on each axis. Nothing when the rectangle has no width or no height in values.
struct Ranges
{
    std::pair<double, double> x;
    std::pair<double, double> y;
};
std::optional<Ranges> rectangleRanges(const QPointF &startValue, const QPointF &endValue);

// A rectangle is drawn only from a start corner off the view's left and top pixel lines (the start corner is
// (0, 0) before the first one).
bool isRectangleStarted(const QPointF &startCorner);

} // namespace plotwick

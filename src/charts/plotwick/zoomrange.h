#pragma once
// The chart view's zoom rules as plain arithmetic, apart from the axes they act on.

#include <QPointF>

#include <optional>
#include <utility>

namespace plotwick {

// One zoom step of the range [lower, upper] about its middle: `widen` (the wheel turned towards the user) makes
// the span span / (1 - scale), otherwise span * (1 - scale); a widening step always moves both bounds out, also
// from a span of a few units in the last place. Throws zentrix::Failure "float division by zero" for a widening
// step with a scale of 1, and a failure of its own when the range it would give is not finite, has lost its span
// or is the range it started from (so that zooming out or in as far as the user likes never breaks the axis and
// never stops without a word).
std::pair<double, double> zoomStep(double lower, double upper, bool widen, double scale);

// One step of the view's own scale (resizeWidget): the view stays between 1/1000 and 1000 times its natural
// size along each axis, where every step can be undone; a step that would leave that band (or that cannot be
// taken back, from a scale that is not finite) throws zentrix::Failure. A step towards the band is always taken.
void checkViewScaleStep(double scaleX, double scaleY, double factor);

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

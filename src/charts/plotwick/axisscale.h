#pragma once
// The chart view's tick policy and automatic scale as plain arithmetic, apart from the axes they act on.

#include <utility>

namespace plotwick {

// The dynamic tick interval for an axis of the given span and tick count: the whole part of span / count (or
// span / count below a span of 1), and below an interval of 1 the value that the span selects from a fixed
// table of round steps. A span of 0 gives 1. Throws zentrix::Failure "float division" for a count of 0 and
// Python's message for a span that is not finite.
double tickInterval(double span, double count);

// The range that the automatic scale gives an axis that shows `shownSpan` now: when that span exceeds 3 the
// bounds are rounded outwards to whole numbers, otherwise they are kept. Throws zentrix::Failure for a bound
// that must be rounded and is not finite.
std::pair<double, double> autoScaleRange(double shownSpan, double lower, double upper);

// The most tick intervals an axis with dynamic ticks may span before its interval is widened: Qt lays out
// every tick at once, so a wide range meeting a fine interval would stall the process.
constexpr double maxDynamicTicks = 1000;

} // namespace plotwick

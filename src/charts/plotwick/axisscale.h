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
// bounds are rounded outwards to whole numbers, otherwise they are kept. Bounds that are one finite value get
// the span around it of zentrix::spanAroundEqualEnds instead, whatever the axis shows. Throws zentrix::Failure
// for a bound that must be rounded and is not finite.
std::pair<double, double> autoScaleRange(double shownSpan, double lower, double upper);

// The most tick intervals an axis with dynamic ticks may span. Qt lays out every tick of a range at once, at
// about half a millisecond each, so a wide range meeting a fine interval stalls the process.
constexpr double maxDynamicTicks = 50;

// The most ticks Qt lays out for an axis with fixed ticks; the chart view's menu offers counts up to 100.
constexpr int maxFixedTicks = 100;

// Units in the last place of the largest axis value that an interval spans at least: Qt adds the interval until
// it passes the maximum, and an interval below half a unit never moves the value.
constexpr double minIntervalUlps = 4;

// Whether Qt lays out [lower, upper] with `interval` from `anchor` in bounded time: the interval is positive,
// spans at least a maxDynamicTicks-th of the range and at least minIntervalUlps units in the last place of the
// largest of the three. An anchor that is not finite gives Qt no first tick, so it does not count.
bool intervalBounded(double lower, double upper, double anchor, double interval);

// The interval that Qt lays out [lower, upper] with in place of `interval`: `interval` itself while it is
// bounded, otherwise tickInterval(span, count) when that is bounded, otherwise the finest bounded interval.
// Never throws.
double boundedInterval(double lower, double upper, double anchor, double interval, double count);

} // namespace plotwick

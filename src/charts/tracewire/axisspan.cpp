#include "charts/tracewire/axisspan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentrix {

namespace {

// Qt maps values onto the plot area through its size in pixels over the span, which overflows for the tiniest
// spans (below 6e-304 on an area of 1e5 pixels): a span of twice this is drawn on any plot area of a screen.
constexpr double smallestHalfSpan = 1e-301;

} // namespace

std::optional<std::pair<double, double>> spanAroundEqualEnds(double lower, double upper)
{
    if (lower != upper || !std::isfinite(lower))
        return std::nullopt;
    if (lower == 0)
        return std::pair{-1.0, 1.0};
    constexpr double largest = std::numeric_limits<double>::max();
    const double half = std::max(std::fabs(lower) / 10, smallestHalfSpan);
    // The far end of a value beside the largest double stops at the largest.
    return std::pair{std::max(lower - half, -largest), std::min(lower + half, largest)};
}

} // namespace zentrix

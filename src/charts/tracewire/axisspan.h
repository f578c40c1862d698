#pragma once
// The span that an axis framed from data always has, for the chart modules that frame axes: the series placing
// itself and the chart view's automatic scale.

#include <optional>
#include <utility>

namespace zentrix {

// The range that frames data whose lowest and highest value are one finite value (a constant series, a single
// point, equal X values), where Qt would draw nothing: a tenth of the value either side, so that the span has the
// value's own magnitude (1 either side of 0, at least 1e-301 either side of the tiniest values, which Qt cannot
// draw in a narrower span). Both ends stay finite beside the largest doubles. Nothing for ends that differ or are
// not finite: they are framed as they are.
std::optional<std::pair<double, double>> spanAroundEqualEnds(double lower, double upper);

} // namespace zentrix

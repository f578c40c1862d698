#include "charts/tracewire/charthost.h"

// Out of line so that the interface's type information lives in one library, for the cross-cast from the owner.
ChartHost::~ChartHost() = default;

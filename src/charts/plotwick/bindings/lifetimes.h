#pragma once
// Python wrappers of objects that a chart view destroys (its series, its palette and its lock) are retired with
// them, so that a host still holding one gets RuntimeError instead of a crash; a series that the view lets go of
// while a host holds it goes to the host's wrapper (Python binding only).

namespace plotwick::py {

// Installs the chart view's destroy hooks; called once when the module loads.
void installLifetimeHooks();

} // namespace plotwick::py

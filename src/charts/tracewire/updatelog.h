#pragma once
// The reporting end of the chart modules' guards: a status line goes to standard output and to the month's log
// file. The overlay-marker module reports through the same function.

#include <QString>

namespace zentrix {

// Writes `status` as one line to standard output, then appends it to the log file through a new Jotbook.
// Never fails: when the writer cannot be created nothing is written at all, and any other failure ends the
// call silently (the writer reports its own file errors on standard output).
void updateLog(const QString &status) noexcept;

} // namespace zentrix

#pragma once
// The menu's number dialog: a whole number from 1 to 100.

#include <QString>

#include <optional>

namespace plotwick {

// Asks for a whole number from 1 to 100 in steps of 1, starting at `value` (Qt brings a value outside into the
// range). The number when the dialog is accepted, nothing when it is cancelled.
std::optional<int> askWholeNumber(const QString &title, const QString &label, int value);

} // namespace plotwick

#pragma once
// The menu's number dialog: a whole number from 1 to 100.

#include <QString>

#include <optional>

class QWidget;

namespace plotwick {

// Asks for a whole number from 1 to 100 in steps of 1, starting at `value` (Qt brings a value outside into the
// range), for `widget` (not its parent). The number when the dialog is accepted, nothing when it is cancelled or
// when the host deleted `widget` meanwhile.
std::optional<int> askWholeNumber(QWidget *widget, const QString &title, const QString &label, int value);

} // namespace plotwick

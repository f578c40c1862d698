#pragma once
// The menu's colour dialog.

#include <QColor>

#include <optional>

namespace plotwick {

// Qt's colour dialog with its defaults. The colour when the dialog is accepted, nothing when it is cancelled
// (Qt's answer then is an invalid colour, which must not reach a pen).
std::optional<QColor> askColor();

} // namespace plotwick

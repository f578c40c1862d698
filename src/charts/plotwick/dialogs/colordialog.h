#pragma once
// The menu's colour dialog.

#include <QColor>

#include <optional>

class QWidget;

namespace plotwick {

// Qt's colour dialog with its defaults, run for `widget` (not its parent). The colour when the dialog is accepted,
// nothing when it is cancelled (Qt's answer then is an invalid colour, which must not reach a pen) or when the
// host deleted `widget` meanwhile.
std::optional<QColor> askColor(QWidget *widget);

} // namespace plotwick

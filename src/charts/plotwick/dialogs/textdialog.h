#pragma once
// The menu's text dialog: one line of text, shown as it is typed.

#include <QString>

#include <optional>

class QWidget;

namespace plotwick {

// Asks for one line of text, starting empty, for `widget` (not its parent). The text (perhaps empty) when the
// dialog is accepted, nothing when it is cancelled or when the host deleted `widget` meanwhile.
std::optional<QString> askText(QWidget *widget, const QString &title, const QString &label);

} // namespace plotwick

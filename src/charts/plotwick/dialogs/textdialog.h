#pragma once
// The menu's text dialog: one line of text, shown as it is typed.

#include <QString>

#include <optional>

namespace plotwick {

// Asks for one line of text, starting empty. The text (perhaps empty) when the dialog is accepted, nothing when
// it is cancelled.
std::optional<QString> askText(const QString &title, const QString &label);

} // namespace plotwick

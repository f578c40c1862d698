#include "charts/plotwick/dialogs/textdialog.h"

#include <QInputDialog>

namespace plotwick {

std::optional<QString> askText(const QString &title, const QString &label)
{
    // The dialog's owner is an input dialog of its own that is never shown, not the chart view.
    QInputDialog owner;
    bool accepted = false;
    const QString text = QInputDialog::getText(&owner, title, label, QLineEdit::Normal, QString(), &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

} // namespace plotwick

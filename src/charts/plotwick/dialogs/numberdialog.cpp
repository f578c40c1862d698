#include "charts/plotwick/dialogs/numberdialog.h"

#include <QInputDialog>

namespace plotwick {

std::optional<int> askWholeNumber(const QString &title, const QString &label, int value)
{
    // The dialog's owner is an input dialog of its own that is never shown, not the chart view.
    QInputDialog owner;
    bool accepted = false;
    const int number = QInputDialog::getInt(&owner, title, label, value, 1, 100, 1, &accepted);
    if (!accepted)
        return std::nullopt;
    return number;
}

} // namespace plotwick

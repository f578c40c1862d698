#include "charts/plotwick/dialogs/numberdialog.h"

#include "common/modal.h"

#include <QInputDialog>

namespace plotwick {

std::optional<int> askWholeNumber(QWidget *widget, const QString &title, const QString &label, int value)
{
    // The dialog's owner is an input dialog of its own that is never shown, not the chart view.
    QInputDialog owner;
    zentrix::Modal<QInputDialog> dialog(widget, new QInputDialog(&owner));
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setIntRange(1, 100);
    dialog->setIntValue(value);
    dialog->setIntStep(1);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->intValue();
}

} // namespace plotwick

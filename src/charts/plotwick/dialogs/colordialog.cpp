/*
 * Runs a modal colour dialog and passes on only an accepted, valid colour.
 */
#include "charts/plotwick/dialogs/colordialog.h"

#include "common/modal.h"

#include <QColorDialog>

namespace plotwick {

std::optional<QColor> askColor(QWidget *widget)
{
    zentrix::Modal<QColorDialog> dialog(widget, new QColorDialog);
    // An empty result also differs from Accepted, so it ends here.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor color = dialog->selectedColor();
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace plotwick

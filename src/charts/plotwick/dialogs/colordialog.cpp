#include "charts/plotwick/dialogs/colordialog.h"

#include <QColorDialog>

namespace plotwick {

std::optional<QColor> askColor()
{
    const QColor color = QColorDialog::getColor();
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace plotwick

#include "charts/plotwick/dialogs/textdialog.h"

#include "common/modal.h"

#include <QInputDialog>

namespace plotwick {

std::optional<QString> askText(QWidget *widget, const QString &title, const QString &label)
{
    // The dialog's owner is an input dialog of its own that is never shown, not the chart view.
    QInputDialog owner;
    zentrix::Modal<QInputDialog> dialog(widget, new QInputDialog(&owner));
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setTextValue(QString());
    dialog->setTextEchoMode(QLineEdit::Normal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

} // namespace plotwick

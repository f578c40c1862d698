#include "charts/plotwick/dialogs/imagefiledialog.h"

#include <QFileDialog>
#include <QPointer>

namespace plotwick {

QString askImageFile(QWidget *parent, const QString &caption, const QString &proposed)
{
    // Not on the stack: a parent deleted while the dialog runs its event loop takes the dialog with it.
    const QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, proposed);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix before it asks about overwriting, so the question names the file written.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    const QString chosen = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return chosen;
}

} // namespace plotwick

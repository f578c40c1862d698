#include "charts/plotwick/dialogs/imagefiledialog.h"

#include "charts/plotwick/imagename.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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
    if (chosen.isEmpty())
        return QString();
    // A name with another suffix ("chart.jpg") is written with ".png" after it: the dialog asked about the name
    // typed, so the file written is asked about here.
    const QString written = imageFilePath(chosen);
    if (written != chosen && QFileInfo::exists(written)) {
        const QPointer<QWidget> owner(parent);
        const QMessageBox::StandardButton answer = QMessageBox::question(
            parent, caption,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(written).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes || (parent && !owner))
            return QString();
    }
    return written;
}

} // namespace plotwick

#include "charts/plotwick/dialogs/imagefiledialog.h"

#include "charts/plotwick/imagename.h"
#include "common/modal.h"

#include <QFileDialog>
#include <QFileInfo>

namespace plotwick {

QString askImageFile(QWidget *parent, const QString &caption, const QString &proposed)
{
    zentrix::Modal<QFileDialog> dialog(parent, new QFileDialog(parent, caption, proposed));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix before it asks about overwriting, so the question names the file written.
    dialog->setDefaultSuffix(QStringLiteral("png"));
    const std::optional<int> result = dialog.exec();
    if (result != QDialog::Accepted)
        return QString();
    const QString chosen = dialog->selectedFiles().value(0);
    if (chosen.isEmpty())
        return QString();
    // A name with another suffix ("chart.jpg") is written with ".png" after it: the dialog asked about the name
    // typed, so the file written is asked about here.
    const QString written = imageFilePath(chosen);
    if (written != chosen && QFileInfo::exists(written)) {
        const std::optional<QMessageBox::StandardButton> answer = zentrix::askQuestion(
            parent, caption,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(written).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return written;
}

} // namespace plotwick

#pragma once
// The menu's file dialog for saving the chart as a PNG image.

#include <QString>

class QWidget;

namespace plotwick {

// Asks where to save a PNG image, proposing `proposed` (a folder that does not exist yet falls back to one that
// does). A name typed without a suffix gets ".png", and overwriting an existing file is confirmed first, for
// the name that is then written. The chosen path, or an empty text when the dialog is cancelled.
QString askImageFile(QWidget *parent, const QString &caption, const QString &proposed);

} // namespace plotwick

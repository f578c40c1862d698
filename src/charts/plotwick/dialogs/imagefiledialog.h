#pragma once
// The menu's file dialog for saving the chart as a PNG image.

#include <QString>

class QWidget;

namespace plotwick {

// Asks where to save a PNG image, proposing `proposed` (a folder that does not exist yet falls back to one that
// does). The path to write: the name chosen with ".png" after it unless it ends in ".png" already
// (imageFilePath()); overwriting an existing file is confirmed first, for the path written. An empty text when
// the dialog or the confirmation is cancelled, or when the host deleted `parent` meanwhile.
QString askImageFile(QWidget *parent, const QString &caption, const QString &proposed);

} // namespace plotwick

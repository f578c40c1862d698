#pragma once
// The names the context menu's "Save Image" entry works with, as plain text rules apart from the dialog.

#include <QDateTime>
#include <QString>

namespace plotwick {

// "_<yyyy>_<MM>_<dd>_<H>_<m>_<s>": date parts with leading zeros, time parts without, all from the one moment
// given (a stamp read part by part from the clock could mix two seconds or two minutes).
QString imageTimestamp(const QDateTime &moment);

// The name the file dialog proposes: "chart_image_" and the stamp in the folder "test/Flat CSV file" below
// `workingDirectory`, joined with the platform's separator.
QString proposedImagePath(const QString &workingDirectory, const QString &stamp);

// The file actually written for a chosen name: a PNG, so ".png" is appended unless the name already ends in it
// (in any case).
QString imageFilePath(const QString &chosen);

} // namespace plotwick

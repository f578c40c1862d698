#pragma once
// The one way the chart modules write an image file: a file already at the path is replaced only by a whole new
// image, never emptied or cut short by a write that fails.

#include <QByteArray>
#include <QString>

class QImage;

namespace zentrix {

// The format that `path` is written in: `format` when given, else the file name's extension (as QImageWriter
// reads it). Throws zentrix::Failure, before anything is opened, for a path holding a NUL (the system would cut
// the name there and write another file) or a format that no image writer of Qt's handles.
QByteArray imageFileFormat(const QString &path, const QByteArray &format = QByteArray());

// The longest side an image file of `format` (as imageFileFormat gives it) holds: libpng's and libjpeg's limits,
// which Qt's writers keep; 0 for a format without a limit of its own.
qint64 largestImageSide(const QByteArray &format);

// Writes `image` to `path` in imageFileFormat(path, format): into a new file beside the target, which then
// replaces it. Throws zentrix::Failure naming the cause when nothing was written; the target is then as it was.
// `quality` as QImageWriter's (-1: the format's default).
void writeImageFile(const QImage &image, const QString &path, const QByteArray &format = QByteArray(),
                    int quality = -1);

} // namespace zentrix

#include "charts/tracewire/imagefile.h"

#include "common/status.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace zentrix {

namespace {

Failure notWritten(const QString &path, const QString &why)
{
    return Failure(QStringLiteral("cannot write the image file '%1': %2").arg(path, why));
}

} // namespace

QByteArray imageFileFormat(const QString &path, const QByteArray &format)
{
    if (path.contains(QChar(u'\0')))
        throw Failure(QStringLiteral("embedded null byte in the file name '%1'")
                          .arg(QString(path).replace(QChar(u'\0'), QStringLiteral("\\x00"))));
    const QByteArray chosen = format.isEmpty() ? QFileInfo(path).suffix().toLower().toUtf8() : format.toLower();
    if (chosen.isEmpty())
        throw Failure(QStringLiteral("the file name '%1' has no extension to choose an image format by").arg(path));
    if (!QImageWriter::supportedImageFormats().contains(chosen))
        throw Failure(QStringLiteral("no image writer for the format '%1' of '%2'")
                          .arg(QString::fromUtf8(chosen), path));
    return chosen;
}

qint64 largestImageSide(const QByteArray &format)
{
    if (format == "png")
        return 1000000;
    if (format == "jpg" || format == "jpeg")
        return 65500;
    return 0;
}

void writeImageFile(const QImage &image, const QString &path, const QByteArray &format, int quality)
{
    const QByteArray chosen = imageFileFormat(path, format);
    // The writer would refuse such an image only with "Unknown error".
    if (const qint64 side = largestImageSide(chosen); side && std::max(image.width(), image.height()) > side)
        throw notWritten(path, QStringLiteral("a %1 file holds at most %2 pixels a side, the image is %3 x %4")
                                   .arg(QString::fromLatin1(chosen.toUpper()))
                                   .arg(side)
                                   .arg(image.width())
                                   .arg(image.height()));
    // QSaveFile writes a new file in the target's folder and renames it over the target on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw notWritten(path, file.errorString());
    QImageWriter writer(&file, chosen);
    writer.setQuality(quality);
    // When the file's own writes fail (a full disk), only the file knows the cause: the writer says "Unknown
    // error", or reports success if the image fit the file's buffer, and the commit would then put the cut-short
    // file in place of the target. The buffer is flushed here, while the file still holds the cause.
    const bool written = writer.write(image);
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        throw notWritten(path, why);
    }
    if (!file.commit())
        throw notWritten(path, file.errorString());
}

} // namespace zentrix

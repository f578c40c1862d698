/*
 * Turns a logical image size and a device pixel ratio into device pixels, and refuses a size that
 * cannot be exported. The checks run from the size itself to the format's side limit to the total
 * pixel count, and the first that fails throws.
 */
#include "charts/plotwick/exportsize.h"

#include "charts/tracewire/imagefile.h"
#include "common/status.h"

#include <QString>

namespace plotwick {

ImagePixels imagePixels(const QSize &size, double ratio)
{
    // Each side is rounded on its own: 801 at ratio 1.25 is 1001.25, so 1001.
    return {qRound64(size.width() * ratio), qRound64(size.height() * ratio)};
}

void requireExportableSize(const QSize &size, double ratio, const QByteArray &format)
{
    // Qt would bound the resize, and the image would come out at the view's minimum size without a word.
    if (size.width() <= 0 || size.height() <= 0)
        throw zentrix::Failure(
            QStringLiteral("the image size must be positive, not %1 x %2").arg(size.width()).arg(size.height()));
    const ImagePixels pixels = imagePixels(size, ratio);
    QString asked = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (pixels.width != size.width() || pixels.height != size.height())
        asked += QStringLiteral(" (%1 x %2 pixels on this screen)").arg(pixels.width).arg(pixels.height);
    // A limit of 0 skips the side check, leaving only the total below.
    if (const qint64 side = zentrix::largestImageSide(format);
        side && (pixels.width > side || pixels.height > side))
        throw zentrix::Failure(QStringLiteral("the image size %1 is too large: a %2 file holds at most %3 pixels "
                                              "a side")
                                   .arg(asked, QString::fromLatin1(format.toUpper()))
                                   .arg(side));
    // The product is taken in 64 bits: 50000 x 50000 is 2500000000, over the limit of 2147483648,
    // and would not fit an int.
    if (pixels.width * pixels.height > maxImagePixels)
        throw zentrix::Failure(QStringLiteral("the image size %1 is too large: Qt paints at most %2 pixels in one "
                                              "image")
                                   .arg(asked)
                                   .arg(maxImagePixels));
}

} // namespace plotwick

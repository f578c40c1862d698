#pragma once
// The sizes a chart image can be exported at: what Qt's raster engine can paint and the image file can hold.

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

namespace plotwick {

// Qt 6.4's raster engine finds the pixel of a line drawn under a clip at y * width + x in an int: in an image of
// more pixels it writes outside the image (the process ends, or memory is overwritten).
constexpr qint64 maxImagePixels = qint64(1) << 31;

// The device pixels of an image of `size` rendered at the device pixel ratio `ratio`, as QWidget::grab() sizes its
// pixmap.
struct ImagePixels
{
    qint64 width;
    qint64 height;
};
ImagePixels imagePixels(const QSize &size, double ratio);

// Throws zentrix::Failure, naming the size and the limit, when an export of `size` at `ratio` cannot be painted or
// written in `format`: a side without pixels, a side longer than the format holds or more than maxImagePixels in
// all.
void requireExportableSize(const QSize &size, double ratio, const QByteArray &format = "png");

} // namespace plotwick

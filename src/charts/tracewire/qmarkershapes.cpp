/*
 * Paints marker symbols with QPainter into small images. Each get method runs its drawing inside
 * guardedImage, which leaves a null image when the drawing throws. The outlined shapes go on
 * through paintedShape, which sets up painter, brush and pen and calls a lambda that holds the
 * geometry; the filled square and the text set up a painter of their own. The star, the two bow
 * ties and the empty image also pass through saveDebugImage to saveImage, whose own guard keeps a
 * failed write from costing the caller the finished image.
 */
#include "charts/tracewire/qmarkershapes.h"

#include "charts/tracewire/imagefile.h"
#include "charts/tracewire/updatelog.h"
#include "common/status.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

namespace {

// Where the star, the two-triangle symbols and the empty image are also written, for checking a symbol by eye
// on the development machines. Only Windows has such a place; elsewhere nothing is written.
const QString kDebugSymbolFile = QStringLiteral("C:\\orvale\\isitworking.png");
// A file apart from the symbols' one, which the star and both bow ties share, each replacing the
// symbol written before it.
const QString kDebugEmptyFile = QStringLiteral("C:\\orvale\\test2.png");

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The QImage constructor leaves its pixels uninitialised, so without this fill the parts that
    // no shape covers would show stale memory.
    image.fill(QColor(0, 0, 0, 0));
    return image;
}

// The frame shared by the filled shapes: antialiased, brush of the colour, black cosmetic outline. `draw` runs
// only when the image can be painted on (a size of 0 or less gives an image without pixels, returned as made).
template <class Draw>
QImage paintedShape(int s, const QColor &color, Draw &&draw)
{
    QImage image = transparentImage(s, s);
    QPainter painter;
    if (!image.isNull() && painter.begin(&image)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        QPen pen = painter.pen();
        // Width 0 makes the pen cosmetic, one pixel wide at any scale; its black is the painter's
        // default colour.
        pen.setWidth(0);
        painter.setPen(pen);
        draw(painter, double(s));
        // Painting ends before the image is returned, so no painter is still active on it when the
        // caller receives it.
        painter.end();
    }
    return image;
}

// The four corners in the given order; closing the polygon crosses its diagonals in the centre, which gives two
// triangles whose apexes meet there.
QImage bowTie(int s, const QColor &color, bool leftRight)
{
    return paintedShape(s, color, [&](QPainter &painter, double size) {
        const QPointF pointBottomLeft(0, size), pointBottomRight(size, size);
        const QPointF pointTopLeft(0, 0), pointTopRight(size, 0);
        QPolygonF pointsPolygonF;
        // With s = 20, true runs (0,0), (0,20), (20,0), (20,20): down the left side, up a
        // diagonal, down the right side and back along the other diagonal. The other order runs
        // along the top and bottom edges instead.
        if (leftRight)
            pointsPolygonF << pointTopLeft << pointBottomLeft << pointTopRight << pointBottomRight;
        else
            pointsPolygonF << pointTopLeft << pointTopRight << pointBottomLeft << pointBottomRight;
        QPainterPath path;
        path.addPolygon(pointsPolygonF);
        painter.drawPolygon(pointsPolygonF);
        // drawPolygon has already filled the shape with the brush; this second fill covers the
        // inner half of the outline. A translucent colour is therefore blended twice here and
        // comes out denser than the one passed in.
        painter.fillPath(path, QBrush(color, Qt::SolidPattern));
    });
}

template <class Make>
QImage guardedImage(const char *where, Make &&make)
{
    QImage image;
    // The image is assigned only once make() has returned, so a failure halfway hands back a null
    // image and not a partly drawn one.
    zentrix::guarded(where, zentrix::updateLog, [&] { image = make(); });
    return image;
}

} // namespace

QMarkerShapes::~QMarkerShapes() = default;

QImage QMarkerShapes::getCircle(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getCircle", [&] {
        return paintedShape(image_size, marker_color, [](QPainter &painter, double s) {
            // For s = 20 the box is 18 wide starting at 1, which leaves the outline room inside
            // the image.
            painter.drawEllipse(QRectF(0.05 * s, 0.05 * s, 0.9 * s, 0.9 * s));
        });
    });
}

QImage QMarkerShapes::getRectangle(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getRectangle", [&] {
        // Cleared first, so that a translucent colour blends over transparency and not over stale memory.
        QImage image = transparentImage(image_size, image_size);
        QPainter painter;
        if (!image.isNull() && painter.begin(&image)) {
            painter.setRenderHint(QPainter::Antialiasing);
            // fillRect paints with the given colour alone and ignores the pen, hence no outline.
            painter.fillRect(QRect(0, 0, image_size, image_size), marker_color);
            painter.end();
        }
        return image;
    });
}

QImage QMarkerShapes::getStar(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getStar", [&] {
        QImage image = paintedShape(image_size, marker_color, [&](QPainter &painter, double s) {
            const QPointF pointBottomLeft(0, s), pointBottomRight(s, s);
            // For s = 20 the outline runs (0,20), (6,12), (0,6), (8,6), (10,0) and then down the
            // mirrored right side, with the lower notch at (10,14).
            const QPolygonF pointsPolygonF{pointBottomLeft,
                                           {0.3 * s, 0.6 * s},
                                           {0, 0.3 * s},
                                           {0.4 * s, 0.3 * s},
                                           {0.5 * s, 0},
                                           {0.6 * s, 0.3 * s},
                                           {s, 0.3 * s},
                                           {0.7 * s, 0.6 * s},
                                           pointBottomRight,
                                           {0.5 * s, 0.7 * s},
                                           pointBottomLeft};
            QPainterPath path;
            path.addPolygon(pointsPolygonF);
            painter.drawPolygon(pointsPolygonF);
            painter.fillPath(path, QBrush(marker_color, Qt::SolidPattern));
        });
        saveDebugImage(kDebugSymbolFile, image);
        return image;
    });
}

QImage QMarkerShapes::getTriangle(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getTriangle", [&] {
        return paintedShape(image_size, marker_color, [&](QPainter &painter, double) {
            // The whole-number size is used here, so s / 2 rounds down: a size of 21 puts the apex
            // at x = 10.
            const int s = image_size;
            const QPoint pointBottomLeft(0, s), pointBottomRight(s, s), pointTopMiddle(s / 2, 0);
            // drawLine uses only the pen, so the inside is filled just once, by fillPath below.
            painter.drawLine(pointBottomLeft, pointBottomRight);
            painter.drawLine(pointBottomLeft, pointTopMiddle);
            painter.drawLine(pointTopMiddle, pointBottomRight);
            QPainterPath path;
            path.moveTo(pointBottomLeft);
            path.lineTo(pointTopMiddle);
            path.lineTo(pointBottomRight);
            path.lineTo(pointBottomLeft);
            painter.fillPath(path, QBrush(marker_color, Qt::SolidPattern));
        });
    });
}

QImage QMarkerShapes::getTriangleLeftRight(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getTriangleLeftRight", [&] {
        QImage image = bowTie(image_size, marker_color, true);
        saveDebugImage(kDebugSymbolFile, image);
        return image;
    });
}

QImage QMarkerShapes::getTriangleUpDown(int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getTriangleUpDown", [&] {
        QImage image = bowTie(image_size, marker_color, false);
        saveDebugImage(kDebugSymbolFile, image);
        return image;
    });
}

QImage QMarkerShapes::getText(const QString &text, int image_size, const QColor &marker_color)
{
    return guardedImage("QMarkerShapes.getText", [&] {
        QImage image = transparentImage(qRound(1.4 * image_size), image_size);
        QPainter painter;
        if (!image.isNull() && painter.begin(&image)) {
            painter.setPen(QPen(marker_color));
            // The font stays at 10 points whatever image_size is: a larger image only adds margin,
            // and text too long for it is cut off at the edges.
            painter.setFont(QFont(QStringLiteral("Times"), 10, QFont::Bold));
            painter.drawText(image.rect(), Qt::AlignCenter, text);
            painter.end();
        }
        return image;
    });
}

QImage QMarkerShapes::getEmpty(int image_size)
{
    return guardedImage("QMarkerShapes.getEmpty", [&] {
        QImage image = transparentImage(image_size, image_size);
        saveDebugImage(kDebugEmptyFile, image);
        return image;
    });
}

void QMarkerShapes::saveImage(const QString &directory, const QImage &q_image)
{
    // The explicit format wins over the extension in the path. PNG is lossless, so a quality of
    // 100 means the least compression, not a better picture.
    zentrix::guarded("QMarkerShapes.saveImage", zentrix::updateLog,
                     [&] { zentrix::writeImageFile(q_image, directory, "PNG", 100); });
}

void QMarkerShapes::saveDebugImage(const QString &path, const QImage &image)
{
#ifdef Q_OS_WIN
    // The folder's existence is the switch: it is not created here, and without it nothing is
    // written or logged. saveImage is virtual, so an override receives these images too.
    if (QFileInfo(path).dir().exists())
        saveImage(path, image);
#else
    Q_UNUSED(path)
    Q_UNUSED(image)
#endif
}

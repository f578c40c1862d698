#pragma once
// Draws the small images that a line series shows as the symbol at each of its points.
//
// Every maker returns a new ARGB32 image on a transparent background; the object itself keeps nothing. Shapes
// are filled with the colour asked for and outlined with a black cosmetic line, except the filled square and
// the text. A failure is logged under the maker's own status line and the maker returns a null image.

#include <QColor>
#include <QImage>
#include <QString>

class QMarkerShapes
{
public:
    QMarkerShapes() = default;
    virtual ~QMarkerShapes();

    // A circle of diameter 0.9 s, centred, with a margin of 0.05 s on every side.
    QImage getCircle(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // Every pixel of the s x s image in the colour.
    QImage getRectangle(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // A five-pointed star with tips at the two bottom corners, the middle of the top edge and the two side edges
    // at 0.3 s.
    QImage getStar(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // A triangle standing on the bottom edge with its apex in the middle of the top edge.
    QImage getTriangle(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // Two triangles on the left and right edges whose apexes meet in the centre.
    QImage getTriangleLeftRight(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // Two triangles on the top and bottom edges whose apexes meet in the centre.
    QImage getTriangleUpDown(int image_size = 20, const QColor &marker_color = QColor(255, 0, 0));
    // `text` in bold 10-point "Times", centred in an image 1.4 s wide and s high.
    QImage getText(const QString &text = QStringLiteral("TEST"), int image_size = 30,
                   const QColor &marker_color = QColor(0, 0, 0));
    // A fully transparent s x s image.
    QImage getEmpty(int image_size = 20);

    // Writes `q_image` to the file path `directory` as PNG; a file already there is replaced only by a whole
    // image. A path that cannot be written is logged.
    virtual void saveImage(const QString &directory, const QImage &q_image);

private:
    void saveDebugImage(const QString &path, const QImage &image);
};

/*
 * Draws the marker images of QMarkerShapes and judges them by sampled pixels, sizes and formats
 * instead of stored pictures. The shape tests run from a table of member function pointers, so one
 * body serves every shape; rectangles, empty images and text have tests of their own. Pixels deep
 * inside a shape must match the colour exactly, while antialiased edges are avoided or given
 * tolerance. The base class puts each test in a temporary working directory and captures printed
 * lines, which lets the tests show that drawing prints nothing and that a failed save prints one
 * line.
 */
#include "charts/tracewire/qmarkershapes.h"
#include "support/capturedtest.h"

#include <QtTest>

namespace {
using Maker = QImage (QMarkerShapes::*)(int, const QColor &);
using Points = QList<QPoint>;
} // namespace

class TestMarkerShapes : public CapturedTest
{
    Q_OBJECT

private slots:
    // Pixels well inside the shape carry the colour exactly; pixels well outside are fully transparent.
    void shapes_data()
    {
        QTest::addColumn<Maker>("maker");
        QTest::addColumn<Points>("inside");
        QTest::addColumn<Points>("outside");
        // Each pointer is cast to Maker because QTest requires row data to have exactly the
        // column's type. The points suit a 20 pixel image: (18, 1) is about 12 pixels from the
        // centre, outside any circle that fits, while (4, 10) is only 6 away.
        QTest::newRow("circle") << Maker(&QMarkerShapes::getCircle) << Points{{10, 10}, {4, 10}, {10, 15}}
                                << Points{{0, 0}, {1, 1}, {19, 19}, {18, 1}};
        // The point (10, 17) lies in the notch between the two lower tips, so a filled outline
        // without notches would fail.
        QTest::newRow("star") << Maker(&QMarkerShapes::getStar) << Points{{10, 10}, {3, 7}, {16, 7}, {10, 3}}
                              << Points{{2, 2}, {17, 2}, {10, 17}, {0, 10}, {19, 10}};
        QTest::newRow("triangle") << Maker(&QMarkerShapes::getTriangle) << Points{{10, 15}, {10, 5}, {3, 17}}
                                  << Points{{1, 1}, {18, 2}, {2, 8}, {17, 8}};
        QTest::newRow("left-right") << Maker(&QMarkerShapes::getTriangleLeftRight)
                                    << Points{{2, 10}, {17, 10}, {5, 9}} << Points{{10, 2}, {10, 17}, {9, 4}};
        // The first two inside points of this shape are outside points of the left-right one and
        // the reverse, so exchanging the two makers would fail both rows.
        QTest::newRow("up-down") << Maker(&QMarkerShapes::getTriangleUpDown) << Points{{10, 2}, {10, 17}, {9, 5}}
                                 << Points{{2, 10}, {17, 10}, {4, 9}};
    }
    void shapes()
    {
        QFETCH(Maker, maker);
        QFETCH(Points, inside);
        QFETCH(Points, outside);
        QMarkerShapes shapes;
        // Red and blue together reveal a fixed colour or swapped channels, and reusing one object
        // shows that the first drawing does not affect the second.
        for (const QColor &color : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
            const QImage image = (shapes.*maker)(20, color);
            QCOMPARE(image.size(), QSize(20, 20));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            for (const QPoint &p : inside)
                QVERIFY2(image.pixelColor(p) == color, qPrintable(QStringLiteral("inside at %1,%2: %3")
                                                                       .arg(p.x())
                                                                       .arg(p.y())
                                                                       .arg(image.pixelColor(p).name(QColor::HexArgb))));
            // Zero is stricter than an alpha of 0: a transparent white pixel, 0x00ffffff, would
            // fail.
            for (const QPoint &p : outside)
                QVERIFY2(image.pixel(p) == 0u, qPrintable(QStringLiteral("outside at %1,%2").arg(p.x()).arg(p.y())));
        }
        QVERIFY(printed.isEmpty());
    }

    void outlineIsBlack()
    {
        // The circle's rim (and the triangle's sloping sides) are drawn with a black cosmetic pen.
        const QImage circle = QMarkerShapes().getCircle(40, QColor(0, 255, 0));
        // The sample sits in the middle column, near the top edge. Green below 200 means the black
        // pen darkened the fill's 255, with room for blending. The alpha check is needed because a
        // transparent pixel also has a low green value.
        const QColor rim = circle.pixelColor(20, 2);
        QVERIFY2(rim.alpha() > 0 && rim.green() < 200, qPrintable(rim.name(QColor::HexArgb)));
    }

    void sizeFollowsImageSize()
    {
        QMarkerShapes shapes;
        QCOMPARE(shapes.getStar(7).size(), QSize(7, 7));
        // The text image is wider than high by 1.4: height 10 gives width 14, and the default
        // height of 30 gives 42.
        QCOMPARE(shapes.getText(QStringLiteral("x"), 10).size(), QSize(14, 10));
        QCOMPARE(shapes.getText().size(), QSize(42, 30));
        QVERIFY(shapes.getCircle(0).isNull());   // nothing to draw on, returned as made
        QVERIFY(shapes.getRectangle(-3).isNull());
        QVERIFY(printed.isEmpty());
    }

    void rectangleIsWhollyTheColourAlsoWhenTranslucent()
    {
        // Every pixel is compared, edges included, so neither an outline nor a blended border may
        // appear. With alpha 128 the stored colour must remain the one passed in.
        for (const QColor &color : {QColor(10, 200, 30), QColor(0, 0, 255, 128)}) {
            const QImage image = QMarkerShapes().getRectangle(9, color);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x)
                    QCOMPARE(image.pixelColor(x, y), color);
        }
    }

    void emptyImageIsTransparent()
    {
        const QImage image = QMarkerShapes().getEmpty(7);
        QCOMPARE(image.size(), QSize(7, 7));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        // QImage leaves new pixels uninitialised, so these zeros depend on the image being cleared
        // explicitly.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                QCOMPARE(image.pixel(x, y), 0u);
    }

    void textIsDrawnInTheColourOnTransparency()
    {
        const QColor color(0, 0, 200);
        const QImage image = QMarkerShapes().getText(QStringLiteral("TEST"), 30, color);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Glyph edges may be antialiased and carry partial alpha, so only fully opaque
                // pixels have to match the colour.
                if (c.alpha() == 255) {
                    QCOMPARE(c, color);
                    ++inked;
                }
            }
        }
        // Without a minimum count, an image with no text at all would pass the loop above.
        QVERIFY(inked > 10);
        QCOMPARE(image.pixel(0, 0), 0u);
        // This is the corner opposite (0, 0) in the 42 x 30 image.
        QCOMPARE(image.pixel(41, 29), 0u);
    }

    void debugImagesAreWrittenOnWindowsAlone()
    {
        QMarkerShapes shapes;
        // The returned images are ignored: what matters is whether drawing leaves files in the
        // working directory, which init() set to tmp.
        shapes.getStar();
        shapes.getTriangleLeftRight();
        shapes.getTriangleUpDown();
        shapes.getEmpty();
#ifndef Q_OS_WIN
        QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
#endif
        QVERIFY(printed.isEmpty());
    }

    void saveImageWritesPngAndLogsAPathItCannotWrite()
    {
        QMarkerShapes shapes;
        const QImage star = shapes.getStar(12, QColor(1, 2, 3));
        shapes.saveImage(tmp.filePath(QStringLiteral("star.png")), star);
        // PNG is lossless, so the star must come back identical, its partly transparent pixels
        // included.
        QCOMPARE(QImage(tmp.filePath(QStringLiteral("star.png"))).convertToFormat(QImage::Format_ARGB32), star);
        QVERIFY(printed.isEmpty());
        shapes.saveImage(tmp.filePath(QStringLiteral("missing/star.png")), star);
        // saveImage() does not create the parent folder, and the failure arrives as one printed
        // line instead of an exception.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("missing"))));
        QCOMPARE(printed.size(), 1);
        const QString line = printed.constFirst();
        QVERIFY2(line.startsWith(QStringLiteral("QMarkerShapes.saveImage(): cannot write the image file")),
                 qPrintable(line));
        // The directory lives as long as the test object, so the picture would otherwise remain
        // for tests that run later.
        QFile::remove(tmp.filePath(QStringLiteral("star.png")));
    }
};

QTEST_MAIN(TestMarkerShapes)
#include "test_markershapes.moc"

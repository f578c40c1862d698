// The chart modules' image file writer: names it cannot write are refused before any file is opened, and a file
// already at the path is replaced by a whole image or left as it was.
#include "charts/tracewire/imagefile.h"
#include "common/status.h"
#include "support/capturedtest.h"
#include "support/failureof.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

using testsupport::failureOf;

namespace {

// These bytes are no image in any format the tests write, so an untouched target cannot be
// mistaken for a written one.
const QByteArray kOld = QByteArrayLiteral("the user's own file");

// The sides differ, so swapped width and height would show, and ARGB32 is the format that images
// read back are converted to before they are compared.
QImage smallImage()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    return image;
}

// A failed QVERIFY returns from this helper alone: the test is marked as failed, yet its caller
// goes on. The file is closed when the function ends, so the bytes are on disk before the next
// step.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps a missing or locked file apart from an empty one and makes a comparison
// with kOld fail visibly.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Hidden entries are included so that a temporary file with a leading dot would be noticed, and
// sorting by name lets callers compare against a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestImageFile : public CapturedTest
{
    Q_OBJECT

private slots:
    void refusedBeforeAnyFileIsOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("existing"); // the file that must stay as it was
        QTest::addColumn<QString>("message");
        const QString noWriter = QStringLiteral("no image writer for the format");
        // The old file has the very name that is asked for, so a writer that opened its target
        // before checking the suffix would destroy it.
        for (const char *suffix : {"gif", "tif", "webp", "svg", "pdf"})
            QTest::newRow(suffix) << QStringLiteral("chart.") + QLatin1String(suffix) << QByteArray()
                                  << QStringLiteral("chart.") + QLatin1String(suffix) << noWriter;
        QTest::newRow("no extension") << QStringLiteral("chart") << QByteArray() << QStringLiteral("chart")
                                      << QStringLiteral("has no extension");
        // The name alone would be accepted here. The explicit format overrides it and is what gets
        // refused.
        QTest::newRow("an unwritable format asked for") << QStringLiteral("chart.png") << QByteArray("GIF")
                                                        << QStringLiteral("chart.png") << noWriter;
        // The system would cut the name at the NUL and write the file "a".
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.png") << QByteArray()
                             << QStringLiteral("a") << QStringLiteral("embedded null byte");
    }
    void refusedBeforeAnyFileIsOpened()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        // Every row gets a directory of its own, so the final listing can demand exactly one
        // entry.
        const QTemporaryDir dir;
        // For the NUL row this is the file "a", the one a shortened name would hit.
        writeFile(dir.filePath(existing), kOld);
        const QString failure = failureOf([&] { zentrix::writeImageFile(smallImage(), dir.filePath(name), format); });
        QVERIFY2(failure.contains(message), qPrintable(failure));
        QCOMPARE(readFile(dir.filePath(existing)), kOld);
        QCOMPARE(entries(dir.path()), QStringList{existing});
    }

    // A side longer than the format holds: the writer said only "Unknown error", with a warning of Qt's.
    void sidesTheFormatCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("message"); // empty: written
        // The limit is inclusive: 65500 pixels are written and 65501 are refused. The other side
        // stays at 1, so even the longest images here take only about 4 MB at four bytes a pixel.
        QTest::newRow("JPEG's widest") << QStringLiteral("chart.jpg") << QSize(65500, 1) << QString();
        QTest::newRow("JPEG, one wider") << QStringLiteral("chart.jpg") << QSize(65501, 1)
                                         << QStringLiteral("a JPG file holds at most 65500 pixels a side, the "
                                                           "image is 65501 x 1");
        // This row tests the height instead of the width, and shows that the message names the
        // format as the suffix spells it, JPEG rather than JPG.
        QTest::newRow("JPEG, one higher") << QStringLiteral("chart.jpeg") << QSize(1, 65501)
                                          << QStringLiteral("a JPEG file holds at most 65500 pixels a side");
        QTest::newRow("PNG, one wider") << QStringLiteral("chart.png") << QSize(1000001, 1)
                                        << QStringLiteral("a PNG file holds at most 1000000 pixels a side");
        // The same width that PNG refuses is written as BMP, so the limit belongs to the format
        // and not to the writer as a whole.
        QTest::newRow("BMP, as wide") << QStringLiteral("chart.bmp") << QSize(1000001, 1) << QString();
    }
    void sidesTheFormatCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QString, message);
        // The pattern matches any warning that has text, so a refusal has to come before Qt's own
        // writer gets to complain.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeFile(path, kOld);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString failure = failureOf([&] { zentrix::writeImageFile(image, path); });
        if (message.isEmpty()) {
            QCOMPARE(failure, testsupport::noFailure);
            // The reader is asked for the size only. That is enough to tell a written image from
            // the old bytes, which have no image size.
            QCOMPARE(QImageReader(path).size(), size);
        } else {
            QVERIFY2(failure.contains(message), qPrintable(failure));
            QCOMPARE(readFile(path), kOld);
        }
        QCOMPARE(entries(dir.path()), QStringList{name});
    }

    void replacesAnExistingFileWithTheWholeImage()
    {
        const QTemporaryDir dir;
        // The upper-case suffix must be recognised as PNG and kept as it is in the file's name.
        const QString path = dir.filePath(QStringLiteral("chart.PNG"));
        writeFile(path, kOld);
        zentrix::writeImageFile(smallImage(), path);
        // A PNG may be read back in another pixel format, and QImage treats images of different
        // formats as unequal, hence the conversion.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), smallImage());
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("chart.PNG")}); // nothing left beside it
        // A format asked for wins over the name.
        const QString data = dir.filePath(QStringLiteral("symbol.dat"));
        // The suffix "dat" would not select a writer, so the format argument has to decide. The
        // leading bytes checked next are the PNG signature.
        zentrix::writeImageFile(smallImage(), data, "PNG", 100);
        QVERIFY(readFile(data).startsWith("\x89PNG"));
    }

    // Writes that fail once the target was opened leave it whole and nothing beside it.
    void aFailedWriteLeavesTheOldFile()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.png"));
        writeFile(path, kOld);
        // A null image has a writable name and format, so it passes the checks on those and fails
        // later, as a write error that names the path.
        QString failure = failureOf([&] { zentrix::writeImageFile(QImage(), path); });
        QVERIFY2(failure.startsWith(QStringLiteral("cannot write the image file '%1': ").arg(path)),
                 qPrintable(failure));
        QCOMPARE(readFile(path), kOld);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("chart.png")});

        // A folder at the target path cannot be replaced by a file. It must remain a folder, with
        // nothing written inside it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
        const QString folder = dir.filePath(QStringLiteral("folder.png"));
        failure = failureOf([&] { zentrix::writeImageFile(smallImage(), folder); });
        QVERIFY2(failure.startsWith(QStringLiteral("cannot write the image file")), qPrintable(failure));
        QVERIFY(QFileInfo(folder).isDir() && entries(folder).isEmpty());

        // The parent folder does not exist and must not be created, which the unchanged listing
        // below confirms.
        const QString missing = dir.filePath(QStringLiteral("missing/c.png"));
        failure = failureOf([&] { zentrix::writeImageFile(smallImage(), missing); });
        QVERIFY2(failure.startsWith(QStringLiteral("cannot write the image file")), qPrintable(failure));
        QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("chart.png"), QStringLiteral("folder.png")}));
        // The writer reports by throwing alone. Printing is left to its callers.
        QVERIFY(printed.isEmpty());
    }
};

QTEST_MAIN(TestImageFile)
#include "test_imagefile.moc"

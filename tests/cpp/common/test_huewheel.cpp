/*
 * Checks the fixed palette of 1020 colours and the walk through it. getNewColor() hands out the
 * entry at indexColor, keeps it in currentColor and moves the index on, while getCurrentColor()
 * shows the entry that comes next without moving. Each walking test makes its own ManageColor and
 * so starts at the first entry.
 */
#include "charts/huewheel/managecolor.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestHuewheel : public QObject
{
    Q_OBJECT

private slots:
    void paletteForm()
    {
        const QStringList &p = ManageColor::palette();
        QCOMPARE(p.size(), 1020);
        const QRegularExpression form(QStringLiteral("^#[0-9A-F]{6}$"));
        QSet<QString> seen;
        for (int i = 0; i < p.size(); ++i) {
            // Entry 3 is "#6373ff", the one in lower case, which the upper-case pattern would
            // reject.
            if (i != 3)
                QVERIFY2(form.match(p[i]).hasMatch(), qPrintable(p[i]));
            // Folded to upper case so that two spellings of one colour would count as a duplicate.
            seen.insert(p[i].toUpper());
        }
        QCOMPARE(seen.size(), 1020); // distinct, case aside
    }

    void fixedEntries()
    {
        const QStringList &p = ManageColor::palette();
        const QStringList first{"#000000", "#FF6363", "#1CE6FF", "#6373ff", "#FFFF00", "#FF34FF",
                                "#008941", "#006FA6", "#7A4900", "#0000A6", "#63FFAC", "#B79762",
                                "#004D43", "#8FB0FF", "#5A0007", "#809693"};
        QCOMPARE(p.size(), 1020);
        QCOMPARE(p.mid(0, 16), first);
        QCOMPARE(p[185], QStringLiteral("#FFFFFE"));
        QCOMPARE(p.mid(1014), (QStringList{"#3D7397", "#CAE8CE", "#D60034", "#AA6746", "#9E5585", "#BA6200"}));
    }

    void walkWrapsAfterTheLastEntry()
    {
        ManageColor m;
        QVERIFY(!m.currentColor.isValid());
        QCOMPARE(m.getCurrentColor(), QColor("#000000"));
        QColor last;
        for (int i = 0; i < 1020; ++i)
            last = m.getNewColor();
        QCOMPARE(last, QColor("#BA6200"));
        // The index rests one past the last entry, 1019, and wraps only on the next call, which
        // hands out entry 0 and leaves 1.
        QCOMPARE(m.indexColor, 1020);
        QCOMPARE(m.getCurrentColor(), QColor("#000000")); // the colour that comes next
        QCOMPARE(m.getNewColor(), QColor("#000000"));
        QCOMPARE(m.getCurrentColor(), QColor("#FF6363"));
        QCOMPARE(m.getNewColor(), QColor("#FF6363"));
        QCOMPARE(m.indexColor, 2);
    }

    void resetKeepsTheCurrentColour()
    {
        ManageColor m;
        m.getNewColor();
        m.getNewColor();
        m.resetColorIndex();
        QCOMPARE(m.indexColor, 0);
        // Entry 1, from the second call above: the reset moves the index alone.
        QCOMPARE(m.currentColor, QColor("#FF6363"));
        QCOMPARE(m.getNewColor(), QColor("#000000"));
    }

    void anIndexThatNamesNoEntryRestarts()
    {
        ManageColor m;
        // One value below the range and one above it; both restart at entry 0, so the index is 1
        // afterwards.
        for (int bad : {-5, 5000}) {
            m.indexColor = bad;
            QCOMPARE(m.getCurrentColor(), QColor("#000000"));
            QCOMPARE(m.getNewColor(), QColor("#000000"));
            QCOMPARE(m.indexColor, 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestHuewheel)
#include "test_huewheel.moc"

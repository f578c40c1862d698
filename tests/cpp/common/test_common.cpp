/*
 * Checks that numbers are written, rounded and read as Python does it, that failures become status
 * lines, and that table positions too large for int are refused. Most tests come in pairs: a
 * function ending in _data fills a table, and Qt Test then runs the function of the same name once
 * per row, which picks up the columns by name with QFETCH. The tests of status lines collect them
 * in a list of their own or through the shared capture, which has to be started before the code
 * under test prints.
 */
#include "common/modelposition.h"
#include "common/numtext.h"
#include "support/printedlines.h"
#include "common/status.h"
#include "support/failureof.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace zentrix;


class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of the switch between notations: 0.0001 and 1e15 are still
    // written out, while 1e-05 and 1e16 take an exponent. An integral value keeps its ".0", and a
    // zero keeps its sign.
    void pyRepr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const double inf = std::numeric_limits<double>::infinity();
        struct Row { const char *name; double v; const char *t; };
        const Row rows[] = {
            {"integral", 2.0, "2.0"},         {"zero", 0.0, "0.0"},           {"negative zero", -0.0, "-0.0"},
            {"small fixed", 0.0001, "0.0001"}, {"small sci", 1e-05, "1e-05"},   {"big fixed", 1e15, "1000000000000000.0"},
            {"big sci", 1e16, "1e+16"},       {"fraction", 0.1, "0.1"},       {"sum", 0.1 + 0.2, "0.30000000000000004"},
            {"negative", -3.25, "-3.25"},     {"mantissa sci", 1.5e-07, "1.5e-07"}, {"large sci", 1.2345e+300, "1.2345e+300"},
            {"epoch", 1700000000.5, "1700000000.5"}, {"third", 1.0 / 3.0, "0.3333333333333333"},
            {"inf", inf, "inf"},              {"-inf", -inf, "-inf"},         {"nan", std::nan(""), "nan"},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.v << QString::fromLatin1(r.t);
    }
    void pyRepr()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(zentrix::pyRepr(value), text);
    }

    // Without a second argument pyFixed gives two decimals. It rounds the stored binary value, not
    // the decimal one in the source: 0.125 is stored exactly, so it is a true tie and goes to the
    // even 0.12, while 2.675 is stored slightly below and gives 2.67.
    void pyFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half to even, binary") << 0.125 << "0.12";
        QTest::newRow("negative rounds to zero") << -0.004 << "-0.00";
        QTest::newRow("2.675 is below half") << 2.675 << "2.67";
        QTest::newRow("pi") << 3.14159 << "3.14";
        QTest::newRow("integral") << 2.0 << "2.00";
        QTest::newRow("large") << 1.7e9 << "1700000000.00";
        QTest::newRow("nan") << std::nan("") << "nan";
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << "-inf";
    }
    void pyFixed()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(zentrix::pyFixed(value), text);
    }

    void pyRound_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text"); // repr() of the rounded value
        QTest::newRow("pi") << 3.14159 << "3.14";
        QTest::newRow("2.675 is below half") << 2.675 << "2.67";
        QTest::newRow("exact tie to even") << 0.125 << "0.12";
        // 0.375 is exact in binary, 37.5 hundredths, and the even neighbour is 38. With 0.125
        // going from 12.5 down to 12, the two rows tell ties-to-even from always rounding up or
        // down.
        QTest::newRow("exact tie up to even") << 0.375 << "0.38";
        QTest::newRow("0.005 is above half") << 0.005 << "0.01";
        QTest::newRow("1.005 is below half") << 1.005 << "1.0";
        QTest::newRow("integral") << 2.0 << "2.0";
        QTest::newRow("minus zero kept") << -0.001 << "-0.0";
        QTest::newRow("large") << 1e16 << "1e+16";
        QTest::newRow("epoch") << 1700000000.456 << "1700000000.46";
        // Rounding by way of value * 100 would overflow to infinity here; the value has to come
        // back unchanged.
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
        QTest::newRow("nan") << std::nan("") << "nan";
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << "-inf";
    }
    void pyRound()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Compared as text because QCOMPARE on doubles is approximate and takes -0.0 and 0.0 as
        // equal, which would hide what several rows check.
        QCOMPARE(zentrix::pyRepr(zentrix::pyRound(value, 2)), text);
    }

    void fixedIgnoresLocale()
    {
        // A default-constructed QLocale takes on the default of that moment, so this copy has to
        // be made before setDefault.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German));
        // German writes a decimal comma. Both Qt's default and the C library's locale are
        // switched, since number formatting can depend on either.
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; then nothing changes
        QCOMPARE(zentrix::pyFixed(2.5), QStringLiteral("2.50"));
        QCOMPARE(zentrix::pyRepr(2.5), QStringLiteral("2.5"));
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(before);
    }

    // For refused texts the value column is only a filler: parsePyFloat() compares it just when ok
    // is true.
    void parsePyFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("int") << "3" << true << 3.0;
        QTest::newRow("spaces") << " 2.5 \t" << true << 2.5;
        QTest::newRow("plus") << "+1" << true << 1.0;
        QTest::newRow("minus") << "-1.5e3" << true << -1500.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("underscores") << "1_000.5" << true << 1000.5;
        QTest::newRow("infinity") << "-Infinity" << true << -inf;
        QTest::newRow("inf") << "inf" << true << inf;
        // A number beyond the range of double is not an error: too large becomes infinity, too
        // small becomes zero.
        QTest::newRow("overflow") << "1e999" << true << inf;
        QTest::newRow("underflow") << "1e-999" << true << 0.0;
        QTest::newRow("group separator") << "1,000" << false << 0.0;
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        // An underscore counts only between two digits, so "1_000.5" above is read while this row
        // and the next are refused.
        QTest::newRow("double underscore") << "1__0" << false << 0.0;
        QTest::newRow("edge underscore") << "_1" << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("two signs") << "+-1" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
    }
    void parsePyFloat()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = zentrix::parsePyFloat(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Kept out of the table because NaN is unequal even to itself and needs isnan.
    void parseNan()
    {
        const auto parsed = zentrix::parsePyFloat(u"NaN");
        QVERIFY(parsed && std::isnan(*parsed));
    }

    // When the body throws, guarded() hands the callback one line made of the name, "(): " and the
    // message, and returns false. When the body finishes, it returns true and the callback is not
    // run, so the count stays at 1.
    void guardedReportsStatusLine()
    {
        QStringList lines;
        const bool ok = guarded("QThing.doIt", [&](const QString &l) { lines << l; },
                                [] { throw Failure(QStringLiteral("division by zero")); });
        QVERIFY(!ok);
        QCOMPARE(lines, QStringList{QStringLiteral("QThing.doIt(): division by zero")});
        QVERIFY(guarded("QThing.doIt", [&](const QString &l) { lines << l; }, [] {}));
        QCOMPARE(lines.size(), 1);
    }

    void printedAndRaisedCarriesTheLine()
    {
        testsupport::startCapture();
        try {
            // A standard exception, not a Failure: its what() text ends up in the line as well.
            printedAndRaised("QRowpick.addItem", [] { throw std::out_of_range("list index out of range"); });
            QFAIL("no exception");
        } catch (const RaisedFailure &f) {
            QCOMPARE(f.statusLine(), QStringLiteral("QRowpick.addItem(): list index out of range"));
        }
        // Shows the difference in form: reportError() puts "ERROR: " in front, while the line of
        // printedAndRaised() is printed without it.
        reportError(QStringLiteral("QCellgrid.setCell(): bad"));
        testsupport::stopCapture();
        QCOMPARE(testsupport::printed, (QStringList{"QRowpick.addItem(): list index out of range",
                                                       "ERROR: QCellgrid.setCell(): bad"}));
    }

    // Qt counts a position's rows and columns (and a grown table's cells) in int: the positions where that wraps
    // are refused, every other one is left to the model.
    void modelPositions_data()
    {
        // 64-bit columns let the rows hold positions whose counts no longer fit int. The values
        // are cast one by one because Qt Test requires the streamed type to match the column's
        // type exactly.
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("column");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<qint64>("columns");
        QTest::addColumn<bool>("refused");
        // Row 2147483647 is the 2147483648th, one more than int can count; the row below it in the
        // table is the last that still fits.
        QTest::newRow("a removal at the largest int") << qint64(INT_MAX) << qint64(0) << qint64(0) << qint64(1) << true;
        QTest::newRow("a removal just below it") << qint64(INT_MAX - 1) << qint64(0) << qint64(0) << qint64(1) << false;
        QTest::newRow("a column at the largest int") << qint64(0) << qint64(INT_MAX) << qint64(3) << qint64(3) << true;
        // Each count fits by itself, but 2 rows times 2^30 + 1 columns is 2147483650 cells, past
        // 2147483647. In the next row, 2^29 + 1 rows times 3 columns is 1610612739, which fits.
        QTest::newRow("rows x columns past int") << qint64(1) << qint64(1LL << 30) << qint64(2) << qint64(3) << true;
        QTest::newRow("rows x columns within int") << qint64(1LL << 29) << qint64(0) << qint64(2) << qint64(3) << false;
        QTest::newRow("one row of int's columns")
            << qint64(0) << qint64(INT_MAX - 1) << qint64(0) << qint64(1) << false;
        QTest::newRow("past the table") << qint64(99) << qint64(99) << qint64(2) << qint64(3) << false;
        // The column alone would be refused, as above with row 0; the negative row makes the check
        // let the position through to the model.
        QTest::newRow("negative") << qint64(-1) << qint64(INT_MAX) << qint64(2) << qint64(3) << false;
    }
    void modelPositions()
    {
        QFETCH(qint64, row);
        QFETCH(qint64, column);
        QFETCH(qint64, rows);
        QFETCH(qint64, columns);
        QFETCH(bool, refused);
        const QString failure = testsupport::failureOf([&] { checkModelPosition(row, column, rows, columns); });
        // Checks both directions: a missing refusal and an unwanted one each fail, with the text
        // of the failure as message.
        QVERIFY2((failure != testsupport::noFailure) == refused, qPrintable(failure));
        if (refused)
            QVERIFY2(failure.startsWith(QStringLiteral("index (%1, %2) out of range").arg(row).arg(column)),
                     qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "test_common.moc"

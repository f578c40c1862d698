// The chart view's arithmetic and text rules, apart from any widget: downsampling, the tick policy and the
// automatic scale, the zoom steps, the paste readers and the callout texts.
#include "charts/plotwick/axisscale.h"
#include "charts/plotwick/callouttext.h"
#include "charts/plotwick/downsample.h"
#include "charts/plotwick/exportsize.h"
#include "charts/plotwick/imagename.h"
#include "charts/plotwick/pastedtext.h"
#include "charts/plotwick/zoomrange.h"
#include "common/status.h"
#include "support/failureof.h"

#include <QDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <tuple>

using namespace plotwick;
using testsupport::failureOf;
using testsupport::noFailure;

namespace {

// Each value equals its index, so an expected sample can be read as a value or as a position.
// Within a bucket the first sample is the minimum and the last the maximum.
QList<double> ramp(int n)
{
    QList<double> v;
    for (int i = 0; i < n; ++i)
        v.append(i);
    return v;
}

// The values Qt 6.4 walks through to lay out dynamic ticks: from the first multiple of the interval off the anchor
// at or below the minimum, adding the interval until the maximum is passed. Stops at `cap` steps, so that an
// interval that cannot move the values shows as `cap`.
int ticksLaidOut(double lower, double upper, double anchor, double interval, int cap = 100000)
{
    // With lower 2, anchor 0 and interval 5 the floor of -0.4 is -1, so the first value is 5; up
    // to 20 that makes 5, 10, 15 and 20, four steps. An anchor above the minimum works alike:
    // anchor 10 gives floor(1.6) = 1 and again 5.
    const double first = anchor - std::floor((anchor - lower) / interval) * interval;
    int steps = 0;
    // Adding 1 to 1.7e18, where neighbouring doubles lie 256 apart, gives the same value again, so
    // without the cap this loop would not end. A NaN start fails the comparison at once and counts
    // no step.
    for (double value = first; value <= upper && steps < cap; value += interval)
        ++steps;
    return steps;
}

constexpr double maxDouble = std::numeric_limits<double>::max();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// A slot named like a test with _data at its end fills the table of that test, which then runs
// once for each row. The expected failure texts are compared word for word in many places, so
// changing a message in the tested code breaks rows here.
class TestPlotwickLogic : public QObject
{
    Q_OBJECT

private slots:
    void rampOfOneThousandKeepsEachBucketsEnds()
    {
        // The bucket width is the ratio times the number of samples: 0.01 * 1000 = 10, which makes
        // 100 buckets. Each gives its minimum and its maximum, 200 points in all.
        const QList<double> y = ramp(1000);
        const Reduced r = downsample({}, y, 0.01, true);
        QCOMPARE(r.x.size(), 200);
        QList<double> expected;
        // Bucket k holds 10k to 10k + 9. Bucket 3, for example, contributes 30 and 39, in the
        // order in which they stand in the list.
        for (int k = 0; k < 100; ++k)
            expected << 10 * k << 10 * k + 9;
        QCOMPARE(r.x, expected);
        QCOMPARE(r.y, expected);

        // the maxima alone, after the first sample
        const Reduced maxOnly = downsample({}, y, 0.01, false);
        // The 100 maxima 9, 19, ... 999 lack the list's first sample, which is put in front and
        // makes 101. The last sample is the maximum of the last bucket already and is not added a
        // second time.
        QCOMPARE(maxOnly.x.size(), 101);
        QCOMPARE(maxOnly.x.first(), 0.0);
        QCOMPARE(maxOnly.x.at(1), 9.0);
        QCOMPARE(maxOnly.x.last(), 999.0);
    }

    // Covers a width with a fraction, where rounding decides which bucket the last sample falls
    // into and the same sample may be kept twice.
    void lastSampleGetsABucketOfItsOwn()
    {
        // w = 10.03: bucket 99 ends at int(1002.9999999999999) = 1002 = the last index and so runs to the
        // end; bucket 100 starts on the last index and holds it alone.
        QList<double> y = ramp(1003);
        // With -5 at the end, bucket 99 no longer rises to its last sample: its maximum moves to
        // index 1001 and its minimum to index 1002, so the order of its two points is turned
        // round.
        y[1002] = -5; // the last sample is bucket 99's minimum and bucket 100's only sample
        const Reduced r = downsample({}, y, 0.01, true);
        // 99 buckets of two points, bucket 99 (max 1001 before min 1002), bucket 100 (one point)
        QCOMPARE(r.x.size(), 2 * 99 + 2 + 1);
        QCOMPARE(r.y.size(), r.x.size());
        QCOMPARE(r.y.last(), -5.0);
        // A kept sample's position is the unrounded start of its bucket plus its offset inside the
        // bucket. Bucket 100 starts at 100 * 10.03, just below 1003 in doubles, and its only
        // sample has offset 0, so the position is that start and not the index 1002.
        QCOMPARE(r.x.last(), 1002.9999999999999);
        QCOMPARE(r.y.at(r.y.size() - 2), -5.0); // bucket 99 keeps the same sample as its minimum
        QCOMPARE(r.y.at(r.y.size() - 3), 1001.0);
    }

    void bucketRules()
    {
        // constant bucket: one point, the first sample (and the list's last sample after the last bucket)
        QList<double> y(1000, 4.0);
        // In a constant bucket the first sample is both the minimum and the maximum, so one index
        // is kept instead of two: 100 points at 0, 10, 20 and so on, and then index 999 to close
        // the list.
        Reduced r = downsample({}, y, 0.01, true);
        QCOMPARE(r.x.size(), 101);
        QCOMPARE(r.x.at(3), 30.0);
        QCOMPARE(r.x.last(), 999.0);

        // maximum before minimum: the maximum comes first; first occurrences win
        y = ramp(1000);
        // Both extremes of bucket 1 occur twice in a row, so that a comparison with <= or >= in
        // place of < or > would keep 13 and 16 instead of 12 and 15.
        y[12] = 50;
        y[13] = 50;
        y[15] = -1;
        y[16] = -1;
        r = downsample({}, y, 0.01, true);
        // Bucket 0 takes the entries 0 and 1 of the result with its samples 0 and 9, so bucket 1's
        // pair stands at 2 and 3.
        QCOMPARE(r.y.mid(2, 2), (QList<double>{50, -1}));
        QCOMPARE(r.x.mid(2, 2), (QList<double>{12, 15}));
    }

    // An X list at least as long as the Y list is read at the index of each kept sample, so the
    // fractional bucket starts do not show in it: the last X is exactly the host's value at index
    // 1002.
    void hostXValuesAreKeptWhenTheXListIsLongEnough()
    {
        const QList<double> y = ramp(1003);
        QList<double> x;
        for (int i = 0; i < 1003; ++i)
            x.append(1.7e9 + 0.5 * i);
        Reduced r = downsample(x, y, 0.01, true);
        QCOMPARE(r.x.size(), 2 * 99 + 2 + 1);
        QCOMPARE(r.y.size(), r.x.size());
        QCOMPARE(r.x.first(), 1.7e9);
        QCOMPARE(r.x.last(), 1.7e9 + 0.5 * 1002);
        QCOMPARE(r.y.last(), 1002.0);

        // a shorter X list falls back to the positions
        x.removeLast();
        // One missing value, 1002 X values for 1003 samples, makes the whole X list unused rather
        // than only its end; the last X is then the bucket position again.
        r = downsample(x, y, 0.01, true);
        QVERIFY(!r.x.isEmpty());
        QCOMPARE(r.x.last(), 1002.9999999999999);
    }

    // Python's min and max start from the first item and replace it only when a comparison is
    // true. Comparisons with NaN are false, so a NaN in front stays to the end and a later one is
    // passed over.
    void nanInABucketBehavesLikePythonsMinAndMax()
    {
        QList<double> y = ramp(1000);
        y[0] = std::nan(""); // a leading NaN is both the minimum and the maximum of its bucket
        y[25] = std::nan(""); // a later NaN never replaces
        const Reduced r = downsample({}, y, 0.01, true);
        QVERIFY(r.x.size() >= 2 && r.y.size() >= 2);
        QVERIFY(std::isnan(r.y.at(0)));
        QCOMPARE(r.x.at(0), 0.0);
        QCOMPARE(r.y.at(1), 10.0); // bucket 1 starts right after the one-point bucket 0
        // Bucket 0 gives one point and bucket 1 two, so bucket 2 starts at entry 3. It keeps 20
        // and 29 although its sample 25 is NaN.
        QCOMPARE(r.y.mid(3, 2), (QList<double>{20, 29}));
    }

    // The two forms of keptSamples, one over a list and one that asks a reader for pieces, must
    // agree on index, position and value. The list of 5003 makes all three widths fractional:
    // 50.03, 15.009 and 2501.5.
    void bucketByBucketReadingKeepsTheSameSamples()
    {
        QList<double> y;
        quint32 seed = 12345;
        for (int i = 0; i < 5003; ++i) {
            // The product wraps modulo 2^32 in the unsigned type, which gives the same sequence on
            // every platform. With 5003 samples from 1000 possible values repeats are certain, and
            // they put the rule of the first occurrence to work.
            seed = seed * 1664525u + 1013904223u;
            // The remainder is turned into a double before 500 is taken off; in unsigned
            // arithmetic a remainder below 500 would wrap to a huge number.
            y.append(double(seed % 1000) - 500);
        }
        qsizetype reads = 0;
        // A reader writes `count` values, beginning with sample `start`, into `out`, which belongs
        // to the caller and must have room for them.
        const ReadY read = [&](qsizetype start, qsizetype count, double *out) {
            ++reads;
            std::copy(y.constBegin() + start, y.constBegin() + start + count, out);
        };
        for (const double ratio : {0.01, 0.003, 0.5}) {
            for (const bool minAndMax : {true, false}) {
                const KeptSamples whole = keptSamples(y, ratio, minAndMax);
                const KeptSamples streamed = keptSamples(y.size(), read, ratio, minAndMax);
                QCOMPARE(streamed.index, whole.index);
                QCOMPARE(streamed.position, whole.position);
                QCOMPARE(streamed.y, whole.y);
            }
        }
        QVERIFY(reads > 0);
        // A reader may fail, and its failure comes out of keptSamples with its text unchanged.
        const ReadY refuse = [](qsizetype, qsizetype, double *) { throw zentrix::Failure(QStringLiteral("no")); };
        QCOMPARE(failureOf([&] { keptSamples(1000, refuse, 0.01, true); }), QStringLiteral("no"));
    }

    // With only one or two buckets the extremes can lie far from the ends of the list, so the
    // first and last samples are added where they were not kept already.
    void fewBucketsKeepTheListsEnds_data()
    {
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("minAndMax");
        QTest::addColumn<QList<qsizetype>>("index");
        // Index counts samples, position is where the sample is drawn. For 7 samples at width 3.5
        // bucket 1 starts at index int(3.5) = 3 but at position 3.5, so index 4 has the position
        // 3.5 + 1 = 4.5.
        QTest::addColumn<QList<double>>("position");
        // At width 4 the first bucket 5, 9, 1, 6 has its maximum at 1 and its minimum at 2; the
        // second, 5, 0, 8, 3, its minimum at 5 and its maximum at 6. The ends 0 and 7 come on top.
        const QList<double> inside{5, 9, 1, 6, 5, 0, 8, 3}; // neither end is an extreme of its bucket
        QTest::newRow("ends inside, min and max") << inside << 0.5 << true << QList<qsizetype>{0, 1, 2, 5, 6, 7}
                                                  << QList<double>{0, 1, 2, 5, 6, 7};
        QTest::newRow("ends inside, max only") << inside << 0.5 << false << QList<qsizetype>{0, 1, 6, 7}
                                               << QList<double>{0, 1, 6, 7};
        // The buckets are 0, 5 and 3, 9. With minimum and maximum they already keep all four
        // samples, so nothing may be doubled; with the maxima alone, 1 and 3, only index 0 has to
        // be added.
        const QList<double> ends{0, 5, 3, 9}; // the first sample a minimum, the last a maximum
        QTest::newRow("ends kept already") << ends << 0.5 << true << QList<qsizetype>{0, 1, 2, 3}
                                           << QList<double>{0, 1, 2, 3};
        QTest::newRow("first no maximum") << ends << 0.5 << false << QList<qsizetype>{0, 1, 3}
                                          << QList<double>{0, 1, 3};
        QTest::newRow("one bucket") << QList<double>{4, 9, 0, 5} << 1.0 << true << QList<qsizetype>{0, 1, 2, 3}
                                    << QList<double>{0, 1, 2, 3};
        QTest::newRow("constant") << QList<double>{2, 2, 2, 2} << 0.5 << true << QList<qsizetype>{0, 2, 3}
                                  << QList<double>{0, 2, 3};
        // w = 3.5: the last bucket's positions carry the fraction, the last sample's too
        QTest::newRow("fractional width") << QList<double>{5, 9, 0, 4, 8, 1, 6} << 0.5 << true
                                          << QList<qsizetype>{0, 1, 2, 4, 5, 6}
                                          << QList<double>{0, 1, 2, 4.5, 5.5, 6.5};
    }
    void fewBucketsKeepTheListsEnds()
    {
        QFETCH(QList<double>, y);
        QFETCH(double, ratio);
        QFETCH(bool, minAndMax);
        QFETCH(QList<qsizetype>, index);
        QFETCH(QList<double>, position);
        const ReadY read = [&](qsizetype start, qsizetype count, double *out) {
            std::copy(y.constBegin() + start, y.constBegin() + start + count, out);
        };
        const KeptSamples whole = keptSamples(y, ratio, minAndMax);
        const KeptSamples streamed = keptSamples(y.size(), read, ratio, minAndMax);
        for (const KeptSamples &kept : {whole, streamed}) {
            QCOMPARE(kept.index, index);
            QCOMPARE(kept.position, position);
            QList<double> values;
            // The values are looked up by the expected index, so a kept value that does not belong
            // to its index shows even where index and position are right.
            for (qsizetype i : index)
                values.append(y.at(i));
            QCOMPARE(kept.y, values);
        }
    }

    // The messages name the bucket width and not the ratio: -0.01 over 1000 samples is reported as
    // -10.0, written as Python writes a float. A ratio of 0.0005 gives the positive width 0.5, but
    // the first bucket then runs from 0 to int(0.5) = 0 and is empty, which is a different
    // failure.
    void unusableRatiosFail_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("message");
        QTest::newRow("below one sample") << 0.0005 << "min() arg is an empty sequence";
        QTest::newRow("zero") << 0.0 << "the downsampling ratio must give a positive bucket width, not 0.0";
        QTest::newRow("negative") << -0.01 << "the downsampling ratio must give a positive bucket width, not -10.0";
        QTest::newRow("nan") << std::nan("") << "the downsampling ratio must give a positive bucket width, not nan";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity()
                             << "the downsampling ratio must give a positive bucket width, not inf";
    }
    void unusableRatiosFail()
    {
        QFETCH(double, ratio);
        QFETCH(QString, message);
        QCOMPARE(failureOf([&] { downsample({}, ramp(1000), ratio, true); }), message);
    }

    void ratiosOfOneOrMoreCutOneBucket_data()
    {
        QTest::addColumn<double>("ratio");
        // Over 1000 samples 9.3e15 gives a width of 9.3e18, just past the largest 64-bit integer
        // of about 9.22e18, and the largest double overflows to infinity. Converting such a width
        // to an integer would be undefined, so it has to be limited to the list first.
        for (const double ratio : {1.0, 1.5, 9.3e15, 1e300, maxDouble})
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void ratiosOfOneOrMoreCutOneBucket()
    {
        // Widths far past the list (even one beyond any qsizetype, or infinite) never reach the bucket
        // positions unconverted.
        QFETCH(double, ratio);
        QList<double> y = ramp(1000);
        // The minimum and the maximum are placed away from both ends, so that four different
        // indexes are expected from the single bucket: 0, 10, 700 and 999. With the maxima alone,
        // index 10 drops out.
        y[10] = -5;
        y[700] = 2000;
        for (const bool minAndMax : {true, false}) {
            const KeptSamples whole = keptSamples(y, ratio, minAndMax);
            qsizetype reads = 0;
            const ReadY read = [&](qsizetype start, qsizetype count, double *out) {
                // The range is checked before the copy, so a request past the list leaves the
                // lambda without touching memory outside y.
                QVERIFY(start >= 0 && count >= 0 && start + count <= y.size());
                ++reads;
                std::copy(y.constBegin() + start, y.constBegin() + start + count, out);
            };
            const KeptSamples streamed = keptSamples(y.size(), read, ratio, minAndMax);
            QCOMPARE(whole.index, minAndMax ? (QList<qsizetype>{0, 10, 700, 999}) : (QList<qsizetype>{0, 700, 999}));
            QCOMPARE(whole.position, minAndMax ? (QList<double>{0, 10, 700, 999}) : (QList<double>{0, 700, 999}));
            QCOMPARE(streamed.index, whole.index);
            QCOMPARE(streamed.y, whole.y);
            // One bucket means one request: the added first and last samples must come out of the
            // piece already read and not from further calls.
            QCOMPARE(reads, 1);
        }
    }

    // The smallest list: the sample is first, last, minimum and maximum at once and still appears
    // one time only.
    void singleSampleWithAWholeWidth()
    {
        const Reduced r = downsample({}, {7.0}, 1.0, true);
        QCOMPARE(r.y, (QList<double>{7.0}));
        QCOMPARE(r.x, (QList<double>{0.0}));
    }

    void tickIntervalTable_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("interval");
        // Rows of span, count and expected interval, many of them on either side of a step in the
        // rule. A span of 15 over 10 is 1.5 and cut to 1, 7.5 gives 0.75 but 8 gives 1, 1.3 gives
        // 0.25 but 1.25 gives 0.1, and 0.3 gives 0.05 while 0.29 is simply divided to 0.029. A
        // span of 0 gives 1 even with a count of 0.
        const double rows[][3] = {
            {20, 10, 2},     {15, 10, 1},     {10, 10, 1},     {10, 20, 1},     {8, 10, 1},
            {7.5, 10, 0.75}, {1.3, 10, 0.25}, {1.25, 10, 0.1}, {1, 10, 0.1},    {0.6, 10, 0.1},
            {0.5, 10, 0.05}, {0.3, 10, 0.05}, {0.29, 10, 0.029}, {12, 20, 0.6}, {50, 100, 0.5},
            {0, 10, 1},      {0, 0, 1},       {1.7e9, 10, 1.7e8}, {9, 10, 1},   {7, 10, 0.75},
        };
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("span %1 count %2").arg(r[0]).arg(r[1])))
                << r[0] << r[1] << r[2];
    }
    void tickIntervalTable()
    {
        QFETCH(double, span);
        QFETCH(double, count);
        QFETCH(double, interval);
        QCOMPARE(tickInterval(span, count), interval);
    }

    void tickIntervalFailures()
    {
        // A count of 0 fails on both sides of the rule, for a span of 5 and for one of 0.5, with
        // the same text. An infinite span fails later, where the quotient is cut to a whole
        // number.
        QCOMPARE(failureOf([] { tickInterval(5, 0); }), QStringLiteral("float division"));
        QCOMPARE(failureOf([] { tickInterval(0.5, 0); }), QStringLiteral("float division"));
        QCOMPARE(failureOf([] { tickInterval(std::numeric_limits<double>::infinity(), 10); }),
                 QStringLiteral("cannot convert float infinity to integer"));
    }

    // Within the bound the rule's interval is the one laid out, to the last bit.
    void boundKeepsTheRulesInterval_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("count");
        // Rows of lower end, span and count. They include the exact limit, 0 to 1000 in steps of
        // 20 with 50 intervals, and ranges far from 0 such as 1e15, where the interval must still
        // be large against the distance between neighbouring doubles.
        const double rows[][3] = {
            {100, 20, 10},  {100, 7.5, 10}, {100, 1.3, 10}, {100, 0.5, 10}, {100, 0.29, 10}, {100, 12, 20},
            {100, 0, 10},   {0, 998, 10},   {1, 9, 10},     {2, 7, 10},     {-1, 10, 10},    {0, 19.99, 10},
            {1.7e9, 4999, 10}, {0, 1.7e9, 10}, {0, 1e-300, 10}, {1e15, 100, 10}, {0, 1000, 50}, {0, 10, 100},
        };
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("[%1, +%2] count %3").arg(r[0]).arg(r[1]).arg(r[2])))
                << r[0] << r[1] << r[2];
    }
    void boundKeepsTheRulesInterval()
    {
        QFETCH(double, lower);
        QFETCH(double, span);
        QFETCH(double, count);
        const double upper = lower + span;
        // The interval is ruled from upper - lower and not from `span`, because the sum rounds:
        // 100 + 0.29 less 100 is no longer exactly 0.29, and the bounding function sees only the
        // two ends.
        const double ruled = tickInterval(upper - lower, count);
        QCOMPARE(boundedInterval(lower, upper, 0, ruled, count), ruled);
    }

    // Outside it: the rule's interval when that is bounded, otherwise the finest bounded one; Qt then walks at
    // most about maxDynamicTicks values.
    void boundWidens_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("widened");
        // The expected 1024 is four of these units. An interval of 102 is less than half a unit,
        // so adding it would not move a value at all, and the range alone cannot show this: 1024 /
        // 102 is only about ten intervals.
        const double ns = 1.7e18; // nanosecond timestamps: one unit in the last place is 256
        // Here the interval passed in is left over from another range and the rule still helps:
        // 998 / 10 is cut to 99, about ten intervals.
        QTest::newRow("first plot of 0..998 meets the old 1") << 0.0 << 998.0 << 0.0 << 1.0 << 10.0 << 99.0;
        QTest::newRow("51 intervals") << 0.0 << 51.0 << 0.0 << 1.0 << 10.0 << 5.0;
        // The rule itself asks for too many, 1000 / 0.05 = 20000 intervals, so the finest
        // permitted interval is taken: 1000 / 50 = 20.
        QTest::newRow("count 20000") << 0.0 << 1000.0 << 0.0 << 0.05 << 20000.0 << 20.0;
        QTest::newRow("count 2**31-1") << 0.0 << 1000.0 << 0.0 << 1000 / 2147483647.0 << 2147483647.0 << 20.0;
        QTest::newRow("count 100, span 50") << 0.0 << 50.0 << 0.0 << 0.5 << 100.0 << 1.0;
        // An interval that is zero, negative or NaN cannot lead from one end to the other. It
        // counts as outside the bound and is replaced by the rule's value, which is 1 for a span
        // of 10.
        QTest::newRow("interval 0") << 0.0 << 10.0 << 0.0 << 0.0 << 10.0 << 1.0;
        QTest::newRow("negative interval") << 0.0 << 10.0 << 0.0 << -3.0 << 10.0 << 1.0;
        QTest::newRow("NaN interval") << 0.0 << 10.0 << 0.0 << std::nan("") << 10.0 << 1.0;
        QTest::newRow("zero range, interval 0") << 0.0 << 0.0 << 0.0 << 0.0 << 10.0 << 1.0;
        QTest::newRow("ns, old interval 1") << ns << ns + 1024 << 0.0 << 1.0 << 10.0 << 1024.0;
        QTest::newRow("ns, the rule's 102") << ns << ns + 1024 << 0.0 << 102.0 << 10.0 << 1024.0;
        QTest::newRow("ns, zero range") << ns << ns << 0.0 << 1.0 << 10.0 << 1024.0;
        QTest::newRow("negative ns") << -ns - 1024 << -ns << 0.0 << 102.0 << 10.0 << 1024.0;
        // The anchor counts as well as the ends, since the ticks are computed from it. At 2^100
        // neighbouring doubles lie 2^48 apart, and four times that is the expected 2^50, although
        // the range is only 1000 wide.
        QTest::newRow("far anchor") << 0.0 << 1000.0 << 0x1p100 << 100.0 << 10.0 << 0x1p50;
        // Here upper - lower overflows to infinity. The fiftieth part of the range is finite all
        // the same, twice the largest double over 50, which is maxDouble / 25.
        QTest::newRow("widest range") << -maxDouble << maxDouble << 0.0 << 1.0 << 10.0 << maxDouble / 25;
    }
    void boundWidens()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, anchor);
        QFETCH(double, interval);
        QFETCH(double, count);
        QFETCH(double, widened);
        // Each row must start outside the bound, otherwise the interval would be handed back as it
        // is and the row would prove nothing about widening.
        QVERIFY(!intervalBounded(lower, upper, anchor, interval));
        const double bounded = boundedInterval(lower, upper, anchor, interval, count);
        QCOMPARE(bounded, widened);
        QVERIFY(intervalBounded(lower, upper, anchor, bounded));
        // A bounded interval passes through a second call unchanged, so bounding the same range
        // again does not widen it step by step.
        QCOMPARE(boundedInterval(lower, upper, anchor, bounded, count), bounded);
        // The bound counts intervals and the walk counts values: 0 to 1000 by 20 is 50 intervals
        // but 51 values. The second extra value leaves room for rounding at the ends.
        QVERIFY(ticksLaidOut(lower, upper, anchor, bounded) <= maxDynamicTicks + 2);
    }

    void boundLeavesWhatQtLaysOutWithoutTicks()
    {
        // An infinite interval or an anchor that is not finite gives Qt no first tick at all.
        QCOMPARE(boundedInterval(0, 1000, 0, infinity, 10), infinity);
        QCOMPARE(boundedInterval(0, 1000, infinity, 20, 10), 20.0);
        QCOMPARE(boundedInterval(0, 1000, std::nan(""), 20, 10), 20.0);
        // The floor of infinity is infinity, and infinity less infinity is NaN, so the first value
        // fails the comparison with the maximum and the walk takes no step. There is nothing to
        // bound in that case.
        QCOMPARE(ticksLaidOut(0, 1000, infinity, 20), 0);
        // Between minChanged and maxChanged Qt holds a minimum above the maximum and lays out nothing.
        QVERIFY(intervalBounded(2000, 1000, 0, 100));
    }

    // The tightest case in the lists is a span of 49.9 with a count of 25: 1.996 is cut to 1,
    // which gives 49.9 intervals and stays just below the limit of 50.
    void rulesIntervalsAreBoundedForTheMenusCounts()
    {
        // Counts up to 25 give at most 50 intervals on any span (truncation at most doubles them); the menu's
        // counts above 25 may be widened.
        for (double count = 2; count <= 25; ++count)
            for (double span : {0.01, 0.3, 1.0, 7.5, 10.0, 19.99, 49.9, 99.99, 998.0, 1.7e9, 1e300})
                QVERIFY2(intervalBounded(0, span, 0, tickInterval(span, count)),
                         qPrintable(QStringLiteral("span %1 count %2").arg(span).arg(count)));
    }

    // The first argument is the span the axis shows. Above 3 the bounds are rounded outwards to
    // whole numbers, the lower one down and the upper one up: -0.5 and 2.2 become -1 and 3, while
    // 2 and 9 stay. Up to 3 they pass through untouched.
    void autoScaleRounding()
    {
        using P = std::pair<double, double>;
        QCOMPARE(autoScaleRange(3, 0.2, 0.8), (P{0.2, 0.8}));          // a span of exactly 3 keeps the bounds
        QCOMPARE(autoScaleRange(3.0001, 0.2, 0.8), (P{0, 1}));
        QCOMPARE(autoScaleRange(10, -0.5, 2.2), (P{-1, 3}));
        QCOMPARE(autoScaleRange(10, 2, 9), (P{2, 9}));
        QCOMPARE(autoScaleRange(1, std::nan(""), 1).second, 1.0);     // kept as it is, Qt refuses it
        // The same NaN that passes at a shown span of 1 fails at 10, because rounding turns the
        // bound into an integer and Python's conversion refuses NaN and infinity.
        QCOMPARE(failureOf([] { autoScaleRange(10, std::nan(""), 1); }),
                 QStringLiteral("cannot convert float NaN to integer"));
        QCOMPARE(failureOf([] { autoScaleRange(10, 0, std::numeric_limits<double>::infinity()); }),
                 QStringLiteral("cannot convert float infinity to integer"));
    }

    // Bounds that are one value (a constant series, a single point, equal X values) get a span around it at its own
    // magnitude, whatever span the axis shows, with finite ends that Qt draws and lays out in a few ticks.
    void autoScaleSpansEqualBounds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        const double denormal = std::numeric_limits<double>::denorm_min();
        // The range reaches a tenth of the value's magnitude to either side: 5 gives 4.5 to 5.5.
        // Zero has no magnitude and takes 1 to either side.
        QTest::newRow("5") << 5.0 << 4.5 << 5.5;
        QTest::newRow("-5") << -5.0 << -5.5 << -4.5;
        QTest::newRow("0") << 0.0 << -1.0 << 1.0;
        QTest::newRow("-0") << -0.0 << -1.0 << 1.0;
        QTest::newRow("0.3") << 0.3 << 0.27 << 0.33;
        QTest::newRow("epoch seconds") << 1.7e9 << 1.53e9 << 1.87e9;
        QTest::newRow("ns timestamps") << 1.7e18 << 1.53e18 << 1.87e18;
        QTest::newRow("1e300") << 1e300 << 9e299 << 1.1e300;
        QTest::newRow("1e-300") << 1e-300 << 9e-301 << 1.1e-300;
        // The end that would lie at 1.1 times the largest double is held at the largest double,
        // since it would otherwise be infinite. The value then sits on the edge of its own range.
        QTest::newRow("largest double") << maxDouble << maxDouble * 0.9 << maxDouble;
        QTest::newRow("lowest double") << -maxDouble << -maxDouble << -maxDouble * 0.9;
        QTest::newRow("1e-299") << 1e-299 << 9e-300 << 1.1e-299;
        // The distance to either side is at least 1e-301. A tenth of 1e-300 just reaches that; a
        // tenth of 1e-301 does not, so its range runs from 0 to 2e-301, and for still smaller
        // values the range is practically -1e-301 to 1e-301.
        QTest::newRow("1e-301") << 1e-301 << 0.0 << 2e-301;
        QTest::newRow("1e-310") << 1e-310 << -1e-301 + 1e-310 << 1e-301 + 1e-310;
        QTest::newRow("smallest denormal") << denormal << -1e-301 << 1e-301;
        QTest::newRow("-smallest denormal") << -denormal << -1e-301 << 1e-301;
    }
    void autoScaleSpansEqualBounds()
    {
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        // The shown spans lie on both sides of the limit of 3, because equal bounds must not be
        // rounded at either: 0.3 stays at 0.27 to 0.33 even where unequal bounds would go to whole
        // numbers.
        for (const double shown : {0.0, 1.0, 10.0, 1e10}) {
            const auto [low, high] = autoScaleRange(shown, value, value);
            QCOMPARE(low, lower);
            QCOMPARE(high, upper);
            QVERIFY(std::isfinite(low) && std::isfinite(high));
            // The value may equal an end, which happens at the largest and the lowest double, but
            // the two ends must never meet.
            QVERIFY(low < high && low <= value && value <= high);
        }
        // The rule's interval as the tick bound passes it on: sane ticks, no stall.
        const double interval = boundedInterval(lower, upper, 0, tickInterval(upper - lower, 10), 10);
        QVERIFY(intervalBounded(lower, upper, 0, interval));
        const int ticks = ticksLaidOut(lower, upper, 0, interval);
        QVERIFY2(ticks >= 2 && ticks <= maxDynamicTicks + 2, qPrintable(QString::number(ticks)));
        // Qt maps values through the plot area's pixels over the span: finite for an area of 1e5 pixels.
        QVERIFY(std::isfinite(1e5 / (upper - lower)));
    }

    void autoScaleLeavesUnequalAndEndlessBoundsToItsRounding()
    {
        using P = std::pair<double, double>;
        // Near 5 neighbouring doubles lie about 8.9e-16 apart, so 5 + 1e-15 is the next double and
        // not 5 itself. The bounds are compared exactly, and however close they are they count as
        // unequal.
        QCOMPARE(autoScaleRange(1, 5, 5 + 1e-15), (P{5, 5 + 1e-15}));
        QCOMPARE(autoScaleRange(1, infinity, infinity), (P{infinity, infinity})); // Qt refuses it
        QCOMPARE(failureOf([] { autoScaleRange(10, infinity, infinity); }),
                 QStringLiteral("cannot convert float infinity to integer"));
        // NaN is unequal to itself, so this pair does not count as equal bounds, and for the same
        // reason the result is tested with isnan and not compared with an expected pair.
        const auto nan = autoScaleRange(1, std::nan(""), std::nan(""));
        QVERIFY(std::isnan(nan.first) && std::isnan(nan.second));
    }

    void zoomStepsAboutTheMiddleUndoEachOther()
    {
        // Narrowing takes the scale's share off the span, half at each end: 9 of 100, which leaves
        // 4.5 to 95.5. The pair is compared exactly.
        const auto narrowed = zoomStep(0, 100, false, 0.09);
        QCOMPARE(narrowed, std::make_pair(4.5, 95.5));
        // Widening divides by 1 - 0.09 rather than multiplying by 1.09: 100 / 0.91 is about
        // 109.89, so each end moves out by about 4.945. Only so does it undo a narrowing step, as
        // 91 / 0.91 is 100 again while 91 * 1.09 would be 99.19.
        const auto widened = zoomStep(0, 100, true, 0.09);
        QCOMPARE(widened, std::make_pair(-4.945054945054942, 104.94505494505495));
        const auto back = zoomStep(narrowed.first, narrowed.second, true, 0.09);
        QVERIFY(std::abs(back.first) < 1e-12 && std::abs(back.second - 100) < 1e-12);
        QCOMPARE(zoomStep(3, 7, true, 0), std::make_pair(3.0, 7.0)); // a step of nothing is no failure
    }

    void zoomStepsThatCannotBeTaken_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("widen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("message");
        const QString further = QStringLiteral("cannot be zoomed further");
        // Widening divides by 1 - scale, which is 0 here, so this row has a message of its own.
        QTest::newRow("widening by a scale of 1") << 0.0 << 100.0 << true << 1.0 << "float division by zero";
        QTest::newRow("past the largest double") << -maxDouble << maxDouble << true << 0.09 << further;
        QTest::newRow("narrowing two units in the last place")
            << 1.0 << std::nextafter(std::nextafter(1.0, 2.0), 2.0) << false << 0.09 << further;
        QTest::newRow("narrowing no span") << 5.0 << 5.0 << false << 0.09 << further;
        // Taking twice the span off 0 to 10 moves each end by 10 and would give 10 to 0. A result
        // whose ends are swapped, equal, infinite or NaN is refused and not handed on to the axis.
        QTest::newRow("a scale that turns the range over") << 0.0 << 10.0 << false << 2.0 << further;
        QTest::newRow("a scale that is no number") << 0.0 << 10.0 << false << std::nan("") << further;
    }
    void zoomStepsThatCannotBeTaken()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, widen);
        QFETCH(double, scale);
        QFETCH(QString, message);
        const QString failure = failureOf([&] { zoomStep(lower, upper, widen, scale); });
        QVERIFY2(failure.contains(message), qPrintable(failure));
    }

    // Narrowing ends with a failure once the span is a few units in the last place, and from there every
    // widening step widens until the range is back.
    void zoomingInAsFarAsItGoesAndOutAgain()
    {
        double lower = 1, upper = 10;
        int steps = 0;
        QString failure = noFailure;
        // When the step fails, the assignment to the tuple does not happen, so lower and upper
        // keep the last range that worked. Each step leaves 91 percent of the span, so getting
        // from 9 down to 1e-14 takes about 365 steps, well below the limit of 2000.
        for (; steps < 2000 && failure == noFailure; ++steps)
            failure = failureOf([&] { std::tie(lower, upper) = zoomStep(lower, upper, false, 0.09); });
        QVERIFY2(failure.contains(QStringLiteral("cannot be zoomed further")), qPrintable(failure));
        // The middle of the range is 5.5, where neighbouring doubles lie about 8.9e-16 apart;
        // 1e-14 is some eleven of them.
        QVERIFY2(upper > lower && upper - lower < 1e-14, qPrintable(QString::number(upper - lower)));
        for (int out = 0; out < 2 * steps && upper - lower < 9; ++out) {
            const auto [low, high] = zoomStep(lower, upper, true, 0.09);
            // At a span of a few units rounding could swallow a widening step and leave an end
            // where it was. Both ends must move each time, or the way back out would be blocked.
            QVERIFY2(low < lower && high > upper, qPrintable(QStringLiteral("step %1 left the range").arg(out)));
            lower = low;
            upper = high;
        }
        QVERIFY(upper - lower >= 9);
        // A range without any span can be widened although it cannot be narrowed, so the user gets
        // out of it by zooming out.
        const auto fromNothing = zoomStep(5, 5, true, 0.09);
        QVERIFY(fromNothing.first < 5 && fromNothing.second > 5);
    }

    void viewScaleSteps_data()
    {
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("taken");
        // The factors 1.25 and 0.8 undo each other. Thirty steps lead to a scale of about 808 or
        // about 0.00124, and these are the scales at which a further step in the same direction is
        // refused.
        const double in30 = std::pow(1.25, 30), out30 = std::pow(0.8, 30);
        QTest::newRow("natural size, in") << 1.0 << 1.0 << 1.25 << true;
        QTest::newRow("natural size, out") << 1.0 << 1.0 << 0.8 << true;
        QTest::newRow("30 steps in, one more") << in30 << in30 << 1.25 << false;
        QTest::newRow("30 steps in, back") << in30 << in30 << 0.8 << true;
        QTest::newRow("30 steps out, one more") << out30 << out30 << 0.8 << false;
        QTest::newRow("30 steps out, back") << out30 << out30 << 1.25 << true;
        // Both axes are scaled together, so one axis at its bound is enough to refuse the step for
        // both.
        QTest::newRow("one axis at the bound") << 1.0 << in30 << 1.25 << false;
        // 1e6 * 0.8 is still beyond the bound, but the step is taken because it leads back towards
        // it; otherwise a view scaled too far by other means could never return. An infinite scale
        // stays infinite under any factor and is refused in both directions.
        QTest::newRow("beyond the bound, towards it") << 1e6 << 1e6 << 0.8 << true;
        QTest::newRow("beyond the bound, away") << 1e6 << 1e6 << 1.25 << false;
        QTest::newRow("infinite") << infinity << 1.0 << 0.8 << false;
        QTest::newRow("no number") << std::nan("") << 1.0 << 1.25 << false;
    }
    void viewScaleSteps()
    {
        QFETCH(double, scaleX);
        QFETCH(double, scaleY);
        QFETCH(double, factor);
        QFETCH(bool, taken);
        const QString failure = failureOf([&] { checkViewScaleStep(scaleX, scaleY, factor); });
        QCOMPARE(failure == noFailure, taken);
        if (!taken)
            QVERIFY2(failure.startsWith(QStringLiteral("the view's scale ")), qPrintable(failure));
    }

    void pasteReaderChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("separator");
        const int perLine = int(PasteReader::PerLine), single = int(PasteReader::Single),
                  unusable = int(PasteReader::Unusable);
        // A line break together with a tab or a comma means rows of several cells, and the tab is
        // looked for first, since a comma may then be a decimal sign as in "1,5". Line breaks
        // alone or commas alone make a single list. A tab without a line break matches neither
        // case and leaves the text unusable.
        QTest::newRow("rows with tabs") << "1\t2\n3\t4\n" << perLine << "\t";
        QTest::newRow("tab wins over comma") << "1,5\t2\n3\t4" << perLine << "\t";
        QTest::newRow("rows with commas") << "1,2\n3,4" << perLine << ",";
        QTest::newRow("column") << "1\n0\n2" << single << "\n";
        QTest::newRow("one line of commas") << "1,2,3" << single << ",";
        QTest::newRow("one number") << "42" << unusable << "";
        QTest::newRow("tab without line break") << "1\t2" << unusable << "";
        QTest::newRow("empty") << "" << unusable << "";
    }
    void pasteReaderChoice()
    {
        QFETCH(QString, text);
        QFETCH(int, reader);
        QFETCH(QString, separator);
        const PasteChoice c = choosePasteReader(text);
        QCOMPARE(int(c.reader), reader);
        QCOMPARE(c.separator, separator);
    }

    void pastedLinesKeepBlankLinesAndDropEmptyOnes()
    {
        // Splitting at the line feed gives six pieces, of which only the one with no characters at
        // all is dropped. A piece of one space or one carriage return counts as a line, and the
        // carriage return stays on the last cell.
        const QList<QStringList> lines = pastedLines(QStringLiteral("a\tb\r\n\n1\t2\r\n \n\r\n3"), "\t");
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), (QStringList{"a", "b\r"}));
        QCOMPARE(lines.at(2), (QStringList{" "}));
        QCOMPARE(lines.at(3), (QStringList{"\r"}));
        QCOMPARE(failureOf([] { pastedLines("1\n2", ""); }), QStringLiteral("empty separator"));
        QCOMPARE(failureOf([] { pastedCells("1\n2", ""); }), QStringLiteral("empty separator"));
    }

    void pastedNumbersCountZeroAndSkipWords()
    {
        // Six of the nine texts are numbers: 1, 0, 2.5, -0, nan and 1000. X numbers the values
        // that were kept, not the cells, so a skipped word leaves no gap. The carriage return that
        // pastedLines leaves behind is passed over like a space.
        const PastedSeries s = pastedNumbers({"1", "0", "", "word", " 2.5\r", "-0", "1,5", "nan", "1e3"});
        QCOMPARE(s.x, (QList<double>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(s.y.size(), 6);
        QCOMPARE(s.y.mid(0, 4), (QList<double>{1, 0, 2.5, -0.0}));
        // -0.0 equals 0.0, so the comparison of the list cannot tell them apart and the sign is
        // tested by itself. The NaN entry is left out of that comparison because it would not
        // equal itself.
        QVERIFY(std::signbit(s.y.at(3)));
        QVERIFY(std::isnan(s.y.at(4)));
        QCOMPARE(s.y.at(5), 1000.0);
        QVERIFY(!isFloat(QStringLiteral("1,000")).has_value());
        QVERIFY(!isFloat(QStringLiteral("1\t2")).has_value());
        QVERIFY(!isFloat(QStringLiteral("  ")).has_value());
        QCOMPARE(*isFloat(QStringLiteral(" 2.5 ")), 2.5);
        QVERIFY(std::isinf(*isFloat(QStringLiteral("-Infinity"))));
    }

    void calloutTexts()
    {
        // Numbers are written as Python writes a float, so 6 becomes "6.0" and 0.00001 becomes
        // "1e-05". The space at the end belongs to the text.
        QCOMPARE(calloutExtremeText(false, "test line", {6, 2}), QStringLiteral("Y Min of: test line\nX: 6.0\nY: 2.0 "));
        QCOMPARE(calloutExtremeText(true, "s", {3, 1e-05}), QStringLiteral("Y Max of: s\nX: 3.0\nY: 1e-05 "));
        QCOMPARE(calloutPointText("next", {3.14159, 2}), QStringLiteral("next\nX:3.14\nY:2.0"));
        // The point text rounds to two decimals by the double's true value. 1.005 is stored
        // slightly below that and gives 1.0; 0.125 is stored exactly, a real tie, and goes to the
        // even digit, 0.12.
        QCOMPARE(calloutPointText("test line", {1.005, 0.125}), QStringLiteral("test line\nX:1.0\nY:0.12"));
        QCOMPARE(calloutAverageText("test line", 5.1), QStringLiteral("Y Avg of: test line\nAvg: 5.1"));
        QCOMPARE(averageY({{0, 1}, {1, 2}}), 1.5);
        QCOMPARE(calloutAverageText("s", averageY({{0, 2}, {1, 4}})), QStringLiteral("Y Avg of: s\nAvg: 3.0"));
        // The ten Y values add up to 51, which gives the average 5.1; X plays no part in it.
        const QList<QPointF> testLine{{1, 2}, {2, 4}, {3, 9}, {4, 8}, {5, 7}, {6, 2}, {7, 4}, {8, 3}, {9, 5}, {10, 7}};
        QCOMPARE(calloutAverageText("t", averageY(testLine)), QStringLiteral("Y Avg of: t\nAvg: 5.1"));
        QCOMPARE(failureOf([] { averageY({}); }), QStringLiteral("float division by zero"));
    }

    void imageTimestamps_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("stamp");
        // Date parts with leading zeros, time parts without.
        QTest::newRow("March 7th, 09:05:03") << QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))
                                             << QStringLiteral("_2024_03_07_9_5_3");
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0))
                                  << QStringLiteral("_2025_01_01_0_0_0");
        QTest::newRow("last second of the year") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))
                                                 << QStringLiteral("_2024_12_31_23_59_59");
        // The year is filled up to four digits as well, 999 to 0999, so that names sort by year.
        QTest::newRow("year below 1000") << QDateTime(QDate(999, 10, 10), QTime(10, 10, 10))
                                         << QStringLiteral("_0999_10_10_10_10_10");
    }

    void imageTimestamps()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, stamp);
        QCOMPARE(plotwick::imageTimestamp(moment), stamp);
    }

    void imageFileNames()
    {
        const QString stamp = QStringLiteral("_2024_03_07_9_5_3");
        // Two underscores before the year; the folder below the working directory, with the platform's separator.
        QCOMPARE(plotwick::proposedImagePath(QStringLiteral("/home/u/run"), stamp),
                 QDir::toNativeSeparators(
                     QStringLiteral("/home/u/run/test/Flat CSV file/chart_image__2024_03_07_9_5_3")));
        // An empty stamp leaves the fixed part of the name with its own underscore at the end.
        QVERIFY(plotwick::proposedImagePath(QStringLiteral("/w"), QString()).endsWith(QStringLiteral("chart_image_")));
        QCOMPARE(plotwick::imageFilePath(QStringLiteral("/t/chart")), QStringLiteral("/t/chart.png"));
        QCOMPARE(plotwick::imageFilePath(QStringLiteral("/t/chart.png")), QStringLiteral("/t/chart.png"));
        // An ending in capitals counts as present and is kept as typed. Another ending such as
        // .jpg is not replaced but followed by .png, and a file called just "png" has no ending
        // because the dot is missing.
        QCOMPARE(plotwick::imageFilePath(QStringLiteral("/t/chart.PNG")), QStringLiteral("/t/chart.PNG"));
        QCOMPARE(plotwick::imageFilePath(QStringLiteral("/t/chart.jpg")), QStringLiteral("/t/chart.jpg.png"));
        QCOMPARE(plotwick::imageFilePath(QStringLiteral("/t/png")), QStringLiteral("/t/png.png"));
    }

    void exportSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("failure");
        const QString png = QStringLiteral("a PNG file holds at most 1000000 pixels a side");
        const QString paint = QStringLiteral("Qt paints at most 2147483648 pixels in one image");
        const QByteArray pngFile("png");
        QTest::newRow("one pixel") << QSize(1, 1) << 1.0 << pngFile << noFailure;
        // 1000000 * 2147 is 2147000000 pixels, just below the limit of 2^31 = 2147483648; one row
        // more, 2148, exceeds it. This shows that the side limit and the pixel limit are separate
        // checks.
        QTest::newRow("PNG's widest") << QSize(1000000, 2147) << 1.0 << pngFile << noFailure;
        QTest::newRow("PNG's highest") << QSize(2147, 1000000) << 1.0 << pngFile << noFailure;
        QTest::newRow("one wider") << QSize(1000001, 1) << 1.0 << pngFile << png;
        QTest::newRow("one higher") << QSize(1, 1000001) << 1.0 << pngFile << png;
        // The product is below 2^31 here, so only the side limit can refuse this size.
        QTest::newRow("largest int") << QSize(2147483647, 1) << 1.0 << pngFile << png;
        QTest::newRow("2^31 pixels") << QSize(65536, 32768) << 1.0 << pngFile << noFailure;
        QTest::newRow("2^31 + 32768 pixels") << QSize(65537, 32768) << 1.0 << pngFile << paint;
        // 46340 squared is 2147395600 and fits, 46341 squared is 2147488281 and does not. The
        // second product is also past the largest int, so it has to be formed in a wider type.
        QTest::newRow("largest square") << QSize(46340, 46340) << 1.0 << pngFile << noFailure;
        QTest::newRow("next square") << QSize(46341, 46341) << 1.0 << pngFile << paint;
        QTest::newRow("PNG's widest, too high to paint") << QSize(1000000, 2148) << 1.0 << pngFile << paint;
        QTest::newRow("no width") << QSize(0, 720) << 1.0 << pngFile
                                  << QStringLiteral("must be positive, not 0 x 720");
        QTest::newRow("negative height") << QSize(1280, -1) << 1.0 << pngFile
                                         << QStringLiteral("must be positive, not 1280 x -1");
        // The device pixels count: an image at twice the ratio has four times the pixels.
        QTest::newRow("ratio 2, within") << QSize(32768, 16384) << 2.0 << pngFile << noFailure;
        QTest::newRow("ratio 2, past") << QSize(32769, 16384) << 2.0 << pngFile
                                       << QStringLiteral("32769 x 16384 (65538 x 32768 pixels on this screen) is "
                                                         "too large: ")
                                              + paint;
        QTest::newRow("ratio 1.5, too wide") << QSize(666667, 1) << 1.5 << pngFile << png;
        // A JPEG file holds less; a format without a side limit of its own is bounded by the pixels alone.
        QTest::newRow("JPEG's widest") << QSize(65500, 100) << 1.0 << QByteArray("jpg") << noFailure;
        QTest::newRow("JPEG, one higher") << QSize(100, 65501) << 1.0 << QByteArray("jpeg")
                                          << QStringLiteral("a JPEG file holds at most 65500 pixels a side");
        // The size that is one too wide for a PNG file passes here.
        QTest::newRow("BMP, past PNG's side") << QSize(1000001, 1) << 1.0 << QByteArray("bmp") << noFailure;
        QTest::newRow("BMP, too many pixels") << QSize(65537, 32768) << 1.0 << QByteArray("bmp") << paint;
    }

    void exportSizes()
    {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        QFETCH(QByteArray, format);
        QFETCH(QString, failure);
        // Failures are compared by their end, because the message names the requested size, and
        // where it differs the device size, before the reason.
        const QString got = failureOf([&] { requireExportableSize(size, ratio, format); });
        if (failure == noFailure)
            QCOMPARE(got, noFailure);
        else
            QVERIFY2(got.endsWith(failure), qPrintable(got));
    }
};

// No application object is created, so the functions tested here must work without one; a test
// that needs a widget cannot be added to this class.
QTEST_APPLESS_MAIN(TestPlotwickLogic)
#include "test_plotwicklogic.moc"

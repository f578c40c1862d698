// The chart view from a C++ host: construction, plotting with downsampling, the series-list signal, the tick
// bound for data of any magnitude, and status lines through updateStatus.
#include "charts/plotwick/axisscale.h"
#include "charts/plotwick/downsample.h"
#include "charts/plotwick/qplotwick.h"
#include "charts/tracewire/qtracewire.h"
#include "common/output.h"

#include <QChart>
#include <QSignalSpy>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// Because updateStatus is virtual, the view's own failure messages land here, in order of arrival,
// and tests can check both count and text. The base version is not called.
class StatusCatcher : public QPlotwick
{
public:
    QStringList lines;
    void updateStatus(const QString &status) override { lines.append(status); }
};

// Rises by one per step, so ramp(3, 100) gives 100, 101, 102, and a count of zero or less gives an
// empty list. In any slice the minimum is the first value and the maximum the last, which makes
// downsampled results easy to predict.
QList<double> ramp(int n, double from = 0)
{
    QList<double> v;
    for (int i = 0; i < n; ++i)
        v.append(from + i);
    return v;
}

} // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own view, so no state
// carries over between them.
class TestQPlotwick : public QObject
{
    Q_OBJECT

private slots:
    void initializeThenPlot()
    {
        QPlotwick view;
        view.initialize();
        QCOMPARE(view.getSeries().size(), 1);
        QCOMPARE(view.axisX->min(), 1.0);
        QCOMPARE(view.axisY->max(), 9.0);

        QSignalSpy records(&view, &QPlotwick::signalSeriesListChanged);
        view.plotXY(QPlotwick::PlotData(ramp(100000), ramp(100000)), QStringLiteral("ramp"));
        QCOMPARE(records.size(), 0);
        QCOMPARE(view.getSeries().size(), 2);
        auto *series = qobject_cast<QTracewire *>(view.getSeries().last());
        QVERIFY(series);
        // The numbers fit 100 buckets of 1000 samples, each keeping its minimum and maximum. On a
        // ramp the first bucket keeps samples 0 and 999, so the second point is (999, 999).
        QCOMPARE(series->count(), 200);
        QCOMPARE(series->at(1), QPointF(999, 999));
        QCOMPARE(view.axisX->max(), 99999.0);

        view.deleteSeries(QStringLiteral("ramp"));
        // Deleting emits the signal once, while the plot above emitted none. Its single argument
        // lists the series that remain.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().size(), 1);
        const QVariantList record = records.first().first().toList();
        // The inner list is wrapped in QVariant explicitly so that it stays one nested entry, a
        // name and a flag, within the outer list.
        QCOMPARE(record, (QVariantList{QVariant(QVariantList{QStringLiteral("test line"), true})}));
    }

    void epochTimestampsKeepTheTicksBounded()
    {
        QPlotwick view;
        view.initialize();
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QPlotwick::PlotOptions whole;
        whole.isDownSample = false;
        view.plotXY(QPlotwick::PlotData(ramp(3000, 1.7e9), ramp(3000)), QStringLiteral("epoch"), whole);
        QCoreApplication::processEvents();
        for (QValueAxis *axis : {view.axisX, view.axisY})
            QVERIFY((axis->max() - axis->min()) / axis->tickInterval() <= plotwick::maxDynamicTicks);
        // The lower bound stays at 1 although the data starts at 1.7e9, so the X axis spans about
        // 1.7e9 units and a fixed small tick interval would break the limit checked above.
        QCOMPARE(view.axisX->min(), 1.0);
    }

    void bucketsCutWhileReadingServeOnlyTheirOwnRule()
    {
        QPlotwick view;
        const QList<double> ys = ramp(5000), xs = ramp(5000, 100);
        int readsY = 0;
        QPlotwick::PlotData data;
        data.hostYLength = data.hostXLength = ys.size();
        // Counts the Y values requested, which shows whether a reduction went back to the host or
        // used the kept samples.
        data.hostY = [&](qsizetype start, qsizetype count, double *values) {
            readsY += int(count);
            std::copy_n(ys.constData() + start, count, values);
            return QPlotwick::PlotData::Item::Number;
        };
        data.hostX = [&](qsizetype index, double &value) {
            value = xs.at(index);
            return QPlotwick::PlotData::Item::Number;
        };
        auto kept = std::make_shared<QPlotwick::PlotData::KeptY>();
        kept->ratio = 0.01;
        kept->samples = plotwick::keptSamples(ys, 0.01, true);
        data.keptY = kept;
        // Kept samples serve only the rule they were cut with: ratio 0.01 with minimum and maximum
        // needs no Y reads. Changing either the ratio or the mode reads all 5000 values again.
        for (const auto &[ratio, minAndMax, reads] : {std::tuple{0.01, true, 0}, std::tuple{0.02, true, 5000},
                                                      std::tuple{0.01, false, 5000}}) {
            readsY = 0;
            const std::optional<QPlotwick::PlotData> reduced = view.downsampleList(data, ratio, minAndMax);
            QVERIFY(reduced);
            const plotwick::Reduced expected = plotwick::downsample(xs, ys, ratio, minAndMax);
            QCOMPARE(reduced->x, expected.x);
            QCOMPARE(reduced->y, expected.y);
            QCOMPARE(readsY, reads);
        }
    }

    void failuresBecomeStatusLines()
    {
        StatusCatcher view;
        view.initialize();
        QPlotwick::PlotOptions noBuckets;
        noBuckets.ratioDownSample = 0.0;
        view.plotXY(QPlotwick::PlotData(ramp(1000), ramp(1000)), QStringLiteral("bad"), noBuckets);
        // One failure gives two lines, the inner step first and then the plot call that gave up.
        // No series is added.
        QCOMPARE(view.lines.size(), 2);
        QVERIFY(view.lines.at(0).startsWith(QStringLiteral("QPlotwick.downsampleList(): ")));
        QVERIFY(view.lines.at(1).startsWith(QStringLiteral("QPlotwick.plotXY(): ")));
        QCOMPARE(view.getSeries().size(), 1);
        view.seriesAtIndexRemove(-2);
        QCOMPARE(view.lines.size(), 3);
        QCOMPARE(view.lines.last(), QStringLiteral("QPlotwick.seriesAtIndexRemove(): list index out of range"));
    }
};

QTEST_MAIN(TestQPlotwick)
#include "test_qplotwick.moc"

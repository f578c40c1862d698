// The series as a C++ chart view uses it: placed through the ChartHost interface, no Python involved.
#include "charts/tracewire/charthost.h"
#include "charts/tracewire/qtracewire.h"
#include "support/capturedtest.h"

#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

namespace {
// One object is both the owner handed to a series and the host that supplies its chart and axes.
class View : public QChartView, public ChartHost
{
public:
    View()
    {
        for (QValueAxis *axis : {&x, &y, &yRight})
            axis->setTickCount(10);
        // The right axis is left out on purpose: plotting a right-axis series has to add it to the
        // chart.
        QChartView::chart()->addAxis(&x, Qt::AlignBottom);
        QChartView::chart()->addAxis(&y, Qt::AlignLeft);
    }
    // The right axis is in the chart only after a right-axis plot, hence the check before each
    // removal. removeAxis() hands ownership back to the caller.
    ~View() override
    {
        // The axes are members; take them back before the chart would delete them.
        for (QValueAxis *axis : {&x, &y, &yRight})
            if (QChartView::chart()->axes().contains(axis))
                QChartView::chart()->removeAxis(axis);
    }
    QChart *hostChart() const override { return QChartView::chart(); }
    // The interface's getters are const, yet the chart needs axes it can change, so the constness
    // of the member is cast away.
    QValueAxis *hostAxisX() const override { return const_cast<QValueAxis *>(&x); }
    QValueAxis *hostAxisY() const override { return const_cast<QValueAxis *>(&y); }
    QValueAxis *hostAxisYRight() const override { return const_cast<QValueAxis *>(&yRight); }

    // C++ destroys members before base classes, so these axes go before the chart does.
    QValueAxis x, y, yRight;
};
} // namespace

class TestTracewire : public CapturedTest
{
    Q_OBJECT

private slots:
    void plotsIntoTheHostsChart()
    {
        View view;
        auto *series = new QTracewire(&view);
        // The x values are unsorted on purpose: the points must keep the given order.
        series->plotXY({3, 1, 2}, {30, 10, 20}, QStringLiteral("left"));
        auto *right = new QTracewire(&view);
        right->plotXY({0, 8}, {-1, 1}, QStringLiteral("right"), true);

        QCOMPARE(view.hostChart()->series(), (QList<QAbstractSeries *>{series, right}));
        QCOMPARE(series->points(), (QList<QPointF>{{3, 30}, {1, 10}, {2, 20}}));
        QCOMPARE(series->attachedAxes(), (QList<QAbstractAxis *>{&view.x, &view.y}));
        QCOMPARE(right->attachedAxes(), (QList<QAbstractAxis *>{&view.x, &view.yRight}));
        QCOMPARE(view.yRight.alignment(), Qt::AlignRight);
        // The last plot sets the bottom and left ranges, also for a right-axis series.
        QCOMPARE(view.x.min(), 0.0);
        QCOMPARE(view.x.max(), 8.0);
        // The first plot's range of 10 to 30 is replaced, not widened, even though the second
        // series is attached to yRight.
        QCOMPARE(view.y.min(), -1.0);
        QCOMPARE(view.y.max(), 1.0);
        QCOMPARE(series->owner(), &view);
        QVERIFY(printed.isEmpty());
    }

    void ownerWithoutChartLogsThePlacement()
    {
        // A plain QObject offers no chart, so placement fails and prints one line, while the
        // points and extremes are still stored.
        QObject plain;
        QTracewire series(&plain);
        series.plotXY({1, 2}, {3, 4}, QStringLiteral("p"));
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed[0].startsWith(QLatin1String("QTracewire.updateParent(): ")));
        QCOMPARE(series.points().size(), 2);
        QCOMPARE(series.maxY, 4.0);
    }

    void ownerDeletedMeansNoPlacement()
    {
        auto *view = new View;
        QTracewire series;
        // The series is on the stack, so deleting its owner must not delete it as well. owner()
        // then has to give null, and plotting goes on silently without a chart.
        series.setOwner(view);
        delete view;
        series.plotXY({1}, {1}, QStringLiteral("o"));
        QCOMPARE(series.owner(), nullptr);
        QVERIFY(series.chart() == nullptr);
        QVERIFY(printed.isEmpty());
    }

    void extremesSkipNaNAndInfinityCounts()
    {
        const double nan = std::nan(""), inf = INFINITY;
        QTracewire series;
        // Each list is scanned on its own: x skips NaN and gives -inf to 1, and y gives 2 to 5.
        // The NaN in the second y does not discard the -inf beside it.
        series.plotXY({nan, -inf, 1}, {2, nan, 5}, QStringLiteral("n"));
        QCOMPARE(series.minX, -inf);
        QCOMPARE(series.maxX, 1.0);
        QCOMPARE(series.minY, 2.0);
        QCOMPARE(series.maxY, 5.0);
        QVERIFY(printed.isEmpty());
    }

    void refusalsNameTheSeriesAndDropItsLists()
    {
        QTracewire series;
        series.plotXY({1}, {2}, QStringLiteral("before"));
        series.refuseTextLists(QStringLiteral("text"));
        QCOMPARE(printed, QStringList{QTracewire::textRefusal()});
        // The captured lines are not cleared between the two refusals, so this one's message is
        // the second entry.
        series.refuseUnreadableLists(QStringLiteral("none"), QStringLiteral("'NoneType' object is not iterable"));
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[1], QStringLiteral("QTracewire.checkForStr(): 'NoneType' object is not iterable"));
        // The series takes the name given with the refused lists although nothing new was plotted.
        QCOMPARE(series.name(), QStringLiteral("none"));
        QVERIFY(series.listX.isEmpty() && series.listY.isEmpty());
        QCOMPARE(series.points().size(), 1); // what was plotted before stays
    }
};

QTEST_MAIN(TestTracewire)
#include "test_tracewire.moc"

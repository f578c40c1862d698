#include "charts/glyphpins/axesmap.h"
#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/pointscan.h"
#include "charts/glyphpins/qcalloutmarker.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "support/printedlines.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QRandomGenerator>
#include <QValueAxis>
#include <QtTest>

#include <functional>

using glyphpins::Pick;
using glyphpins::PointScan;
using glyphpins::Window;

using testsupport::printed;

namespace {

// Every point in order: of those that pass the window, the nearest on screen; at the same distance the first
// or the last one.
qsizetype plainWalk(const QList<QPointF> &points, const Window &w, Pick pick)
{
    qsizetype found = -1;
    double nearest = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF &p = points[i];
        if (!(p.x() - w.halfX < w.x && w.x < p.x() + w.halfX && p.y() - w.halfY < w.y && w.y < p.y() + w.halfY))
            continue;
        const double dx = (p.x() - w.x) * w.pixelsX;
        const double dy = (p.y() - w.y) * w.pixelsY;
        const double d = dx * dx + dy * dy;
        if (found < 0 || d < nearest || (d == nearest && pick == Pick::Last)) {
            found = i;
            nearest = d;
        }
    }
    return found;
}

// Pixel scales that rank the points: equal, unequal, one axis unmapped.
const double kScales[][2] = {{1, 1}, {50, 30}, {4, 200}, {0, 8}};
} // namespace

class TestGlyphpins : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp; // the log folder goes below the working directory

private slots:
    void init()
    {
        testsupport::startCapture();
        QVERIFY(QDir::setCurrent(tmp.path()));
    }
    void cleanup() { testsupport::stopCapture(); }

    // Binary search on sorted x and the walk outwards from the pointer find exactly what the plain walk finds,
    // for both picks, including runs of equal x values, window edges that fall on point values, ties in distance,
    // and windows wider than the data.
    void sortedSearchEqualsWalk()
    {
        QRandomGenerator rnd(7);
        for (int round = 0; round < 300; ++round) {
            const int n = int(rnd.bounded(0, 60));
            QList<QPointF> points;
            double x = rnd.bounded(4.0);
            for (int i = 0; i < n; ++i) {
                points.append(QPointF(x, double(rnd.bounded(0, 5)) / 4));
                if (rnd.bounded(3) != 0)
                    x += double(rnd.bounded(0, 3)) / 8; // steps of 0, 1/8 and 1/4: exact edges and ties
            }
            QVERIFY(PointScan::isSorted(points));
            for (int probe = 0; probe < 40; ++probe) {
                const double half = probe % 5 == 0 ? 100.0 : double(rnd.bounded(1, 5)) / 8;
                const auto &scale = kScales[probe % 4];
                const Window w{double(rnd.bounded(0, 80)) / 16, double(rnd.bounded(0, 20)) / 16, half,
                               probe % 3 == 0 ? half : double(rnd.bounded(1, 5)) / 8, scale[0], scale[1]};
                for (Pick pick : {Pick::First, Pick::Last})
                    QCOMPARE(PointScan::findIn(points, w, pick).index, plainWalk(points, w, pick));
            }
        }
    }

    // Skipping blocks by their ranges finds what the plain walk finds, in a sorted series or in a copy of an
    // unsorted one put in x order: long series of few distinct values (exact edges and ties at block boundaries,
    // ties in distance between points far apart in the series), NaN points, and runs of NaN points; windows that
    // pass whole blocks, so that only their distance skips them.
    void blockWalkEqualsWalk()
    {
        QRandomGenerator rnd(11);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int round = 0; round < 200; ++round) {
            const int n = int(rnd.bounded(0, 400));
            const bool sorted = round % 2 == 0;
            QList<QPointF> points;
            double x = 0;
            for (int i = 0; i < n; ++i) {
                x += sorted ? double(rnd.bounded(0, 2)) / 16 : 0;
                const double px = sorted ? x : double(rnd.bounded(0, 40)) / 8;
                const double py = double(rnd.bounded(0, 9)) / 4;
                const bool gap = !sorted && (round % 3 == 0 ? i < 70 : rnd.bounded(20) == 0);
                points.append(gap ? QPointF(nan, nan) : QPointF(px, rnd.bounded(30) == 0 ? nan : py));
            }
            QCOMPARE(PointScan::isSorted(points), sorted);
            QList<QPointF> walk = points;
            QList<qsizetype> order;
            if (!sorted) {
                PointScan::orderByX(points, walk, order);
                QVERIFY(PointScan::isSorted(walk));
                QCOMPARE(order.size(), walk.size());
                for (qsizetype i = 0; i < order.size(); ++i) // equal x in series order
                    QVERIFY(walk[i].x() == points[order[i]].x()
                            && (i == 0 || walk[i - 1].x() < walk[i].x() || order[i - 1] < order[i]));
            }
            const QList<glyphpins::BlockRange> blocks = PointScan::blockRanges(walk);
            QCOMPARE(blocks.size(), (walk.size() + PointScan::kBlock - 1) / PointScan::kBlock);
            for (int probe = 0; probe < 40; ++probe) {
                const double half = double(rnd.bounded(1, 5)) / 8;
                const auto &scale = kScales[probe % 4];
                const Window w{double(rnd.bounded(0, 48)) / 8, double(rnd.bounded(0, 12)) / 4, half,
                               probe % 2 ? half : 3.0, scale[0], scale[1]};
                for (Pick pick : {Pick::First, Pick::Last})
                    QCOMPARE(PointScan::findIn(walk, w, pick, &blocks, sorted ? nullptr : &order).index,
                             plainWalk(points, w, pick));
            }
        }
    }

    void sortedness_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<bool>("sorted");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("empty") << QList<QPointF>{} << true;
        QTest::newRow("ties") << QList<QPointF>{{1, 0}, {1, 5}, {2, 0}} << true;
        QTest::newRow("descending step") << QList<QPointF>{{1, 0}, {0.5, 0}, {2, 0}} << false;
        QTest::newRow("nan inside") << QList<QPointF>{{1, 0}, {nan, 0}, {2, 0}} << false;
        QTest::newRow("lone nan") << QList<QPointF>{{nan, 0}} << false;
    }
    void sortedness()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(bool, sorted);
        QCOMPARE(PointScan::isSorted(points), sorted);
    }

    // Across series the nearest point on screen wins; at the same distance the last pick takes the later series,
    // the first pick the earlier one.
    void chartWalkOrder()
    {
        QChart chart;
        auto *a = new QLineSeries;
        a->append({{1, 1}, {1.05, 1}, {5, 5}});
        auto *b = new QLineSeries;
        b->append({{1.1, 1}, {0.98, 1.02}, {1.05, 1}}); // unsorted
        chart.addSeries(a);
        chart.addSeries(b);
        PointScan scan;
        const Window near{0.99, 1.02, 0.2, 0.2, 10, 10}; // (0.98, 1.02) of b lies nearest
        for (Pick pick : {Pick::First, Pick::Last}) {
            const auto hit = scan.find(chart, near, pick);
            QVERIFY(hit.found && hit.series == b && hit.point == QPointF(0.98, 1.02));
        }
        const Window tie{1.05, 1.0, 0.2, 0.2, 10, 10}; // on (1.05, 1) of both series
        const auto last = scan.find(chart, tie, Pick::Last);
        QVERIFY(last.found && last.series == b && last.point == QPointF(1.05, 1));
        const auto first = scan.find(chart, tie, Pick::First);
        QVERIFY(first.found && first.series == a && first.point == QPointF(1.05, 1));
        chart.removeSeries(b);
        delete b;
        const auto again = scan.find(chart, near, Pick::Last);
        QVERIFY(again.found && again.series == a && again.point == QPointF(1, 1));
        QVERIFY(again.failure.isEmpty());
    }

    // Each axis' half-width is the data window, or the pixel window where that is wider; a plot area that maps
    // no distance on an axis leaves that axis the data window and no share in the distance.
    void windowAround_data()
    {
        QTest::addColumn<QPointF>("span"); // the data distance of kPixels on each axis
        QTest::addColumn<double>("precision");
        QTest::addColumn<QList<double>>("expected"); // halfX, halfY, pixelsX, pixelsY
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("data window wider") << QPointF(0.1, -0.05) << 0.2 << QList<double>{0.2, 0.2, 40, 80};
        QTest::newRow("milliseconds") << QPointF(400, -0.5) << 0.2 << QList<double>{400, 0.5, 0.01, 8};
        QTest::newRow("epoch seconds") << QPointF(-8, 2) << 0.1 << QList<double>{8, 2, 0.5, 2};
        QTest::newRow("no width") << QPointF(inf, 0.5) << 0.2 << QList<double>{0.2, 0.5, 0, 8};
        QTest::newRow("no mapping") << QPointF(nan, 0) << 0.2 << QList<double>{0.2, 0.2, 0, 0};
    }
    void windowAround()
    {
        QFETCH(QPointF, span);
        QFETCH(double, precision);
        QFETCH(QList<double>, expected);
        const Window w = PointScan::windowAround(QPointF(3, 4), span, precision);
        QCOMPARE(QPointF(w.x, w.y), QPointF(3, 4));
        QCOMPARE((QList<double>{w.halfX, w.halfY, w.pixelsX, w.pixelsY}), expected);
    }

    // A series' colour box takes black text on light colours and white text on dark ones.
    void textColorOn_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor black(Qt::black), white(Qt::white);
        QTest::newRow("black") << QColor(0, 0, 0) << white;
        QTest::newRow("white") << QColor(255, 255, 255) << black;
        QTest::newRow("yellow") << QColor(255, 255, 0) << black;
        QTest::newRow("navy") << QColor(0, 0, 128) << white;
        QTest::newRow("pure blue") << QColor(0, 0, 255) << white;
        QTest::newRow("salmon") << QColor(0xFF, 0x63, 0x63) << black;
        QTest::newRow("dark grey") << QColor(117, 117, 117) << white;
        QTest::newRow("next grey") << QColor(118, 118, 118) << black;
    }
    void textColorOn()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(glyphpins::textColorOn(background), text);
    }

    // The bottom and left axes map exactly as Qt maps a series attached to them, both ways, when a series on
    // other axes comes first on the chart; a chart without both axes has no such mapping.
    void axesMapFollowsTheBottomAndLeftAxes()
    {
        QChart chart;
        QVERIFY(!glyphpins::AxesMap::bottomLeftOf(chart));
        auto *right = new QLineSeries;
        auto *left = new QLineSeries;
        chart.addSeries(right);
        chart.addSeries(left);
        auto *x = new QValueAxis;
        auto *y = new QValueAxis;
        auto *yRight = new QValueAxis;
        x->setRange(-3, 17);
        y->setRange(0.5, 30);
        yRight->setRange(18, 27);
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        chart.addAxis(yRight, Qt::AlignRight);
        left->attachAxis(x);
        left->attachAxis(y);
        right->attachAxis(x);
        right->attachAxis(yRight);
        chart.resize(800, 600);
        chart.setPlotArea(QRectF(61.5, 40.25, 503, 311));
        const std::optional<glyphpins::AxesMap> map = glyphpins::AxesMap::bottomLeftOf(chart);
        QVERIFY(map && map->hasArea());
        for (const QPointF &at : {QPointF(61.5, 40.25), QPointF(300.3, 200.7), QPointF(700, -20)}) {
            QCOMPARE(map->toValue(at), chart.mapToValue(at, left));
            QVERIFY(map->toValue(at) != chart.mapToValue(at)); // the chart's own choice: the right-axis series
        }
        for (const QPointF &value : {QPointF(-3, 0.5), QPointF(4.2, 22.5), QPointF(40, -8)})
            QCOMPARE(map->toPosition(value), chart.mapToPosition(value, left));
        QVERIFY(!glyphpins::AxesMap(QRectF(), *x, *y).hasArea());
    }

    // The pointer's base points for every position of the anchor around a box at the origin.
    void calloutPointer_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPointF>("p1");
        QTest::addColumn<QPointF>("p2");
        const QRectF b(0, 0, 100, 40); // W = 100, H = 40, centre (50, 20)
        QTest::newRow("above left-of-centre") << b << QPointF(30, -10) << QPointF(10, 0) << QPointF(20, 0);
        QTest::newRow("above right-of-centre") << b << QPointF(70, -10) << QPointF(80, 0) << QPointF(90, 0);
        QTest::newRow("below left-of-centre") << b << QPointF(30, 60) << QPointF(10, 40) << QPointF(20, 40);
        QTest::newRow("below right-of-centre") << b << QPointF(70, 60) << QPointF(80, 40) << QPointF(90, 40);
        QTest::newRow("left above-centre") << b << QPointF(-10, 10) << QPointF(0, 10) << QPointF(0, 20);
        QTest::newRow("left below-centre") << b << QPointF(-10, 30) << QPointF(0, 20) << QPointF(0, 30);
        QTest::newRow("right above-centre") << b << QPointF(110, 10) << QPointF(100, 10) << QPointF(100, 20);
        QTest::newRow("right below-centre") << b << QPointF(110, 30) << QPointF(100, 20) << QPointF(100, 30);
        QTest::newRow("above-left vertical") << b << QPointF(-30, -20) << QPointF(0, 10) << QPointF(0, 20);
        QTest::newRow("above-left horizontal") << b << QPointF(-10, -30) << QPointF(10, 0) << QPointF(20, 0);
        QTest::newRow("above-right vertical") << b << QPointF(130, -20) << QPointF(100, 10) << QPointF(100, 20);
        QTest::newRow("above-right horizontal") << b << QPointF(110, -30) << QPointF(80, 0) << QPointF(90, 0);
        QTest::newRow("below-left vertical") << b << QPointF(-30, 60) << QPointF(0, 20) << QPointF(0, 30);
        QTest::newRow("below-left horizontal") << b << QPointF(-10, 70) << QPointF(10, 40) << QPointF(20, 40);
        QTest::newRow("below-right vertical") << b << QPointF(130, 60) << QPointF(100, 20) << QPointF(100, 30);
        QTest::newRow("below-right horizontal") << b << QPointF(110, 70) << QPointF(80, 40) << QPointF(90, 40);
        // Right after updateGeometry the anchor sits at (-10, 50).
        QTest::newRow("placed, short box") << QRectF(0, 0, 100, 30) << QPointF(-10, 50) << QPointF(10, 30)
                                           << QPointF(20, 30);
        QTest::newRow("placed, tall box") << QRectF(0, 0, 100, 45) << QPointF(-10, 50) << QPointF(0, 25)
                                          << QPointF(0, 35);
        QTest::newRow("placed, tie") << b << QPointF(-10, 50) << QPointF(10, 40) << QPointF(20, 40);
        QTest::newRow("centre line") << b << QPointF(50, 80) << QPointF(10, 40) << QPointF(20, 40);
        QTest::newRow("past centre line") << b << QPointF(50.5, 80) << QPointF(80, 40) << QPointF(90, 40);
    }
    void calloutPointer()
    {
        QFETCH(QRectF, box);
        QFETCH(QPointF, anchor);
        QFETCH(QPointF, p1);
        QFETCH(QPointF, p2);
        QPointF got1, got2;
        QVERIFY(QCalloutMarker::pointerBase(box, anchor, &got1, &got2));
        QCOMPARE(got1, p1);
        QCOMPARE(got2, p2);
    }

    void calloutNoPointerInsideTheBox()
    {
        QPointF p1, p2;
        const QRectF b(0, 0, 100, 40);
        for (const QPointF &a : {QPointF(50, 20), QPointF(0, 0), QPointF(100, 40), QPointF(100, 10)})
            QVERIFY(!QCalloutMarker::pointerBase(b, a, &p1, &p2));
    }

    // The pointer of a callout reaches its anchor after every change of the chart's mapping while the box stays,
    // and each change is announced to the scene: the callout taken off afterwards leaves no entry behind in the
    // scene's index (a stale one is still found by a search).
    void calloutFollowsTheMapping()
    {
        QGraphicsScene scene;
        auto *chart = new QChart;
        scene.addItem(chart);
        auto *ax = new QValueAxis;
        auto *ay = new QValueAxis;
        chart->addAxis(ax, Qt::AlignBottom);
        chart->addAxis(ay, Qt::AlignLeft);
        auto *series = new QLineSeries;
        series->append(0, 0);
        chart->addSeries(series);
        series->attachAxis(ax);
        series->attachAxis(ay);
        ax->setRange(0, 10);
        ay->setRange(0, 10);
        chart->resize(800, 600);
        chart->setPlotArea(QRectF(60, 40, 500, 300));
        const std::function<void()> changes[] = {
            [&] { ax->setRange(0, 20); },
            [&] { ay->setRange(-10, 30); },
            [&] { chart->setPlotArea(QRectF(160, 60, 400, 200)); },
            [&] { chart->zoomIn(QRectF(0, 0, 250, 150)); },
        };
        for (const auto &change : changes) {
            auto *callout = new QCalloutMarker(chart);
            callout->setText(QStringLiteral("five"));
            callout->setAnchor(QPointF(5, 5));
            callout->updateGeometry();
            callout->show();
            scene.items(scene.sceneRect()); // files the callout where it is now
            const QPointF at = callout->pos();
            const QRectF seen = callout->sceneBoundingRect();
            change();
            const QPointF tip = callout->mapFromParent(chart->mapToPosition(callout->anchor));
            const QRectF r = callout->rect;
            QVERIFY(!r.contains(tip)); // a pointer is drawn
            QCOMPARE(callout->pos(), at);
            QVERIFY(callout->sceneBoundingRect() != seen);
            const QRectF reach(QPointF(std::min(r.left(), tip.x()), std::min(r.top(), tip.y())),
                               QPointF(std::max(r.right(), tip.x()), std::max(r.bottom(), tip.y())));
            QCOMPARE(callout->boundingRect(), reach);
            scene.removeItem(callout);
            const bool stale = scene.items(scene.sceneRect()).contains(callout);
            delete callout;
            QVERIFY(!stale);
        }
        QCOMPARE(printed, QStringList());
    }

    // Markers without a chart log one status line per failing operation, never crash.
    void markerWithoutChartLogs()
    {
        QPointClickedMarker marker;
        marker.onMouseMoved(QPointF(1, 1));
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed[0].startsWith(QStringLiteral("QPointClickedMarker.onMouseMoved(): ")));
        QVERIFY(!marker.checkIfPointValid());
        marker.onMouseMoved(static_cast<const QMouseEvent *>(nullptr));
        QCOMPARE(printed.size(), 2);
    }
};

QTEST_MAIN(TestGlyphpins)
#include "test_glyphpins.moc"

#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/qcrosshairmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qmarkerdistanceline.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/glyphpins/qseriesattachedline.h"
#include "charts/glyphpins/qzoomscaleselection.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "charts/plotwick/tickbound.h"
#include "charts/tracewire/qtracewire.h"
#include "common/output.h"

#include <QDir>
#include <QLegend>
#include <QValueAxis>

namespace {

QPlotwick::SeriesDestroyedHook g_seriesDestroyed = nullptr;
QPlotwick::SeriesReleasedHook g_seriesReleased = nullptr;
QPlotwick::OwnedDestroyedHook g_ownedDestroyed = nullptr;

} // namespace

QPlotwick::QPlotwick(QWidget *parent)
    : QChartView(parent)
    , d(std::make_unique<QPlotwickPrivate>())
{
    // Every attribute has its default from its declaration; the palette and the lock exist whatever fails below.
    colorManager = &d->colorManager;
    mutex = &d->mutex;
    m_chart = QChartView::chart();
    d->layoutAhead = new plotwick::LayoutAhead(m_chart, this);
    d->chartWatch = new plotwick::ChartWatch(
        m_chart, scene(), [this] { guard("QPlotwick.settleTakenSeries", [this] { settleTakenSeries(); }); },
        [this](QAbstractAxis *axis) { axisLeftChart(axis); }, this);
    // Qt's raster engine draws a thin line straight into the picture only under a clip of one rectangle; under no
    // clip, or one of many rectangles, it hands each run of its pixels to its thread pool, which makes the dashed,
    // translucent grid cost most of a repaint. The items are drawn through drawItems() under the rectangle of the
    // viewport, and a repaint covers the rectangle around what changed: pixels and hit-testing stay Qt's own.
    setOptimizationFlag(QGraphicsView::IndirectPainting);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    guard("QPlotwick.__init__", [&] {
        setAcceptDrops(true);
        // Parented to the view, so an axis that never reaches the chart goes with the view.
        axisX = new QValueAxis(this);
        axisY = new QValueAxis(this);
        axisYRight = new QValueAxis(this);
        // Before the chart's own connections, so that no range meets too fine an interval, not even for a moment.
        for (QValueAxis *axis : {axisX, axisY, axisYRight})
            plotwick::boundTicks(axis);
        setTickTypes();
        setTickCountAxis(axisX, 10);
        setTickCountAxis(axisY, 10);
        setTickCountAxis(axisYRight, 10);
        setGridLineAsDashed();
        setGridLineColor(QColor(128, 128, 128, 128));

        markerCrossHairX = new QCrossHairMarker(m_chart);
        markerCrossHairY = new QCrossHairMarker(m_chart);
        markerLine1 = new QLineMarker(1, m_chart);
        markerLine2 = new QLineMarker(2, m_chart);
        markerPointSelected = new QPointClickedMarker(m_chart);
        lineDistanceX = new QMarkerDistanceLine(m_chart);
        lineTrackSeries = new QSeriesAttachedLine(m_chart);
        markerZScale = new QZoomScaleSelection(m_chart);

        // USERPROFILE names the user's folder on Windows; elsewhere the home folder stands in for it.
        const QString profile = qEnvironmentVariable("USERPROFILE");
        directorySaveImage = QDir(profile.isEmpty() ? QDir::homePath() : profile).filePath(QStringLiteral("Desktop"));
        // The overlay items that stand on values follow every change of the mapping, whoever makes it: a user's
        // gesture, a host's range, a resize, the export's render.
        connect(m_chart, &QChart::plotAreaChanged, this, &QPlotwick::followMapping);
        // The distance read-out follows each line on the same step, whoever moves or switches it; the cursor
        // follows a switch under the pointer.
        for (QLineMarker *line : {markerLine1, markerLine2})
            line->changed = [this, line, shown = line->isMarker]() mutable {
                guard("QPlotwick.layOutDistance", [this] { layOutDistance(); });
                if (line->isMarker != shown) {
                    shown = line->isMarker;
                    guard("QPlotwick.mouseMovedSetCursor", [this] { cursorAtRestingPointer(); });
                }
            };
        for (QValueAxis *axis : {axisX, axisY, axisYRight})
            connect(axis, &QValueAxis::rangeChanged, this, &QPlotwick::followMapping);
        connectLegendMarkers();
        setupSignals();
    });
}

QPlotwick::~QPlotwick()
{
    // A series the view still kept goes to the host that holds it, rather than with the view.
    settleTakenSeries(true);
    // The chart and the axes outlive this body and may still signal while they are torn down.
    m_chart->disconnect(this);
    for (QValueAxis *axis : {axisX, axisY, axisYRight})
        if (axis)
            axis->disconnect(this);
    // Qt's dispatch of an event to the scene is all that runs once this is gone.
    delete d->chartWatch;
    // Deleted from a slot inside an axis's setRange(): that call still emits once the slot returns, so the axis
    // leaves the chart and goes at the next event loop instead of with the chart.
    for (QValueAxis *axis : {axisX, axisY, axisYRight})
        if (axis && plotwick::rangeChanging(axis)) {
            m_chart->removeAxis(axis);
            axis->deleteLater();
        }
    if (g_ownedDestroyed)
        g_ownedDestroyed(this);
}

void QPlotwick::axisLeftChart(QAbstractAxis *axis)
{
    // The host keeps it, or lets it go and it is destroyed: the view uses it no more.
    for (QPointer<QValueAxis> *own : {&axisX, &axisY, &axisYRight}) {
        if (*own == axis) {
            axis->disconnect(this);
            *own = nullptr;
        }
    }
}

void QPlotwick::setSeriesDestroyedHook(SeriesDestroyedHook hook)
{
    g_seriesDestroyed = hook;
}

void QPlotwick::setSeriesReleasedHook(SeriesReleasedHook hook)
{
    g_seriesReleased = hook;
}

bool QPlotwick::hostHolds(QAbstractSeries *series)
{
    return g_seriesReleased && g_seriesReleased(series);
}

void QPlotwick::setOwnedDestroyedHook(OwnedDestroyedHook hook)
{
    g_ownedDestroyed = hook;
}

void QPlotwick::watchLifetime(QAbstractSeries *series)
{
    connect(series, &QObject::destroyed, [](QObject *gone) {
        if (g_seriesDestroyed)
            g_seriesDestroyed(gone);
    });
}

void QPlotwick::initialize(const QString &chart_title, const QString &x_title, const QString &y_title,
                           const QString &y_right_title)
{
    guard("QPlotwick.initialize", [&] {
        setMainTitle(chart_title);
        setAxisTitles(x_title, y_title, y_right_title);
        setRenderHint(QPainter::Antialiasing);
        m_chart->legend()->setVisible(true);
        m_chart->legend()->setAlignment(Qt::AlignLeft);
        auto *testLine = new QTracewire(m_chart);
        watchLifetime(testLine);
        testLine->setTestLine();
        m_chart->addSeries(testLine);
        QValueAxis &x = plotwick::notNone(axisX, "alignment");
        QValueAxis &y = plotwick::notNone(axisY, "alignment");
        m_chart->addAxis(&x, Qt::AlignBottom);
        testLine->attachAxis(&x);
        m_chart->addAxis(&y, Qt::AlignLeft);
        testLine->attachAxis(&y);
        setAxisFormat(QStringLiteral("%.2f"));
        markerLine1->initializeOnChart(300, 0);
        markerLine2->initializeOnChart(500, 0);
        m_chart->setAcceptHoverEvents(true);
        setMouseTracking(true);
        setChartBackgroundColor(207, 207, 207);
        setAutoScale();
        autoScale();
    });
}

void QPlotwick::updateStatus(const QString &status)
{
    zentrix::printLine(status);
}

void QPlotwick::setupSignals()
{
}

QList<QAbstractSeries *> QPlotwick::getSeries()
{
    QList<QAbstractSeries *> series;
    guard("QPlotwick.getSeries", [&] { series = m_chart->series(); });
    return series;
}

void QPlotwick::destroyChart()
{
    guard("QPlotwick.destroyChart", [&] { destroy(true, true); });
}

void QPlotwick::contextMenuNewAction()
{
    guard("QPlotwick.contextMenuNewAction", [&] { Q_EMIT signalOpenNewChart(); });
}

QChart *QPlotwick::hostChart() const
{
    return m_chart;
}

QValueAxis *QPlotwick::hostAxisX() const
{
    return axisX;
}

QValueAxis *QPlotwick::hostAxisY() const
{
    return axisY;
}

QValueAxis *QPlotwick::hostAxisYRight() const
{
    return axisYRight;
}

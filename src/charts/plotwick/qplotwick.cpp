#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/qcalloutmarker.h"
#include "charts/glyphpins/qcrosshairmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qmarkerdistanceline.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/glyphpins/qseriesattachedline.h"
#include "charts/glyphpins/qzoomscaleselection.h"
#include "charts/plotwick/axisscale.h"
#include "charts/plotwick/callouttext.h"
#include "charts/plotwick/pastedtext.h"
#include "charts/plotwick/tickbound.h"
#include "charts/tracewire/qtracewire.h"
#include "common/output.h"

#include <QBrush>
#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutex>
#include <QPen>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>

using zentrix::Failure;

namespace {

QPlotwick::SeriesDestroyedHook g_seriesDestroyed = nullptr;
QPlotwick::OwnedDestroyedHook g_ownedDestroyed = nullptr;

// What Python's min() and max() say of a list that mixes text and numbers.
const QString textComparison = QStringLiteral("'<' not supported between instances of 'str' and 'float'");

// Python's min() and max(): the first value wins ties, and only a strictly smaller or larger value replaces.
double pyMin(const QList<double> &values)
{
    if (values.isEmpty())
        throw Failure(QStringLiteral("min() arg is an empty sequence"));
    double m = values.first();
    for (double v : values)
        if (v < m)
            m = v;
    return m;
}

double pyMax(const QList<double> &values)
{
    if (values.isEmpty())
        throw Failure(QStringLiteral("max() arg is an empty sequence"));
    double m = values.first();
    for (double v : values)
        if (v > m)
            m = v;
    return m;
}

// Qt's nice-number search takes the logarithm of the span; a span of 0 or one that is not finite gives it
// nothing to work on.
void applyNiceNumbers(QValueAxis *axis)
{
    const double span = axis->max() - axis->min();
    if (span > 0 && std::isfinite(span))
        axis->applyNiceNumbers();
}

const QString badItem = QStringLiteral("float() argument must be a string or a real number");

// The data set with every value read from the host's lists (a data set read eagerly comes back as it is).
QPlotwick::PlotData materialised(const QPlotwick::PlotData &data)
{
    using Item = QPlotwick::PlotData::Item;
    using Text = QPlotwick::PlotData::Text;
    if (!data.hostX && !data.hostY)
        return data;
    QPlotwick::PlotData out(data.x, data.y);
    out.text = data.text;
    out.textLengthY = data.textLengthY;
    if (data.hostY) {
        out.y.resize(data.hostYLength);
        switch (data.hostY(0, data.hostYLength, out.y.data())) {
        case Item::Number:
            break;
        case Item::Text:
            out.text = Text::InY;
            out.textLengthY = data.hostYLength;
            break;
        case Item::Bad:
            throw Failure(badItem);
        }
    }
    if (data.hostX && out.text == Text::None) {
        out.x.resize(data.hostXLength);
        for (qsizetype i = 0; i < data.hostXLength && out.text == Text::None; ++i) {
            switch (data.hostX(i, out.x[i])) {
            case Item::Number:
                break;
            case Item::Text:
                out.text = Text::InX;
                break;
            case Item::Bad:
                throw Failure(badItem);
            }
        }
    }
    return out;
}

// A plotted series that takes its points only at the end of plotting. Qt works out a series' whole geometry
// again whenever the series is added, an axis attached, a range changed or (with points drawn) the pen
// changed while the series holds points; a long series would pay that many times over. Until its points are
// in, the series answers the automatic scale from the lists it holds, which are the points to come. The class
// stays QTracewire to Qt and to Python.
class PlottedSeries final : public QTracewire
{
public:
    using QTracewire::QTracewire;

    void appendLists() override
    {
        // The series appends nothing when X is shorter than Y; that case is left to it.
        if (listY.isEmpty() || listX.size() < listY.size()) {
            QTracewire::appendLists();
            return;
        }
        m_deferred = true;
    }

    void updateListXY() override
    {
        if (!m_deferred) {
            QTracewire::updateListXY();
            return;
        }
        // The lists as they would be read back from the points: one X per Y value, in point order.
        if (listX.size() > listY.size())
            listX.resize(listY.size());
        setMinMax();
    }

    void appendDeferred()
    {
        if (m_deferred) {
            m_deferred = false;
            QTracewire::appendLists();
        }
    }

private:
    bool m_deferred = false;
};

// Puts a plotted series' points in when plotting ends, whichever way it ends.
class AppendAtEnd
{
public:
    explicit AppendAtEnd(PlottedSeries *series)
        : m_series(series)
    {
    }
    ~AppendAtEnd()
    {
        if (!m_series)
            return;
        // The chart lays itself out anew for the new legend entry and the new axis ranges; done before the
        // points are in, that costs nothing.
        if (QChart *chart = m_series->chart())
            if (QGraphicsLayout *layout = chart->layout())
                layout->activate();
        m_series->appendDeferred();
    }

private:
    QPointer<PlottedSeries> m_series;
};

QString seriesClassName(const QAbstractSeries *series)
{
    return QString::fromLatin1(series->metaObject()->className());
}

} // namespace

QPlotwick::QPlotwick(QWidget *parent)
    : QChartView(parent)
    , m_colorManager(std::make_unique<ManageColor>())
    , m_mutex(std::make_unique<QMutex>())
{
    guard("QPlotwick.__init__", [&] {
        m_chart = QChartView::chart();
        setAcceptDrops(true);
        // Parented to the view, so an axis that never reaches the chart goes with the view.
        axisX = new QValueAxis(this);
        axisY = new QValueAxis(this);
        axisYRight = new QValueAxis(this);
        // Before the chart's own connections, so that no range meets too fine an interval, not even for a moment.
        for (QValueAxis *axis : {axisX, axisY, axisYRight})
            plotwick::boundTicks(axis);
        isTickDynamicAxisX = true;
        isTickDynamicAxisY = true;
        isTickDynamicAxisYRight = true;
        setTickTypes();
        deltaPoint = QPointF();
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

        isCalloutMarkerPressed = false;
        isKeyZPressed = false;
        isMousePressed = false;
        isLegendPressed = false;
        isLegendPressedAndMoved = false;
        keyZPressScale = {QPointF(0, 0), QPointF()};
        minX = 0;
        maxX = 10;
        minY = 0;
        maxY = 10;
        isSeriesHidden = false;
        colorManager = m_colorManager.get();
        thresholdDownSample = 1000;
        nameSaveImage = QStringLiteral("chart");
        // USERPROFILE names the user's folder on Windows; elsewhere the home folder stands in for it.
        const QString profile = qEnvironmentVariable("USERPROFILE");
        directorySaveImage = QDir(profile.isEmpty() ? QDir::homePath() : profile).filePath(QStringLiteral("Desktop"));
        isImageTimestamp = true;
        saveImageWidth = 1280;
        saveImageHeight = 720;
        connectLegendMarkers();
        widthLegend = 100;
        heightLegend = 200;
        isKeySPressed = false;
        mutex = m_mutex.get();
        setupSignals();
    });
    // The palette and the lock exist even when a step above failed.
    colorManager = m_colorManager.get();
    mutex = m_mutex.get();
}

QPlotwick::~QPlotwick()
{
    if (g_ownedDestroyed)
        g_ownedDestroyed(this);
}

void QPlotwick::setSeriesDestroyedHook(SeriesDestroyedHook hook)
{
    g_seriesDestroyed = hook;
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
        m_chart->addAxis(axisX, Qt::AlignBottom);
        testLine->attachAxis(axisX);
        m_chart->addAxis(axisY, Qt::AlignLeft);
        testLine->attachAxis(axisY);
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

// ---- titles, label format, background, grid and legend ----

void QPlotwick::setMainTitle(const QString &main_title)
{
    guard("QPlotwick.setMainTitle", [&] {
        QFont font;
        font.setBold(true);
        font.setPixelSize(15);
        m_chart->setTitle(main_title);
        m_chart->setTitleFont(font);
    });
}

void QPlotwick::setAxisTitles(const QString &titleX, const QString &titleY, const QString &)
{
    guard("QPlotwick.setAxisTitles", [&] {
        axisX->setTitleText(titleX);
        axisX->setGridLineVisible(true);
        axisX->setRange(0, 10);
        axisY->setTitleText(titleY);
        axisY->setGridLineVisible(true);
        axisY->setRange(0, 10);
    });
}

void QPlotwick::setAxisFormat(const QString &format)
{
    guard("QPlotwick.setAxisFormat", [&] {
        axisX->setLabelFormat(format);
        axisY->setLabelFormat(format);
    });
}

void QPlotwick::setChartBackgroundColor(int r, int g, int b)
{
    guard("QPlotwick.setChartBackgroundColor", [&] {
        m_chart->setBackgroundBrush(QBrush(QColor(r, g, b), Qt::SolidPattern));
    });
}

void QPlotwick::setGridLineAsDashed()
{
    guard("QPlotwick.setGridLineAsDashed", [&] {
        QPen pen = axisX->gridLinePen();
        pen.setStyle(Qt::DashLine);
        axisX->setGridLinePen(pen);
        axisY->setGridLinePen(pen);
    });
}

void QPlotwick::setGridLineColor(const QColor &color)
{
    guard("QPlotwick.setGridLineColor", [&] {
        QPen pen = axisX->gridLinePen();
        pen.setColor(color);
        axisX->setGridLinePen(pen);
        axisY->setGridLinePen(pen);
    });
}

void QPlotwick::setLegendMarkerVisibility(const QString &series_title, bool isVisible)
{
    guard("QPlotwick.setLegendMarkerVisibility", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers())
            if (marker->label().contains(series_title, Qt::CaseSensitive))
                marker->setVisible(isVisible);
    });
}

void QPlotwick::connectLegendMarkers()
{
    guard("QPlotwick.connectLegendMarkers", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            const bool droppedClicked = disconnect(marker, &QLegendMarker::clicked, nullptr, nullptr);
            const bool droppedHovered =
                droppedClicked && disconnect(marker, &QLegendMarker::hovered, nullptr, nullptr);
            if (droppedClicked && droppedHovered)
                continue;
            // clicked() carries no pointer event: the handler then reports the missing event itself.
            connect(marker, &QLegendMarker::clicked, this, [this] { legendMarkerClickedEvent(nullptr); });
            connect(marker, &QLegendMarker::hovered, this, [this](bool) { legendMarkerHoveredEvent(); });
        }
    });
}

// ---- range cache, automatic scale and tick policy ----

void QPlotwick::setAutoScale()
{
    guard("QPlotwick.setAutoScale", [&] {
        bool first = true;
        for (QAbstractSeries *s : getSeries()) {
            auto *series = qobject_cast<QTracewire *>(s);
            if (!series)
                throw Failure(QStringLiteral("'%1' object has no attribute 'updateListXY'").arg(seriesClassName(s)));
            series->updateListXY();
            if (first) {
                minX = series->minX;
                maxX = series->maxX;
                minY = series->minY;
                maxY = series->maxY;
                first = false;
                continue;
            }
            if (series->minX < minX)
                minX = series->minX;
            if (series->maxX > maxX)
                maxX = series->maxX;
            if (series->minY < minY)
                minY = series->minY;
            if (series->maxY > maxY)
                maxY = series->maxY;
        }
    });
}

void QPlotwick::resetMinMaxXY()
{
    guard("QPlotwick.resetMinMaxXY", [&] { minX = maxX = minY = maxY = 0; });
}

void QPlotwick::autoScale()
{
    guard("QPlotwick.autoScale", [&] {
        // The span that each axis shows now decides whether the bounds are rounded.
        const auto [x0, x1] = plotwick::autoScaleRange(axisX->max() - axisX->min(), minX, maxX);
        axisX->setRange(x0, x1);
        const auto [y0, y1] = plotwick::autoScaleRange(axisY->max() - axisY->min(), minY, maxY);
        axisY->setRange(y0, y1);
        if (isTickDynamicAxisX)
            setAxisInterval(axisX);
        if (isTickDynamicAxisY)
            setAxisInterval(axisY);
    });
}

void QPlotwick::setAxisInterval(QValueAxis *axis)
{
    guard("QPlotwick.setAxisInterval", [&] {
        if (!axis)
            throw Failure(QStringLiteral("'NoneType' object has no attribute 'max'"));
        const double interval = plotwick::tickInterval(axis->max() - axis->min(), axis->tickCount());
        axis->setTickAnchor(0.0);
        // The rule's interval, unless Qt could not lay it out in bounded time (a count in the thousands, or an
        // interval that cannot move values as large as the range's).
        axis->setTickInterval(plotwick::boundedInterval(axis->min(), axis->max(), 0.0, interval, axis->tickCount()));
    });
}

void QPlotwick::setTickCountAxis(QValueAxis *axis, int tickCount)
{
    guard("QPlotwick.setTickCountAxis", [&] {
        if (!axis)
            throw Failure(QStringLiteral("'NoneType' object has no attribute 'setTickCount'"));
        axis->setTickCount(tickCount);
        if (isTickDynamicAxisX)
            setAxisInterval(axisX);
        if (isTickDynamicAxisY)
            setAxisInterval(axisY);
    });
}

std::optional<int> QPlotwick::getTickCountAxis(QObject *axis)
{
    std::optional<int> count;
    guard("QPlotwick.getTickCountAxis", [&] {
        if (auto *valueAxis = qobject_cast<QValueAxis *>(axis)) {
            count = valueAxis->tickCount();
            return;
        }
        // Any other object answers only through a tick-count property of its own.
        if (axis) {
            const QVariant v = axis->property("tickCount");
            if (v.isValid())
                count = v.toInt();
        }
    });
    return count;
}

void QPlotwick::setTickTypes()
{
    setTickTypeAxisX();
    setTickTypeAxisY();
}

void QPlotwick::setTickTypeAxisX()
{
    guard("QPlotwick.setTickTypeAxisX", [&] {
        if (isTickDynamicAxisX) {
            plotwick::setTickType(axisX, QValueAxis::TicksDynamic);
            setAxisInterval(axisX);
            applyNiceNumbers(axisX);
        } else {
            plotwick::setTickType(axisX, QValueAxis::TicksFixed);
        }
    });
}

void QPlotwick::setTickTypeAxisY()
{
    if (!axisY)
        throw Failure(QStringLiteral("'NoneType' object has no attribute 'setTickType'"));
    if (isTickDynamicAxisY) {
        plotwick::setTickType(axisY, QValueAxis::TicksDynamic);
        setAxisInterval(axisY);
        applyNiceNumbers(axisY);
    } else {
        plotwick::setTickType(axisY, QValueAxis::TicksFixed);
    }
}

// ---- plotting and downsampling ----

std::optional<QPlotwick::PlotData> QPlotwick::downsampleList(const PlotData &data, double ratioDownsample,
                                                              bool isDownSampleMinAndMax)
{
    std::optional<PlotData> result;
    guard("QPlotwick.downsampleList", [&] {
        const qsizetype n = data.lengthY();
        if (n < thresholdDownSample) {
            result = materialised(data);
            return;
        }
        if (data.text == PlotData::Text::InY)
            throw Failure(textComparison);
        plotwick::KeptSamples kept;
        if (data.hostY) {
            const auto readY = [&data](qsizetype start, qsizetype count, double *values) {
                switch (data.hostY(start, count, values)) {
                case PlotData::Item::Number:
                    return;
                case PlotData::Item::Text:
                    throw Failure(textComparison);
                case PlotData::Item::Bad:
                    throw Failure(badItem);
                }
            };
            kept = plotwick::keptSamples(n, readY, ratioDownsample, isDownSampleMinAndMax);
        } else {
            kept = plotwick::keptSamples(data.y, ratioDownsample, isDownSampleMinAndMax);
        }
        PlotData out;
        out.y = std::move(kept.y);
        // The X of a kept sample is the host's when the X list is long enough (text there is refused later by
        // the series); otherwise the position in its bucket.
        out.text = data.text;
        if (data.hostX && data.hostXLength >= n) {
            out.x.resize(kept.index.size());
            for (qsizetype i = 0; i < kept.index.size(); ++i) {
                switch (data.hostX(kept.index.at(i), out.x[i])) {
                case PlotData::Item::Number:
                    break;
                case PlotData::Item::Text:
                    out.text = PlotData::Text::InX;
                    break;
                case PlotData::Item::Bad:
                    throw Failure(badItem);
                }
            }
        } else if (!data.hostX && data.text != PlotData::Text::InX && data.x.size() >= n) {
            out.x.reserve(kept.index.size());
            for (qsizetype i : kept.index)
                out.x.append(data.x.at(i));
        } else {
            out.x = std::move(kept.position);
        }
        result = std::move(out);
    });
    return result;
}

void QPlotwick::plotXY(const PlotData &data, const QString &series_title, const QColor &setColor, bool isScale,
                       bool isPointsOn, bool isDashedLine, bool isNewColor, bool isSetColor, bool isOpenGL,
                       bool isDownSample, bool isDownSampleMinAndMax, double ratioDownSample,
                       const QVariantList &groupedParameters, const QString &axisXTag, const QString &axisYTag,
                       bool isAxisYRight, int widthSeries, bool isLightMarker, const QString &lightMarkerSymbol,
                       const QColor &lightMarkerColor, int lightMarkerSize, bool isLightMarkerText,
                       const QString &lightMarkerText)
{
    guard("QPlotwick.plotXY", [&] {
        PlotData lists = isDownSample ? data : materialised(data);
        if (isDownSample) {
            std::optional<PlotData> reduced = downsampleList(data, ratioDownSample, isDownSampleMinAndMax);
            if (!reduced)
                throw Failure(QStringLiteral("cannot unpack non-iterable NoneType object"));
            lists = std::move(*reduced);
        }

        auto *series = new PlottedSeries(this, isOpenGL, isPointsOn);
        watchLifetime(series);
        series->groupedParameters = groupedParameters;
        series->axisX = axisXTag;
        series->axisY = axisYTag;
        if (isDashedLine)
            series->setLineStyle(Qt::DashLine);
        if (lists.text != PlotData::Text::None)
            series->refuseTextLists(series_title);
        else
            series->plotXY(lists.x, lists.y, series_title, isAxisYRight);
        AppendAtEnd appendAtEnd(series);

        if (isScale) {
            if (lists.text == PlotData::Text::InX)
                throw Failure(textComparison);
            const double lowX = pyMin(lists.x), highX = pyMax(lists.x);
            minX = lowX;
            maxX = highX;
            if (lists.text == PlotData::Text::InY)
                throw Failure(textComparison);
            const double lowY = pyMin(lists.y) - 1, highY = pyMax(lists.y) + 1;
            minY = lowY;
            maxY = highY;
        } else {
            setAutoScale();
        }
        autoScale();

        series->setWidth(widthSeries);
        if (isSetColor)
            series->setLineColor(setColor);
        else if (isNewColor)
            series->setLineColor(colorManager->getNewColor());
        else
            series->setLineColor(colorManager->currentColor);

        if (isLightMarkerText)
            series->setLineSymbol(lightMarkerText, QStringLiteral("text"), lightMarkerColor, lightMarkerSize);
        else if (isLightMarker)
            series->setLineSymbol(QString(), lightMarkerSymbol, lightMarkerColor, lightMarkerSize);
    });
}

void QPlotwick::plotLimitLine(const PlotData &data, const QString &title, const QColor &setColor, bool isSetColor)
{
    guard("QPlotwick.plotLimitLine", [&] {
        plotXY(data, title, setColor, /*isScale*/ false, /*isPointsOn*/ false, /*isDashedLine*/ true,
               /*isNewColor*/ true, isSetColor, /*isOpenGL*/ false, /*isDownSample*/ false);
        setLegendMarkerVisibility(QStringLiteral("Limit"), false);
    });
}

// ---- series list, queries, visibility, removal and clearing ----

QAbstractSeries *QPlotwick::seriesAt(int index) const
{
    const QList<QAbstractSeries *> series = m_chart->series();
    qsizetype i = index;
    if (i < 0)
        i += series.size();
    if (i < 0 || i >= series.size())
        throw Failure(QStringLiteral("list index out of range"));
    return series.at(i);
}

void QPlotwick::takeOffChart(QAbstractSeries *series)
{
    m_chart->removeSeries(series);
    // The chart hands the series back without a parent; the view keeps it alive, as the point marker may
    // still hold it as the selected series.
    series->setParent(this);
}

std::optional<QPointF> QPlotwick::getSelectedPoint()
{
    std::optional<QPointF> point;
    guard("QPlotwick.getSelectedPoint", [&] {
        if (markerPointSelected->checkIfPointSelected())
            point = markerPointSelected->selectedPoint;
    });
    return point;
}

QXYSeries *QPlotwick::getSelectedSeries()
{
    QXYSeries *series = nullptr;
    guard("QPlotwick.getSelectedSeries", [&] {
        if (markerPointSelected->checkIfPointSelected())
            series = markerPointSelected->selectedSeries;
    });
    return series;
}

bool QPlotwick::isSeriesTitleExists(const QString &series_title)
{
    bool exists = false;
    guard("QPlotwick.isSeriesTitleExists", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            if (marker->label().contains(series_title, Qt::CaseSensitive)) {
                exists = true;
                return;
            }
        }
    });
    return exists;
}

void QPlotwick::deleteSeries(const QString &series_title)
{
    guard("QPlotwick.deleteSeries", [&] {
        for (QAbstractSeries *series : m_chart->series()) {
            if (series->name().contains(series_title, Qt::CaseSensitive)) {
                takeOffChart(series);
                seriesListChangedEvent();
            }
        }
    });
}

void QPlotwick::removeAllSeriesExceptSelected()
{
    guard("QPlotwick.removeAllSeriesExceptSelected", [&] {
        if (markerPointSelected->checkIfPointSelected()) {
            for (QAbstractSeries *series : m_chart->series()) {
                const QXYSeries *selected = markerPointSelected->selectedSeries;
                if (!selected)
                    throw Failure(QStringLiteral("'NoneType' object has no attribute 'name'"));
                if (series->name() != selected->name())
                    takeOffChart(series);
            }
        }
        seriesListChangedEvent();
    });
}

void QPlotwick::seriesAtIndexRemove(int index)
{
    guard("QPlotwick.seriesAtIndexRemove", [&] { takeOffChart(seriesAt(index)); });
}

void QPlotwick::seriesAtIndexChangeVisibility(int index, bool isVisible)
{
    guard("QPlotwick.seriesAtIndexChangeVisibility", [&] { seriesAt(index)->setVisible(isVisible); });
}

void QPlotwick::seriesAtIndexChangeTitle(int index, const QString &new_title)
{
    guard("QPlotwick.seriesAtIndexChangeTitle", [&] { seriesAt(index)->setName(new_title); });
}

void QPlotwick::setAllSeriesVisibility(bool isVisible)
{
    // This operation writes its own line, under a name of its own.
    zentrix::guarded("Chart.setAllSeriesVisibility", &zentrix::reportPrinted, [&] {
        for (QAbstractSeries *series : m_chart->series())
            series->setVisible(isVisible);
    });
}

QList<QCalloutMarker *> QPlotwick::callouts() const
{
    QList<QCalloutMarker *> found;
    for (QGraphicsItem *item : items())
        if (item->type() == QCalloutMarker::Type)
            found.append(static_cast<QCalloutMarker *>(item));
    return found;
}

void QPlotwick::clearAllMarkers()
{
    guard("QPlotwick.clearAllMarkers", [&] {
        for (QCalloutMarker *callout : callouts())
            removeCalloutMarker(callout);
        markerCrossHairX->setOff();
        markerCrossHairY->setOff();
        markerLine1->setOff();
        markerLine2->setOff();
        markerPointSelected->resetPointInfo();
        markerPointSelected->m_isSelected = false;
        markerPointSelected->setVisible(false);
    });
}

void QPlotwick::clearChart()
{
    guard("QPlotwick.clearChart", [&] {
        resetMinMaxXY();
        clearAllMarkers();
        m_chart->removeAllSeries();
        colorManager->resetColorIndex();
        seriesListChangedEvent();
    });
}

void QPlotwick::seriesListChangedEvent()
{
    guard("QPlotwick.seriesListChangedEvent", [&] {
        QVariantList record;
        for (QAbstractSeries *series : m_chart->series())
            record.append(QVariant(QVariantList{series->name(), series->isVisible()}));
        emit signalSeriesListChanged(record);
    });
}

void QPlotwick::destroyChart()
{
    guard("QPlotwick.destroyChart", [&] { destroy(true, true); });
}

void QPlotwick::contextMenuNewAction()
{
    emit signalOpenNewChart();
}

// ---- clipboard paste ----

bool QPlotwick::askToClearChart()
{
    return QMessageBox::question(this, QStringLiteral("Do you want to clear chart?"),
                                 QStringLiteral("If you press OK, chart will be cleared. Do you want to proceed?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void QPlotwick::plotPastedData()
{
    guard("QPlotwick.plotPastedData", [&] {
        const QString text = QGuiApplication::clipboard()->text();
        const plotwick::PasteChoice choice = plotwick::choosePasteReader(text);
        switch (choice.reader) {
        case plotwick::PasteReader::PerLine:
            plotPastedDataMultiple(text, choice.separator);
            break;
        case plotwick::PasteReader::Single:
            plotPastedDataSingle(text, choice.separator);
            break;
        case plotwick::PasteReader::Unusable:
            QMessageBox::question(this, QStringLiteral("Data cannot be plotted"),
                                  QStringLiteral("Please contact the developer to add feature for plotting the "
                                                 "entered data"),
                                  QMessageBox::StandardButtons(QMessageBox::Ok));
            break;
        }
    });
}

void QPlotwick::plotPastedDataMultiple(const QString &stringPasted, const QString &stringSplit)
{
    guard("QPlotwick.plotPastedDataMultiple", [&] {
        const QList<QStringList> lines = plotwick::pastedLines(stringPasted, stringSplit);
        if (!askToClearChart())
            return;
        clearChart();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const plotwick::PastedSeries numbers = plotwick::pastedNumbers(lines.at(k));
            if (!numbers.y.isEmpty())
                plotXY(PlotData(numbers.x, numbers.y), QStringLiteral("Pasted Plot") + QString::number(k));
        }
    });
}

void QPlotwick::plotPastedDataSingle(const QString &stringPasted, const QString &stringSplit)
{
    guard("QPlotwick.plotPastedDataSingle", [&] {
        const plotwick::PastedSeries numbers = plotwick::pastedNumbers(plotwick::pastedCells(stringPasted, stringSplit));
        if (numbers.y.isEmpty())
            return;
        if (!askToClearChart())
            return;
        clearChart();
        plotXY(PlotData(numbers.x, numbers.y), QStringLiteral("Pasted Plot"));
    });
}

std::optional<double> QPlotwick::isFloat(const QString &input)
{
    return plotwick::isFloat(input);
}

// ---- callouts ----

void QPlotwick::insertCalloutMarker(const QPointF &anchor, const QString &text)
{
    guard("QPlotwick.insertCalloutMarker", [&] {
        auto *callout = new QCalloutMarker(m_chart);
        callout->setText(text);
        callout->anchor = anchor;
        callout->setZValue(11);
        callout->updateGeometry();
        callout->show();
    });
}

void QPlotwick::insertCustomCalloutMarker(const QString &point_info)
{
    guard("QPlotwick.insertCustomCalloutMarker", [&] {
        if (!markerPointSelected->checkIfPointSelected())
            return;
        QXYSeries *series = markerPointSelected->selectedSeries;
        if (!series)
            return;
        const bool isMin = point_info == QLatin1String("YMin");
        const bool isMax = point_info == QLatin1String("YMax");
        if (isMin || isMax) {
            auto *tracewire = qobject_cast<QTracewire *>(series);
            if (!tracewire)
                throw Failure(QStringLiteral("'%1' object has no attribute 'listY'").arg(seriesClassName(series)));
            const double extreme = isMin ? pyMin(tracewire->listY) : pyMax(tracewire->listY);
            const QString name = series->name();
            for (const QPointF &point : series->points())
                if (point.y() == extreme)
                    insertCalloutMarker(point, plotwick::calloutExtremeText(isMax, name, point));
        } else if (point_info == QLatin1String("YAvg")) {
            const double average = plotwick::averageY(series->points());
            if (!markerPointSelected->selectedPoint)
                throw Failure(QStringLiteral("'NoneType' object has no attribute 'x'"));
            insertCalloutMarker(*markerPointSelected->selectedPoint,
                                plotwick::calloutAverageText(series->name(), average));
        }
    });
}

void QPlotwick::updateCalloutMarkersGeometry()
{
    guard("QPlotwick.updateCalloutMarkersGeometry", [&] {
        for (QCalloutMarker *callout : callouts())
            callout->updateGeometry();
    });
}

void QPlotwick::removeCalloutMarker(QCalloutMarker *markerCallout)
{
    guard("QPlotwick.removeCalloutMarker", [&] {
        if (!markerCallout)
            throw Failure(QStringLiteral("'NoneType' object has no attribute 'prepareGeometryChange'"));
        if (!scene() || markerCallout->scene() != scene())
            throw Failure(QStringLiteral("the callout is not on this chart view"));
        markerCallout->prepareGeometryChange();
        scene()->removeItem(markerCallout);
        // Nothing holds a removed callout any more.
        delete markerCallout;
    });
}

// ---- legend handlers ----

void QPlotwick::legendMarkerClickedEvent(QMouseEvent *event)
{
    guard("QPlotwick.legendMarkerClickedEvent", [&] {
        if (!event)
            throw Failure(QStringLiteral("'NoneType' object has no attribute 'pos'"));
        const QGraphicsTextItem *label = nullptr;
        for (QGraphicsItem *item : items(event->position().toPoint())) {
            if (item->type() == QGraphicsTextItem::Type) {
                label = static_cast<QGraphicsTextItem *>(item);
                break;
            }
        }
        if (!label)
            throw Failure(QStringLiteral("list index out of range"));
        const QString text = label->toPlainText();
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            if (marker->label() != text)
                continue;
            QAbstractSeries *series = marker->series();
            series->setVisible(!series->isVisible());
            const double alpha = series->isVisible() ? 1.0 : 0.5;
            QBrush labelBrush = marker->labelBrush();
            QColor c = labelBrush.color();
            c.setAlphaF(alpha);
            labelBrush.setColor(c);
            marker->setLabelBrush(labelBrush);
            QBrush brush = marker->brush();
            c = brush.color();
            c.setAlphaF(alpha);
            brush.setColor(c);
            marker->setBrush(brush);
            QPen pen = marker->pen();
            c = pen.color();
            c.setAlphaF(alpha);
            pen.setColor(c);
            marker->setPen(pen);
        }
    });
}

void QPlotwick::legendMarkerHoveredEvent()
{
    guard("QPlotwick.legendMarkerHoveredEvent", [&] { zentrix::printLine(QStringLiteral("HOVERED")); });
}

// ---- what a plotted series reads of its chart view ----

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

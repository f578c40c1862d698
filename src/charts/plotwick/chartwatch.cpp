#include "charts/plotwick/chartwatch.h"

#include "charts/plotwick/privatehalf.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLoggingCategory>

#include <utility>

namespace plotwick {

namespace {

// The chart's ChartDataSet, a child of the chart: it holds the chart's series and axes.
QObject *dataSetOf(QChart *chart)
{
    for (QObject *child : chart->children())
        if (child->inherits("ChartDataSet"))
            return child;
    return nullptr;
}

// Qt's legend lets go of a series' private half by the name of its signal, which a half already in its destructor
// no longer answers to: Qt warns of a missing signal, though the connection goes with the half anyway. Connection
// warnings stay quiet while one of these lives.
class QuietConnections
{
public:
    QuietConnections()
    {
        if (s_depth++ == 0)
            s_previous = QLoggingCategory::installFilter(&filter);
    }
    ~QuietConnections()
    {
        if (--s_depth == 0)
            QLoggingCategory::installFilter(s_previous);
    }
    QuietConnections(const QuietConnections &) = delete;
    QuietConnections &operator=(const QuietConnections &) = delete;

private:
    static void filter(QLoggingCategory *category)
    {
        if (s_previous)
            s_previous(category);
        if (qstrcmp(category->categoryName(), "qt.core.qobject.connect") == 0)
            category->setEnabled(QtWarningMsg, false);
    }

    static inline int s_depth = 0;
    static inline QLoggingCategory::CategoryFilter s_previous = nullptr;
};

} // namespace

ChartWatch::ChartWatch(QChart *chart, QGraphicsScene *scene, std::function<void()> dispatchEnded,
                       std::function<void(QAbstractAxis *)> axisRemoved, QObject *parent)
    : QObject(parent)
    , m_chart(chart)
    , m_dataSet(dataSetOf(chart))
    , m_legend(legendPrivateHalf(chart->legend()))
    , m_dispatchEnded(std::move(dispatchEnded))
    , m_axisRemoved(std::move(axisRemoved))
{
    if (scene)
        scene->installEventFilter(this);
    if (m_dataSet)
        connect(m_dataSet, SIGNAL(axisRemoved(QAbstractAxis*)), this, SLOT(onAxisRemoved(QAbstractAxis*)));
}

bool ChartWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The scene's own handling runs here, counted, in place of its call after the filters (the scene has no other).
    const QPointer<ChartWatch> alive(this);
    ++m_depth;
    watched->event(event);
    if (!alive)
        return true; // a host's slot deleted the view, and this with it
    if (--m_depth == 0 && m_dispatchEnded)
        m_dispatchEnded();
    return true;
}

void ChartWatch::removeSeries(QAbstractSeries *series)
{
    QObject *half = privateHalf(series, "QAbstractSeriesPrivate");
    // The legend's own removal of the entries runs on the chart's signal; while it is cut, the entries stay.
    const bool keep = dispatching() && half && m_dataSet && m_legend
                      && disconnect(m_dataSet, SIGNAL(seriesRemoved(QAbstractSeries*)), m_legend,
                                    SLOT(handleSeriesRemoved(QAbstractSeries*)));
    m_chart->removeSeries(series);
    // Qt cuts the series' own signals to its drawing; the series tells the drawing of most changes (pen, points
    // shown, ...) through its private half too, which nothing else listens to off a chart. The drawing stops
    // listening at once: it may be running a handler of its own that emitted the series' signal.
    if (half)
        QObject::disconnect(half, nullptr, nullptr, nullptr);
    if (!keep)
        return;
    connect(m_dataSet, SIGNAL(seriesRemoved(QAbstractSeries*)), m_legend, SLOT(handleSeriesRemoved(QAbstractSeries*)));
    // A host may destroy the series before the event is over (sip.delete, a parent deleted, deferred deletes sent).
    // Its private half is destroyed first, while the series is still whole enough for the legend to let go of it;
    // once the series is gone, its entries could no longer be told apart.
    const QMetaObject::Connection teardown = connect(half, &QObject::destroyed, this, [this, series] {
        m_legendKept.removeIf([series](const Kept &kept) { return kept.series == series; });
        const QuietConnections quiet;
        legendRemove(series);
    });
    m_legendKept.append({series, teardown});
}

void ChartWatch::legendCatchUp()
{
    for (const Kept &kept : std::exchange(m_legendKept, {})) {
        disconnect(kept.teardown);
        QAbstractSeries *series = kept.series;
        if (!series)
            continue;
        legendRemove(series);
        // Put back meanwhile: the entries made then went with the kept ones.
        if (m_legend && m_chart && series->chart() == m_chart)
            QMetaObject::invokeMethod(m_legend, "handleSeriesAdded", Qt::DirectConnection,
                                      Q_ARG(QAbstractSeries *, series));
    }
}

void ChartWatch::legendRemove(QAbstractSeries *series)
{
    if (m_legend)
        QMetaObject::invokeMethod(m_legend, "handleSeriesRemoved", Qt::DirectConnection,
                                  Q_ARG(QAbstractSeries *, series));
}

void ChartWatch::onAxisRemoved(QAbstractAxis *axis)
{
    if (m_axisRemoved)
        m_axisRemoved(axis);
}

} // namespace plotwick

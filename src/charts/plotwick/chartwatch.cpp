#include "charts/plotwick/chartwatch.h"

#include "charts/plotwick/privatehalf.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>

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
    // The legend's own removal of the entries runs on the chart's signal; while it is cut, the entries stay.
    const bool keep = dispatching() && m_dataSet && m_legend
                      && disconnect(m_dataSet, SIGNAL(seriesRemoved(QAbstractSeries*)), m_legend,
                                    SLOT(handleSeriesRemoved(QAbstractSeries*)));
    m_chart->removeSeries(series);
    if (keep) {
        connect(m_dataSet, SIGNAL(seriesRemoved(QAbstractSeries*)), m_legend,
                SLOT(handleSeriesRemoved(QAbstractSeries*)));
        m_legendKept.append(series);
    }
}

void ChartWatch::legendCatchUp()
{
    for (const QPointer<QAbstractSeries> &series : std::exchange(m_legendKept, {})) {
        if (!series || !m_legend)
            continue;
        QMetaObject::invokeMethod(m_legend, "handleSeriesRemoved", Qt::DirectConnection,
                                  Q_ARG(QAbstractSeries *, series.data()));
        // Put back meanwhile: the entries made then went with the kept ones.
        if (m_chart && series->chart() == m_chart)
            QMetaObject::invokeMethod(m_legend, "handleSeriesAdded", Qt::DirectConnection,
                                      Q_ARG(QAbstractSeries *, series.data()));
    }
}

void ChartWatch::onAxisRemoved(QAbstractAxis *axis)
{
    if (m_axisRemoved)
        m_axisRemoved(axis);
}

} // namespace plotwick

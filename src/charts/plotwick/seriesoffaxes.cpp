#include "charts/plotwick/seriesoffaxes.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace plotwick {

SeriesOffAxes::SeriesOffAxes(SeriesOffAxes *&current, QChart *chart, QValueAxis *axisX, QValueAxis *axisY)
    : m_current(current)
    , m_outer(current)
    , m_chart(chart)
    , m_axisX(axisX)
    , m_axisY(axisY)
{
    m_current = this;
    if (!chart || !axisX || !axisY)
        return;
    if (!m_outer && !chart->plotArea().isEmpty()) {
        // Each range change that alters the width of the axes' labels would lay the chart out again at once and
        // move the plot area, which recomputes every series, held or not; the plot area stays put until the end.
        chart->setPlotArea(chart->plotArea());
        m_fixedPlotArea = true;
    }
    const QList<QAbstractSeries *> series = chart->series();
    for (qsizetype i = 1; i < series.size(); ++i)
        hold(series.at(i));
}

SeriesOffAxes::~SeriesOffAxes()
{
    m_current = m_outer;
    if (m_outer) {
        m_outer->m_held.append(m_held);
        return;
    }
    for (const Held &held : std::as_const(m_held))
        putBack(held);
    if (m_fixedPlotArea && m_chart) {
        // The chart's own layout takes over again, laid out once for the final ranges and labels.
        m_chart->setPlotArea(QRectF());
        if (QGraphicsLayout *layout = m_chart->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void SeriesOffAxes::hold(QAbstractSeries *series)
{
    // Only a series on one horizontal and one vertical value axis: a second axis of the same orientation shares
    // the series' range with the first, and attaching it again would carry its range over to the other.
    const QList<QAbstractAxis *> attached = series->attachedAxes();
    int horizontal = 0, vertical = 0;
    for (QAbstractAxis *axis : attached) {
        if (!qobject_cast<QValueAxis *>(axis))
            return;
        ++(axis->orientation() == Qt::Horizontal ? horizontal : vertical);
    }
    if (horizontal > 1 || vertical > 1)
        return;
    // The axes from the first of the two on, so that putting them back in order keeps the attachment order.
    qsizetype first = 0;
    while (first < attached.size() && attached.at(first) != m_axisX && attached.at(first) != m_axisY)
        ++first;
    if (first == attached.size())
        return;
    Held held{series, {}};
    for (qsizetype i = first; i < attached.size(); ++i)
        held.axes.append(attached.at(i));
    for (const QPointer<QAbstractAxis> &axis : std::as_const(held.axes))
        series->detachAxis(axis);
    m_held.append(held);
}

void SeriesOffAxes::putBack(const Held &held)
{
    // A host's slot may have removed the series or an axis meanwhile, or put it back on its own.
    if (!held.series || !m_chart || held.series->chart() != m_chart)
        return;
    const QList<QAbstractAxis *> onChart = m_chart->axes();
    for (const QPointer<QAbstractAxis> &axis : held.axes) {
        if (!axis || !onChart.contains(axis.data()) || held.series->attachedAxes().contains(axis.data()))
            continue;
        auto *valueAxis = qobject_cast<QValueAxis *>(axis.data());
        const double min = valueAxis->min(), max = valueAxis->max();
        if (!qFuzzyIsNull(max - min)) {
            held.series->attachAxis(axis);
            continue;
        }
        // An axis without a span would take the range of a series attached to it. The series stayed attached as
        // far as anyone can tell: it meets the axis a hair's breadth from that range first and then at the range
        // itself, with the axis silent throughout and at most one tick in between.
        const bool wasBlocked = valueAxis->blockSignals(true);
        const double hair = std::max(std::abs(min), 1.0) * 1e-6;
        const double interval = valueAxis->tickInterval();
        if (!(interval >= hair))
            valueAxis->setTickInterval(hair);
        valueAxis->setRange(min, min + hair);
        held.series->attachAxis(axis);
        valueAxis->setRange(min, max);
        valueAxis->setTickInterval(interval);
        valueAxis->blockSignals(wasBlocked);
    }
}

} // namespace plotwick

#pragma once
// Holds the series already on a chart off the chart view's bottom and left axes while one operation changes their
// ranges, so that Qt works their geometry out once at its end instead of at every range change.
//
// Qt Charts works out the whole geometry of every series attached to an axis (its points mapped, its line path and
// the stroked shape it hit-tests against) on each range change of that axis; one plot changes the ranges up to
// four times. A series taken off an axis and attached again later takes the range the axis then has, and works
// its geometry out only when that range differs from the one it had. The first series of the chart stays
// attached: the chart maps values to positions through it, so mapping stays exact throughout. The plot area is
// held where it is as well (a plot area that the host fixed is handed back to the chart's own layout).

#include <QList>
#include <QPointer>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QValueAxis;

namespace plotwick {

class SeriesOffAxes
{
public:
    // `current` is where the chart view keeps the hold in force: a hold made while another is in force hands
    // the series it takes to that one, which puts them all back at its own end.
    SeriesOffAxes(SeriesOffAxes *&current, QChart *chart, QValueAxis *axisX, QValueAxis *axisY);
    ~SeriesOffAxes();
    SeriesOffAxes(const SeriesOffAxes &) = delete;
    SeriesOffAxes &operator=(const SeriesOffAxes &) = delete;

private:
    struct Held
    {
        QPointer<QAbstractSeries> series;
        QList<QPointer<QAbstractAxis>> axes; // in attachment order
    };

    void hold(QAbstractSeries *series);
    void putBack(const Held &held);

    SeriesOffAxes *&m_current;
    SeriesOffAxes *m_outer;
    QPointer<QChart> m_chart;
    QPointer<QValueAxis> m_axisX;
    QPointer<QValueAxis> m_axisY;
    QList<Held> m_held;
    bool m_fixedPlotArea = false; // by this, the outermost hold
};

} // namespace plotwick

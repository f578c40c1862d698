#pragma once
// What the chart view must learn of its chart that Qt Charts tells through no public API: when the scene is handing
// an event to the chart's items, and when an axis leaves the chart.
//
// An item's event handler emits its series' or its legend entry's signals and runs on in the item once a host's
// slot returned. The events reach the scene by many routes: the view's own handlers, a Leave of the viewport, the
// move that Qt replays after a scroll or a change of the view's transform. Every one passes the scene's event
// dispatch, which this watches, so the view can put off what would delete an item until no handler runs.

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QGraphicsScene;

namespace plotwick {

class ChartWatch : public QObject
{
    Q_OBJECT

public:
    // `dispatchEnded` runs when the outermost dispatch of an event returns and the watch still exists;
    // `axisRemoved` when an axis leaves the chart (Qt's removeAxis, whoever calls it).
    ChartWatch(QChart *chart, QGraphicsScene *scene, std::function<void()> dispatchEnded,
               std::function<void(QAbstractAxis *)> axisRemoved, QObject *parent);

    // True while the scene hands an event on.
    bool dispatching() const { return m_depth > 0; }

    // Takes the series off the chart, and its drawing stops listening to it. While an event is handed on, the
    // legend keeps the series' entries (Qt deletes them at once, the one whose hover handler emitted among them)
    // until legendCatchUp(), or until the series is destroyed: an entry never outlives its series.
    void removeSeries(QAbstractSeries *series);
    // The legend lets go of the entries it kept: those of the series off the chart go, and a series that a host
    // put back meanwhile gets its entries anew.
    void legendCatchUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onAxisRemoved(QAbstractAxis *axis);

private:
    struct Kept
    {
        QPointer<QAbstractSeries> series;
        QMetaObject::Connection teardown; // the series' private half being destroyed
    };

    // The legend lets go of the entries of `series` (off the chart) now.
    void legendRemove(QAbstractSeries *series);

    QPointer<QChart> m_chart;
    QPointer<QObject> m_dataSet; // the chart's ChartDataSet: it announces series and axes leaving the chart
    QPointer<QObject> m_legend;  // the legend's private half, which removes a series' entries
    std::function<void()> m_dispatchEnded;
    std::function<void(QAbstractAxis *)> m_axisRemoved;
    int m_depth = 0;
    QList<Kept> m_legendKept;
};

} // namespace plotwick

#pragma once
// Keeps the series on the chart, and the axes' drawing, at the ranges they show while one operation changes the
// ranges of the chart view's axes, and brings them to the final ranges once, at its end.
//
// Qt Charts works out the whole geometry of every series attached to an axis (its points mapped, its line path and
// the stroked shape it hit-tests against), and lays out the axis's labels again, on each range change of the
// axis. One plot changes each range twice (the new series' own extremes, then the automatic scale), even when the
// ranges end where they started, so every plot would cost as much again as every series already on the chart.
// Qt passes a range change to the series and the axis's drawing through the axis's private object, whose only
// signal it is, and to everyone else through the axis's own signals: only the former waits. The hosts see every
// change as before; what maps values through a series (the chart's mapToPosition) shows the ranges of the start
// until the end, when the items that follow the mapping are laid out again.

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractSeries;
class QChart;
class QValueAxis;

namespace plotwick {

class MappingHold
{
public:
    // `current` is where `view` keeps the hold in force: a hold made while another is in force leaves the axes to
    // that one. `remapped` lays out what follows the mapping, once the series have the final ranges. A host's slot
    // may delete the view meanwhile: nothing of it is touched then.
    MappingHold(QObject *view, MappingHold *&current, QChart *chart, const QList<QValueAxis *> &axes,
                std::function<void()> remapped);
    ~MappingHold();
    MappingHold(const MappingHold &) = delete;
    MappingHold &operator=(const MappingHold &) = delete;

private:
    struct Held
    {
        QPointer<QValueAxis> axis;
        QPointer<QObject> relay; // the axis's private object
        bool wasBlocked = false;
        double min = 0, max = 0; // at the start
        bool changed = false;
        QMetaObject::Connection watch;
    };

    // The series added to the chart since the start, or nothing when the series of the start are not all still
    // first on it.
    std::optional<QList<QAbstractSeries *>> seriesAdded() const;
    // Takes the series off the held axes and puts them back in order, so that they take the axes' ranges.
    void attachAgain(const QList<QAbstractSeries *> &series) const;

    QPointer<QObject> m_view;
    MappingHold *&m_current;
    bool m_outermost;
    QPointer<QChart> m_chart;
    QList<QAbstractSeries *> m_series; // on the chart at the start
    QList<Held> m_held;
    std::function<void()> m_remapped;
};

} // namespace plotwick

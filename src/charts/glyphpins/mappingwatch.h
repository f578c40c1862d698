#pragma once
// Tells an overlay item when its chart's value-to-position mapping may have changed: the plot area moved or
// resized (a resize of the view included), or an axis of the chart changed its range (setRange, zoom, scroll,
// a plot that widens the axes). Qt updates the mapping before it emits either signal.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractAxis;
class QChart;

namespace glyphpins {

class MappingWatch : public QObject
{
    Q_OBJECT

public:
    // `changed` runs on every such signal; it must not throw.
    explicit MappingWatch(std::function<void()> changed);

    // Follows `chart` (none: nothing) and every axis it has by now; watching the same chart again adds the
    // axes that came since (`changed` may do so).
    void watch(QChart *chart);

private Q_SLOTS:
    void mappingChanged();

private:
    std::function<void()> m_changed;
    QPointer<QChart> m_chart;
    QList<QPointer<QAbstractAxis>> m_axes;
};

} // namespace glyphpins

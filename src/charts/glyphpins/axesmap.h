#pragma once
// Chart positions and values through one pair of value axes. QChart::mapToValue and mapToPosition without a
// series map through the axes of whichever series is first on the chart, so a chart whose first series sits on
// the right axis maps to right-axis values; the features that change or label the bottom and left axes map
// through those axes here, whatever the chart's series are.

#include <QPointF>
#include <QRectF>

#include <optional>

class QChart;
class QValueAxis;

namespace glyphpins {

class AxesMap
{
public:
    // The plot area spread over the axes' ranges, with the arithmetic Qt Charts uses for a series on both axes.
    AxesMap(const QRectF &plot, const QValueAxis &x, const QValueAxis &y);

    // The bottom and left value axes of the chart, over its plot area; none when it lacks either.
    static std::optional<AxesMap> bottomLeftOf(const QChart &chart);
    // The same, or a failure.
    static AxesMap bottomLeft(const QChart &chart);

    QPointF toValue(const QPointF &position) const;
    QPointF toPosition(const QPointF &value) const;

    // False while the chart has not been laid out: no position has a value then.
    bool hasArea() const { return !m_plot.isEmpty(); }
    const QRectF &plot() const { return m_plot; }

private:
    QRectF m_plot;
    double m_minX, m_maxX, m_minY, m_maxY;
};

} // namespace glyphpins

/*
 * Converts between chart positions and axis values by linear scaling over the plot area. The
 * factories pick the bottom and left value axes and copy their ranges, so a map is a snapshot:
 * after a zoom or resize, make a new one.
 */
#include "charts/glyphpins/axesmap.h"

#include "common/status.h"

#include <QChart>
#include <QValueAxis>

namespace glyphpins {

namespace {
QValueAxis *valueAxisAt(const QChart &chart, Qt::Orientation orientation, Qt::Alignment alignment)
{
    // An axis of another type on the same side, such as a category axis, is passed over.
    for (QAbstractAxis *axis : chart.axes(orientation))
        if (axis->alignment() == alignment)
            if (auto *value = qobject_cast<QValueAxis *>(axis))
                return value;
    return nullptr;
}
} // namespace

AxesMap::AxesMap(const QRectF &plot, const QValueAxis &x, const QValueAxis &y)
    : m_plot(plot)
    , m_minX(x.min())
    , m_maxX(x.max())
    , m_minY(y.min())
    , m_maxY(y.max())
{
}

std::optional<AxesMap> AxesMap::bottomLeftOf(const QChart &chart)
{
    const QValueAxis *x = valueAxisAt(chart, Qt::Horizontal, Qt::AlignBottom);
    const QValueAxis *y = valueAxisAt(chart, Qt::Vertical, Qt::AlignLeft);
    if (!x || !y)
        return std::nullopt;
    return AxesMap(chart.plotArea(), *x, *y);
}

AxesMap AxesMap::bottomLeft(const QChart &chart)
{
    if (const std::optional<AxesMap> map = bottomLeftOf(chart))
        return *map;
    throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'min'"));
}

QPointF AxesMap::toValue(const QPointF &position) const
{
    const double deltaX = m_plot.width() / (m_maxX - m_minX);
    const double deltaY = m_plot.height() / (m_maxY - m_minY);
    const QPointF at = position - m_plot.topLeft();
    // Undoes toPosition: position 180 of the example there gives (160 - 200) / -4 + 0 = 10.
    return QPointF(at.x() / deltaX + m_minX, (at.y() - m_plot.height()) / -deltaY + m_minY);
}

QPointF AxesMap::toPosition(const QPointF &value) const
{
    const double deltaX = m_plot.width() / (m_maxX - m_minX);
    const double deltaY = m_plot.height() / (m_maxY - m_minY);
    // Positions grow downwards, hence the negative factor: with a plot area 200 high at top 20 and
    // y from 0 to 50, value 10 gives 10 * -4 + 200 + 20 = 180.
    return QPointF((value.x() - m_minX) * deltaX, (value.y() - m_minY) * -deltaY + m_plot.height())
           + m_plot.topLeft();
}

} // namespace glyphpins

#include "charts/plotwick/tickbound.h"

#include "charts/plotwick/axisscale.h"

namespace plotwick {

namespace {

class TickBound : public QObject
{
    Q_OBJECT

public:
    explicit TickBound(QValueAxis *axis)
        : QObject(axis)
        , m_axis(axis)
    {
        // Connected before the chart's own connections. Qt lays out a new range at once when the range changes,
        // after minChanged and maxChanged; an interval, anchor, type or count is laid out only at the next
        // layout pass. Every slot here runs before either.
        const auto keep = [this] { keepBounded(); };
        const auto rangeStarts = [this] { m_rangeChanging = true; };
        connect(axis, &QValueAxis::minChanged, this, rangeStarts);
        connect(axis, &QValueAxis::maxChanged, this, rangeStarts);
        connect(axis, &QValueAxis::rangeChanged, this, [this] { m_rangeChanging = false; });
        connect(axis, &QValueAxis::minChanged, this, keep);
        connect(axis, &QValueAxis::maxChanged, this, keep);
        connect(axis, &QValueAxis::tickIntervalChanged, this, keep);
        connect(axis, &QValueAxis::tickAnchorChanged, this, keep);
        connect(axis, &QValueAxis::tickTypeChanged, this, keep);
        connect(axis, &QValueAxis::tickCountChanged, this, keep);
    }

    // The host's or the view's choice of tick type from now on.
    void chooseTickType(QValueAxis::TickType type)
    {
        m_fixedLaidOutDynamic = false;
        m_axis->setTickType(type);
    }

    bool rangeChanging() const { return m_rangeChanging; }

private:
    void keepBounded()
    {
        // The changes below emit the signals watched here again, and a host slot on them may change the axis
        // once more: each nested call bounds what it finds at once. Only a slot that undoes the bound every time
        // would nest deeper than this.
        if (m_depth >= 8)
            return;
        ++m_depth;
        bound();
        --m_depth;
    }

    void bound()
    {
        QValueAxis *axis = m_axis;
        const int count = axis->tickCount();
        if (axis->tickType() == QValueAxis::TicksFixed) {
            m_fixedLaidOutDynamic = false;
            if (count <= maxFixedTicks)
                return;
            // Qt lays out and allocates every one of `count` fixed ticks; bounded dynamic ticks stand in for
            // them, so that the count the host set stays as it is.
            m_fixedLaidOutDynamic = true;
            axis->setTickType(QValueAxis::TicksDynamic);
        } else if (m_fixedLaidOutDynamic && count <= maxFixedTicks) {
            m_fixedLaidOutDynamic = false;
            axis->setTickType(QValueAxis::TicksFixed);
            return;
        }
        if (axis->tickType() != QValueAxis::TicksDynamic)
            return;
        // Standing in for fixed ticks, the axis takes the interval that its range and count give at every range
        // (widened to the bound); otherwise its interval is kept while bounded.
        const double interval = axis->tickInterval();
        const double bounded = boundedInterval(axis->min(), axis->max(), axis->tickAnchor(),
                                               m_fixedLaidOutDynamic ? 0 : interval, count);
        if (bounded != interval)
            axis->setTickInterval(bounded);
    }

    QValueAxis *m_axis;
    bool m_fixedLaidOutDynamic = false;
    int m_depth = 0;
    bool m_rangeChanging = false;
};

} // namespace

void boundTicks(QValueAxis *axis)
{
    new TickBound(axis);
}

bool rangeChanging(const QValueAxis *axis)
{
    const auto *bound = axis->findChild<TickBound *>(QString(), Qt::FindDirectChildrenOnly);
    return bound && bound->rangeChanging();
}

void setTickType(QValueAxis *axis, QValueAxis::TickType type)
{
    if (auto *bound = axis->findChild<TickBound *>(QString(), Qt::FindDirectChildrenOnly))
        bound->chooseTickType(type);
    else
        axis->setTickType(type);
}

} // namespace plotwick

#include "tickbound.moc"

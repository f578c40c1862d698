#pragma once
// Keeps Qt's tick lay-out of a value axis bounded, whatever sets the axis's range, interval, anchor, tick type or
// tick count: the view, the chart's own zoom, or a host calling the axis directly.

#include <QValueAxis>

namespace plotwick {

// Watches `axis` for its lifetime. With dynamic ticks its interval is widened (plotwick::boundedInterval) before
// Qt lays out a new range, interval or anchor. With fixed ticks and a count above plotwick::maxFixedTicks it is
// laid out with bounded dynamic ticks until the count is back within, or the tick type is chosen anew; its
// tickCount stays as it was set.
void boundTicks(QValueAxis *axis);

// Sets the tick type that the view or its host chose, which ends the dynamic lay-out of a large fixed count.
void setTickType(QValueAxis *axis, QValueAxis::TickType type);

// Whether `axis` (watched by boundTicks) is inside setRange(): Qt emits minChanged and maxChanged first and its
// remaining range signals once their slots return, so the axis must outlive a slot that deletes its chart there.
bool rangeChanging(const QValueAxis *axis);

} // namespace plotwick

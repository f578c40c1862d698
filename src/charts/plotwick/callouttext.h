#pragma once
// The texts of the callouts that the chart view puts on the extremes and the average of a series.

#include <QList>
#include <QPointF>
#include <QString>

namespace plotwick {

// "Y Min of: <name>\nX: <x>\nY: <y> " (or "Y Max of: ..."), numbers as Python's repr() writes them.
QString calloutExtremeText(bool isMaximum, const QString &seriesName, const QPointF &point);

// "<name>\nX:<x>\nY:<y>", the callout of a double click on a point: numbers as Python's repr(round(v, 2)).
QString calloutPointText(const QString &seriesName, const QPointF &point);

// "Y Avg of: <name>\nAvg: <average>".
QString calloutAverageText(const QString &seriesName, double average);

// The mean of the points' y values, summed from 0 in order. Throws zentrix::Failure for no points.
double averageY(const QList<QPointF> &points);

} // namespace plotwick

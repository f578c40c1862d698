/*
 * Builds callout texts with Python's number formatting, and computes the mean that an average
 * callout can show.
 */
#include "charts/plotwick/callouttext.h"

#include "common/numtext.h"
#include "common/status.h"

namespace plotwick {

QString calloutExtremeText(bool isMaximum, const QString &seriesName, const QPointF &point)
{
    return (isMaximum ? QStringLiteral("Y Max of: ") : QStringLiteral("Y Min of: ")) + seriesName
           + QStringLiteral("\nX: ") + zentrix::pyRepr(point.x()) + QStringLiteral("\nY: ")
           + zentrix::pyRepr(point.y()) + QLatin1Char(' ');
}

QString calloutPointText(const QString &seriesName, const QPointF &point)
{
    // Rounding comes before repr, so the point (1.234, 5) of series "a" gives "a", "X:1.23" and
    // "Y:5.0" on three lines.
    return seriesName + QStringLiteral("\nX:") + zentrix::pyRepr(zentrix::pyRound(point.x(), 2))
           + QStringLiteral("\nY:") + zentrix::pyRepr(zentrix::pyRound(point.y(), 2));
}

QString calloutAverageText(const QString &seriesName, double average)
{
    return QStringLiteral("Y Avg of: ") + seriesName + QStringLiteral("\nAvg: ") + zentrix::pyRepr(average);
}

double averageY(const QList<QPointF> &points)
{
    // Checked first because a floating-point 0/0 would quietly give NaN. Values 1, 2 and 6 sum to
    // 9 and give 3.
    if (points.isEmpty())
        throw zentrix::Failure(QStringLiteral("float division by zero"));
    double sum = 0;
    for (const QPointF &p : points)
        sum += p.y();
    return sum / double(points.size());
}

} // namespace plotwick

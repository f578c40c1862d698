#include "charts/glyphpins/pointscan.h"

#include "charts/glyphpins/glyphpins.h"
#include "common/status.h"

#include <QChart>
#include <QXYSeries>

#include <algorithm>

namespace glyphpins {

namespace {
inline bool yPasses(const QPointF &p, const Window &w)
{
    return p.y() - w.precision < w.y && w.y < p.y() + w.precision;
}

inline bool xPasses(const QPointF &p, const Window &w)
{
    return p.x() - w.precision < w.x && w.x < p.x() + w.precision;
}
} // namespace

bool PointScan::isSorted(const QList<QPointF> &points)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (!(points[i - 1].x() <= points[i].x()))
            return false;
    }
    return points.size() != 1 || points[0].x() == points[0].x();
}

qsizetype PointScan::findIn(const QList<QPointF> &points, bool sorted, const Window &w, Pick pick)
{
    qsizetype lo = 0;
    qsizetype hi = points.size();
    if (sorted) {
        // Both x comparisons are monotonic in x, so each holds on one side of a single boundary.
        const auto begin = points.cbegin();
        lo = std::partition_point(begin, points.cend(),
                                  [&](const QPointF &p) { return !(w.x < p.x() + w.precision); })
             - begin;
        hi = std::partition_point(begin, points.cend(),
                                  [&](const QPointF &p) { return p.x() - w.precision < w.x; })
             - begin;
        if (lo >= hi)
            return -1;
    }
    if (pick == Pick::First) {
        for (qsizetype i = lo; i < hi; ++i) {
            if (xPasses(points[i], w) && yPasses(points[i], w))
                return i;
        }
    } else {
        for (qsizetype i = hi - 1; i >= lo; --i) {
            if (xPasses(points[i], w) && yPasses(points[i], w))
                return i;
        }
    }
    return -1;
}

ScanResult PointScan::find(const QChart &chart, const Window &window, Pick pick)
{
    ScanResult result;
    const QList<QAbstractSeries *> all = chart.series();

    // The walk reaches the series before the first one that has no points.
    QList<QXYSeries *> walked;
    walked.reserve(all.size());
    for (QAbstractSeries *s : all) {
        auto *xy = qobject_cast<QXYSeries *>(s);
        if (!xy) {
            result.failure = QStringLiteral("'%1' object has no attribute 'points'")
                                 .arg(QLatin1String(s ? s->metaObject()->className() : "NoneType"));
            break;
        }
        walked.append(xy);
    }

    // Forget series that left the chart; keep what is known of the others.
    QHash<const QXYSeries *, Entry> entries;
    entries.reserve(walked.size());
    QList<QList<QPointF>> points(walked.size());
    QList<bool> sorted(walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i) {
        points[i] = walked[i]->points();
        Entry entry = m_entries.take(walked[i]);
        if (entry.points.constData() != points[i].constData() || entry.points.size() != points[i].size()) {
            entry.points = points[i];
            entry.sorted = isSorted(points[i]);
        }
        sorted[i] = entry.sorted;
        entries.insert(walked[i], entry);
    }
    m_entries = std::move(entries);

    auto take = [&](qsizetype s, qsizetype index) {
        result.found = true;
        result.series = walked[s];
        result.point = points.at(s).at(index); // const access: no copy of the shared points
    };
    if (pick == Pick::First) {
        for (qsizetype s = 0; s < walked.size(); ++s) {
            const qsizetype index = findIn(points[s], sorted[s], window, pick);
            if (index >= 0) {
                take(s, index);
                result.failure.clear(); // the walk ends at its first match, before any series without points
                return result;
            }
        }
    } else {
        for (qsizetype s = walked.size() - 1; s >= 0; --s) {
            const qsizetype index = findIn(points[s], sorted[s], window, pick);
            if (index >= 0) {
                take(s, index);
                break;
            }
        }
    }
    return result;
}

ScanResult PointScan::findUnder(QChart &chart, const QPointF *position, double precision, Pick pick)
{
    if (chart.plotArea().isNull())
        return {};
    const QPointF value = chart.mapToValue(requirePosition(position));
    return find(chart, {value.x(), value.y(), precision}, pick);
}

void ScanResult::raiseFailure() const
{
    if (!failure.isEmpty())
        throw zentrix::Failure(failure);
}

} // namespace glyphpins

#include "charts/glyphpins/pointscan.h"

#include "charts/glyphpins/glyphpins.h"
#include "common/status.h"

#include <QChart>
#include <QXYSeries>

#include <algorithm>
#include <limits>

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

// Each test of a point is monotonic in its coordinate (floating-point subtraction and addition never reverse an
// order), so when a block's extreme fails a test, every point of the block fails it too.
inline bool mayPass(const BlockRange &b, const Window &w)
{
    return b.minX - w.precision < w.x && w.x < b.maxX + w.precision && b.minY - w.precision < w.y
           && w.y < b.maxY + w.precision;
}
} // namespace

QList<BlockRange> PointScan::blockRanges(const QList<QPointF> &points)
{
    QList<BlockRange> blocks;
    blocks.reserve((points.size() + kBlock - 1) / kBlock);
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (qsizetype start = 0; start < points.size(); start += kBlock) {
        BlockRange b{inf, -inf, inf, -inf};
        const qsizetype end = std::min(points.size(), start + kBlock);
        for (qsizetype i = start; i < end; ++i) {
            const QPointF &p = points[i];
            // NaN fails every comparison, so it widens no range.
            if (p.x() < b.minX)
                b.minX = p.x();
            if (p.x() > b.maxX)
                b.maxX = p.x();
            if (p.y() < b.minY)
                b.minY = p.y();
            if (p.y() > b.maxY)
                b.maxY = p.y();
        }
        blocks.append(b);
    }
    return blocks;
}

bool PointScan::isSorted(const QList<QPointF> &points)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (!(points[i - 1].x() <= points[i].x()))
            return false;
    }
    return points.size() != 1 || points[0].x() == points[0].x();
}

qsizetype PointScan::findIn(const QList<QPointF> &points, bool sorted, const Window &w, Pick pick,
                            const QList<BlockRange> *blocks)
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
    auto passes = [&](qsizetype i) { return xPasses(points[i], w) && yPasses(points[i], w); };
    if (!blocks || blocks->size() * kBlock < points.size()) {
        if (pick == Pick::First) {
            for (qsizetype i = lo; i < hi; ++i)
                if (passes(i))
                    return i;
        } else {
            for (qsizetype i = hi - 1; i >= lo; --i)
                if (passes(i))
                    return i;
        }
        return -1;
    }
    // The same walk, block by block, over the blocks that may hold a passing point.
    if (pick == Pick::First) {
        for (qsizetype i = lo; i < hi;) {
            const qsizetype block = i / kBlock;
            const qsizetype end = std::min(hi, (block + 1) * kBlock);
            if (mayPass(blocks->at(block), w))
                for (qsizetype j = i; j < end; ++j)
                    if (passes(j))
                        return j;
            i = end;
        }
    } else {
        for (qsizetype i = hi - 1; i >= lo;) {
            const qsizetype block = i / kBlock;
            const qsizetype start = std::max(lo, block * kBlock);
            if (mayPass(blocks->at(block), w))
                for (qsizetype j = i; j >= start; --j)
                    if (passes(j))
                        return j;
            i = start - 1;
        }
    }
    return -1;
}

ScanResult PointScan::find(const QChart &chart, const Window &window, Pick pick)
{
    return find(chart, [&](QXYSeries *) { return window; }, pick);
}

ScanResult PointScan::find(const QChart &chart, const std::function<Window(QXYSeries *)> &windowOf, Pick pick)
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
    QList<Window> windows(walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i) {
        windows[i] = windowOf(walked[i]);
        points[i] = walked[i]->points();
        Entry entry = m_entries.take(walked[i]);
        if (entry.points.constData() != points[i].constData() || entry.points.size() != points[i].size()) {
            entry.points = points[i];
            entry.sorted = isSorted(points[i]);
            entry.blocks = points[i].size() > kBlock ? blockRanges(points[i]) : QList<BlockRange>();
        }
        sorted[i] = entry.sorted;
        entries.insert(walked[i], entry);
    }
    m_entries = std::move(entries);
    auto blocksOf = [&](qsizetype s) {
        const QList<BlockRange> &b = m_entries.constFind(walked[s])->blocks;
        return b.isEmpty() ? nullptr : &b;
    };

    auto take = [&](qsizetype s, qsizetype index) {
        result.found = true;
        result.series = walked[s];
        result.point = points.at(s).at(index); // const access: no copy of the shared points
    };
    if (pick == Pick::First) {
        for (qsizetype s = 0; s < walked.size(); ++s) {
            const qsizetype index = findIn(points[s], sorted[s], windows[s], pick, blocksOf(s));
            if (index >= 0) {
                take(s, index);
                result.failure.clear(); // the walk ends at its first match, before any series without points
                return result;
            }
        }
    } else {
        for (qsizetype s = walked.size() - 1; s >= 0; --s) {
            const qsizetype index = findIn(points[s], sorted[s], windows[s], pick, blocksOf(s));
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
    const QPointF &at = requirePosition(position);
    // Each series is drawn through its own axes: a series on the right axis is tested where it is drawn.
    return find(
        chart,
        [&](QXYSeries *series) {
            const QPointF value = chart.mapToValue(at, series);
            return Window{value.x(), value.y(), precision};
        },
        pick);
}

void ScanResult::raiseFailure() const
{
    if (!failure.isEmpty())
        throw zentrix::Failure(failure);
}

} // namespace glyphpins

#include "charts/glyphpins/pointscan.h"

#include "charts/glyphpins/glyphpins.h"
#include "common/status.h"

#include <QChart>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphpins {

namespace {
inline bool passes(const QPointF &p, const Window &w)
{
    return p.x() - w.halfX < w.x && w.x < p.x() + w.halfX && p.y() - w.halfY < w.y && w.y < p.y() + w.halfY;
}

inline double squared(double d)
{
    return d * d;
}

inline double xDistance(double x, const Window &w)
{
    return squared((x - w.x) * w.pixelsX);
}

inline double distance(const QPointF &p, const Window &w)
{
    return xDistance(p.x(), w) + squared((p.y() - w.y) * w.pixelsY);
}

// Each test and each term of the distance is monotonic in its coordinate on either side of the pointer
// (floating-point subtraction, multiplication and addition never reverse an order), so when a block's extremes
// fail a test, or lie farther than a distance, every point of the block does too.
inline bool mayPass(const BlockRange &b, const Window &w)
{
    return b.minX - w.halfX < w.x && w.x < b.maxX + w.halfX && b.minY - w.halfY < w.y && w.y < b.maxY + w.halfY;
}

inline double gap(double value, double min, double max)
{
    return value < min ? min - value : (value > max ? max - value : 0);
}

inline double leastDistance(const BlockRange &b, const Window &w)
{
    return squared(gap(w.x, b.minX, b.maxX) * w.pixelsX) + squared(gap(w.y, b.minY, b.maxY) * w.pixelsY);
}

// The nearest point offered so far; a tie goes to the later or the earlier index as picked.
struct Best
{
    Pick pick;
    Nearest nearest{-1, std::numeric_limits<double>::infinity()};

    void offer(qsizetype index, double d)
    {
        if (nearest.index < 0 || d < nearest.distance
            || (d == nearest.distance && (pick == Pick::Last ? index > nearest.index : index < nearest.index)))
            nearest = {index, d};
    }
};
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

Window PointScan::windowAround(const QPointF &value, const QPointF &span, double precision)
{
    Window w{value.x(), value.y(), precision, precision};
    auto widen = [precision](double across, double &half, double &pixels) {
        across = std::abs(across);
        const double perUnit = kPixels / across;
        // A plot area without width or height maps no distance: the data window alone then.
        if (across > 0 && std::isfinite(across) && std::isfinite(perUnit)) {
            half = std::max(precision, across);
            pixels = perUnit;
        }
    };
    widen(span.x(), w.halfX, w.pixelsX);
    widen(span.y(), w.halfY, w.pixelsY);
    return w;
}

void PointScan::orderByX(const QList<QPointF> &points, QList<QPointF> &byX, QList<qsizetype> &order)
{
    order.clear();
    order.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i)
        if (points[i].x() == points[i].x()) // a NaN x passes no window
            order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return points[a].x() < points[b].x(); });
    byX.clear();
    byX.reserve(order.size());
    for (qsizetype i : order)
        byX.append(points[i]);
}

Nearest PointScan::findIn(const QList<QPointF> &points, const Window &w, Pick pick, const QList<BlockRange> *blocks,
                          const QList<qsizetype> *order)
{
    if (blocks && blocks->size() * kBlock < points.size())
        blocks = nullptr;
    const QPointF *p = points.constData();
    Best best{pick};
    auto worthWalking = [&](qsizetype block) {
        if (!blocks)
            return true;
        const BlockRange &b = blocks->at(block);
        return mayPass(b, w) && leastDistance(b, w) <= best.nearest.distance;
    };
    auto consider = [&](qsizetype i) {
        if (passes(p[i], w))
            best.offer(order ? order->at(i) : i, distance(p[i], w));
    };
    // Both x tests are monotonic in x, so each holds on one side of a single boundary.
    const QPointF *lo = std::partition_point(p, p + points.size(), [&](const QPointF &q) {
        return !(w.x < q.x() + w.halfX);
    });
    const QPointF *hi = std::partition_point(lo, p + points.size(), [&](const QPointF &q) {
        return q.x() - w.halfX < w.x;
    });
    const qsizetype mid = std::partition_point(lo, hi, [&](const QPointF &q) { return q.x() < w.x; }) - p;
    // Outwards from the pointer's x, block by block: up, then down. Each stops where the x distance alone is
    // farther than the nearest point found.
    auto far = [&](qsizetype i) { return xDistance(p[i].x(), w) > best.nearest.distance; };
    for (qsizetype start = mid, stop = hi - p; start < stop;) {
        const qsizetype end = std::min(stop, (start / kBlock + 1) * kBlock);
        if (worthWalking(start / kBlock)) {
            for (qsizetype i = start; i < end; ++i) {
                if (far(i))
                    goto down;
                consider(i);
            }
        }
        start = end;
    }
down:
    for (qsizetype last = mid - 1, stop = lo - p; last >= stop;) {
        const qsizetype begin = std::max(stop, last / kBlock * kBlock);
        if (worthWalking(last / kBlock)) {
            for (qsizetype i = last; i >= begin; --i) {
                if (far(i))
                    return best.nearest;
                consider(i);
            }
        }
        last = begin - 1;
    }
    return best.nearest;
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
    QList<const Entry *> known(walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i) {
        points[i] = walked[i]->points();
        Entry entry = m_entries.take(walked[i]);
        if (entry.points.constData() != points[i].constData() || entry.points.size() != points[i].size()) {
            entry.points = points[i];
            entry.sorted = isSorted(points[i]);
            entry.byX.clear();
            entry.order.clear();
            if (!entry.sorted)
                orderByX(points[i], entry.byX, entry.order);
            const QList<QPointF> &walk = entry.sorted ? entry.points : entry.byX;
            entry.blocks = walk.size() > kBlock ? blockRanges(walk) : QList<BlockRange>();
        }
        entries.insert(walked[i], entry);
    }
    m_entries = std::move(entries);
    for (qsizetype i = 0; i < walked.size(); ++i)
        known[i] = &*m_entries.constFind(walked[i]);

    // The nearest point of all series; at the same distance the earlier or the later series, as picked.
    qsizetype nearestSeries = -1;
    Nearest nearest;
    for (qsizetype s = 0; s < walked.size(); ++s) {
        const Entry &e = *known[s];
        const Nearest n = findIn(e.sorted ? points[s] : e.byX, windowOf(walked[s]), pick,
                                 e.blocks.isEmpty() ? nullptr : &e.blocks, e.sorted ? nullptr : &e.order);
        if (n.index >= 0
            && (nearestSeries < 0 || n.distance < nearest.distance
                || (n.distance == nearest.distance && pick == Pick::Last))) {
            nearestSeries = s;
            nearest = n;
        }
    }
    if (nearestSeries >= 0) {
        result.found = true;
        result.series = walked[nearestSeries];
        result.point = points.at(nearestSeries).at(nearest.index); // const access: no copy of the shared points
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
            const QPointF away = chart.mapToValue(at + QPointF(kPixels, kPixels), series);
            return windowAround(value, away - value, precision);
        },
        pick);
}

void ScanResult::raiseFailure() const
{
    if (!failure.isEmpty())
        throw zentrix::Failure(failure);
}

} // namespace glyphpins

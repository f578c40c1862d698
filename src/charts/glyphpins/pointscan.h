#pragma once
// Finding the data point under the pointer: a point passes when its x and its y both lie strictly within
// `precision` of the pointer's data value.
//
// The hover scans run on every pointer move. In a series whose x values never decrease (the common case, and
// every downsampled series) the points whose x passes form one contiguous run; it is found by binary search
// with the very comparisons of a plain walk, so the result is the same. Other series are walked whole. Either
// walk skips each block of points whose x and y ranges show that none of them can pass, so a dense series
// costs the blocks of its window, not its points. Whether a series is sorted, and its blocks' ranges, are
// remembered and worked out again only when its points have changed.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QChart;
class QXYSeries;

namespace glyphpins {

struct Window
{
    double x; // the pointer's data value
    double y;
    double precision; // half-width, the same on both axes
};

// Which passing point a walk reports: the first one or the last one in walking order.
enum class Pick { First, Last };

struct ScanResult
{
    bool found = false;
    QXYSeries *series = nullptr;
    QPointF point;
    // Non-empty when the walk met a series without points (not an XY series), which ends it as a failure; what
    // the walk had decided before that series is still reported above.
    QString failure;

    // Throws the failure, if any, as the scanning operation's own.
    void raiseFailure() const;
};

// The smallest and the largest x and y of a block of points (NaN values left out; a block of NaN points only
// has an empty range, which no window meets).
struct BlockRange
{
    double minX, maxX, minY, maxY;
};

class PointScan
{
public:
    // Points per block of the ranges.
    static constexpr qsizetype kBlock = 64;

    // Walks the chart's series in chart order and each series' points in order, hidden series included, and
    // reports the point that a full walk with the given pick would report.
    ScanResult find(const QChart &chart, const Window &window, Pick pick);

    // The same with a window of each series' own.
    ScanResult find(const QChart &chart, const std::function<Window(QXYSeries *)> &windowOf, Pick pick);

    // The same around the data value under a chart position, mapped through each series' own axes; finds
    // nothing while the chart's plot area is a null rectangle, and throws for a missing position otherwise.
    ScanResult findUnder(QChart &chart, const QPointF *position, double precision, Pick pick);

    // The index of the picked passing point of `points`, or -1; `sorted` says the x values never decrease, and
    // `blocks`, when given, are the blockRanges() of the points.
    static qsizetype findIn(const QList<QPointF> &points, bool sorted, const Window &window, Pick pick,
                            const QList<BlockRange> *blocks = nullptr);

    // The ranges of the points' blocks of kBlock points, the last one possibly shorter.
    static QList<BlockRange> blockRanges(const QList<QPointF> &points);

    // True when no x value is smaller than the one before it (and none is NaN).
    static bool isSorted(const QList<QPointF> &points);

private:
    struct Entry
    {
        QList<QPointF> points; // a shared copy: a series that changes its points detaches from it
        bool sorted = false;
        QList<BlockRange> blocks; // none for a series of one block or less
    };

    QHash<const QXYSeries *, Entry> m_entries;
};

} // namespace glyphpins

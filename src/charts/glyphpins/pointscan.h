#pragma once
// Finding the data point under the pointer: a point passes when its x and its y both lie strictly within the
// window's half-widths of the pointer's data value, and of the passing points the one nearest to the pointer on
// screen is found. The window is a few pixels wide at least, so that points can be picked at any data scale.
//
// The hover scans run on every pointer move. Points in x order (a series whose x values never decrease, the common
// case and every downsampled series, or a copy of another series' points put in x order) make the points whose
// x passes one contiguous run; it is found by binary search, and walked outwards from the pointer's x until the x
// distance alone exceeds the nearest distance found. The walk skips each block of points whose x and y ranges
// show that none of them can pass or come nearer, so a dense series costs the points near the pointer, not all
// of them. Whether a series is sorted, its copy in x order and its blocks' ranges are remembered and worked out
// again only when its points have changed.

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
    double halfX; // half-widths, in data units
    double halfY;
    double pixelsX = 0; // screen pixels per data unit, which rank the passing points by their distance
    double pixelsY = 0;
};

// Which of two passing points at the same distance on screen wins: the earlier or the later one in walking
// order (series in chart order, then points in series order).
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

// A passing point of one series: its index, and its squared distance to the pointer in screen pixels.
struct Nearest
{
    qsizetype index = -1;
    double distance = 0;
};

class PointScan
{
public:
    // Points per block of the ranges.
    static constexpr qsizetype kBlock = 64;

    // The window's least half-width on screen: the selection square with its outline, so a pointer anywhere on
    // the square drawn at a point picks that point.
    static constexpr double kPixels = 4;

    // Walks the chart's series in chart order, hidden series included, and reports the passing point nearest to
    // the pointer, ties broken by `pick`.
    ScanResult find(const QChart &chart, const Window &window, Pick pick);

    // The same with a window of each series' own.
    ScanResult find(const QChart &chart, const std::function<Window(QXYSeries *)> &windowOf, Pick pick);

    // The same around a chart position, mapped through each series' own axes: each axis' half-width is
    // `precision` data units, or kPixels on screen where that is wider. Finds nothing while the chart's plot area
    // is a null rectangle, and throws for a missing position otherwise.
    ScanResult findUnder(QChart &chart, const QPointF *position, double precision, Pick pick);

    // The window around `value`, where `span` is the data distance that kPixels covers on each axis.
    static Window windowAround(const QPointF &value, const QPointF &span, double precision);

    // The passing point of `points`, whose x values never decrease, nearest to the window's centre on screen
    // (ties broken by `pick`), or index -1. `blocks`, when given, are the blockRanges() of the points; `order`,
    // when given, holds each point's index in its series, which the result and the ties take.
    static Nearest findIn(const QList<QPointF> &points, const Window &window, Pick pick,
                          const QList<BlockRange> *blocks = nullptr, const QList<qsizetype> *order = nullptr);

    // The points in x order (equal x in series order) and their indices, points whose x is NaN left out.
    static void orderByX(const QList<QPointF> &points, QList<QPointF> &byX, QList<qsizetype> &order);

    // The ranges of the points' blocks of kBlock points, the last one possibly shorter.
    static QList<BlockRange> blockRanges(const QList<QPointF> &points);

    // True when no x value is smaller than the one before it (and none is NaN).
    static bool isSorted(const QList<QPointF> &points);

private:
    struct Entry
    {
        QList<QPointF> points; // a shared copy: a series that changes its points detaches from it
        bool sorted = false;
        QList<QPointF> byX; // for a series that is not sorted: its points in x order, and their indices
        QList<qsizetype> order;
        QList<BlockRange> blocks; // of the points walked; none for one block or less
    };

    QHash<const QXYSeries *, Entry> m_entries;
};

} // namespace glyphpins

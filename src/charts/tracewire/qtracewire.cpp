/*
 * Turns lists of numbers into points of a Qt line series and places that series on the axes and
 * chart of its owner. Plotting is a chain: the lists are stored, checked, appended as points and
 * scanned for extremes, and the extremes then become axis ranges. The later steps open guards of
 * their own, so a throw ends one step and the next works with whatever state is left. The owner is
 * held weakly and read by member name, through ChartHost or a process-wide hook. The way back,
 * from points to lists, is cached until a point signal drops the cache.
 */
#include "charts/tracewire/qtracewire.h"

#include "charts/tracewire/axisspan.h"
#include "charts/tracewire/charthost.h"
#include "charts/tracewire/updatelog.h"
#include "common/output.h"
#include "common/status.h"

#include <QChart>
#include <QPen>
#include <QValueAxis>

#include <cmath>
#include <typeinfo>

namespace {

// Shared by all series and read afresh at each lookup, so a newly installed hook also serves
// series that already exist. While it is null, an owner that is not a ChartHost ends in a Failure.
QTracewire::HostLookup g_hostLookup = nullptr;

// Runs `body` under the guard with `where` as the operation's name. A `return` inside a body
// leaves the lambda, not the method around it; nested calls report at the innermost guard, which
// is what lets an outer sequence go on.
template <class Body>
void logged(const char *where, Body &&body)
{
    zentrix::guarded(where, zentrix::updateLog, std::forward<Body>(body));
}

QString typeName(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("NoneType");
}

// The smallest and largest value that is not NaN; false when there is none.
bool scanExtremes(const QList<double> &values, double &smallest, double &largest)
{
    // The first number seeds both ends, so the zeros never count as data. After that a value below
    // `lo` cannot also be above `hi`, hence the else-if. For NaN, 4, 1, 7: both ends become 4,
    // then lo = 1, then hi = 7.
    bool found = false;
    double lo = 0, hi = 0;
    for (const double v : values) {
        if (std::isnan(v))
            continue;
        if (!found) {
            lo = hi = v;
            found = true;
        } else if (v < lo) {
            lo = v;
        } else if (v > hi) {
            hi = v;
        }
    }
    if (found) {
        smallest = lo;
        largest = hi;
    }
    return found;
}

void takeExtremes(const QList<double> &values, double &smallest, double &largest)
{
    // Emptiness is tested apart from the scan so that the two failures carry different messages.
    // Either throw leaves `smallest` and `largest` untouched.
    if (values.isEmpty())
        throw zentrix::Failure(QStringLiteral("min() arg is an empty sequence"));
    if (!scanExtremes(values, smallest, largest))
        throw zentrix::Failure(QStringLiteral("min() arg holds NaN values alone"));
}

void addAxisOnce(QChart *chart, QValueAxis *axis, Qt::Alignment alignment)
{
    // The alignment counts on the first addition; an axis already in the chart stays on the side
    // it has.
    if (!chart->axes().contains(axis))
        chart->addAxis(axis, alignment);
}

} // namespace

void QTracewire::setHostLookup(HostLookup lookup)
{
    g_hostLookup = lookup;
}

QString QTracewire::textRefusal()
{
    return QStringLiteral("X and Y axis list contains string item which cannot be plotted on chart.");
}

QTracewire::QTracewire(QObject *parent, bool isOpenGL, bool isPointsVisible, bool isLabelsVisible)
    : QLineSeries(parent)
    , m_owner(parent)
{
    initialize(isOpenGL, isPointsVisible, isLabelsVisible);
    // Any change of the points, the host's own replace() or append() included, makes the last refill stale.
    const auto forget = [this] { m_refill.reset(); };
    connect(this, &QXYSeries::pointAdded, this, forget);
    connect(this, &QXYSeries::pointRemoved, this, forget);
    connect(this, &QXYSeries::pointsRemoved, this, forget);
    connect(this, &QXYSeries::pointReplaced, this, forget);
    connect(this, &QXYSeries::pointsReplaced, this, forget);
}

QTracewire::~QTracewire() = default;

void QTracewire::initialize(bool isOpenGL, bool isPointsVisible, bool isLabelsVisible)
{
    logged("QTracewire.initialize", [&] {
        setUseOpenGL(isOpenGL);
        setPointLabelsVisible(isLabelsVisible);
        setPointsVisible(isPointsVisible);
    });
}

void QTracewire::plotXY(const QList<double> &listX, const QList<double> &listY, const QString &title,
                        bool isYAxisRight)
{
    logged("QTracewire.plotXY", [&] {
        setName(title);
        this->listX = listX;
        this->listY = listY;
        // A refusal here comes after the name and lists are stored, so those are kept while the
        // points, extremes and chart stay as they were.
        if (!checkForStr())
            return;
        // Called with the default of 1, so plotting again also undoes a highlighted width.
        setWidth();
        appendLists();
        setMinMax();
        // Runs even when setMinMax failed, and then uses older extremes: 0 to 1 on a new series
        // whose lists are empty.
        updateParent(isYAxisRight);
    });
}

// The points, extremes and chart placement of an earlier plot stay; the name and the held lists
// change.
void QTracewire::refuseTextLists(const QString &title)
{
    logged("QTracewire.plotXY", [&] {
        setName(title);
        listX.clear();
        listY.clear();
        zentrix::printLine(textRefusal());
    });
}

void QTracewire::refuseUnreadableLists(const QString &title, const QString &message)
{
    logged("QTracewire.plotXY", [&] {
        setName(title);
        listX.clear();
        listY.clear();
        // Logged directly rather than thrown, because a throw would be reported under plotXY's
        // name instead of checkForStr's.
        zentrix::updateLog(zentrix::statusLine("QTracewire.checkForStr", message));
    });
}

bool QTracewire::checkForStr()
{
    return true;
}

void QTracewire::appendLists()
{
    logged("QTracewire.appendLists", [&] {
        // The loop below reads `xs` by Y's index through a raw pointer, so X must be at least as
        // long. With 5 X and 3 Y values, 3 points are made; setMinMax still scans all 5 X values.
        if (listX.size() < listY.size() || listY.isEmpty())
            return;
        // Read-only access: the held lists usually share their data with the caller's, and must not copy it.
        const double *xs = listX.constData(), *ys = listY.constData();
        QList<QPointF> all = points();
        all.reserve(all.size() + listY.size());
        for (qsizetype i = 0; i < listY.size(); ++i)
            all.append(QPointF(xs[i], ys[i]));
        // One replacement emits one signal for the whole batch, and that signal also drops the
        // cached refill.
        replace(all);
    });
}

void QTracewire::setMinMax()
{
    logged("QTracewire.setMinMax", [&] {
        // X goes first: if it throws, Y is not scanned. If Y throws, X's new extremes remain. The
        // flag is reached when both succeeded.
        takeExtremes(listX, minX, maxX);
        takeExtremes(listY, minY, maxY);
        m_extremesTaken = true;
    });
}

bool QTracewire::keepsRefills() const
{
    // Compares the exact dynamic type, so a subclass is refused even if it leaves setMinMax alone.
    return typeid(*this) == typeid(QTracewire);
}

void QTracewire::updateListXY()
{
    logged("QTracewire.updateListXY", [&] {
        if (m_refill) {
            // The points are those of the last refill, so the refill would make the same lists and extremes.
            listX = m_refill->x;
            listY = m_refill->y;
            minX = m_refill->minX;
            maxX = m_refill->maxX;
            minY = m_refill->minY;
            maxY = m_refill->maxY;
            return;
        }
        const QList<QPointF> current = points();
        listX.clear();
        listY.clear();
        listX.reserve(current.size());
        listY.reserve(current.size());
        for (const QPointF &p : current) {
            listX.append(p.x());
            listY.append(p.y());
        }
        // setMinMax keeps its failures to itself, so this flag is how the outcome gets back here.
        // It must be cleared first, or a success from an earlier call would pass for this one.
        m_extremesTaken = false;
        setMinMax();
        // A refill that left an extreme as it was (no values to take it from) depends on more than the points,
        // and logs its failure each time: it is not kept.
        if (m_extremesTaken && keepsRefills())
            m_refill = Refill{listX, listY, minX, maxX, minY, maxY};
    });
}

QObject *QTracewire::owner() const
{
    // Becomes null by itself once the owner is destroyed.
    return m_owner.data();
}

void QTracewire::setOwner(QObject *owner)
{
    // Moves nothing at once: the next updateParent reads the new owner's axes and chart.
    m_owner = owner;
}

// Reads the member by name, so that a missing one fails at the step that needs it first.
static QObject *hostMember(QObject *owner, const char *member)
{
    if (auto *host = dynamic_cast<ChartHost *>(owner)) {
        const QByteArray name(member);
        if (name == "chart")
            return static_cast<QObject *>(host->hostChart());
        if (name == "axisX")
            return static_cast<QObject *>(host->hostAxisX());
        if (name == "axisY")
            return static_cast<QObject *>(host->hostAxisY());
        // Any name other than the three above lands here, so callers must pass one of the four
        // known names. The result may be null; hostChart and hostAxis turn that into a Failure.
        return static_cast<QObject *>(host->hostAxisYRight());
    }
    if (g_hostLookup)
        return g_hostLookup(owner, member);
    throw zentrix::Failure(QStringLiteral("'%1' object has no attribute '%2'")
                               .arg(typeName(owner), QString::fromLatin1(member)));
}

QChart *QTracewire::hostChart() const
{
    QObject *found = hostMember(m_owner.data(), "chart");
    // The cast gives null both for a null member and for an object of another type. A null chart
    // thus reads "'NoneType' object has no attribute 'addSeries'".
    auto *chart = qobject_cast<QChart *>(found);
    if (!chart)
        throw zentrix::Failure(QStringLiteral("'%1' object has no attribute 'addSeries'").arg(typeName(found)));
    return chart;
}

QValueAxis *QTracewire::hostAxis(const char *member) const
{
    QObject *found = hostMember(m_owner.data(), member);
    auto *axis = qobject_cast<QValueAxis *>(found);
    if (!axis)
        throw zentrix::Failure(QStringLiteral("'%1' object is not a value axis").arg(typeName(found)));
    return axis;
}

void QTracewire::updateParent(bool isYAxisRight)
{
    logged("QTracewire.updateParent", [&] {
        if (!m_owner)
            return;
        // Adding again what the chart already holds would only be refused with a warning.
        // A host's slot on an axis's signals may delete the chart view, and this series with it.
        const QPointer<QTracewire> alive(this);
        QValueAxis *axisX = hostAxis("axisX");
        const auto x = zentrix::spanAroundEqualEnds(minX, maxX).value_or(std::pair{minX, maxX});
        axisX->setRange(x.first, x.second);
        // `alive` must be tested first, since `m_owner` is itself a member of the series that may
        // be gone.
        if (!alive || !m_owner)
            return;
        QValueAxis *axisY = hostAxis("axisY");
        const auto y = zentrix::spanAroundEqualEnds(minY, maxY).value_or(std::pair{minY, maxY});
        axisY->setRange(y.first, y.second);
        if (!alive || !m_owner)
            return;
        QChart *chart = hostChart();
        // The series and the axis must both be in the chart before attachAxis can join them, so
        // the additions come first.
        if (!chart->series().contains(this))
            chart->addSeries(this);
        addAxisOnce(chart, axisX, Qt::AlignBottom);
        if (!attachedAxes().contains(axisX))
            attachAxis(axisX);
        // The right axis is looked up when asked for, so an owner without one still serves
        // left-axis plots. A failure here comes after the series was added and joined to the
        // bottom axis.
        QValueAxis *axisValue = isYAxisRight ? hostAxis("axisYRight") : axisY;
        addAxisOnce(chart, axisValue, isYAxisRight ? Qt::AlignRight : Qt::AlignLeft);
        if (!attachedAxes().contains(axisValue))
            attachAxis(axisValue);
    });
}

int QTracewire::getWidth()
{
    // The value returned when the guarded read fails.
    int width = 0;
    logged("QTracewire.getWidth", [&] { width = pen().width(); });
    return width;
}

// The pen operations change one property of a copy and hand the copy back, so the rest of the pen stays.
template <class Change>
static void changePen(QTracewire *series, const char *where, Change &&change)
{
    logged(where, [&] {
        QPen copy = series->pen();
        change(copy);
        series->setPen(copy);
    });
}

void QTracewire::setWidth(int width)
{
    changePen(this, "QTracewire.setWidth", [&](QPen &pen) { pen.setWidth(width); });
}

void QTracewire::highlightSeries()
{
    // Repeated calls take a width of 1 to 3, then 2, then 3 again; the original 1 does not come
    // back.
    changePen(this, "QTracewire.highlightSeries", [](QPen &pen) { pen.setWidth(pen.width() == 3 ? 2 : 3); });
}

void QTracewire::setLineColor(const QColor &qColor)
{
    changePen(this, "QTracewire.setLineColor", [&](QPen &pen) { pen.setBrush(QBrush(qColor)); });
}

void QTracewire::setLineStyle(Qt::PenStyle style)
{
    changePen(this, "QTracewire.setLineStyle", [&](QPen &pen) { pen.setStyle(style); });
}

void QTracewire::setLineSymbol(const QString &marker_text, const QString &marker_symbol,
                               const QColor &marker_color, qreal marker_size)
{
    logged("QTracewire.setLineSymbol", [&] {
        constexpr int kImageSize = 20;
        setMarkerSize(marker_size);
        QImage image;
        if (marker_symbol == QLatin1String("circle")) {
            image = markerShapes.getCircle(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("square")) {
            image = markerShapes.getRectangle(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("triangle")) {
            image = markerShapes.getTriangle(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("star")) {
            // Replaces the size set above: the default 12 becomes 14.
            setMarkerSize(marker_size + 2);
            image = markerShapes.getStar(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("triangle_left_right")) {
            image = markerShapes.getTriangleLeftRight(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("triangle_up_down")) {
            image = markerShapes.getTriangleUpDown(kImageSize, marker_color);
        } else if (marker_symbol == QLatin1String("text")) {
            image = markerShapes.getText(marker_text, qRound(marker_size), marker_color);
        } else {
            // Leaves the current image in place, though the new marker size has already been
            // applied.
            return;
        }
        setLightMarker(image);
    });
}

void QTracewire::removeLightMarker()
{
    logged("QTracewire.removeLightMarker", [&] { setLightMarker(markerShapes.getEmpty()); });
}

void QTracewire::setTestLine()
{
    logged("QTracewire.setTestLine", [&] {
        static const QList<double> xs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        static const QList<double> ys{2, 4, 9, 8, 7, 2, 4, 3, 5, 7};
        setName(QStringLiteral("test line"));
        QList<QPointF> all = points();
        for (qsizetype i = 0; i < xs.size(); ++i)
            all.append(QPointF(xs[i], ys[i]));
        // Points already in the series stay in front of the ten new ones, while the held lists
        // receive the ten alone.
        replace(all);
        listX = xs;
        listY = ys;
        setWidth();
        setLineSymbol();
    });
}

void QTracewire::setTitle(const QString &title)
{
    logged("QTracewire.setTitle", [&] {
        // plotXY changes the name without `titleText`, so getTitle, which reads the name, can
        // differ from `titleText` after a plot.
        setName(title);
        titleText = title;
    });
}

QString QTracewire::getTitle()
{
    QString title;
    logged("QTracewire.getTitle", [&] { title = name(); });
    return title;
}

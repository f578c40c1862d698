#pragma once
// The line series that the chart view plots: one object per data set.
//
// The series keeps its own copies of the host's X and Y values, paired in point order, and their extremes; it
// places itself in the chart of its owner (a ChartHost, or any object that a lookup hook can read the chart and
// axes from). Every operation runs under a guard: a failure is reported through zentrix::updateLog under the
// operation's own status line and never reaches the caller.

#include "charts/tracewire/qmarkershapes.h"

#include <QColor>
#include <QLineSeries>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>

class QChart;
class QValueAxis;

class QTracewire : public QLineSeries
{
    Q_OBJECT

public:
    // Reads one member of an owner that is not a ChartHost by its name ("chart", "axisX", "axisY",
    // "axisYRight"). Returns the object, or throws zentrix::Failure when the owner has no such member.
    using HostLookup = QObject *(*)(QObject *owner, const char *member);

    // The Python binding installs a lookup that reads the owner's attributes, so a Python chart view serves too.
    static void setHostLookup(HostLookup lookup);

    // The text printed when the host's data lists hold text.
    static QString textRefusal();

    // `parent` is the Qt parent and the owner whose chart the series is plotted into.
    explicit QTracewire(QObject *parent = nullptr, bool isOpenGL = false, bool isPointsVisible = false,
                        bool isLabelsVisible = false);
    ~QTracewire() override;

    // Switches OpenGL drawing, point labels and point markers.
    void initialize(bool isOpenGL, bool isPointsVisible, bool isLabelsVisible);

    // Names the series, keeps copies of the lists, appends one point per Y value (none when X is shorter),
    // takes the extremes and places the series in its owner's chart, on the bottom axis and on the left or the
    // right value axis. Each step reports its own failures and the next step still runs.
    void plotXY(const QList<double> &listX, const QList<double> &listY, const QString &title,
                bool isYAxisRight = false);

    // What plotXY does with host lists that hold text, which typed lists cannot carry: names the series, drops
    // the lists it held and prints the refusal line. Nothing is plotted, logged or placed.
    void refuseTextLists(const QString &title);
    // What plotXY does with host lists that cannot be walked at all: names the series, drops the lists it held
    // and logs `message` under checkForStr's status line.
    void refuseUnreadableLists(const QString &title, const QString &message);

    // Always true for typed lists; a subclass may refuse data, which ends plotXY before anything is plotted.
    virtual bool checkForStr();
    // Appends the held pairs after the existing points, in one replacement of the point list.
    virtual void appendLists();
    // Takes the extremes of the held lists by one scan each; NaN values are skipped. An empty list (or one of
    // NaN alone) is a failure and leaves the extremes of that list and of the lists after it as they were.
    virtual void setMinMax();
    // Refills both lists from the series' points, in point order, then setMinMax. While the points are those of
    // the last refill that took both extremes, the lists and extremes of that refill are put back instead: the
    // same values, without walking the points again (the chart view's automatic scale calls this for every series
    // on every plot).
    virtual void updateListXY();
    // Sets the ranges of the owner's bottom and left axes to the extremes (a span around equal ones,
    // zentrix::spanAroundEqualEnds), adds the series and the axes to the owner's chart and attaches the series.
    // Does nothing without an owner.
    virtual void updateParent(bool isYAxisRight = false);

    int getWidth();
    virtual void setWidth(int width = 1);
    // A width of exactly 3 marks a highlighted series: 3 becomes 2, any other width becomes 3.
    void highlightSeries();
    // The pen's brush becomes a solid brush of the colour, which is the series' colour; no validity test.
    void setLineColor(const QColor &qColor);
    void setLineStyle(Qt::PenStyle style = Qt::DashLine);
    // Sets the marker size, then, by the exact symbol name ("circle", "square", "triangle", "star",
    // "triangle_left_right", "triangle_up_down", "text"), the point-symbol image. "star" adds 2 to the size;
    // "text" draws `marker_text` at the marker size. Another name sets only the size.
    virtual void setLineSymbol(const QString &marker_text = QStringLiteral("TEST"),
                               const QString &marker_symbol = QStringLiteral("star"),
                               const QColor &marker_color = QColor(0, 0, 0), qreal marker_size = 12);
    // The point-symbol image becomes the empty (transparent) image.
    void removeLightMarker();
    // Fills the series with the fixed start-up test line: ten points named "test line", width 1, black stars.
    // Extremes, axes and chart are left alone.
    void setTestLine();
    void setTitle(const QString &title);
    QString getTitle();

    // The owner: the chart view for a plotted series, the chart itself for the test line. Kept apart from the
    // Qt parent, which the chart takes over when the series is added to it.
    QObject *owner() const;
    void setOwner(QObject *owner);

    QList<double> listX;
    QList<double> listY;
    double minX = 0;
    double maxX = 1;
    double minY = 0;
    double maxY = 1;
    QString titleText;
    // Tags that the chart view writes for the host; nothing in the library reads them.
    QVariantList groupedParameters;
    QString axisX;
    QString axisY;
    QMarkerShapes markerShapes;

protected:
    // Whether updateListXY may put back its last refill: only where setMinMax is this class's own, since an
    // override elsewhere (a Python subclass's, say) may do more than take the extremes.
    virtual bool keepsRefills() const;

private:
    // What updateListXY last made of the points; dropped by every change of the points. The lists share their
    // data with the series' own, so keeping them costs no memory.
    struct Refill
    {
        QList<double> x;
        QList<double> y;
        double minX, maxX, minY, maxY;
    };

    QChart *hostChart() const;
    QValueAxis *hostAxis(const char *member) const;

    QPointer<QObject> m_owner;
    std::optional<Refill> m_refill;
    bool m_extremesTaken = false; // set by a setMinMax that took all four extremes
};

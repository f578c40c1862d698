#pragma once
// The interactive XY chart view: series from lists of numbers, palette colours, an automatic scale with its
// tick policy, overlay markers, callouts, and numbers pasted from the clipboard.
//
// A host builds it in two steps, the constructor and initialize(), then plots. Every guarded operation reports
// a failure as one status line "QPlotwick.<operation>(): <message>" through the virtual updateStatus() and
// returns normally, keeping what it had already done.
//
// The declaration stays whole; each section below names the file that defines it (qplotwick_<section>.cpp).

#include "charts/huewheel/managecolor.h"
#include "charts/plotwick/plotdata.h"
#include "charts/tracewire/charthost.h"
#include "common/status.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QAbstractAxis;
class QAbstractSeries;
class QCalloutMarker;
class QCrossHairMarker;
class QLineMarker;
class QMarkerDistanceLine;
class QBrush;
class QContextMenuEvent;
class QDragEnterEvent;
class QFocusEvent;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QMutex;
class QPlotwickPrivate;
class QPointClickedMarker;
class QResizeEvent;
class QSeriesAttachedLine;
class QValueAxis;
class QWheelEvent;
class QXYSeries;
class QZoomScaleSelection;
namespace glyphpins {
class AxesMap;
}
namespace plotwick {
struct LegendPlace;
class MappingHold;
class MenuTree;
}

class QPlotwick : public QChartView, public ChartHost
{
    Q_OBJECT

public:
    using PlotData = plotwick::PlotData;

    using PlotOptions = plotwick::PlotOptions;

    // ---- qplotwick.cpp: construction, set-up, status line, what a plotted series reads ----

    explicit QPlotwick(QWidget *parent = nullptr);
    ~QPlotwick() override;

    // Told of every series of a chart view that is destroyed; the Python binding marks the series' wrapper
    // deleted, so a host that still holds it gets an error instead of a crash.
    using SeriesDestroyedHook = void (*)(QObject *series);
    static void setSeriesDestroyedHook(SeriesDestroyedHook hook);
    // Asked about each series that the view took off its chart and lets go of: true when a host still holds the
    // series, which then belongs to the host (the Python binding hands it to its wrapper, which frees it with
    // the host's last reference). The view destroys every other one.
    using SeriesReleasedHook = bool (*)(QObject *series);
    static void setSeriesReleasedHook(SeriesReleasedHook hook);
    // Told when a chart view is about to destroy the palette and the lock that it owns (`colorManager`, `mutex`),
    // which a host may still hold; the binding marks their wrappers deleted.
    using OwnedDestroyedHook = void (*)(QPlotwick *view);
    static void setOwnedDestroyedHook(OwnedDestroyedHook hook);

    // The host's second step: titles, the start-up test line, the axes, the measurement lines' places,
    // background and automatic scale.
    void initialize(const QString &chart_title = QStringLiteral("Plotter"),
                    const QString &x_title = QStringLiteral("x-axis"),
                    const QString &y_title = QStringLiteral("y-axis"),
                    const QString &y_right_title = QStringLiteral("y-axis-right"));

    // Writes one status line to standard output. Every guarded operation reports through it.
    virtual void updateStatus(const QString &status);
    // Runs last in construction; a subclass connects its signals here.
    virtual void setupSignals();
    // The chart's series in chart order, hidden ones included.
    QList<QAbstractSeries *> getSeries();
    void destroyChart();

    QChart *hostChart() const override;
    QValueAxis *hostAxisX() const override;
    QValueAxis *hostAxisY() const override;
    QValueAxis *hostAxisYRight() const override;

    // ---- qplotwick_appearance.cpp: titles, label format, background, grid ----

    virtual void setMainTitle(const QString &main_title);
    virtual void setAxisTitles(const QString &titleX = QStringLiteral("x-axis"),
                       const QString &titleY = QStringLiteral("y-axis"),
                       const QString &titleYRight = QStringLiteral("y-axis right"));
    virtual void setAxisFormat(const QString &format);
    virtual void setChartBackgroundColor(int r, int g, int b);
    virtual void setChartBackgroundBrush(const QBrush &brush);
    // The view's own background, behind the chart.
    void setDefaultBackgroundBrush(const QBrush &brush);
    virtual void setDefaultBackgroundColor(int r, int g, int b);
    // The grid operations change one property of the bottom axis's grid pen and give the left axis a copy.
    virtual void setGridLineAsDashed();
    virtual void setGridLineAsSolid();
    virtual void setGridLineColor(const QColor &color);
    virtual void setGridLineWidth(int width);
    // Unguarded. The title in pixels, the axis labels and the legend in points.
    virtual void setFontSizeTitle(int font_size);
    virtual void setFontSizeAxisX(int font_size);
    virtual void setFontSizeAxisY(int font_size);
    virtual void setFontSizeLegends(int font_size);
    // Fixes the widget's width and height.
    void setWindowSize(int width = 1920, int height = 1080);
    // Scales the whole picture by one wheel step (1.25 away from the user, 0.8 otherwise) about the pointer; the
    // view stays between 1/1000 and 1000 times its natural size (a step past that is refused).
    void resizeWidget(QWheelEvent *event);

    // ---- qplotwick_scale.cpp: the range cache, the automatic scale and the tick policy ----

    virtual void setAutoScale();
    virtual void resetMinMaxXY();
    virtual void autoScale();
    virtual void setAxisInterval(QValueAxis *axis);
    virtual void setTickCountAxis(QValueAxis *axis, int tickCount);
    std::optional<int> getTickCountAxis(QObject *axis);
    void setTickTypes();      // unguarded: a failure of the Y axis reaches the caller
    virtual void setTickTypeAxisX();
    virtual void setTickTypeAxisY();  // unguarded
    // The host's own framing: the cached range for a later autoScale(), the axes' ranges as given, and the
    // cached range from the visible series alone.
    void setMinMaxXY(double x_min, double x_max, double y_min, double y_max);
    void setScale(double x1, double x2, double y1, double y2);
    void setAutoScaleOnlyVisible();

    // ---- qplotwick_zoom.cpp: wheel zoom steps and the zoom rectangle ----

    // One step about the middle of the axis's range: `zoomIn` widens the span by 1 / (1 - scale) (the view zooms
    // out), otherwise it narrows it by (1 - scale); then the tick interval follows.
    virtual void zoomScale(QValueAxis *axis, bool zoomIn, double scale = 0.09);
    // Both axes take the value ranges that the rectangle in keyZPressScale spans.
    virtual void setNewScaleFromKeyZ();

    // ---- qplotwick_export.cpp: the chart as an image at the export size, on white ----

    QImage getImage(); // unguarded
    // `width` and `height` are not used: every render is saveImageWidth by saveImageHeight.
    virtual void saveImage(const QString &output_directory, int width = 1920, int height = 1080);
    // A size that is not positive in both directions is refused, and the export size stays as it was.
    void setImageResolution(int width, int height);

    // ---- qplotwick_series.cpp: plotting, downsampling, the series list, visibility, removal, clearing ----

    // A data set of at least thresholdDownSample Y values is reduced first when options.isDownSample is set.
    void plotXY(const PlotData &data, const QString &series_title = QStringLiteral("next"),
                const PlotOptions &options = {});
    // A dashed line without points or downsampling whose legend entry, like every "Limit" entry, is hidden.
    void plotLimitLine(const PlotData &data, const QString &title = QStringLiteral("Limit"),
                       const QColor &setColor = QColor(255, 0, 0), bool isSetColor = true);
    // The data set, reduced when it holds at least thresholdDownSample Y values; nothing after a failure.
    std::optional<PlotData> downsampleList(const PlotData &data, double ratioDownsample = 0.01,
                                           bool isDownSampleMinAndMax = true);

    std::optional<QPointF> getSelectedPoint();   // empty when no point is selected
    QXYSeries *getSelectedSeries();              // null when no point is selected
    bool isSeriesTitleExists(const QString &series_title);
    void deleteSeries(const QString &series_title = QStringLiteral("Limit"));
    void removeAllSeriesExceptSelected();
    void seriesAtIndexRemove(int index);
    void seriesAtIndexChangeVisibility(int index, bool isVisible);
    void seriesAtIndexChangeTitle(int index, const QString &new_title);
    void setAllSeriesVisibility(bool isVisible);
    virtual void clearChart();

    // ---- qplotwick_paste.cpp: clipboard paste ----

    virtual void plotPastedData();
    virtual void plotPastedDataMultiple(const QString &stringPasted, const QString &stringSplit);
    virtual void plotPastedDataSingle(const QString &stringPasted, const QString &stringSplit);
    static std::optional<double> isFloat(const QString &input);

    // ---- qplotwick_callouts.cpp: callouts and the markers' reset ----

    virtual void insertCalloutMarker(const QPointF &anchor, const QString &text);
    void insertCustomCalloutMarker(const QString &point_info);
    virtual void updateCalloutMarkersGeometry();
    virtual void removeCalloutMarker(QCalloutMarker *markerCallout);
    virtual void clearAllMarkers();

    // ---- qplotwick_pointer.cpp: the stages of a pointer move, after the view's own handling ----

    // Hover scan, cursor, distance read-out and the drag of an armed measurement line; true when the move is
    // consumed (a line was dragged, or a callout is pressed) and goes no further.
    virtual bool mouseMovedMarkers(QMouseEvent *event);
    // The split cursor over a measurement line that is switched on, the pointing hand over the hovered point, else
    // the arrow; the cursor is left alone while Z is held.
    virtual void mouseMovedSetCursor(QMouseEvent *event);
    // Only while the value under the pointer lies within both axes' ranges (positions map through the bottom and
    // the left axis, whatever series is first): a grab-and-drag pan with the left button alone (not with Ctrl
    // alone; the X axis alone while S is held), then the cross-hair, the tracking line and the measurement lines'
    // heights follow.
    virtual void mouseMoved(QMouseEvent *event);

    // ---- qplotwick_legend.cpp: legend markers, their clicks and the dragged legend ----

    // Shows or hides every legend entry whose label contains `series_title` (case-sensitive).
    virtual void setLegendMarkerVisibility(const QString &series_title, bool isVisible);
    // Each call flips the legend markers' wiring to the legend handlers: a marker without connections gets
    // them, a marker whose signals both had connections loses them.
    void connectLegendMarkers();
    // True, with isMousePressed and isLegendPressed set, when the legend lies under the press (any button).
    virtual bool legendClickedEvent(QMouseEvent *event);
    // A release over a legend label shows or hides every series of that label and dims or restores its legend
    // entry; every call then keeps one shown entry per label.
    virtual void legendMarkerClickedEvent(QMouseEvent *event);
    void legendMarkerHoveredEvent();
    // A legend detached from the chart follows the pointer (its top-left corner) on a translucent background,
    // 26 pixels high for each shown entry and at least as large as its shown entries need; past the view's edges it
    // stops with its first shown entry inside the view.
    virtual void mouseMovedLegend(QMouseEvent *event);
    void setLegendVisibility(bool isVisible);                   // unguarded
    // The first flag set, in the order left, right, bottom, top, decides; none changes nothing. Unguarded.
    virtual void setLegendAlignment(bool isLeft = false, bool isRight = false, bool isTop = false,
                                    bool isBottom = false);
    // The legend's geometry in chart coordinates (it holds while the legend is detached from the layout).
    virtual void setLegendPosition(double posX, double posY, double widthLegend, double heightLegend);
    virtual void setMarkerShapeFromSeries();
    // Keeps one shown legend entry per label, the first. Without `isLegendMarkerClicked` the entries of visible
    // series are judged (an entry hidden before comes back when it is first); with it, the shown entries.
    virtual void clearAllDuplicateLegendMarkers(bool isLegendMarkerClicked = false);

    // ---- the state shared by every operation, in the order the constructor sets it ----

    QChart *m_chart = nullptr; // "chart" to hosts: the name of QChartView's own accessor is taken
    // Null once a host took the axis off the chart (Qt's removeAxis): what needs it then fails with its status line.
    QPointer<QValueAxis> axisX;
    QPointer<QValueAxis> axisY;
    QPointer<QValueAxis> axisYRight;
    bool isTickDynamicAxisX = true;
    bool isTickDynamicAxisY = true;
    bool isTickDynamicAxisYRight = true;
    QPointF deltaPoint;
    QCrossHairMarker *markerCrossHairX = nullptr;
    QCrossHairMarker *markerCrossHairY = nullptr;
    QLineMarker *markerLine1 = nullptr;
    QLineMarker *markerLine2 = nullptr;
    QPointClickedMarker *markerPointSelected = nullptr;
    QMarkerDistanceLine *lineDistanceX = nullptr;
    QSeriesAttachedLine *lineTrackSeries = nullptr;
    QZoomScaleSelection *markerZScale = nullptr;
    bool isCalloutMarkerPressed = false;
    bool isKeyZPressed = false;
    bool isMousePressed = false;
    bool isLegendPressed = false;
    bool isLegendPressedAndMoved = false;
    QList<QPointF> keyZPressScale{QPointF(0, 0), QPointF()};
    double minX = 0;
    double maxX = 10;
    double minY = 0;
    double maxY = 10;
    bool isSeriesHidden = false;
    ManageColor *colorManager = nullptr; // owned by the view
    int thresholdDownSample = 1000;
    QString nameSaveImage = QStringLiteral("chart");
    QString directorySaveImage;
    bool isImageTimestamp = true;
    int saveImageWidth = 1280;
    int saveImageHeight = 720;
    int widthLegend = 100;
    int heightLegend = 200;
    bool isKeySPressed = false;
    QMutex *mutex = nullptr; // owned by the view

Q_SIGNALS:
    void signalOpenNewChart();
    void signalDragEnterPlot(const QString &text);
    void signalSeriesListChanged(const QVariantList &seriesList);
    void signalContextMenuChanged();

protected:
    // qplotwick_input.cpp: the Qt handlers decode the event and hand the work on.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Plus and Minus zoom, X frames the data, Delete and H act on the selected series, Ctrl+V pastes; Z and S are
    // held for the zoom rectangle and the X-only pan.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A plain-text drag is accepted and its text handed to the host (signalDragEnterPlot); nothing is dropped.
    void dragEnterEvent(QDragEnterEvent *event) override;
    // A key released while another window had the focus never reaches the view: the held keys end here.
    void focusOutEvent(QFocusEvent *event) override;
    // qplotwick_appearance.cpp
    void resizeEvent(QResizeEvent *event) override;
    // Draws the items under the viewport's rectangle as a clip (see the constructor); a render of the view into
    // another device keeps its own clip.
    void drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                   const QStyleOptionGraphicsItem options[]) override;
    // qplotwick_menu.cpp: a new menu for every right click, its chosen entry's action through the view's own
    // operations, then the base handling and signalContextMenuChanged; nothing of either after a failure.
    void contextMenuEvent(QContextMenuEvent *event) override;

public Q_SLOTS:
    // qplotwick.cpp
    void contextMenuNewAction();
    // qplotwick_series.cpp: emits signalSeriesListChanged with [[name, visible], ...] in chart order.
    virtual void seriesListChangedEvent();

private:
    // Runs `body` under the chart view's guard: a failure becomes one status line through updateStatus.
    template <class Body>
    bool guard(const char *where, Body &&body)
    {
        return zentrix::guarded(where, [this](const QString &line) { updateStatus(line); },
                                std::forward<Body>(body));
    }

    // qplotwick.cpp
    void watchLifetime(QAbstractSeries *series);
    // Asks the released-series hook; without one (no Python) nothing else holds a series.
    static bool hostHolds(QAbstractSeries *series);
    // qplotwick_series.cpp
    QAbstractSeries *seriesAt(int index) const;
    // The chart's series as guarded pointers, for walks during which a host's slot may change the chart.
    QList<QPointer<QAbstractSeries>> seriesOnChart() const;
    // Visits the series on the chart at the start that are still on it, in chart order, while a host's slot (run
    // by what `visit` does) may change the chart or delete the view. False when the view was deleted: nothing of
    // it may be touched then.
    bool walkSeriesOnChart(const std::function<void(QAbstractSeries *)> &visit);
    // Takes the series off the chart and settles them: a series that no host holds is destroyed, `destroy` ones
    // even then.
    void takeOffChart(QAbstractSeries *series, bool destroy = false);
    void takeOffChart(const QList<QAbstractSeries *> &series, bool destroy = false);
    // Lets go of the series taken off the chart that nothing needs the view to keep any more (see
    // QPlotwickPrivate::taken); `all` lets go of every one, as the view goes.
    void settleTakenSeries(bool all = false);
    // The point marker names the series as its selected or its hovered one.
    bool markerHolds(const QAbstractSeries *series) const;
    // qplotwick_callouts.cpp
    QList<QCalloutMarker *> callouts() const;
    // The topmost callout at a viewport position.
    QCalloutMarker *calloutAt(const QPoint &viewportPosition) const;
    // A callout on a point of `series`, anchored through that series' axes (insertCalloutMarker makes it).
    void insertPointCallout(QXYSeries *series, const QPointF &point, const QString &text);
    // Every callout's anchor mapped onto the chart afresh.
    void remapCallouts();
    // The view lets go of an axis that left its chart.
    void axisLeftChart(QAbstractAxis *axis);
    // qplotwick_input.cpp: the press handling of the base view, safe where no item lies.
    void basePressEvent(QMouseEvent *event);
    // qplotwick_pointer.cpp: a viewport position in chart coordinates, through the scene, so the pointer features
    // keep working after resizeWidget() scaled the view.
    QPointF chartPosition(const QPointF &viewportPosition) const;
    // The value lies within the ranges of the bottom and the left axis, bounds included.
    bool withinRanges(const QPointF &value) const;
    // Chart positions and values through the bottom and the left axis, whatever series is first on the chart.
    glyphpins::AxesMap axesMap() const;
    // The distance read-out between the measurement lines while both are on, else off.
    void layOutDistance();
    // The overlay items that stand on values follow a change of the plot area or of an axis's range.
    void followMapping();
    // The cross-hair where the pointer last put it, labelled with the values under its lines.
    void placeCrossHair();
    // qplotwick_input.cpp: the end of any press in progress, by its release or by the context menu that took it.
    void endGesture();
    void setViewCursor(Qt::CursorShape shape);
    // qplotwick_pointer.cpp: the cursor where the pointer rests over the viewport, between gestures.
    void cursorAtRestingPointer();
    // qplotwick_legend.cpp
    bool isLegendAt(const QPoint &viewportPosition) const;
    // After a resize, a detached legend lies so far inside the view that its first shown entry is whole in it; it
    // goes back to its place when the view grows again.
    void keepLegendInReach();
    // Puts a detached legend as near `wanted` (its top-left corner) as keeps its first shown entry inside the view.
    plotwick::LegendPlace placeLegendWithinReach(const QPointF &wanted);
    // Shows or hides the series of every legend entry labelled `label` and dims (0.5) or restores (1.0) the entry.
    void toggleSeriesLabelled(const QString &label);
    // qplotwick_paste.cpp
    bool askToClearChart();
    // qplotwick_zoom.cpp: the markers whose place or text follow the axes' ranges catch up after a user zoom.
    void followRanges();
    // qplotwick_export.cpp: the view rendered under the lock at the export size on white, then restored; a size
    // that cannot be painted or written in `format` is refused before anything is painted.
    QImage renderAtExportSize(const QByteArray &format = "png");
    // qplotwick_scale.cpp: the cached range from every series, or from the visible ones alone.
    void takeRangeOfSeries(bool visibleOnly);
    // The series and the axes' drawing stay at the current ranges until the operation that holds this ends.
    plotwick::MappingHold holdMapping();
    // qplotwick_menu.cpp: the menu tree with the texts of the current state; what "Hide Plots"/"Unhide Plots"
    // and "Save Image" do.
    void fillContextMenu(plotwick::MenuTree &tree);
    void toggleHiddenPlots();
    void saveImageFromMenu();

    std::unique_ptr<QPlotwickPrivate> d;
};

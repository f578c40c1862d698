#pragma once
// The interactive XY chart view: series from lists of numbers, palette colours, an automatic scale with its
// tick policy, overlay markers, callouts, and numbers pasted from the clipboard.
//
// A host builds it in two steps, the constructor and initialize(), then plots. Every guarded operation reports
// a failure as one status line "QPlotwick.<operation>(): <message>" through the virtual updateStatus() and
// returns normally, keeping what it had already done.

#include "charts/huewheel/managecolor.h"
#include "charts/plotwick/downsample.h"
#include "charts/tracewire/charthost.h"
#include "common/status.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QAbstractSeries;
class QCalloutMarker;
class QCrossHairMarker;
class QLineMarker;
class QMarkerDistanceLine;
class QMouseEvent;
class QMutex;
class QPointClickedMarker;
class QSeriesAttachedLine;
class QTracewire;
class QValueAxis;
class QXYSeries;
class QZoomScaleSelection;

class QPlotwick : public QChartView, public ChartHost
{
    Q_OBJECT

public:
    // A data set as the host handed it over: the two lists converted to numbers, and where a list held text
    // (such a data set is refused by the series).
    struct PlotData
    {
        enum class Text { None, InX, InY };

        PlotData() = default;
        PlotData(QList<double> x, QList<double> y)
            : x(std::move(x))
            , y(std::move(y))
        {
        }

        QList<double> x;
        QList<double> y;
        Text text = Text::None;
        // The length of the host's Y list; a list that holds text is converted only up to its first text item.
        qsizetype lengthY() const
        {
            return hostY ? hostYLength : text == Text::InY ? textLengthY : y.size();
        }
        qsizetype textLengthY = 0;

        // Instead of `x` and `y`: the host's lists read as they are needed, so that downsampling reads the Y
        // values bucket by bucket and converts only the X values of the samples it keeps. `hostX` reads one item,
        // `hostY` a run of items (stopping at the first that is not a number).
        enum class Item { Number, Text, Bad };
        std::function<Item(qsizetype index, double &value)> hostX;
        qsizetype hostXLength = 0;
        std::function<Item(qsizetype start, qsizetype count, double *values)> hostY;
        qsizetype hostYLength = 0;
    };

    explicit QPlotwick(QWidget *parent = nullptr);
    ~QPlotwick() override;

    // Told of every series of a chart view that is destroyed; the Python binding marks the series' wrapper
    // deleted, so a host that still holds it gets an error instead of a crash.
    using SeriesDestroyedHook = void (*)(QObject *series);
    static void setSeriesDestroyedHook(SeriesDestroyedHook hook);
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

    // Titles, label format, background, grid and legend.
    void setMainTitle(const QString &main_title);
    void setAxisTitles(const QString &titleX = QStringLiteral("x-axis"),
                       const QString &titleY = QStringLiteral("y-axis"),
                       const QString &titleYRight = QStringLiteral("y-axis right"));
    void setAxisFormat(const QString &format);
    void setChartBackgroundColor(int r, int g, int b);
    void setGridLineAsDashed();
    void setGridLineColor(const QColor &color);
    // Shows or hides every legend entry whose label contains `series_title` (case-sensitive).
    void setLegendMarkerVisibility(const QString &series_title, bool isVisible);
    // Each call flips the legend markers' wiring to the legend handlers: a marker without connections gets
    // them, a marker whose signals both had connections loses them.
    void connectLegendMarkers();

    // The range cache and the automatic scale.
    virtual void setAutoScale();
    void resetMinMaxXY();
    virtual void autoScale();
    virtual void setAxisInterval(QValueAxis *axis);
    void setTickCountAxis(QValueAxis *axis, int tickCount);
    std::optional<int> getTickCountAxis(QObject *axis);
    void setTickTypes();      // unguarded: a failure of the Y axis reaches the caller
    void setTickTypeAxisX();
    void setTickTypeAxisY();  // unguarded

    // Plotting. A data set of at least thresholdDownSample Y values is reduced first when isDownSample is set.
    void plotXY(const PlotData &data, const QString &series_title = QStringLiteral("next"),
                const QColor &setColor = QColor(0, 0, 0), bool isScale = false, bool isPointsOn = true,
                bool isDashedLine = false, bool isNewColor = true, bool isSetColor = false, bool isOpenGL = false,
                bool isDownSample = true, bool isDownSampleMinAndMax = true, double ratioDownSample = 0.01,
                const QVariantList &groupedParameters = {}, const QString &axisXTag = QString(),
                const QString &axisYTag = QString(), bool isAxisYRight = false, int widthSeries = 2,
                bool isLightMarker = false, const QString &lightMarkerSymbol = QStringLiteral("circle"),
                const QColor &lightMarkerColor = QColor(255, 0, 0), int lightMarkerSize = 8,
                bool isLightMarkerText = false, const QString &lightMarkerText = QString());
    // A dashed line without points or downsampling whose legend entry, like every "Limit" entry, is hidden.
    void plotLimitLine(const PlotData &data, const QString &title = QStringLiteral("Limit"),
                       const QColor &setColor = QColor(255, 0, 0), bool isSetColor = true);
    // The data set, reduced when it holds at least thresholdDownSample Y values; nothing after a failure.
    std::optional<PlotData> downsampleList(const PlotData &data, double ratioDownsample = 0.01,
                                           bool isDownSampleMinAndMax = true);

    // Series list, queries, visibility, removal and clearing.
    std::optional<QPointF> getSelectedPoint();   // empty when no point is selected
    QXYSeries *getSelectedSeries();              // null when no point is selected
    bool isSeriesTitleExists(const QString &series_title);
    void deleteSeries(const QString &series_title = QStringLiteral("Limit"));
    void removeAllSeriesExceptSelected();
    void seriesAtIndexRemove(int index);
    void seriesAtIndexChangeVisibility(int index, bool isVisible);
    void seriesAtIndexChangeTitle(int index, const QString &new_title);
    void setAllSeriesVisibility(bool isVisible);
    void clearAllMarkers();
    virtual void clearChart();
    void destroyChart();

    // Clipboard paste.
    void plotPastedData();
    void plotPastedDataMultiple(const QString &stringPasted, const QString &stringSplit);
    void plotPastedDataSingle(const QString &stringPasted, const QString &stringSplit);
    static std::optional<double> isFloat(const QString &input);

    // Callouts.
    void insertCalloutMarker(const QPointF &anchor, const QString &text);
    void insertCustomCalloutMarker(const QString &point_info);
    void updateCalloutMarkersGeometry();
    void removeCalloutMarker(QCalloutMarker *markerCallout);

    // Legend handlers that the legend markers' signals are wired to.
    void legendMarkerClickedEvent(QMouseEvent *event);
    void legendMarkerHoveredEvent();

    // ChartHost: what a plotted series reads of its chart view.
    QChart *hostChart() const override;
    QValueAxis *hostAxisX() const override;
    QValueAxis *hostAxisY() const override;
    QValueAxis *hostAxisYRight() const override;

    // The state shared by every operation, in the order the constructor sets it.
    QChart *m_chart = nullptr; // "chart" to hosts: the name of QChartView's own accessor is taken
    QValueAxis *axisX = nullptr;
    QValueAxis *axisY = nullptr;
    QValueAxis *axisYRight = nullptr;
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
    ManageColor *colorManager = nullptr;
    int thresholdDownSample = 1000;
    QString nameSaveImage = QStringLiteral("chart");
    QString directorySaveImage;
    bool isImageTimestamp = true;
    int saveImageWidth = 1280;
    int saveImageHeight = 720;
    int widthLegend = 100;
    int heightLegend = 200;
    bool isKeySPressed = false;
    QMutex *mutex = nullptr;

Q_SIGNALS:
    void signalOpenNewChart();
    void signalDragEnterPlot(const QString &text);
    void signalSeriesListChanged(const QVariantList &seriesList);
    void signalContextMenuChanged();

public Q_SLOTS:
    void contextMenuNewAction();
    // Emits signalSeriesListChanged with [[name, visible], ...] in chart order.
    virtual void seriesListChangedEvent();

private:
    // Runs `body` under the chart view's guard: a failure becomes one status line through updateStatus.
    template <class Body>
    bool guard(const char *where, Body &&body)
    {
        return zentrix::guarded(where, [this](const QString &line) { updateStatus(line); },
                                std::forward<Body>(body));
    }

    QAbstractSeries *seriesAt(int index) const;
    void watchLifetime(QAbstractSeries *series);
    void takeOffChart(QAbstractSeries *series);
    QList<QCalloutMarker *> callouts() const;
    bool askToClearChart();

    std::unique_ptr<ManageColor> m_colorManager;
    std::unique_ptr<QMutex> m_mutex;
};

#pragma once
// A numbered, draggable vertical measurement line over the chart's plot area, with an X-value label near the
// bottom and a number label at the top. Both labels are siblings on the chart, placed in chart coordinates.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/qrecttext.h"

#include <QGraphicsLineItem>
#include <QPointer>

#include <functional>
#include <optional>

class QLineMarker : public QGraphicsLineItem
{
public:
    enum { Type = glyphpins::LineMarkerType };

    // How far beside the line, in chart units, the pointer still grabs it.
    static constexpr double kGrabReach = 4;

    explicit QLineMarker(int marker_number, QGraphicsItem *parent = nullptr);
    ~QLineMarker() override;

    int type() const override { return Type; }

    virtual void initialize();
    void initializeOnChart(double x_pos, double y_pos);

    // Moves the line and its labels to the pointer's x (chart coordinates).
    void moveMarker(const QMouseEvent *event);
    void moveMarker(const QPointF &position);

    // Hit test (on or off): within kGrabReach of the line on either side, or its bounding rectangle where that is
    // wider; false also after a failure.
    using QGraphicsItem::setCursor;
    bool setCursor(const QMouseEvent *event);
    bool setCursor(const QPointF &position);

    // Arms the line for dragging when it is on and the pointer hits it.
    void setMoveBool(const QMouseEvent *event);
    void setMoveBool(const QPointF &position);
    void resetMoveBool();

    void setHeight();
    virtual void setStyle();
    void setOn();
    virtual void setOff();
    void toggle();

    virtual void updateLabelX(const QPointF &q_point);

    // The X label's last text; a null string until the first updateLabelX.
    QString getXReal() const;

    // Puts the line and its labels where its value lies on the current plot area and the bottom axis's range,
    // after any change of either. A line switched off keeps its place and reads the value under it; switched on,
    // it keeps its value (taking the one under its place first if it has none). Nothing happens on a chart not laid
    // out yet.
    void followAxes();

    // Told after the line was switched on or off, moved, or laid out anew (its value or place changed): the chart
    // view lays out the distance between its two lines from it.
    std::function<void()> changed;

    QPointer<QRectText> labelX;
    QString labelXCurrentValue; // null: no text yet (the attribute reads 0)
    int markerNumber = 0;
    QPointer<QRectText> markerLabel;
    bool isMarker = false;
    bool moveBool = false;

private:
    bool hits(double x) const;
    void announceChange() const;
    void switchTo(bool on);
    void placeLabels(double x, double bottomOffset, double topOffset);

    // The bottom axis's value that the line stands for, once it was placed on a laid-out chart: the line keeps
    // it, not its pixel, so line, label and distance agree after zoom, pan, resize and the export's render.
    std::optional<double> m_value;
};

#pragma once
// Finds the data point under the pointer (the hover) and marks the point the user clicked (the selection) with
// a 7 by 7 square. The chart view reads the hovered and the selected point and their series.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/pointscan.h"

#include <QGraphicsRectItem>
#include <QPointF>
#include <QPointer>
#include <QXYSeries>

#include <optional>

class QPointClickedMarker : public QGraphicsRectItem
{
public:
    enum { Type = glyphpins::PointClickedType };

    explicit QPointClickedMarker(QGraphicsItem *parent = nullptr);
    ~QPointClickedMarker() override;

    int type() const override { return Type; }

    // The square's outline, with a light ring inside it: one of the two shows on any series colour.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

    // Clears the hover, then hovers the point nearest to the pointer on screen among those that lie strictly
    // within `precision` of the pointer's data value, or a few pixels where that is wider, on both axes. Of points
    // equally near, the one drawn last (later in chart order of series and points) is hovered: it lies on top.
    void onMouseMoved(const QMouseEvent *event);
    void onMouseMoved(const QPointF &position);

    // Selects the hovered point and shows the square at it; nothing when no point is hovered.
    void onMouseClicked();

    virtual void resetPointInfo();
    virtual bool checkIfPointValid() const;
    bool checkIfPointSelected() const;

    // "<series name>_x:<x>_y:<y>" while a point is hovered; no value otherwise.
    std::optional<QString> getPointInfo() const;
    QXYSeries *getSeries() const;
    std::optional<QPointF> getPoint() const;

    // The square stays where it was shown when the axes change.
    void updatePosition();

    bool isMarker = true;
    bool isHoveredPoint = false;
    bool m_isSelected = false; // "isSelected" to hosts; the name of QGraphicsItem's own query is taken
    double x_pos = 0;
    double y_pos = 0;
    double precision = 0.2;
    std::optional<QPointF> currentLinePoint;
    QPointer<QXYSeries> currentLineSeries;
    std::optional<QPointF> selectedPoint;
    QPointer<QXYSeries> selectedSeries;

private:
    void hover(const QPointF *position); // a missing position fails where the event is first read

    glyphpins::PointScan m_scan;
};

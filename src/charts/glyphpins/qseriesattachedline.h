#pragma once
// The series-tracking line: while on, it jumps to the data point under the pointer and runs from that point to
// the plot area's right edge, with an information box above the plot area and a value tag at its right end.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/pointscan.h"
#include "charts/glyphpins/qrecttext.h"

#include <QColor>
#include <QGraphicsLineItem>
#include <QPointer>

class QXYSeries;

class QSeriesAttachedLine : public QGraphicsLineItem
{
public:
    enum { Type = glyphpins::SeriesAttachedLineType };

    explicit QSeriesAttachedLine(QGraphicsItem *parent = nullptr);
    ~QSeriesAttachedLine() override;

    int type() const override { return Type; }

    virtual void initialize();
    virtual void setStyle();
    virtual void setLineColor(const QColor &color = QColor(94, 94, 94));
    virtual void setOn();
    virtual void setOff();
    void toggle();

    // While on: moves the line to the point that the pointer picks as it picks the hovered one, with this
    // line's `precision`; of points equally near, the first in chart order.
    void onMouseMoved(const QMouseEvent *event);
    void onMouseMoved(const QPointF &position);

    // Puts the line and its tag back on the point it last found, after any change of the plot area or the axes.
    void followAxes();

    // Fills and places the information box and the value tag; `y` is the point's chart y.
    virtual void updateTextLabels(const QXYSeries *line_series, const QPointF &line_pt, double y);

    QPointer<QRectText> dataInfoBox;
    QPointer<QRectText> textLabel;
    bool isMarker = false;
    double precision = 0.1;

private:
    void follow(const QPointF *position); // a missing position fails where the event is first read
    void placeOn(QChart &chart);

    glyphpins::PointScan m_scan;
    // The point last found, mapped through its own series' axes at every lay-out.
    QPointer<QXYSeries> m_series;
    QPointF m_point;
};

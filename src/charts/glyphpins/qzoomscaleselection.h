#pragma once
// The rubber band of the rectangle zoom: the area between the point where the drag began and the pointer.

#include "charts/glyphpins/glyphpins.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPointF>

class QZoomScaleSelection : public QGraphicsRectItem
{
public:
    enum { Type = glyphpins::ZoomScaleSelectionType };

    explicit QZoomScaleSelection(QGraphicsItem *parent = nullptr);
    ~QZoomScaleSelection() override;

    int type() const override { return Type; }

    void initialize();

    // Shows the item with the rectangle that the two points (chart coordinates) span, whichever corners.
    void onMouseMoved(const QList<QPointF> &listZScale);

    void setOn();
    void setOff();
};

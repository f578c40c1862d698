#pragma once
// One half of the cross-hair: a dotted line across the plot area with a value label. The position operation
// called last decides whether it is the vertical or the horizontal half.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/qrecttext.h"

#include <QGraphicsLineItem>
#include <QPointer>

class QCrossHairMarker : public QGraphicsLineItem
{
public:
    enum { Type = glyphpins::CrossHairType };

    explicit QCrossHairMarker(QGraphicsItem *parent = nullptr);
    ~QCrossHairMarker() override;

    int type() const override { return Type; }

    // While on and over a valid plot area: the vertical line at chart x `x_pos`, labelled with `x_real_pos`.
    void setMarkerXPosition(double x_pos, double x_real_pos);
    // The same for the horizontal line at chart y `y_pos`.
    void setMarkerYPosition(double y_pos, double y_real_pos);

    void setOff();
    void setStyle();
    void toggle();

    bool isMarker = false;
    QPointer<QRectText> textLabel;
};

#pragma once
// The dotted line that joins the two measurement lines 5 units above the plot area, with a label above the
// middle of the gap. Shown only while the two lines are more than 40 units apart.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/qrecttext.h"

#include <QGraphicsLineItem>
#include <QPointer>

class QMarkerDistanceLine : public QGraphicsLineItem
{
public:
    enum { Type = glyphpins::DistanceLineType };

    explicit QMarkerDistanceLine(QGraphicsItem *parent = nullptr);
    ~QMarkerDistanceLine() override;

    int type() const override { return Type; }

    virtual void initialize();
    virtual void setStyle();
    virtual void setOn();
    virtual void setOff();
    void toggle();

    // Lays the line between the measurement lines' x positions (chart coordinates) and places the label.
    void sizeOnMove(double markerLine1PosX, double markerLine2PosX);
    virtual void sizeSetTextLabel(double markerLine1PosX, double markerLine2PosX);

    void setTextLabel(const QString &text, const QString &rgb = QStringLiteral("255, 255, 255"));

    QPointer<QRectText> textLabel;
    bool isMarker = false;

private:
    void switchTo(bool on);
};

/*
 * Spans the gap between two measurement lines and hides itself when the gap is too small. A caller
 * passes both x positions to sizeOnMove, which shows the line, lays it and then lets
 * sizeSetTextLabel either place the label or switch everything off again. The label's text comes
 * separately through setTextLabel and does not affect its place.
 */
#include "charts/glyphpins/qmarkerdistanceline.h"

#include "charts/glyphpins/labels.h"

#include <QChart>
#include <QColor>
#include <QPen>

QMarkerDistanceLine::QMarkerDistanceLine(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
    glyphpins::logged("QMarkerDistanceLine.__init__", [&] {
        textLabel = new QRectText(QString(), parentWidget());
        textLabel->setTextFont(7);
        // This has to follow the label's creation, because initialize switches the line off and
        // the label with it.
        initialize();
        isMarker = false;
    });
}

QMarkerDistanceLine::~QMarkerDistanceLine()
{
    glyphpins::deleteOrphan(textLabel);
    glyphpins::announceDestroyed(this, Type);
}

void QMarkerDistanceLine::initialize()
{
    glyphpins::logged("QMarkerDistanceLine.initialize", [&] {
        setStyle();
        setOff();
    });
}

void QMarkerDistanceLine::setStyle()
{
    glyphpins::logged("QMarkerDistanceLine.setStyle", [&] {
        setPen(glyphpins::dottedPen(QColor(186, 186, 186)));
    });
}

void QMarkerDistanceLine::switchTo(bool on)
{
    isMarker = on;
    setVisible(on);
    QRectText &label = glyphpins::labelOf(textLabel, "textLabel");
    on ? label.setOn() : label.setOff();
}

void QMarkerDistanceLine::setOn()
{
    glyphpins::logged("QMarkerDistanceLine.setOn", [&] { switchTo(true); });
}

void QMarkerDistanceLine::setOff()
{
    glyphpins::logged("QMarkerDistanceLine.setOff", [&] { switchTo(false); });
}

void QMarkerDistanceLine::toggle()
{
    glyphpins::logged("QMarkerDistanceLine.toggle", [&] { switchTo(!isMarker); });
}

void QMarkerDistanceLine::sizeOnMove(double markerLine1PosX, double markerLine2PosX)
{
    glyphpins::logged("QMarkerDistanceLine.sizeOnMove", [&] {
        const double x1 = markerLine1PosX;
        const double x2 = markerLine2PosX;
        // Switching on comes first so that sizeSetTextLabel has the last word: a gap that is too
        // narrow hides the line again, and one that has grown brings it back.
        setOn();
        QChart *chart = glyphpins::chartOf(this, "plotArea");
        const double y1 = chart->plotArea().topLeft().y() - 5;
        const double y2 = chart->plotArea().topLeft().y() - 5;
        // Each end stands 10 units inside its measurement line, towards the other one.
        if (x2 > x1)
            setLine(x1 + 10, y1, x2 - 10, y2);
        else
            setLine(x1 - 10, y1, x2 + 10, y2);
        sizeSetTextLabel(x1, x2);
    });
}

void QMarkerDistanceLine::sizeSetTextLabel(double markerLine1PosX, double markerLine2PosX)
{
    glyphpins::logged("QMarkerDistanceLine.sizeSetTextLabel", [&] {
        const double x1 = markerLine1PosX;
        const double x2 = markerLine2PosX;
        // Half the gap is compared, so 100 and 140 give exactly 20 and hide the line. For 100 and
        // 300 with the plot area's top at 40, the label goes to x 183, y 24, in either order; the
        // 17 is fixed, whatever the text's width.
        if ((x2 - x1) / 2 > 20) {
            const double top = glyphpins::chartOf(this, "plotArea")->plotArea().topLeft().y();
            glyphpins::labelOf(textLabel, "textLabel").setPos(x1 + (x2 - x1) / 2 - 17, top - 16);
        } else if ((x2 - x1) / 2 < -20) {
            const double top = glyphpins::chartOf(this, "plotArea")->plotArea().topLeft().y();
            glyphpins::labelOf(textLabel, "textLabel").setPos(x2 + (x1 - x2) / 2 - 17, top - 16);
        } else {
            // 40 units apart or closer, a NaN gap included.
            setOff();
        }
    });
}

void QMarkerDistanceLine::setTextLabel(const QString &text, const QString &rgb)
{
    glyphpins::logged("QMarkerDistanceLine.setTextLabel",
                      [&] { glyphpins::labelOf(textLabel, "textLabel").setBoundaryText(text, rgb); });
}

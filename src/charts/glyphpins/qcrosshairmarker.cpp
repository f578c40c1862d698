/*
 * Draws one dotted line across the plot area with a label that shows the value there. It starts
 * switched off; toggle turns it on, and the position calls then lay the line over the plot area as
 * it is at that moment, doing nothing while isMarker is false. Both position calls write the same
 * line and label, so a vertical and a horizontal line need two objects.
 */
#include "charts/glyphpins/qcrosshairmarker.h"

#include "charts/glyphpins/labels.h"
#include "common/numtext.h"

#include <QChart>
#include <QColor>
#include <QPen>

namespace {
const QString kWhite = QStringLiteral("255,255,255");
}

QCrossHairMarker::QCrossHairMarker(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
    glyphpins::logged("QCrossHairMarker.__init__", [&] {
        setStyle();
        isMarker = false;
        // The label's parent is the nearest widget above the line, not the line itself, so it has
        // to be moved, shown and hidden separately.
        textLabel = new QRectText(QString(), parentWidget());
    });
}

QCrossHairMarker::~QCrossHairMarker()
{
    glyphpins::deleteOrphan(textLabel);
    glyphpins::announceDestroyed(this, Type);
}

void QCrossHairMarker::setMarkerXPosition(double x_pos, double x_real_pos)
{
    glyphpins::logged("QCrossHairMarker.setMarkerXPosition", [&] {
        if (!isMarker)
            return;
        const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
        if (!plot.isValid())
            return;
        // The line stands at the item's own x 0 and setPos carries it to x_pos; its y values are
        // the chart's, so the item's y must be 0.
        setLine(0, plot.bottomLeft().y(), 0, plot.topLeft().y());
        setPos(x_pos, 0);
        QRectText &label = glyphpins::labelOf(textLabel, "textLabel");
        label.setBoundaryText(zentrix::pyFixed(x_real_pos, 2), kWhite);
        label.setPos(x_pos - 12, plot.bottomLeft().y() - 5);
    });
}

void QCrossHairMarker::setMarkerYPosition(double y_pos, double y_real_pos)
{
    glyphpins::logged("QCrossHairMarker.setMarkerYPosition", [&] {
        if (!isMarker)
            return;
        const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
        if (!plot.isValid())
            return;
        setLine(plot.bottomLeft().x(), 0, plot.bottomRight().x(), 0);
        setPos(0, y_pos);
        QRectText &label = glyphpins::labelOf(textLabel, "textLabel");
        label.setBoundaryText(zentrix::pyFixed(y_real_pos, 2), kWhite);
        // Right edge on the plot area's left edge, for whatever width the new text has.
        const double width = label.boundingRect().bottomRight().x();
        // The text must be set before the width is read: with the plot area's left edge at 60 and
        // a label reaching to 38, the label goes to x 22.
        label.setPos(plot.bottomLeft().x() - width, y_pos - 12);
    });
}

void QCrossHairMarker::setOff()
{
    glyphpins::logged("QCrossHairMarker.setOff", [&] {
        isMarker = false;
        setVisible(false);
        glyphpins::labelOf(textLabel, "textLabel").setOff();
    });
}

void QCrossHairMarker::setStyle()
{
    glyphpins::logged("QCrossHairMarker.setStyle", [&] {
        setPen(glyphpins::dottedPen(QColor(0, 0, 0)));
    });
}

void QCrossHairMarker::toggle()
{
    glyphpins::logged("QCrossHairMarker.toggle", [&] {
        const bool on = !isMarker;
        isMarker = on;
        setVisible(on);
        QRectText &label = glyphpins::labelOf(textLabel, "textLabel");
        on ? label.setOn() : label.setOff();
    });
}

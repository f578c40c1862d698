/*
 * Keeps a rectangle item stretched between two points as the pointer moves. The constructor
 * neither calls initialize, which sets the pen width, nor hides the item, so it stays visible, as
 * Qt items start, until setOff.
 */
#include "charts/glyphpins/qzoomscaleselection.h"

#include <QPen>

QZoomScaleSelection::QZoomScaleSelection(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
}

QZoomScaleSelection::~QZoomScaleSelection()
{
    glyphpins::announceDestroyed(this, Type);
}

void QZoomScaleSelection::initialize()
{
    glyphpins::logged("QZoomScaleSelection.initialize", [&] {
        QPen p = pen();
        p.setWidth(1);
        setPen(p);
    });
}

void QZoomScaleSelection::onMouseMoved(const QList<QPointF> &listZScale)
{
    glyphpins::logged("QZoomScaleSelection.onMouseMoved", [&] {
        show();
        if (listZScale.size() < 2)
            throw zentrix::Failure(QStringLiteral("list index out of range"));
        const double x0 = listZScale[0].x(), y0 = listZScale[0].y();
        const double x1 = listZScale[1].x(), y1 = listZScale[1].y();
        const double width = x0 > x1 ? x0 - x1 : x1 - x0;
        const double height = y0 > y1 ? y0 - y1 : y1 - y0;
        // Starts from the smaller coordinates, so a drag up or left also gives a positive size:
        // (50, 80) and (20, 100) give a corner at (20, 80), 30 wide and 20 high.
        setRect(std::min(x0, x1), std::min(y0, y1), width, height);
    });
}

void QZoomScaleSelection::setOn()
{
    glyphpins::logged("QZoomScaleSelection.setOn", [&] { setVisible(true); });
}

void QZoomScaleSelection::setOff()
{
    glyphpins::logged("QZoomScaleSelection.setOff", [&] { setVisible(false); });
}

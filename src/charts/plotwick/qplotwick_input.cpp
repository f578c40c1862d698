#include "charts/plotwick/qplotwick.h"

#include <QWheelEvent>

void QPlotwick::wheelEvent(QWheelEvent *event)
{
    guard("QPlotwick.wheelEvent", [&] {
        if (!event)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'modifiers'"));
        // Shift alone zooms the left axis, anything else the bottom one; a turn away from the user narrows the
        // range (zooms in), any other turn widens it. One step per event, about the middle of the range.
        QValueAxis *axis = event->modifiers() == Qt::ShiftModifier ? axisY : axisX;
        zoomScale(axis, !(event->angleDelta().y() > 0));
        followRanges();
    });
}

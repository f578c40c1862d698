#pragma once
// What every overlay item of the chart shares: the guard that turns a failure into one logged status line (the
// chart modules' updateLog), the item type ids, the markers' pen and the way an item reaches its chart.

#include "charts/tracewire/updatelog.h"
#include "common/status.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPen>
#include <QString>

class QChart;
class QMouseEvent;

namespace glyphpins {

// Runs `body`; a failure becomes "<where>(): <message>" handed to updateLog. True when `body` finished.
template <class Body>
bool logged(const char *where, Body &&body) noexcept
{
    return zentrix::guarded(where, &zentrix::updateLog, std::forward<Body>(body));
}

// Item types of the overlay classes, so that scene items can be told apart without RTTI.
enum ItemType : int {
    RectTextType = QGraphicsItem::UserType + 0x6a10,
    LineMarkerType,
    DistanceLineType,
    CrossHairType,
    CalloutType,
    PointClickedType,
    SeriesAttachedLineType,
    ZoomScaleSelectionType,
};

// Every overlay item announces its destruction as the last step of its destructor, with its own address and
// type. A binding installs the hook to retire its wrapper of an item that C++ destroys (the chart view removes
// callouts; a chart takes its labels and markers with it), so a host touching it gets an error, not a crash.
using DestroyedHook = void (*)(void *item, int type);
void setDestroyedHook(DestroyedHook hook);
void announceDestroyed(void *item, int type);

// The chart an overlay item sits on: its parent widget, which must be a QChart. Throws a Python-like
// "'NoneType' object has no attribute '<attribute>'" failure otherwise, so no caller dereferences a missing one.
QChart *chartOf(const QGraphicsItem *item, const char *attribute);

// The markers' pen: width 1, the colour, dotted; set in this order on a new pen.
QPen dottedPen(const QColor &color);

// Black or white, whichever contrasts more with `background` (by its relative luminance, as WCAG weighs it):
// text in a series' colour box stays readable on any series colour.
QColor textColorOn(const QColor &background);

// The pointer position of a chart-view event; throws for a missing event.
QPointF eventPosition(const QMouseEvent *event);

// The position, or the failure of a missing event.
const QPointF &requirePosition(const QPointF *position);

} // namespace glyphpins

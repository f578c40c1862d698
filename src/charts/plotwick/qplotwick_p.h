#pragma once
// The chart view's state that hosts never see.

#include "charts/huewheel/managecolor.h"
#include "charts/plotwick/chartwatch.h"
#include "charts/plotwick/layoutahead.h"
#include "charts/plotwick/mappinghold.h"

#include <QGraphicsObject>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QXYSeries>

#include <optional>

namespace plotwick {

// What the press in progress started; Idle from every release to the next press. The hosts' flags
// (isMousePressed, isLegendPressed, ...) keep their own meaning beside it.
enum class Gesture {
    Idle,           // no press, or a press of another button that missed the legend
    Legend,         // any button on the legend
    ZoomRectangle,  // the left button alone while Z is held
    CalloutRemoval, // the left button alone with Ctrl alone
    CalloutDrag,    // a plain left press on a callout
    LineDrag,       // a plain left press that armed a measurement line
    Pan,            // any other plain left press
};

// A plain left press stored the pan anchor (deltaPoint) for this press.
inline bool hasPanAnchor(Gesture gesture)
{
    return gesture == Gesture::CalloutDrag || gesture == Gesture::LineDrag || gesture == Gesture::Pan;
}

// Where a detached legend belongs (`wanted`: where a drag left it or someone put it) and where it was last placed
// (nearer, while the view is too small for the wanted place).
struct LegendPlace
{
    QPointF wanted;
    QPointF placed;
};

// A series that the chart view took off its chart and has not let go of yet.
struct TakenSeries
{
    QPointer<QAbstractSeries> series;
    bool destroy = false; // cleared with the chart: destroyed even when a host holds it
};

} // namespace plotwick

class QPlotwickPrivate
{
public:
    // Behind the hosts' `colorManager` and `mutex` attributes, which point here.
    ManageColor colorManager;
    QMutex mutex;
    // The hold in force while a plot or a paste runs (see MappingHold).
    plotwick::MappingHold *mappingHold = nullptr;
    // Lays out what a plot or a paste changed before it is painted (a child of the view).
    plotwick::LayoutAhead *layoutAhead = nullptr;
    plotwick::Gesture gesture = plotwick::Gesture::Idle;
    // Where the pointer last placed the cross-hair (chart coordinates), none before the first move.
    std::optional<QPointF> crossHairAt;
    // The detached legend's place, none before it was first dragged or the view resized while it was detached.
    std::optional<plotwick::LegendPlace> legendPlace;
    // The series of the point that the callout being inserted annotates (see insertPointCallout).
    QPointer<QXYSeries> calloutSeries;
    // Tells when the scene hands an event to the chart's items, and when an axis leaves the chart (a child of the
    // view).
    plotwick::ChartWatch *chartWatch = nullptr;
    // Series taken off the chart that the view still keeps: the point marker names them, or the scene is still
    // handing an event to the chart's items (chartWatch), whose handlers run on in their series, drawing and legend
    // entry after a host's slot returned. The chart's drawings that Qt deletes later go when they are settled.
    QList<plotwick::TakenSeries> taken;
    QList<QPointer<QGraphicsObject>> drawings;
};

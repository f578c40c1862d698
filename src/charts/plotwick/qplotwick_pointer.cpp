#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/axesmap.h"
#include "charts/glyphpins/qcrosshairmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qmarkerdistanceline.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/glyphpins/qseriesattachedline.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "common/modal.h"
#include "common/numtext.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The value that a measurement line's label shows, read back as Python's float() reads it.
double shownValue(const QLineMarker *line)
{
    const QString text = line->getXReal();
    if (text.isNull())
        throw zentrix::Failure(QStringLiteral("float() argument must be a string or a real number, not 'NoneType'"));
    const std::optional<double> value = zentrix::parsePyFloat(text);
    if (!value)
        throw zentrix::Failure(QStringLiteral("could not convert string to float: '%1'").arg(text));
    return *value;
}

// Only a line that is switched on offers itself to the pointer; the line's own hit test answers for a hidden one
// too.
bool shownLineAt(QLineMarker *line, const QPointF &at)
{
    return line->isMarker && line->setCursor(at);
}

} // namespace

QPointF QPlotwick::chartPosition(const QPointF &viewportPosition) const
{
    return m_chart->mapFromScene(viewportTransform().inverted().map(viewportPosition));
}

bool QPlotwick::withinRanges(const QPointF &value) const
{
    if (!axisX || !axisY)
        throw plotwick::noneHasNo("max");
    return value.x() <= axisX->max() && value.x() >= axisX->min() && value.y() <= axisY->max()
           && value.y() >= axisY->min();
}

glyphpins::AxesMap QPlotwick::axesMap() const
{
    if (!axisX || !axisY)
        throw plotwick::noneHasNo("max");
    return glyphpins::AxesMap(m_chart->plotArea(), *axisX, *axisY);
}

void QPlotwick::layOutDistance()
{
    if (markerLine1->isMarker && markerLine2->isMarker) {
        lineDistanceX->sizeOnMove(markerLine1->scenePos().x(), markerLine2->scenePos().x());
        // The distance between the values as the labels show them, two decimals each.
        const double difference = shownValue(markerLine2) - shownValue(markerLine1);
        lineDistanceX->setTextLabel(zentrix::pyFixed(std::abs(difference), 2));
    } else {
        lineDistanceX->setOff();
    }
}

void QPlotwick::followMapping()
{
    guard("QPlotwick.followMapping", [&] {
        markerLine1->followAxes(); // each lays out the distance anew
        markerLine2->followAxes();
        lineTrackSeries->followAxes();
        placeCrossHair();
        // The selected point's square stays on its point, drawn through its series' axes.
        QPointClickedMarker &selected = *markerPointSelected;
        if (selected.isVisible() && selected.checkIfPointSelected() && selected.selectedSeries->chart() == m_chart) {
            const QPointF at = m_chart->mapToPosition(*selected.selectedPoint, selected.selectedSeries);
            selected.setRect(at.x() - 3.5, at.y() - 3.5, 7, 7);
        }
    });
}

void QPlotwick::placeCrossHair()
{
    if (!d->crossHairAt || !axisX || !axisY)
        return;
    const glyphpins::AxesMap map = axesMap();
    const QRectF plot = map.plot();
    if (!map.hasArea())
        return;
    // On the plot area of now, where the pointer last was (within the area after a resize), labelled with the
    // value under its lines.
    const QPointF at(std::clamp(d->crossHairAt->x(), plot.left(), plot.right()),
                     std::clamp(d->crossHairAt->y(), plot.top(), plot.bottom()));
    const QPointF value = map.toValue(at);
    const QPointF snapped = map.toPosition(value);
    markerCrossHairX->setMarkerXPosition(snapped.x(), value.x());
    markerCrossHairY->setMarkerYPosition(snapped.y(), value.y());
}

void QPlotwick::setViewCursor(Qt::CursorShape shape)
{
    // On the viewport, where the graphics view shows the cursors of the items under the pointer and puts back
    // the one they hid: the view's own cursor would stay hidden from then on. Every move sets a cursor; the
    // platform is asked only for a change.
    QWidget *port = viewport();
    if (!port->testAttribute(Qt::WA_SetCursor) || port->cursor().shape() != shape)
        port->setCursor(shape);
}

bool QPlotwick::mouseMovedMarkers(QMouseEvent *event)
{
    bool consumed = false;
    guard("QPlotwick.mouseMovedMarkers", [&] {
        const QPointF at = chartPosition(plotwick::eventOf(event, "position").position());
        markerPointSelected->onMouseMoved(at);
        mouseMovedSetCursor(event);
        if (withinRanges(axesMap().toValue(at))) {
            // Line 1 moves alone when one press armed both; a line switched off meanwhile stays where it is.
            for (QLineMarker *line : {markerLine1, markerLine2}) {
                if (line->moveBool && line->isMarker) {
                    line->moveMarker(at);
                    consumed = true;
                    return;
                }
            }
        }
        // The callout follows the pointer through its own handling; nothing else moves meanwhile.
        consumed = isCalloutMarkerPressed;
    });
    return consumed;
}

void QPlotwick::mouseMovedSetCursor(QMouseEvent *event)
{
    guard("QPlotwick.mouseMovedSetCursor", [&] {
        if (isKeyZPressed)
            return;
        const QPointF at = chartPosition(plotwick::eventOf(event, "position").position());
        if (shownLineAt(markerLine1, at) || shownLineAt(markerLine2, at))
            setViewCursor(Qt::SplitHCursor);
        else if (markerPointSelected->isHoveredPoint)
            setViewCursor(Qt::PointingHandCursor);
        else
            setViewCursor(Qt::ArrowCursor);
    });
}

void QPlotwick::cursorAtRestingPointer()
{
    // A line switched on or off under a pointer that does not move: the cursor says so at once, through the same
    // stage as a move (a host's override of it included). Not during a press, whose gesture owns the cursor.
    QWidget *port = viewport();
    if (d->gesture != plotwick::Gesture::Idle || !port->underMouse())
        return;
    const QPointF global = QCursor::pos();
    QMouseEvent resting(QEvent::MouseMove, port->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    mouseMovedSetCursor(&resting);
}

void QPlotwick::mouseMoved(QMouseEvent *event)
{
    guard("QPlotwick.mouseMoved", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "position");
        const QPointF at = chartPosition(e.position());
        // What lies under the pointer before this move's pan decides whether anything follows it.
        if (!withinRanges(axesMap().toValue(at)))
            return;
        // Grab and drag: the value taken at the press comes back under the pointer, so each move shifts the
        // axes by that move's travel alone. Only with an anchor that this press stored.
        if (e.buttons() == Qt::LeftButton && e.modifiers() != Qt::ControlModifier
            && plotwick::hasPanAnchor(d->gesture)) {
            const QPointF delta = axesMap().toValue(at) - deltaPoint;
            // A host's slot on the axes' signals may delete the view.
            if (!zentrix::emitSurvived(this, event, [&] {
                    QValueAxis &x = plotwick::notNone(axisX, "setRange");
                    x.setRange(x.min() - delta.x(), x.max() - delta.x());
                }))
                return;
            if (isKeySPressed)
                return; // X alone: nothing else follows this move
            if (!zentrix::emitSurvived(this, event, [&] {
                    QValueAxis &y = plotwick::notNone(axisY, "setRange");
                    y.setRange(y.min() - delta.y(), y.max() - delta.y());
                }))
                return;
            followRanges();
        }
        // With the ranges as they are now: the cross-hair reads the value under its lines after the pan too.
        d->crossHairAt = at;
        placeCrossHair();
        lineTrackSeries->onMouseMoved(at);
        markerLine1->setHeight();
        markerLine2->setHeight();
    });
}

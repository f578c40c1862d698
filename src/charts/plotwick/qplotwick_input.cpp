#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/axesmap.h"
#include "charts/glyphpins/qcalloutmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/glyphpins/qzoomscaleselection.h"
#include "charts/plotwick/callouttext.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "charts/tracewire/qtracewire.h"
#include "common/modal.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLegend>
#include <QMimeData>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>

using plotwick::Gesture;

namespace {

// keyZPressScale is the host's list: a corner it does not hold fails as Python's item assignment does.
void setCorner(QList<QPointF> &corners, qsizetype index, const QPointF &corner)
{
    if (index >= corners.size())
        throw zentrix::Failure(QStringLiteral("list assignment index out of range"));
    corners[index] = corner;
}

// The callout to which the scene would give this double click: the topmost item under the pointer that takes
// its button, when that is a callout.
QGraphicsItem *calloutTakingDoubleClick(const QGraphicsView &view, const QMouseEvent &e)
{
    for (QGraphicsItem *item : view.items(e.position().toPoint())) {
        if (item->isEnabled() && (item->acceptedMouseButtons() & e.button()))
            return item->type() == QCalloutMarker::Type ? item : nullptr;
    }
    return nullptr;
}

// Hands the double click straight to `item`, as the scene's dispatch would. The item may open a modal dialog in
// which the host deletes the view, and the scene with it: the scene's own dispatch would run on through both once
// the dialog ends, while nothing here touches them after the item's handler returns.
void sendDoubleClick(const QGraphicsView &view, QGraphicsItem *item, QMouseEvent &event)
{
    const QPointF scenePos = view.mapToScene(event.position().toPoint());
    const QPointF itemPos = item->mapFromScene(scenePos);
    QGraphicsSceneMouseEvent sceneEvent(QEvent::GraphicsSceneMouseDoubleClick);
    sceneEvent.setWidget(view.viewport());
    sceneEvent.setButtonDownPos(event.button(), itemPos);
    sceneEvent.setButtonDownScenePos(event.button(), scenePos);
    sceneEvent.setButtonDownScreenPos(event.button(), event.globalPosition().toPoint());
    sceneEvent.setPos(itemPos);
    sceneEvent.setScenePos(scenePos);
    sceneEvent.setScreenPos(event.globalPosition().toPoint());
    sceneEvent.setLastPos(itemPos);
    sceneEvent.setLastScenePos(scenePos);
    sceneEvent.setLastScreenPos(event.globalPosition().toPoint());
    sceneEvent.setButtons(event.buttons());
    sceneEvent.setButton(event.button());
    sceneEvent.setModifiers(event.modifiers());
    sceneEvent.setSource(event.source());
    sceneEvent.setFlags(event.flags());
    event.accept();
    sceneEvent.accept();
    item->scene()->sendEvent(item, &sceneEvent);
}

} // namespace

// Button and modifier tests compare the whole set: the left button alone, Ctrl alone (Ctrl with Shift is
// neither). A plain left press is the left button alone while neither Z nor Ctrl alone is held.
void QPlotwick::mousePressEvent(QMouseEvent *event)
{
    guard("QPlotwick.mousePressEvent", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "pos");
        if (legendClickedEvent(event)) {
            d->gesture = Gesture::Legend;
            return; // the press belongs to the legend alone
        }
        if (e.buttons() == Qt::LeftButton) {
            const QPointF at = chartPosition(e.position());
            if (isKeyZPressed) {
                isMousePressed = true;
                setCorner(keyZPressScale, 0, at);
                d->gesture = Gesture::ZoomRectangle;
            } else if (e.modifiers() == Qt::ControlModifier) {
                d->gesture = Gesture::CalloutRemoval;
                if (QCalloutMarker *callout = calloutAt(e.position().toPoint()))
                    removeCalloutMarker(callout); // the topmost one only
            } else {
                if (!markerPointSelected->isHoveredPoint)
                    setViewCursor(Qt::ClosedHandCursor);
                deltaPoint = axesMap().toValue(at);
                d->gesture = Gesture::Pan;
                if (calloutAt(e.position().toPoint())) {
                    isCalloutMarkerPressed = true;
                    d->gesture = Gesture::CalloutDrag;
                }
                markerLine1->setMoveBool(at);
                markerLine2->setMoveBool(at);
                if (d->gesture == Gesture::Pan && (markerLine1->moveBool || markerLine2->moveBool))
                    d->gesture = Gesture::LineDrag;
                markerPointSelected->onMouseClicked();
            }
        }
        // The items under the pointer take the press from here: a callout then follows the drag. Not while Z is
        // held, whatever the button.
        if (!isKeyZPressed)
            basePressEvent(event);
    });
}

void QPlotwick::basePressEvent(QMouseEvent *event)
{
    // Qt 6.4's QChartView asks the item under the pointer which buttons it takes without testing that there is
    // one, so a press where no item lies (beside a chart that resizeWidget() shrank, or outside the scene)
    // crashes there. No rubber band starts where no item lies: the graphics view's own handling is all it does.
    if (itemAt(event->position().toPoint()))
        QChartView::mousePressEvent(event);
    else
        QGraphicsView::mousePressEvent(event);
}

void QPlotwick::mouseMoveEvent(QMouseEvent *event)
{
    guard("QPlotwick.mouseMoveEvent", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "position");
        if (isLegendPressed) {
            mouseMovedLegend(event); // nothing else moves while the legend is pressed
            return;
        }
        const QPointer<QPlotwick> alive(this);
        QChartView::mouseMoveEvent(event); // drags a callout that took the press
        if (!alive)
            return;
        if (!axisX && !axisY)
            return;
        if (mouseMovedMarkers(event))
            return;
        if (isKeyZPressed) {
            // The end corner follows the pointer; the rubber band shows only during a zoom-rectangle press.
            setCorner(keyZPressScale, 1, chartPosition(e.position()));
            if (isMousePressed)
                markerZScale->onMouseMoved(keyZPressScale);
        } else {
            mouseMoved(event);
        }
    });
}

void QPlotwick::mouseReleaseEvent(QMouseEvent *event)
{
    guard("QPlotwick.mouseReleaseEvent", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "pos");
        if (!isLegendPressedAndMoved)
            legendMarkerClickedEvent(event);
        const bool zoomRectangle = isKeyZPressed;
        endGesture();
        if (zoomRectangle) {
            setCorner(keyZPressScale, 1, chartPosition(e.position()));
            setNewScaleFromKeyZ();
            updateCalloutMarkersGeometry();
        }
    });
    // The release never reaches the scene's items, so the item that took the press (a callout) would stay the
    // scene's mouse grabber and follow every later drag, wherever it began.
    if (QGraphicsScene *graphics = scene())
        if (QGraphicsItem *grabber = graphics->mouseGrabberItem())
            grabber->ungrabMouse();
}

void QPlotwick::endGesture()
{
    if (isLegendPressedAndMoved) {
        // The end of a legend drag: the moves showed the background, this hides it.
        QLegend *legend = m_chart->legend();
        legend->setBackgroundVisible(!legend->isBackgroundVisible());
    }
    isCalloutMarkerPressed = false;
    isMousePressed = false;
    isLegendPressed = false;
    isLegendPressedAndMoved = false;
    d->gesture = Gesture::Idle;
    deltaPoint = QPointF();
    markerLine1->resetMoveBool();
    markerLine2->resetMoveBool();
    markerZScale->setOff();
    setViewCursor(Qt::ArrowCursor);
}

void QPlotwick::mouseDoubleClickEvent(QMouseEvent *event)
{
    guard("QPlotwick.mouseDoubleClickEvent", [&] {
        const QMouseEvent &e = plotwick::eventOf(event, "pos");
        // A callout's box hides the points under it: a double click on it is the callout's own.
        if (QGraphicsItem *callout = calloutTakingDoubleClick(*this, e)) {
            sendDoubleClick(*this, callout, *event); // it opens its text dialog
            return;
        }
        if (markerPointSelected->checkIfPointValid()) {
            // A callout on the hovered point; the items under the pointer do not see this double click. The
            // validity test may be a host's own: the point and its series are tested again.
            const QXYSeries *series = markerPointSelected->currentLineSeries;
            if (!series || !markerPointSelected->currentLinePoint)
                throw plotwick::noneHasNo("name");
            const QPointF point = *markerPointSelected->currentLinePoint;
            insertPointCallout(markerPointSelected->currentLineSeries, point,
                               plotwick::calloutPointText(series->name(), point));
            return;
        }
        QChartView::mouseDoubleClickEvent(event);
    });
}

void QPlotwick::wheelEvent(QWheelEvent *event)
{
    guard("QPlotwick.wheelEvent", [&] {
        const QWheelEvent &e = plotwick::eventOf(event, "modifiers");
        // Shift alone zooms the left axis, anything else the bottom one; a turn away from the user narrows the
        // range (zooms in), any other turn widens it. One step per event, about the middle of the range.
        QValueAxis *axis = e.modifiers() == Qt::ShiftModifier ? axisY : axisX;
        if (zentrix::emitSurvived(this, event, [&] { zoomScale(axis, !(e.angleDelta().y() > 0)); }))
            followRanges();
    });
}

// Only the V row looks at the modifiers; no key reaches the base view.
void QPlotwick::keyPressEvent(QKeyEvent *event)
{
    guard("QPlotwick.keyPressEvent", [&] {
        const QKeyEvent &e = plotwick::eventOf(event, "key");
        switch (e.key()) {
        case Qt::Key_Plus:
            m_chart->zoomIn();
            break;
        case Qt::Key_Minus:
            m_chart->zoomOut();
            break;
        case Qt::Key_X:
            if (zentrix::emitSurvived(this, event, [this] { autoScale(); }))
                updateCalloutMarkersGeometry();
            break;
        case Qt::Key_Delete:
            if (markerPointSelected->checkIfPointSelected()) {
                // A series on no chart of this view stays where it is.
                QXYSeries *series = markerPointSelected->selectedSeries;
                if (m_chart->series().contains(series)
                    && !zentrix::emitSurvived(this, event, [&] { takeOffChart(series); }))
                    return;
                markerPointSelected->resetPointInfo();
                markerPointSelected->hide();
                markerPointSelected->m_isSelected = false;
                settleTakenSeries(); // the marker let go of it
                seriesListChangedEvent();
            }
            break;
        case Qt::Key_H:
            if (markerPointSelected->checkIfPointSelected()) {
                QXYSeries *series = markerPointSelected->selectedSeries;
                auto *tracewire = qobject_cast<QTracewire *>(series);
                if (!tracewire)
                    throw zentrix::Failure(QStringLiteral("'%1' object has no attribute 'highlightSeries'")
                                               .arg(QLatin1String(series->metaObject()->className())));
                tracewire->highlightSeries();
            }
            break;
        case Qt::Key_V:
            if (e.modifiers() == Qt::ControlModifier)
                plotPastedData();
            break;
        case Qt::Key_Z:
            isKeyZPressed = true;
            break;
        case Qt::Key_S:
            isKeySPressed = true;
            break;
        default:
            break;
        }
    });
}

void QPlotwick::keyReleaseEvent(QKeyEvent *event)
{
    guard("QPlotwick.keyReleaseEvent", [&] {
        const QKeyEvent &e = plotwick::eventOf(event, "key");
        // X11 repeats a held key as release and press pairs: the key is still down.
        if (e.isAutoRepeat())
            return;
        if (e.key() == Qt::Key_Z)
            isKeyZPressed = false;
        isKeySPressed = false; // any key's release ends the X-only pan
    });
}

void QPlotwick::focusOutEvent(QFocusEvent *event)
{
    guard("QPlotwick.focusOutEvent", [&] {
        plotwick::eventOf(event, "reason");
        isKeyZPressed = false;
        isKeySPressed = false;
        QChartView::focusOutEvent(event);
    });
}

void QPlotwick::dragEnterEvent(QDragEnterEvent *event)
{
    guard("QPlotwick.dragEnterEvent", [&] {
        QDragEnterEvent &e = plotwick::eventOf(event, "mimeData");
        const QMimeData *mime = e.mimeData();
        if (!mime)
            throw plotwick::noneHasNo("hasFormat");
        if (mime->hasFormat(QStringLiteral("text/plain"))) {
            e.accept();
            emit signalDragEnterPlot(mime->text());
        } else {
            e.ignore();
        }
    });
}

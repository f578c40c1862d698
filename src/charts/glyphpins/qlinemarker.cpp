/*
 * Keeps a vertical line tied to a value on the bottom axis rather than to a pixel. Placing or
 * dragging the line turns its x into a value through updateLabelX, which also writes the label;
 * followAxes goes the other way and turns the kept value back into an x after the axes or the plot
 * area change. Switching on runs followAxes too, and the callback in changed is told at the end of
 * each such step. Dragging is split: setMoveBool records whether the line was hit, and the caller
 * acts on that.
 */
#include "charts/glyphpins/qlinemarker.h"

#include "charts/glyphpins/axesmap.h"
#include "charts/glyphpins/labels.h"
#include "common/numtext.h"

#include <QChart>
#include <QColor>
#include <QPen>

#include <algorithm>

QLineMarker::QLineMarker(int marker_number, QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
    glyphpins::logged("QLineMarker.__init__", [&] {
        labelX = new QRectText(QString(), parentWidget());
        labelXCurrentValue = QString();
        markerNumber = marker_number;
        markerLabel = new QRectText(QString(), parentWidget());
        markerLabel->setBoundaryText(QString::number(markerNumber));
        isMarker = false;
        moveBool = false;
        // Both labels must exist by now, because initialize ends in setOff, which reaches for
        // them. During construction the virtual calls run this class's own versions, not those of
        // a subclass.
        initialize();
    });
}

QLineMarker::~QLineMarker()
{
    glyphpins::deleteOrphan(labelX);
    glyphpins::deleteOrphan(markerLabel);
    glyphpins::announceDestroyed(this, Type);
}

void QLineMarker::initialize()
{
    glyphpins::logged("QLineMarker.initialize", [&] {
        setStyle();
        setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        setAcceptHoverEvents(true);
        setOff();
    });
}

void QLineMarker::initializeOnChart(double x_pos, double y_pos)
{
    glyphpins::logged("QLineMarker.initializeOnChart", [&] {
        setPos(x_pos, y_pos);
        m_value.reset(); // the value under the new place, if the chart is laid out yet
        updateLabelX(QPointF(x_pos, y_pos));
        // Here the labels sit at other heights than after a move: with a plot area from y 40 to
        // 400 they go to 305 and 26, while moveMarker puts them at 395 and 21.
        placeLabels(x_pos, 95, 14);
        announceChange();
    });
}

void QLineMarker::moveMarker(const QMouseEvent *event)
{
    glyphpins::logged("QLineMarker.moveMarker", [&] { moveMarker(glyphpins::eventPosition(event)); });
}

void QLineMarker::moveMarker(const QPointF &position)
{
    glyphpins::logged("QLineMarker.moveMarker", [&] {
        const double x = position.x();
        // Neither isMarker nor moveBool is consulted here, so the caller decides whether a drag is
        // under way.
        setPos(x, 0);
        updateLabelX(QPointF(x, position.y()));
        placeLabels(x, 5, 19);
        announceChange();
    });
}

void QLineMarker::placeLabels(double x, double bottomOffset, double topOffset)
{
    const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
    glyphpins::labelOf(labelX, "labelX").setPos(x - 12, plot.bottomLeft().y() - bottomOffset);
    glyphpins::labelOf(markerLabel, "markerLabel").setPos(x - 7, plot.topLeft().y() - topOffset);
}

void QLineMarker::followAxes()
{
    glyphpins::logged("QLineMarker.followAxes", [&] {
        const auto *chart = qobject_cast<const QChart *>(parentWidget());
        const std::optional<glyphpins::AxesMap> map = chart ? glyphpins::AxesMap::bottomLeftOf(*chart) : std::nullopt;
        if (!map || !map->hasArea())
            return;
        if (!isMarker) {
            // An unused line keeps its place until it is switched on, and reads the value there meanwhile.
            updateLabelX(QPointF(pos().x(), 0));
            // Forgetting the value just read makes the line take the one under its place again
            // when it is switched on, instead of jumping to an older one.
            m_value.reset();
            announceChange();
            return;
        }
        if (!m_value)
            updateLabelX(QPointF(pos().x(), 0));
        // On a linear axis from 0 to 100 over a plot area starting at 50 and 200 wide, value 30
        // lies at x 110; after a zoom to 0 to 50 it moves to 170. Only x is used, so the 0 passed
        // for y has no effect.
        const double x = map->toPosition(QPointF(*m_value, 0)).x();
        setPos(x, 0);
        placeLabels(x, 5, 19);
        setHeight();
        announceChange();
    });
}

bool QLineMarker::hits(double x) const
{
    const QRectF bounds = boundingRect();
    // The reach widens a thin line: at x 100 with narrower bounds, everything from 96 to 104 hits,
    // both ends included. The pointer's y plays no part, and a NaN x never hits.
    const double left = pos().x() + std::min(bounds.left(), -kGrabReach);
    const double right = pos().x() + std::max(bounds.right(), kGrabReach);
    return left <= x && x <= right;
}

void QLineMarker::announceChange() const
{
    if (changed)
        changed();
}

bool QLineMarker::setCursor(const QMouseEvent *event)
{
    bool hit = false;
    glyphpins::logged("QLineMarker.setCursor", [&] { hit = hits(glyphpins::eventPosition(event).x()); });
    return hit;
}

bool QLineMarker::setCursor(const QPointF &position)
{
    bool hit = false;
    glyphpins::logged("QLineMarker.setCursor", [&] { hit = hits(position.x()); });
    return hit;
}

void QLineMarker::setMoveBool(const QMouseEvent *event)
{
    glyphpins::logged("QLineMarker.setMoveBool", [&] {
        moveBool = isMarker ? hits(glyphpins::eventPosition(event).x()) : false;
    });
}

void QLineMarker::setMoveBool(const QPointF &position)
{
    glyphpins::logged("QLineMarker.setMoveBool", [&] { moveBool = isMarker ? hits(position.x()) : false; });
}

void QLineMarker::resetMoveBool()
{
    glyphpins::logged("QLineMarker.resetMoveBool", [&] { moveBool = false; });
}

void QLineMarker::setHeight()
{
    glyphpins::logged("QLineMarker.setHeight", [&] {
        if (!isMarker)
            return;
        const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
        // These y values match the chart's only while the item's own y is 0, as moveMarker and
        // followAxes leave it.
        setLine(0, plot.bottomLeft().y(), 0, plot.topLeft().y());
    });
}

void QLineMarker::setStyle()
{
    glyphpins::logged("QLineMarker.setStyle", [&] {
        setPen(glyphpins::dottedPen(QColor(255, 128, 0)));
    });
}

void QLineMarker::switchTo(bool on)
{
    // The flag must be set before followAxes runs, since that method treats a line that is off
    // differently. On a laid-out chart switching on calls the callback twice, once from followAxes
    // and once at the end, so it has to bear repeats.
    isMarker = on;
    setVisible(on);
    QRectText &x = glyphpins::labelOf(labelX, "labelX");
    on ? x.setOn() : x.setOff();
    QRectText &number = glyphpins::labelOf(markerLabel, "markerLabel");
    on ? number.setOn() : number.setOff();
    // Shown at once where its value lies, on the plot area of now.
    if (on)
        followAxes();
    announceChange();
}

void QLineMarker::setOn()
{
    glyphpins::logged("QLineMarker.setOn", [&] { switchTo(true); });
}

void QLineMarker::setOff()
{
    glyphpins::logged("QLineMarker.setOff", [&] { switchTo(false); });
}

void QLineMarker::toggle()
{
    // This goes straight to switchTo, so a subclass's setOff is not run by a toggle.
    glyphpins::logged("QLineMarker.toggle", [&] { switchTo(!isMarker); });
}

void QLineMarker::updateLabelX(const QPointF &q_point)
{
    glyphpins::logged("QLineMarker.updateLabelX", [&] {
        const glyphpins::AxesMap map = glyphpins::AxesMap::bottomLeft(*glyphpins::chartOf(this, "mapToValue"));
        // Without a plot area no position has a value: the line takes one, and its label a text, once the chart is
        // laid out.
        if (!map.hasArea())
            return;
        const double x = map.toValue(q_point).x();
        m_value = x;
        const QString text = zentrix::pyFixed(x, 2);
        glyphpins::labelOf(labelX, "labelX").setBoundaryText(text);
        labelXCurrentValue = text;
    });
}

QString QLineMarker::getXReal() const
{
    return labelXCurrentValue;
}

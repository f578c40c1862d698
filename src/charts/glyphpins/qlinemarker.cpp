#include "charts/glyphpins/qlinemarker.h"

#include "charts/glyphpins/labels.h"
#include "common/numtext.h"

#include <QChart>
#include <QColor>
#include <QPen>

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
        updateLabelX(QPointF(x_pos, y_pos));
        const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
        glyphpins::labelOf(labelX, "labelX").setPos(x_pos - 12, plot.bottomLeft().y() - 95);
        glyphpins::labelOf(markerLabel, "markerLabel").setPos(x_pos - 7, plot.topLeft().y() - 14);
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
        setPos(x, 0);
        updateLabelX(QPointF(x, position.y()));
        const QRectF plot = glyphpins::chartOf(this, "plotArea")->plotArea();
        glyphpins::labelOf(labelX, "labelX").setPos(x - 12, plot.bottomLeft().y() - 5);
        glyphpins::labelOf(markerLabel, "markerLabel").setPos(x - 7, plot.topLeft().y() - 19);
    });
}

bool QLineMarker::hits(double x) const
{
    const QRectF bounds = boundingRect();
    const double left = pos().x() + bounds.bottomLeft().x();
    const double right = pos().x() + bounds.bottomRight().x();
    return left <= x && x <= right;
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
    isMarker = on;
    setVisible(on);
    QRectText &x = glyphpins::labelOf(labelX, "labelX");
    on ? x.setOn() : x.setOff();
    QRectText &number = glyphpins::labelOf(markerLabel, "markerLabel");
    on ? number.setOn() : number.setOff();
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
    glyphpins::logged("QLineMarker.toggle", [&] { switchTo(!isMarker); });
}

void QLineMarker::updateLabelX(const QPointF &q_point)
{
    glyphpins::logged("QLineMarker.updateLabelX", [&] {
        const double x = glyphpins::chartOf(this, "mapToValue")->mapToValue(q_point).x();
        const QString text = zentrix::pyFixed(x, 2);
        glyphpins::labelOf(labelX, "labelX").setBoundaryText(text);
        labelXCurrentValue = text;
    });
}

QString QLineMarker::getXReal() const
{
    return labelXCurrentValue;
}

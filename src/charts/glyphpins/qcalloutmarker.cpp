#include "charts/glyphpins/qcalloutmarker.h"

#include <QChart>
#include <QColor>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace {
bool hasPlace(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Exact, unlike Qt's fuzzy comparisons: any change of what the scene measures is announced.
bool same(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

bool same(const QRectF &a, const QRectF &b)
{
    return same(a.topLeft(), b.topLeft()) && a.width() == b.width() && a.height() == b.height();
}

void requireEvent(const QGraphicsSceneMouseEvent *event)
{
    if (!event)
        throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'setAccepted'"));
}
} // namespace

QCalloutMarker::QCalloutMarker(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    glyphpins::logged("QCalloutMarker.__init__", [&] {
        text = QString();
        anchor = QPointF();
        font = QFont();
        textRect = QRectF();
        rect = QRectF();
        hide();
        remapAnchor();
    });
}

QCalloutMarker::~QCalloutMarker()
{
    *m_alive = false;
    glyphpins::logged("QCalloutMarker.__del__", [&] {
        // Only while the chart is whole: when the chart itself is being torn down its children go from a
        // half-destroyed parent, and the scene must not be asked to measure the callout through it.
        if (scene() && qobject_cast<QChart *>(parentWidget()))
            prepareGeometryChange();
    });
    glyphpins::announceDestroyed(this, Type);
}

void QCalloutMarker::takeGeometry(const QRectF &box, const QPointF &anchorAt, bool always)
{
    if (!always && same(box, m_box) && same(anchorAt, m_anchorAt))
        return;
    prepareGeometryChange();
    m_box = box;
    m_anchorAt = anchorAt;
}

QPointF QCalloutMarker::anchorPosition(QChart &chart) const
{
    QAbstractSeries *series = m_anchorSeries && m_anchorSeries->chart() == &chart ? m_anchorSeries.data() : nullptr;
    return chart.mapToPosition(anchor, series);
}

void QCalloutMarker::setAnchorSeries(QAbstractSeries *series)
{
    m_anchorSeries = series;
    remapAnchor();
}

void QCalloutMarker::setText(const QString &newText)
{
    glyphpins::logged("QCalloutMarker.setText", [&] {
        text = newText;
        const QFontMetrics metrics(font);
        textRect = QRectF(metrics.boundingRect(QRect(0, 0, 150, 150), Qt::AlignLeft, text));
        textRect.translate(5, 5);
        prepareGeometryChange();
        rect = textRect.adjusted(-5, -5, 5, 5);
        m_box = rect;
        updateGeometry();
    });
}

void QCalloutMarker::updateGeometry()
{
    glyphpins::logged("QCalloutMarker.updateGeometry", [&] {
        QChart *chart = glyphpins::chartOf(this, "mapToPosition");
        const QPointF anchorAt = anchorPosition(*chart);
        m_watch.watch(chart);
        takeGeometry(rect, anchorAt, true);
        // An axis without a span maps the anchor nowhere: the box stays where it is, without a pointer.
        if (hasPlace(anchorAt))
            setPos(anchorAt + QPointF(10, -50));
    });
}

void QCalloutMarker::setAnchor(const QPointF &newAnchor)
{
    anchor = newAnchor;
    remapAnchor();
}

void QCalloutMarker::setRect(const QRectF &newRect)
{
    rect = newRect;
    remapAnchor();
}

void QCalloutMarker::remapAnchor()
{
    // Also runs from the chart's signals, so nothing may leave it; a failure is one of the pointer's mapping.
    glyphpins::logged("QCalloutMarker.boundingRect", [&] {
        QChart *chart = qobject_cast<QChart *>(parentWidget());
        // Picks up the chart of a callout given one since, and the axes added to the chart since.
        m_watch.watch(chart);
        // Without a chart the anchor maps nowhere; boundingRect and paint report that.
        takeGeometry(rect, chart ? anchorPosition(*chart) : m_anchorAt, false);
    });
}

QRectF QCalloutMarker::boundingRect() const
{
    // The box, stretched to the anchor's chart position as last announced (kept current with the chart's
    // mapping). That position is kept in chart coordinates, so moving the callout (setPos, which announces
    // itself) moves the box and leaves the pointer's tip in place.
    QRectF result = m_box;
    if (hasPlace(m_anchorAt)) {
        const QPointF a = mapFromParent(m_anchorAt);
        result.setLeft(std::min(m_box.left(), a.x()));
        result.setRight(std::max(m_box.right(), a.x()));
        result.setTop(std::min(m_box.top(), a.y()));
        result.setBottom(std::max(m_box.bottom(), a.y()));
    }
    // Without a chart there is no anchor to reach, which is reported; the rectangle stays what the scene knows.
    glyphpins::logged("QCalloutMarker.boundingRect", [&] { glyphpins::chartOf(this, "mapToPosition"); });
    return result;
}

bool QCalloutMarker::pointerBase(const QRectF &box, const QPointF &anchor, QPointF *point1, QPointF *point2)
{
    if (box.contains(anchor))
        return false;
    const double ax = anchor.x();
    const double ay = anchor.y();
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    const QPointF center = box.center();

    const int above = ay <= top;
    const int above_center = top < ay && ay <= center.y();
    const int below_center = center.y() < ay && ay <= bottom;
    const int below = ay > bottom;
    const int on_left = ax <= left;
    const int left_of_center = left < ax && ax <= center.x();
    const int right_of_center = center.x() < ax && ax <= right;
    const int on_right = ax > right;

    // Measured from the callout's origin: the box's edges when the box starts there, as setText lays it out.
    const double x = (on_right + right_of_center) * box.width();
    const double y = (below + below_center) * box.height();

    const int corner_case = (above && on_left) || (above && on_right) || (below && on_left) || (below && on_right);
    const int vertical = std::abs(ax - x) > std::abs(ay - y);
    const int horizontal = !vertical;

    point1->setX(x + 10 * left_of_center - 20 * right_of_center
                 + corner_case * horizontal * (10 * on_left - 20 * on_right));
    point1->setY(y + 10 * above_center - 20 * below_center + corner_case * vertical * (10 * above - 20 * below));
    point2->setX(x + 20 * left_of_center - 10 * right_of_center
                 + corner_case * horizontal * (20 * on_left - 10 * on_right));
    point2->setY(y + 20 * above_center - 10 * below_center + corner_case * vertical * (20 * above - 10 * below));
    return true;
}

void QCalloutMarker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    glyphpins::logged("QCalloutMarker.paint", [&] {
        if (!painter)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'setPen'"));
        QPainterPath path;
        const QRectF current_rect = m_box;
        path.addRoundedRect(current_rect, 5, 5);
        glyphpins::chartOf(this, "mapToPosition"); // the anchor has a place only on a chart
        const QPointF anchorAt = mapFromParent(m_anchorAt);
        QPointF point1, point2;
        if (hasPlace(anchorAt) && pointerBase(current_rect, anchorAt, &point1, &point2)) {
            path.moveTo(point1);
            path.lineTo(anchorAt);
            path.lineTo(point2);
            path = path.simplified();
        }
        painter->setPen(QColor(30, 30, 30));
        painter->setBrush(QColor(255, 255, 255));
        painter->drawPath(path);
        painter->drawText(textRect, text);
    });
}

void QCalloutMarker::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    glyphpins::logged("QCalloutMarker.mousePressEvent", [&] {
        requireEvent(event);
        event->setAccepted(true);
    });
}

void QCalloutMarker::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    glyphpins::logged("QCalloutMarker.mouseMoveEvent", [&] {
        requireEvent(event);
        if (event->buttons() & Qt::LeftButton) {
            prepareGeometryChange();
            // The callout follows the pointer's travel since the last event, so the point of the box that was
            // under the pointer at the press stays under it. (Qt maps the press point into the item's current
            // coordinates at every event, so "pos - buttonDownPos" would add the whole travel at each move.)
            setPos(pos() + mapToParent(event->pos()) - mapToParent(event->lastPos()));
            event->setAccepted(true);
        } else {
            event->setAccepted(false);
        }
    });
}

void QCalloutMarker::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    glyphpins::logged("QCalloutMarker.mouseDoubleClickEvent", [&] {
        // The dialog's event loop may run a host's slot that removes the callout (clearing the chart, say).
        const std::shared_ptr<const bool> alive = m_alive;
        QInputDialog owner;
        bool ok = false;
        const QString entered = QInputDialog::getText(&owner, QStringLiteral("Enter Text\""),
                                                      QStringLiteral("Enter text for callout marker:"),
                                                      QLineEdit::Normal, QString(), &ok);
        if (*alive && !entered.isEmpty() && ok)
            setText(entered);
    });
}

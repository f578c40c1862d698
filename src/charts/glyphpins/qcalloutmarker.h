#pragma once
// A callout: a white rounded box with a text, joined by a pointer to a data point (its anchor, in the units of
// the chart's axes). The user drags it with the left button and edits its text with a double click.

#include "charts/glyphpins/glyphpins.h"
#include "charts/glyphpins/mappingwatch.h"

#include <QAbstractSeries>
#include <QFont>
#include <QGraphicsItem>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtNumeric>

#include <memory>

class QGraphicsSceneMouseEvent;

class QCalloutMarker : public QGraphicsItem
{
public:
    enum { Type = glyphpins::CalloutType };

    explicit QCalloutMarker(QGraphicsItem *parent = nullptr);
    ~QCalloutMarker() override;

    int type() const override { return Type; }

    // Stores the text, lays the box out around it and places the callout by its anchor.
    virtual void setText(const QString &text);

    // Places the callout 10 right of and 50 above the anchor's chart position.
    virtual void updateGeometry();

    // Writes of `anchor` and `rect` that the scene hears of before it next draws or searches the callout (a
    // host's attribute writes come through here). The box stays where it is; the pointer follows the anchor.
    void setAnchor(const QPointF &anchor);
    void setRect(const QRectF &rect);

    // Maps the anchor onto the chart afresh, so the pointer reaches it where it is now; the box stays. The
    // callout does this itself when an axis range or the plot area changes; the chart view calls it when the
    // first series, through which the chart maps values, changes.
    void remapAnchor();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

    // The series whose axes map the anchor, for a callout on a series' point; without one (or once the series has
    // left the chart) the chart's default mapping.
    void setAnchorSeries(QAbstractSeries *series);

    // Announces a geometry change; the chart view calls it right before it takes the callout off the scene.
    using QGraphicsItem::prepareGeometryChange;

    // The two base points of the pointer for an anchor (item coordinates) outside `rect`; false when the anchor
    // lies in the box or on its edge, which draws no pointer.
    static bool pointerBase(const QRectF &rect, const QPointF &anchor, QPointF *point1, QPointF *point2);

    QString text;
    QPointF anchor;
    QFont font;
    QRectF textRect;
    QRectF rect;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The anchor's chart position, through the axes of its series while that series is on `chart`.
    QPointF anchorPosition(QChart &chart) const;
    // Takes `box` and `anchorAt` (chart coordinates) as what the callout shows, announced to the scene first;
    // without `always` only when they differ from what it shows.
    void takeGeometry(const QRectF &box, const QPointF &anchorAt, bool always);

    // The box and the anchor's chart position that the callout shows, each change announced first by
    // prepareGeometryChange(): the scene files the item under its bounding rectangle, which must not change
    // behind its back (an in-place change of `rect` or `anchor` shows at the next remapping).
    QRectF m_box;
    QPointF m_anchorAt{qInf(), qInf()}; // no place until mapped onto a chart
    QPointer<QAbstractSeries> m_anchorSeries;
    glyphpins::MappingWatch m_watch{[this] { remapAnchor(); }};
    // False once the callout is destroyed; read after a nested event loop of its own.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

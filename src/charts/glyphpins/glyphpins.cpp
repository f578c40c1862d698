#include "charts/glyphpins/glyphpins.h"

#include <QChart>
#include <QGraphicsWidget>
#include <QMouseEvent>

namespace glyphpins {

namespace {
DestroyedHook g_destroyedHook = nullptr;
}

void setDestroyedHook(DestroyedHook hook)
{
    g_destroyedHook = hook;
}

void announceDestroyed(void *item, int type)
{
    if (g_destroyedHook)
        g_destroyedHook(item, type);
}

QChart *chartOf(const QGraphicsItem *item, const char *attribute)
{
    QGraphicsWidget *parent = item->parentWidget();
    if (auto *chart = qobject_cast<QChart *>(parent))
        return chart;
    const QString type = parent ? QString::fromLatin1(parent->metaObject()->className()) : QStringLiteral("NoneType");
    throw zentrix::Failure(QStringLiteral("'%1' object has no attribute '%2'").arg(type, QLatin1String(attribute)));
}

QPen dottedPen(const QColor &color)
{
    QPen pen;
    pen.setWidth(1);
    pen.setColor(color);
    pen.setStyle(Qt::DotLine);
    return pen;
}

namespace {
[[noreturn]] void missingEvent()
{
    throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'position'"));
}
} // namespace

QPointF eventPosition(const QMouseEvent *event)
{
    if (!event)
        missingEvent();
    return event->position();
}

const QPointF &requirePosition(const QPointF *position)
{
    if (!position)
        missingEvent();
    return *position;
}

} // namespace glyphpins

#include "charts/glyphpins/glyphpins.h"

#include "common/output.h"
#include "jotbook/jotbook.h"

#include <QChart>
#include <QGraphicsWidget>
#include <QMouseEvent>

namespace glyphpins {

void updateLog(const QString &status)
{
    try {
        Jotbook writer;
        zentrix::printLine(status);
        writer.addLog(status);
    } catch (...) {
        // A log line that cannot be written must not become a failure of its own.
    }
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

QPointF eventPosition(const QMouseEvent *event)
{
    if (!event)
        throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'position'"));
    return event->position();
}

} // namespace glyphpins

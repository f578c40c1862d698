/*
 * Gives the overlay items one process-wide hook for their destruction, the lookup of their chart,
 * their colours and checked access to events. A missing chart, event or position becomes a thrown
 * Failure instead of a null dereference, so a caller that must not throw wraps these calls in
 * logged().
 */
#include "charts/glyphpins/glyphpins.h"

#include <QChart>
#include <QGraphicsWidget>
#include <QMouseEvent>

#include <cmath>

namespace glyphpins {

namespace {
DestroyedHook g_destroyedHook = nullptr;
}

void setDestroyedHook(DestroyedHook hook)
{
    // A null hook turns the announcements off; a later hook replaces the earlier one.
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
    // Only the nearest widget ancestor counts; if it is no chart, its class name goes into the
    // message.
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

QColor textColorOn(const QColor &background)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF())
                             + 0.0722 * linear(background.blueF());
    // Contrast ratios: (L + 0.05) / 0.05 against black, 1.05 / (L + 0.05) against white.
    const double shifted = luminance + 0.05;
    // White wins when 1.05 / shifted exceeds shifted / 0.05, cross-multiplied here. Mid grey (128)
    // has luminance of about 0.216: 0.266 squared is 0.071, above 0.0525, so it gets black.
    return shifted * shifted < 1.05 * 0.05 ? QColor(Qt::white) : QColor(Qt::black);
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

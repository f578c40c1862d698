#include "charts/glyphpins/mappingwatch.h"

#include <QAbstractAxis>
#include <QChart>
#include <QMetaMethod>

namespace glyphpins {

MappingWatch::MappingWatch(std::function<void()> changed)
    : m_changed(std::move(changed))
{
}

void MappingWatch::watch(QChart *chart)
{
    if (chart != m_chart) {
        if (m_chart)
            disconnect(m_chart, nullptr, this, nullptr);
        for (const QPointer<QAbstractAxis> &axis : std::as_const(m_axes))
            if (axis)
                disconnect(axis, nullptr, this, nullptr);
        m_axes.clear();
        m_chart = chart;
        if (chart)
            connect(chart, &QChart::plotAreaChanged, this, &MappingWatch::mappingChanged);
    }
    if (!chart)
        return;
    m_axes.removeAll(nullptr);
    for (QAbstractAxis *axis : chart->axes()) {
        if (m_axes.contains(axis))
            continue;
        m_axes.append(axis);
        // Each axis type has its own rangeChanged (of numbers, dates or category names); the mapping has
        // followed the new range by the time it is emitted, which is not so for minChanged and maxChanged.
        static const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("mappingChanged()"));
        const QMetaObject *meta = axis->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            if (signal.methodType() == QMetaMethod::Signal && signal.name() == "rangeChanged")
                connect(axis, signal, this, slot);
        }
    }
}

void MappingWatch::mappingChanged()
{
    m_changed();
}

} // namespace glyphpins

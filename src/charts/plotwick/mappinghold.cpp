#include "charts/plotwick/mappinghold.h"

#include <QValueAxis>

namespace plotwick {

namespace {

// The private object through which Qt Charts passes an axis's range changes to its series and its drawing, or
// null when this Qt does not pass them that way (then nothing is held).
QObject *rangeRelay(QAbstractAxis *axis)
{
    struct Access : QAbstractAxis
    {
        using QAbstractAxis::d_ptr;
    };
    // QAbstractAxisPrivate derives from QObject alone.
    auto *relay = reinterpret_cast<QObject *>((axis->*(&Access::d_ptr)).data());
    if (!relay || !relay->inherits("QAbstractAxisPrivate")
        || relay->metaObject()->indexOfSignal("rangeChanged(double,double)") < 0)
        return nullptr;
    return relay;
}

} // namespace

MappingHold::MappingHold(QObject *view, MappingHold *&current, const QList<QValueAxis *> &axes,
                         std::function<void()> remapped)
    : m_view(view)
    , m_current(current)
    , m_outermost(!current)
    , m_remapped(std::move(remapped))
{
    if (!m_outermost)
        return;
    m_current = this;
    m_held.reserve(axes.size());
    for (QValueAxis *axis : axes) {
        QObject *relay = axis ? rangeRelay(axis) : nullptr;
        if (!relay)
            continue;
        const qsizetype i = m_held.size();
        m_held.append(Held{axis, relay, relay->blockSignals(true), false, {}});
        m_held[i].watch = QObject::connect(axis, &QValueAxis::rangeChanged, [this, i] { m_held[i].changed = true; });
    }
}

MappingHold::~MappingHold()
{
    if (!m_outermost)
        return;
    if (m_view)
        m_current = nullptr;
    bool changed = false;
    for (const Held &held : std::as_const(m_held)) {
        QObject::disconnect(held.watch);
        if (!held.relay)
            continue;
        held.relay->blockSignals(held.wasBlocked);
        if (!held.changed || !held.axis)
            continue;
        // Series attached meanwhile took the range of that moment: every series and the axis's drawing take the
        // final one (a series already there costs nothing).
        QMetaObject::invokeMethod(held.relay, "rangeChanged", Qt::DirectConnection, Q_ARG(qreal, held.axis->min()),
                                  Q_ARG(qreal, held.axis->max()));
        changed = true;
    }
    if (changed && m_view && m_remapped)
        m_remapped();
}

} // namespace plotwick

#include "charts/plotwick/mappinghold.h"

#include "charts/plotwick/privatehalf.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QValueAxis>

#include <algorithm>

namespace plotwick {

namespace {

// The private object through which Qt Charts passes an axis's range changes to its series and its drawing, or
// null when this Qt does not pass them that way (then nothing is held).
QObject *rangeRelay(QAbstractAxis *axis)
{
    QObject *relay = privateHalf(axis, "QAbstractAxisPrivate");
    if (!relay || relay->metaObject()->indexOfSignal("rangeChanged(double,double)") < 0)
        return nullptr;
    return relay;
}

// Qt gives an axis without a span the range of a series attached to it.
bool hasSpan(const QValueAxis *axis)
{
    return !qFuzzyIsNull(axis->max() - axis->min()) && !qFuzzyCompare(axis->max(), axis->min());
}

} // namespace

MappingHold::MappingHold(QObject *view, MappingHold *&current, QChart *chart, const QList<QValueAxis *> &axes,
                         std::function<void()> remapped)
    : m_view(view)
    , m_current(current)
    , m_outermost(!current)
    , m_chart(chart)
    , m_remapped(std::move(remapped))
{
    if (!m_outermost || !chart)
        return;
    m_current = this;
    m_series = chart->series();
    m_held.reserve(axes.size());
    for (QValueAxis *axis : axes) {
        QObject *relay = axis ? rangeRelay(axis) : nullptr;
        if (!relay)
            continue;
        const qsizetype i = m_held.size();
        m_held.append(Held{axis, relay, relay->blockSignals(true), axis->min(), axis->max(), false, {}});
        m_held[i].watch = QObject::connect(axis, &QValueAxis::rangeChanged, [this, i] { m_held[i].changed = true; });
    }
}

MappingHold::~MappingHold()
{
    for (const Held &held : std::as_const(m_held))
        QObject::disconnect(held.watch);
    if (!m_outermost || !m_view)
        return; // a deleted view took its chart and axes along
    m_current = nullptr;
    QList<const Held *> moved, returned;
    for (const Held &held : std::as_const(m_held)) {
        if (!held.relay || !held.axis)
            continue;
        held.relay->blockSignals(held.wasBlocked);
        if (held.changed)
            (held.axis->min() != held.min || held.axis->max() != held.max ? moved : returned).append(&held);
    }
    if (!returned.isEmpty()) {
        // Back where they started, an axis's series and drawing are right; only the series that joined meanwhile
        // took a range of that moment.
        const std::optional<QList<QAbstractSeries *>> added = seriesAdded();
        if (added && std::all_of(returned.cbegin(), returned.cend(), [](const Held *h) { return hasSpan(h->axis); }))
            attachAgain(*added);
        else
            moved.append(returned);
    }
    for (const Held *held : std::as_const(moved))
        QMetaObject::invokeMethod(held->relay, "rangeChanged", Qt::DirectConnection, Q_ARG(qreal, held->axis->min()),
                                  Q_ARG(qreal, held->axis->max()));
    // New ranges may widen the labels: the chart is laid out for them now, before the new series has its points.
    if (!moved.isEmpty() && m_chart)
        if (QGraphicsLayout *layout = m_chart->layout())
            layout->activate();
    // The chart maps values through its first series, which may have come or gone meanwhile.
    const bool firstSeriesChanged = m_chart && m_chart->series().value(0) != m_series.value(0);
    if ((!moved.isEmpty() || firstSeriesChanged) && m_remapped)
        m_remapped();
}

std::optional<QList<QAbstractSeries *>> MappingHold::seriesAdded() const
{
    if (!m_chart)
        return std::nullopt;
    const QList<QAbstractSeries *> now = m_chart->series();
    if (now.size() < m_series.size() || !std::equal(m_series.cbegin(), m_series.cend(), now.cbegin()))
        return std::nullopt;
    return now.mid(m_series.size());
}

void MappingHold::attachAgain(const QList<QAbstractSeries *> &series) const
{
    const auto held = [this](QAbstractAxis *axis) {
        return std::any_of(m_held.cbegin(), m_held.cend(), [axis](const Held &h) { return h.axis.data() == axis; });
    };
    for (QAbstractSeries *s : series) {
        // From the first held axis on, so that putting them back in order keeps the attachment order.
        const QList<QAbstractAxis *> attached = s->attachedAxes();
        const auto first = std::find_if(attached.cbegin(), attached.cend(), held);
        const QList<QAbstractAxis *> again(first, attached.cend());
        for (QAbstractAxis *axis : again)
            s->detachAxis(axis);
        for (QAbstractAxis *axis : again)
            s->attachAxis(axis);
    }
}

} // namespace plotwick

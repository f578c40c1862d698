#include "charts/plotwick/layoutahead.h"

#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QLegend>

namespace plotwick {

namespace {

const QEvent::Type LayOutNow = QEvent::Type(QEvent::registerEventType());

} // namespace

LayoutAhead::LayoutAhead(QChart *chart, QObject *parent)
    : QObject(parent)
    , m_chart(chart)
{
}

void LayoutAhead::request()
{
    if (m_requested)
        return;
    m_requested = true;
    // Ahead of the events of normal priority, among them the scene's updates that lead to the repaint.
    QCoreApplication::postEvent(this, new QEvent(LayOutNow), Qt::HighEventPriority);
}

bool LayoutAhead::event(QEvent *event)
{
    if (event->type() != LayOutNow)
        return QObject::event(event);
    m_requested = false;
    if (m_chart) {
        // The legend's entries first, so that the chart lays itself out around the legend's final size.
        QCoreApplication::sendPostedEvents(m_chart->legend(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(m_chart, QEvent::LayoutRequest);
    }
    return true;
}

} // namespace plotwick

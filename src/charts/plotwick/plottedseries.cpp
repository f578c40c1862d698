#include "charts/plotwick/plottedseries.h"


namespace plotwick {

void PlottedSeries::appendLists()
{
    // Only the chart view's own plotting defers (a host may plot into the series again later). The series
    // appends nothing when X is shorter than Y; that case is left to it.
    if (!m_deferring || listY.isEmpty() || listX.size() < listY.size()) {
        QTracewire::appendLists();
        return;
    }
    m_deferred = true;
}

void PlottedSeries::updateListXY()
{
    if (!m_deferred) {
        QTracewire::updateListXY();
        return;
    }
    // The lists as they would be read back from the points: one X per Y value, in point order.
    if (listX.size() > listY.size())
        listX.resize(listY.size());
    setMinMax();
}

void PlottedSeries::appendDeferred()
{
    m_deferring = false;
    if (m_deferred) {
        m_deferred = false;
        QTracewire::appendLists();
    }
}

AppendAtEnd::AppendAtEnd(PlottedSeries *series)
    : m_series(series)
{
}

AppendAtEnd::~AppendAtEnd()
{
    if (m_series)
        m_series->appendDeferred();
}

} // namespace plotwick

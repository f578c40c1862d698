#pragma once
// A series that the chart view plots, taking its points only when the chart view's plotting ends.
//
// Qt works out a series' whole geometry again whenever the series is added, an axis attached, a range changed or
// (with points drawn) the pen changed while the series holds points; a long series would pay that many times
// over. Until its points are in, the series answers the automatic scale from the lists it holds, which are the
// points to come. The class stays QTracewire to Qt and to Python.

#include "charts/tracewire/qtracewire.h"

#include <QPointer>

namespace plotwick {

class PlottedSeries final : public QTracewire
{
public:
    using QTracewire::QTracewire;

    void appendLists() override;
    void updateListXY() override;

    // Puts the held points in; from then on the series appends at once, as any QTracewire.
    void appendDeferred();

protected:
    // setMinMax stays QTracewire's own here.
    bool keepsRefills() const override { return true; }

private:
    bool m_deferring = true; // until the chart view's plotting ends
    bool m_deferred = false;
};

// Puts a plotted series' points in when plotting ends, whichever way it ends.
class AppendAtEnd
{
public:
    explicit AppendAtEnd(PlottedSeries *series);
    ~AppendAtEnd();
    AppendAtEnd(const AppendAtEnd &) = delete;
    AppendAtEnd &operator=(const AppendAtEnd &) = delete;

private:
    QPointer<PlottedSeries> m_series;
};

} // namespace plotwick

#pragma once

#include <QObject>
#include <QPointer>

class QChart;

namespace plotwick {

// Lays a chart and its legend out at the start of the next turn of the event loop, ahead of the repaint that the
// same changes asked for. Qt hands a chart's and a legend's layout requests on only after that repaint when the
// scene's own updates come first: a plot then showed, for as long as its paint took, a frame whose legend was not
// yet laid out around the new entry, and painted again.
class LayoutAhead : public QObject
{
public:
    LayoutAhead(QChart *chart, QObject *parent);

    // Asks for the layout; any number of requests before the next turn make one.
    void request();

protected:
    bool event(QEvent *event) override;

private:
    QPointer<QChart> m_chart;
    bool m_requested = false;
};

} // namespace plotwick

#pragma once
// What a plotted series needs of the chart view that owns it: the chart and the three value axes.
// The chart view implements this; tracewire is built before it and so does not link against it.

class QChart;
class QValueAxis;

class ChartHost
{
public:
    virtual ~ChartHost();

    virtual QChart *hostChart() const = 0;
    virtual QValueAxis *hostAxisX() const = 0;
    virtual QValueAxis *hostAxisY() const = 0;
    virtual QValueAxis *hostAxisYRight() const = 0;
};

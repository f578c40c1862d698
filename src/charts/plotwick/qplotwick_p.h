#pragma once
// The chart view's state that hosts never see.

#include "charts/huewheel/managecolor.h"
#include "charts/plotwick/seriesoffaxes.h"

#include <QMutex>

class QPlotwickPrivate
{
public:
    // Behind the hosts' `colorManager` and `mutex` attributes, which point here.
    ManageColor colorManager;
    QMutex mutex;
    // The hold in force while a plot or a paste runs (see SeriesOffAxes).
    plotwick::SeriesOffAxes *seriesOffAxes = nullptr;
};

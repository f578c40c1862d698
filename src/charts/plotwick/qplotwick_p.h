#pragma once
// The chart view's state that hosts never see.

#include "charts/huewheel/managecolor.h"

#include <QMutex>

class QPlotwickPrivate
{
public:
    // Behind the hosts' `colorManager` and `mutex` attributes, which point here.
    ManageColor colorManager;
    QMutex mutex;
};

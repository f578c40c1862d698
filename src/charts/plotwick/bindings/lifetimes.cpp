#include "charts/plotwick/bindings/lifetimes.h"

#include "sipAPIplotwick.h"

#include "charts/plotwick/qplotwick.h"

#include <utility>

namespace plotwick::py {

namespace {

// Marks the wrapper of `object` (if Python made one) deleted; a pending Python exception is kept.
void retireWrapper(void *object, const sipTypeDef *type)
{
    if (!object || !Py_IsInitialized())
        return;
    const PyGILState_STATE gil = PyGILState_Ensure();
    PyObject *errType, *errValue, *errTraceback;
    PyErr_Fetch(&errType, &errValue, &errTraceback);
    if (PyObject *wrapper = sipGetPyObject(object, type)) {
        auto *simple = reinterpret_cast<sipSimpleWrapper *>(wrapper);
        sipInstanceDestroyedEx(&simple);
    }
    PyErr_Restore(errType, errValue, errTraceback);
    PyGILState_Release(gil);
}

void seriesDestroyed(QObject *series)
{
    retireWrapper(series, sipType_QObject);
}

void ownedDestroyed(QPlotwick *view)
{
    retireWrapper(view->colorManager, sipType_ManageColor);
    retireWrapper(view->mutex, sipType_QMutex);
}

} // namespace

void installLifetimeHooks()
{
    QPlotwick::setSeriesDestroyedHook(&seriesDestroyed);
    QPlotwick::setOwnedDestroyedHook(&ownedDestroyed);
}

} // namespace plotwick::py

#include "charts/plotwick/bindings/lifetimes.h"

#include "sipAPIplotwick.h"

#include "charts/plotwick/qplotwick.h"

#include <utility>

namespace plotwick::py {

namespace {

// Runs `body` with the GIL held, keeping a pending Python exception.
template <class Body>
void withPython(Body &&body)
{
    if (!Py_IsInitialized())
        return;
    const PyGILState_STATE gil = PyGILState_Ensure();
    PyObject *errType, *errValue, *errTraceback;
    PyErr_Fetch(&errType, &errValue, &errTraceback);
    body();
    PyErr_Restore(errType, errValue, errTraceback);
    PyGILState_Release(gil);
}

// Marks the wrapper of `object` (if Python made one) deleted.
void retireWrapper(void *object, const sipTypeDef *type)
{
    if (!object)
        return;
    withPython([&] {
        if (PyObject *wrapper = sipGetPyObject(object, type)) {
            auto *simple = reinterpret_cast<sipSimpleWrapper *>(wrapper);
            sipInstanceDestroyedEx(&simple);
        }
    });
}

// A series that the view lets go of belongs to its wrapper when anything besides an owner's wrapper (the chart's,
// which keeps one reference to a series a host put on it) still refers to the wrapper; the view destroys it
// otherwise.
bool seriesReleased(QObject *series)
{
    bool held = false;
    withPython([&] {
        PyObject *wrapper = sipGetPyObject(series, sipType_QObject);
        if (!wrapper)
            return;
        Py_INCREF(wrapper);
        sipTransferTo(wrapper, NULL); // no owner's reference is left: the others are the host's
        held = Py_REFCNT(wrapper) > 1;
        if (held)
            sipTransferBack(wrapper); // freed with the host's last reference
        Py_DECREF(wrapper);
    });
    return held;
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
    QPlotwick::setSeriesReleasedHook(&seriesReleased);
    QPlotwick::setOwnedDestroyedHook(&ownedDestroyed);
}

} // namespace plotwick::py

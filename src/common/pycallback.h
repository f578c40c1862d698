#pragma once
// Support for the Python bindings only: calls from C++ into a host's Python methods.
//
// A host's plain Python methods (not slots) are invisible to Qt's meta-object, so operations that the library
// looks up by name on a host object (common/hostcall.h) go through the object's Python wrapper here. An
// exception raised by the host's method never propagates into Qt, where PyQt would abort the process: it is
// fetched, cleared and thrown as a Failure whose message is str(exception), for the caller's status line.
// Uses the limited API, like the bindings themselves.

#include <Python.h>

#include "common/hostcall.h"
#include "common/pylist.h" // takeErrorMessage()
#include "common/status.h"

#include <QObject>
#include <QString>

namespace zentrix::py {

// Calls object.name() with no arguments. Throws Failure when the lookup or the call raises. GIL held.
inline void callMethod(PyObject *object, const char *name)
{
    PyObject *method = PyObject_GetAttrString(object, name);
    if (!method)
        throw Failure(takeErrorMessage());
    PyObject *result = PyObject_CallObject(method, nullptr);
    Py_DECREF(method);
    if (!result)
        throw Failure(takeErrorMessage());
    Py_DECREF(result);
}

// New reference to the Python object of a QObject (its existing wrapper when it has one), or null with a
// Python exception set. Given by the binding, which has SIP's conversion at hand.
using QObjectWrapper = PyObject *(*)(QObject *object);

// Holds the GIL for a scope; events reach the library from Qt's loop, where PyQt has released it.
class GilLock
{
public:
    GilLock() : m_state(PyGILState_Ensure()) {}
    ~GilLock() { PyGILState_Release(m_state); }
    GilLock(const GilLock &) = delete;
    GilLock &operator=(const GilLock &) = delete;

private:
    PyGILState_STATE m_state;
};

// The host lookup seen from Python: attributes of the target's wrapper first, then Qt's meta-object (for
// C++ objects whose slots the binding does not know).
class PythonHostCalls final : public HostCalls
{
public:
    explicit PythonHostCalls(QObjectWrapper wrap)
        : m_wrap(wrap)
    {
    }

    bool has(QObject *target, const char *name) override
    {
        return target && (hasAttribute(target, name) || metaObjectHostCalls().has(target, name));
    }

    void call(QObject *target, const char *name) override
    {
        if (!target || (!hasAttribute(target, name) && metaObjectHostCalls().has(target, name))) {
            metaObjectHostCalls().call(target, name); // a null target fails with Python's message
            return;
        }
        GilLock gil;
        PyObject *self = m_wrap(target);
        if (!self)
            throw Failure(takeErrorMessage());
        try {
            callMethod(self, name);
        } catch (...) {
            Py_DECREF(self);
            throw;
        }
        Py_DECREF(self);
    }

private:
    bool hasAttribute(QObject *target, const char *name)
    {
        GilLock gil;
        bool found = false;
        if (PyObject *self = m_wrap(target)) {
            found = PyObject_HasAttrString(self, name) == 1;
            Py_DECREF(self);
        }
        PyErr_Clear();
        return found;
    }

    QObjectWrapper m_wrap;
};

// Makes host lookups go through Python; call from a module's initialisation.
inline void installHostCalls(QObjectWrapper wrap)
{
    static PythonHostCalls calls(wrap);
    setHostCalls(&calls);
}

} // namespace zentrix::py

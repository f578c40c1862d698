#pragma once
// A Python exception carried through C++ code. Bindings only (included from .sip files); uses the limited API.
//
// When a host's Python override of one of the library's own virtuals raises, PyQt's virtual error handler would
// print the exception and abort the host. A module's %VirtualErrorHandler throws the exception as a PythonError
// instead: the C++ caller of the virtual then sees a failure like any other (its guard prints the status line
// with str(exception)), and a %MethodCode that lets the failure through restores the original exception, so
// the Python caller gets it unchanged.

#include <Python.h>

#include "common/pyargs.h" // fromUnicode()
#include "common/status.h"

#include <memory>

namespace zentrix::py {

class PythonError : public Failure
{
public:
    // Takes the pending Python exception (GIL held).
    static PythonError fetch()
    {
        auto held = std::make_shared<Held>();
        PyErr_Fetch(&held->type, &held->value, &held->traceback);
        PyErr_NormalizeException(&held->type, &held->value, &held->traceback);
        QString message;
        if (held->value) {
            if (PyObject *text = PyObject_Str(held->value)) {
                message = fromUnicode(text);
                Py_DECREF(text);
            }
        }
        PyErr_Clear();
        return PythonError(message, std::move(held));
    }

    // Makes the exception pending again (GIL held).
    void restore() const
    {
        Py_XINCREF(m_held->type);
        Py_XINCREF(m_held->value);
        Py_XINCREF(m_held->traceback);
        PyErr_Restore(m_held->type, m_held->value, m_held->traceback);
    }

private:
    // Shared by the copies that throwing makes; the last one lets go of the exception, under the GIL, since a
    // guard may drop it where the GIL is not held.
    struct Held
    {
        PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;

        Held() = default;
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        ~Held()
        {
            if (!Py_IsInitialized())
                return;
            const PyGILState_STATE gil = PyGILState_Ensure();
            Py_XDECREF(type);
            Py_XDECREF(value);
            Py_XDECREF(traceback);
            PyGILState_Release(gil);
        }
    };

    PythonError(const QString &message, std::shared_ptr<Held> held)
        : Failure(message)
        , m_held(std::move(held))
    {
    }

    std::shared_ptr<Held> m_held;
};

} // namespace zentrix::py

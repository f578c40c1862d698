#pragma once
// Support for the Python bindings only (included from the .sip files, never from the C++ libraries).
// Uses the limited API, like the bindings themselves.

#include <Python.h>

#include "common/output.h"
#include "common/pyerror.h"
#include "common/status.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <exception>
#include <new>

namespace zentrix::py {

// Writes one line to Python's sys.stdout, looked up at every write so that host redirection is honoured.
// Lines may come from Qt event handlers, so the GIL is taken here; an exception pending in the caller is kept.
inline void stdoutSink(const QByteArray &utf8Line)
{
    const PyGILState_STATE gil = PyGILState_Ensure();
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);

    bool written = false;
    PyObject *out = PySys_GetObject("stdout"); // borrowed
    if (out && out != Py_None) {
        QByteArray line = utf8Line;
        line.append('\n');
        if (PyObject *text = PyUnicode_DecodeUTF8(line.constData(), line.size(), "replace")) {
            if (PyObject *res = PyObject_CallMethod(out, "write", "O", text)) {
                written = true;
                Py_DECREF(res);
            }
            Py_DECREF(text);
        }
        PyErr_Clear();
    }
    if (!written) {
        std::fwrite(utf8Line.constData(), 1, size_t(utf8Line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    PyErr_Restore(type, value, traceback);
    PyGILState_Release(gil);
}

inline void installStdoutSink()
{
    setOutputSink(&stdoutSink);
}

// Sets the Python exception that stands for the C++ exception being handled (call only inside a catch block,
// GIL held). The one mapping of every binding: a host's own exception carried out of its override of a library
// virtual (common/pyerror.h) is raised again as it was; a failure that carries a status line raises the built-in
// Exception with it; an allocation that failed raises MemoryError, as Python's own would; anything else, which
// must not happen, raises RuntimeError rather than terminate the host.
inline void raiseCurrentException() noexcept
{
    try {
        throw;
    } catch (const PythonError &error) {
        error.restore();
    } catch (const RaisedFailure &failure) {
        PyErr_SetString(PyExc_Exception, failure.what());
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
    } catch (const std::exception &error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown C++ error");
    }
}

// Runs `body`, which returns a new reference or null with the Python exception set, for a binding helper whose
// result goes straight to Python: a C++ exception that leaves `body` becomes the Python exception and null.
template <class Body>
PyObject *pyResult(Body &&body) noexcept
{
    try {
        return body();
    } catch (...) {
        raiseCurrentException();
        return nullptr;
    }
}

} // namespace zentrix::py

// Wraps a C++ call in %MethodCode so that no C++ exception crosses into SIP-generated code; one that reaches it
// becomes a Python exception through raiseCurrentException():
//     ZX_PY_CALL(sipRes = sipCpp->operation(a0);)
// SIP declares sipIsErr only where the %MethodCode itself names it (a macro's text does not count), so a block
// that holds nothing but this macro names it too, e.g. `sipIsErr = 0;` before the call. A module that %Imports
// another zentrix module %Includes common.sip before its %Import lines. (The calls that SIP generates itself run
// in try blocks whose handler, in common.sip, uses the same mapping.)
#define ZX_PY_CALL(...) ZX_PY_TRY(sipIsErr, __VA_ARGS__)

// The same for code whose error flag has another name, such as %SetCode's sipErr.
#define ZX_PY_TRY(isErr, ...)                                                                                    \
    try {                                                                                                        \
        __VA_ARGS__                                                                                              \
    } catch (...) {                                                                                              \
        zentrix::py::raiseCurrentException();                                                                   \
        isErr = 1;                                                                                               \
    }

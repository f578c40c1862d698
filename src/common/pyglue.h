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

// Sets Python's built-in Exception with the status line of a failure whose rule is "raised".
inline void raise(const RaisedFailure &failure)
{
    PyErr_SetString(PyExc_Exception, failure.what());
}

// Sets a Python exception for any other C++ exception that reaches a binding (which must not happen; this
// keeps it from terminating the host).
inline void raiseUnexpected(const char *what)
{
    PyErr_SetString(PyExc_RuntimeError, what);
}

} // namespace zentrix::py

// Wraps a C++ call in %MethodCode so that no C++ exception crosses into SIP-generated code:
//     ZX_PY_CALL(sipRes = sipCpp->operation(a0);)
// A host's own exception carried out of its override of a library virtual (common/pyerror.h) is raised again.
// SIP declares sipIsErr only where the %MethodCode itself names it (a macro's text does not count), so a block
// that holds nothing but this macro names it too, e.g. `sipIsErr = 0;` before the call. A module that %Imports
// another zentrix module %Includes common.sip before its %Import lines.
#define ZX_PY_CALL(...)                                                                                          \
    try {                                                                                                        \
        __VA_ARGS__                                                                                              \
    } catch (const zentrix::py::PythonError &zxHostError) {                                                      \
        zxHostError.restore();                                                                                   \
        sipIsErr = 1;                                                                                            \
    } catch (const zentrix::RaisedFailure &zxFailure) {                                                          \
        zentrix::py::raise(zxFailure);                                                                           \
        sipIsErr = 1;                                                                                            \
    } catch (const std::exception &zxError) {                                                                    \
        zentrix::py::raiseUnexpected(zxError.what());                                                            \
        sipIsErr = 1;                                                                                            \
    } catch (...) {                                                                                              \
        zentrix::py::raiseUnexpected("unknown C++ error");                                                       \
        sipIsErr = 1;                                                                                            \
    }

#pragma once
// Binding helpers for arguments whose meaning depends on their Python type: whole-number tests, truth values,
// texts. Bindings only; call with the GIL held. Uses the limited API. (Python errors: common/pylist.h.)

#include <Python.h>

#include "common/pylist.h" // takeErrorMessage()
#include "common/status.h"

#include <QString>

#include <climits>
#include <optional>

namespace zentrix::py {

// The text of a Python str (lone surrogates become U+FFFD); no Python error is left set.
inline QString fromUnicode(PyObject *str)
{
    PyObject *bytes = PyUnicode_AsEncodedString(str, "utf-8", "replace");
    if (!bytes) {
        PyErr_Clear();
        return QString();
    }
    const QString result = QString::fromUtf8(PyBytes_AsString(bytes), int(PyBytes_Size(bytes)));
    Py_DECREF(bytes);
    return result;
}

// isinstance(value, int), bool included: the number, clamped to long long's range; empty for anything else.
inline std::optional<long long> wholeNumber(PyObject *value)
{
    if (!PyLong_Check(value))
        return std::nullopt;
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
    if (overflow)
        return overflow > 0 ? LLONG_MAX : LLONG_MIN;
    return number;
}

// The Python type's name of `value`, as error messages show it.
inline QString typeName(PyObject *value)
{
    QString name;
    if (PyObject *type = PyObject_GetAttrString(reinterpret_cast<PyObject *>(Py_TYPE(value)), "__name__")) {
        if (PyUnicode_Check(type))
            name = fromUnicode(type);
        Py_DECREF(type);
    }
    PyErr_Clear();
    return name;
}

// The text of a Python str; empty for anything else.
inline std::optional<QString> text(PyObject *value)
{
    if (!PyUnicode_Check(value))
        return std::nullopt;
    return fromUnicode(value);
}

// bool(value); a failing __bool__ throws zentrix::Failure with Python's message.
inline bool truthValue(PyObject *value)
{
    const int truth = PyObject_IsTrue(value);
    if (truth < 0)
        throw Failure(takeErrorMessage());
    return truth == 1;
}

} // namespace zentrix::py

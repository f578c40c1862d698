#pragma once
// Binding helpers for arguments whose meaning depends on their Python type: whole-number tests, truth values,
// texts, str(), host records read by attribute and host sequences read by index. Bindings only; call with the GIL
// held. Uses the limited API. (Python errors: common/pylist.h.)
//
// The helpers that can fail throw zentrix::Failure with the message Python would have raised and clear the
// Python error, so that the operation's own guard reports it under its prefix.

#include <Python.h>

#include "common/pylist.h" // takeErrorMessage()
#include "common/status.h"

#include <QString>

#include <QByteArray>

#include <climits>
#include <optional>
#include <utility>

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

// An owned reference, released at the end of its scope.
class Ref
{
public:
    Ref() = default;
    explicit Ref(PyObject *owned) : m_obj(owned) {}
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    Ref(Ref &&other) noexcept : m_obj(std::exchange(other.m_obj, nullptr)) {}
    Ref &operator=(Ref &&other) noexcept
    {
        std::swap(m_obj, other.m_obj);
        return *this;
    }
    ~Ref() { Py_XDECREF(m_obj); }

    PyObject *get() const { return m_obj; }
    PyObject *release() { return std::exchange(m_obj, nullptr); }
    explicit operator bool() const { return m_obj != nullptr; }

private:
    PyObject *m_obj = nullptr;
};

// A new Python str of `text`.
inline Ref toUnicode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Ref(PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace"));
}

// Turns the pending Python error into a zentrix::Failure with its message.
[[noreturn]] inline void throwPending()
{
    throw Failure(takeErrorMessage());
}

// Raises `type` with `message` in Python (for %MethodCode that refuses an argument itself).
inline void setError(PyObject *type, const QString &message)
{
    PyErr_SetString(type, message.toUtf8().constData());
}

// What a Qt text argument accepts: a str, or None as the null text; empty for anything else.
inline std::optional<QString> textOrNone(PyObject *value)
{
    if (value == Py_None)
        return QString();
    return text(value);
}

// A whole number as a C int argument takes it; throws with SIP's wording when it does not fit. Call only for a
// value that wholeNumber() accepts.
inline int intValue(PyObject *value)
{
    const std::optional<long long> n = wholeNumber(value);
    if (!n || *n < INT_MIN || *n > INT_MAX)
        throw Failure(QStringLiteral("argument overflowed: value must be in the range -2147483648 to 2147483647"));
    return int(*n);
}

// str(value).
inline QString str(PyObject *value)
{
    Ref text(PyObject_Str(value));
    if (!text)
        throwPending();
    return fromUnicode(text.get());
}

// len(value).
inline Py_ssize_t length(PyObject *value)
{
    const Py_ssize_t n = PyObject_Length(value);
    if (n < 0)
        throwPending();
    return n;
}

// value[i], with an int index, so that any subscriptable object answers as it would in Python.
inline Ref item(PyObject *value, Py_ssize_t i)
{
    Ref index(PyLong_FromSsize_t(i));
    if (!index)
        throwPending();
    Ref element(PyObject_GetItem(value, index.get()));
    if (!element)
        throwPending();
    return element;
}

// getattr(value, name): how a host record is read.
inline Ref attribute(PyObject *value, const char *name)
{
    Ref attr(PyObject_GetAttrString(value, name));
    if (!attr)
        throwPending();
    return attr;
}

// for element in iterable: body(element). The elements handled before a failure stay handled.
template <class Body>
void forEach(PyObject *iterable, Body &&body)
{
    Ref it(PyObject_GetIter(iterable));
    if (!it)
        throwPending();
    while (PyObject *next = PyIter_Next(it.get())) {
        Ref element(next);
        body(element.get());
    }
    if (PyErr_Occurred())
        throwPending();
}

} // namespace zentrix::py

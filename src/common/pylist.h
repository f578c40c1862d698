#pragma once
// Host data lists for the Python bindings only (included from .sip files, never from the C++ libraries).
// Uses the limited API, like the bindings themselves.
//
// A data set arrives as two Python lists of numbers. Each list is converted once, item by item as float()
// would (int, bool, float and anything with __float__; NaN and infinities kept), into a QList<double> that the
// library keeps as its own copy: the host's lists are never changed. Items that are text are not numbers to be
// converted but a reason to refuse the whole data set, so they are reported apart from other bad items.

#include <Python.h>

#include <QList>
#include <QString>

#include <utility>

namespace zentrix::py {

enum class ListRead {
    Numbers,   // every item converted
    HoldsText,   // a str item was met (the reading stopped there); no exception is set
    BadItem,     // an item without a float value; the Python exception is set
    NotIterable, // the object cannot be walked (or its iteration failed); the Python exception is set
};

// The message of the pending Python exception, as str() gives it; the exception is cleared.
inline QString takeErrorMessage()
{
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    QString message;
    if (value) {
        if (PyObject *text = PyObject_Str(value)) {
            if (PyObject *utf8 = PyUnicode_AsUTF8String(text)) {
                message = QString::fromUtf8(PyBytes_AsString(utf8));
                Py_DECREF(utf8);
            }
            Py_DECREF(text);
        }
    }
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return message;
}

namespace detail {

enum class Item { Number, Text, Bad };

// Converts one item; Bad leaves the Python exception set.
inline Item readItem(PyObject *item, double &value)
{
    if (PyFloat_Check(item)) {
        value = PyFloat_AsDouble(item);
        return Item::Number;
    }
    if (PyUnicode_Check(item))
        return Item::Text;
    if (PyLong_Check(item)) { // bool too
        value = PyLong_AsDouble(item);
        return value == -1.0 && PyErr_Occurred() ? Item::Bad : Item::Number;
    }
    PyObject *number = PyNumber_Float(item);
    if (!number)
        return Item::Bad;
    value = PyFloat_AsDouble(number);
    Py_DECREF(number);
    return Item::Number;
}

// Keeps the first bad item's exception aside while the walk goes on looking for text.
struct FirstError
{
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;

    void keep()
    {
        if (type) {
            PyErr_Clear();
            return;
        }
        PyErr_Fetch(&type, &value, &traceback);
    }
    bool isSet() const { return type != nullptr; }
    void restore()
    {
        PyErr_Restore(type, value, traceback);
        type = value = traceback = nullptr;
    }
    ~FirstError()
    {
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
    }
};

// Walks `list` (a list, a tuple or any iterable) as readNumbers() describes, handing each value to `keep`:
// keep.size(n) once for a list or tuple of n items, then keep.set(i, value); keep.append(value) for any other
// iterable.
template <class Keep>
ListRead walkNumbers(PyObject *list, Keep &keep)
{
    FirstError bad;
    const bool isList = PyList_Check(list), isTuple = !isList && PyTuple_Check(list);
    if (isList || isTuple) {
        const Py_ssize_t n = isList ? PyList_Size(list) : PyTuple_Size(list);
        keep.size(n);
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject *item = isList ? PyList_GetItem(list, i) : PyTuple_GetItem(list, i); // borrowed
            if (!item) // the list shrank under a conversion
                return ListRead::NotIterable;
            double value = 0;
            switch (readItem(item, value)) {
            case Item::Number:
                keep.set(i, value);
                break;
            case Item::Text:
                return ListRead::HoldsText;
            case Item::Bad:
                bad.keep();
                break;
            }
        }
    } else {
        PyObject *iterator = PyObject_GetIter(list);
        if (!iterator)
            return ListRead::NotIterable;
        while (PyObject *item = PyIter_Next(iterator)) {
            double value = 0;
            const Item kind = readItem(item, value);
            Py_DECREF(item);
            if (kind == Item::Text) {
                Py_DECREF(iterator);
                return ListRead::HoldsText;
            }
            if (kind == Item::Bad)
                bad.keep();
            keep.append(value);
        }
        Py_DECREF(iterator);
        if (PyErr_Occurred()) // the iteration itself failed
            return ListRead::NotIterable;
    }
    if (bad.isSet()) {
        bad.restore();
        return ListRead::BadItem;
    }
    return ListRead::Numbers;
}

} // namespace detail

// Reads `list` (a list, a tuple or any iterable) into `out`. The walk stops at the first text item
// (HoldsText); an item without a float value does not stop it, so that text later in the list still counts,
// and the result is then BadItem with that first item's exception set.
inline ListRead readNumbers(PyObject *list, QList<double> &out)
{
    struct Into
    {
        QList<double> &out;
        double *values = nullptr;
        void size(Py_ssize_t n)
        {
            out.resize(n);
            values = out.data();
        }
        void set(Py_ssize_t i, double value) { values[i] = value; }
        void append(double value) { out.append(value); }
    } into{out};
    out.clear();
    return detail::walkNumbers(list, into);
}

// What readNumbers() would answer, without keeping the values: for lists that are read again later, only
// where they are needed.
inline ListRead checkNumbers(PyObject *list)
{
    struct Discard
    {
        void size(Py_ssize_t) {}
        void set(Py_ssize_t, double) {}
        void append(double) {}
    } discard;
    return detail::walkNumbers(list, discard);
}

enum class DataLists {
    Numbers,     // both lists converted
    HoldsText,   // X holds text, or X holds none and Y does: the data set is refused
    NotIterable, // X, or Y when X holds no text, cannot be walked; the Python exception is set
    NotNumbers,  // an item without a float value and no text anywhere; the Python exception is set
};

// Reads a data set the way a series checks it: X is walked first and Y only when X holds no text, so text
// wins over any other fault that the lists may hold.
inline DataLists readDataLists(PyObject *listX, PyObject *listY, QList<double> &xs, QList<double> &ys)
{
    detail::FirstError bad;
    for (auto [list, out] : {std::pair{listX, &xs}, std::pair{listY, &ys}}) {
        switch (readNumbers(list, *out)) {
        case ListRead::Numbers:
            break;
        case ListRead::HoldsText:
            return DataLists::HoldsText;
        case ListRead::BadItem:
            bad.keep();
            break;
        case ListRead::NotIterable:
            return DataLists::NotIterable;
        }
    }
    if (bad.isSet()) {
        bad.restore();
        return DataLists::NotNumbers;
    }
    return DataLists::Numbers;
}

} // namespace zentrix::py

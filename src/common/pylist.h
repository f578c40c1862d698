#pragma once
// Host data lists for the Python bindings only (included from .sip files, never from the C++ libraries).
// Uses the limited API, like the bindings themselves.
//
// A data set arrives as two Python lists of numbers. Each list is converted once, item by item as float()
// would (int, bool, float and anything with __float__; NaN and infinities kept), into a QList<double> that the
// library keeps as its own copy: the host's lists are never changed. Items that are text are not numbers to be
// converted but a reason to refuse the whole data set, so they are reported apart from other bad items.
// A numpy array, array.array or memoryview of plain numbers is read straight from its memory instead, with the
// values that float() gives its items.

#include <Python.h>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstring>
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

// A host's one-dimensional array of plain numbers (float, integer or bool items) seen in its own memory, held
// for as long as this lives (an array.array cannot resize meanwhile). Only numpy.ndarray, array.array and
// memoryview themselves qualify: their items are exactly the numbers stored, where a subclass (a masked array, a
// quantity with units) may hand out items of its own. Anything else, or a layout not read here (another byte
// order, half floats, records), leaves isValid() false and no Python error behind.
class NumberBuffer
{
public:
    explicit NumberBuffer(PyObject *object)
    {
        if (!isPlainArray(object) || PyObject_GetBuffer(object, &m_view, PyBUF_RECORDS_RO) != 0) {
            PyErr_Clear();
            return;
        }
        m_held = true;
        m_kind = m_view.ndim == 1 ? kindOf(m_view.format, m_view.itemsize) : Kind::None;
    }
    ~NumberBuffer()
    {
        if (m_held)
            PyBuffer_Release(&m_view);
    }
    NumberBuffer(const NumberBuffer &) = delete;
    NumberBuffer &operator=(const NumberBuffer &) = delete;

    bool isValid() const { return m_kind != Kind::None; }
    Py_ssize_t size() const { return m_view.shape[0]; }

    // The values at start, start + 1, ... as doubles (valid positions only).
    void read(Py_ssize_t start, Py_ssize_t count, double *out) const
    {
        const char *at = static_cast<const char *>(m_view.buf) + start * m_view.strides[0];
        switch (m_kind) {
        case Kind::None:
            break;
        case Kind::Float32:
            return convert<float>(at, count, out);
        case Kind::Float64:
            return convert<double>(at, count, out);
        case Kind::Int8:
            return convert<qint8>(at, count, out);
        case Kind::Int16:
            return convert<qint16>(at, count, out);
        case Kind::Int32:
            return convert<qint32>(at, count, out);
        case Kind::Int64:
            return convert<qint64>(at, count, out);
        case Kind::UInt8:
            return convert<quint8>(at, count, out);
        case Kind::UInt16:
            return convert<quint16>(at, count, out);
        case Kind::UInt32:
            return convert<quint32>(at, count, out);
        case Kind::UInt64:
            return convert<quint64>(at, count, out);
        case Kind::Bool:
            for (Py_ssize_t i = 0; i < count; ++i, at += m_view.strides[0])
                out[i] = *at ? 1.0 : 0.0;
            break;
        }
    }

private:
    enum class Kind { None, Float32, Float64, Int8, Int16, Int32, Int64, UInt8, UInt16, UInt32, UInt64, Bool };

    static bool isPlainArray(PyObject *object)
    {
        PyTypeObject *type = Py_TYPE(object);
        if (type == &PyMemoryView_Type)
            return true;
        PyObject *module = PyObject_GetAttrString(reinterpret_cast<PyObject *>(type), "__module__");
        PyObject *name = module ? PyType_GetName(type) : nullptr;
        const bool plain = name && PyUnicode_Check(module)
                           && ((PyUnicode_CompareWithASCIIString(module, "numpy") == 0
                                && PyUnicode_CompareWithASCIIString(name, "ndarray") == 0)
                               || (PyUnicode_CompareWithASCIIString(module, "array") == 0
                                   && PyUnicode_CompareWithASCIIString(name, "array") == 0));
        Py_XDECREF(name);
        Py_XDECREF(module);
        PyErr_Clear();
        return plain;
    }

    // struct's format codes: one item code, after a byte-order mark that must name this machine's order.
    static Kind kindOf(const char *format, Py_ssize_t itemSize)
    {
        if (!format)
            format = "B";
        const bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
        if (*format == '@' || *format == '=' || *format == (little ? '<' : '>') || (!little && *format == '!'))
            ++format;
        if (!*format || format[1])
            return Kind::None;
        const auto sized = [itemSize](Kind k1, Kind k2, Kind k4, Kind k8) {
            switch (itemSize) {
            case 1: return k1;
            case 2: return k2;
            case 4: return k4;
            case 8: return k8;
            }
            return Kind::None;
        };
        switch (*format) {
        case 'f':
        case 'd':
            return sized(Kind::None, Kind::None, Kind::Float32, Kind::Float64);
        case 'b':
        case 'h':
        case 'i':
        case 'l':
        case 'q':
        case 'n':
            return sized(Kind::Int8, Kind::Int16, Kind::Int32, Kind::Int64);
        case 'B':
        case 'H':
        case 'I':
        case 'L':
        case 'Q':
        case 'N':
            return sized(Kind::UInt8, Kind::UInt16, Kind::UInt32, Kind::UInt64);
        case '?':
            return itemSize == 1 ? Kind::Bool : Kind::None;
        }
        return Kind::None;
    }

    template <class T>
    void convert(const char *at, Py_ssize_t count, double *out) const
    {
        const Py_ssize_t stride = m_view.strides[0];
        for (Py_ssize_t i = 0; i < count; ++i, at += stride) {
            T value;
            std::memcpy(&value, at, sizeof value); // numpy arrays may be unaligned
            out[i] = double(value);
        }
    }

    Py_buffer m_view{};
    bool m_held = false;
    Kind m_kind = Kind::None;
};

namespace detail {

enum class Item { Number, Text, Bad };

// Converts one item; Bad leaves the Python exception set. Without `wanted` a float item is only recognised, not
// read: checking a long list then costs one call an item less (other items are still converted, as that is what
// shows whether they have a value).
inline Item readItem(PyObject *item, double &value, bool wanted = true)
{
    if (PyFloat_Check(item)) {
        if (wanted)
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
// iterable; keep.size(n) and keep.fill(buffer) for an array read from memory. Without `wantsValues` the values
// handed on are not the items' values.
template <bool wantsValues, class Keep>
ListRead walkNumbers(PyObject *list, Keep &keep)
{
    if (const NumberBuffer buffer(list); buffer.isValid()) {
        keep.size(buffer.size());
        keep.fill(buffer);
        return ListRead::Numbers;
    }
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
            switch (readItem(item, value, wantsValues)) {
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
            const Item kind = readItem(item, value, wantsValues);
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
        void fill(const NumberBuffer &buffer) { buffer.read(0, buffer.size(), values); }
    } into{out};
    out.clear();
    return detail::walkNumbers<true>(list, into);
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
        void fill(const NumberBuffer &) {}
    } discard;
    return detail::walkNumbers<false>(list, discard);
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

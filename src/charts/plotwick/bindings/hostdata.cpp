#include "charts/plotwick/bindings/hostdata.h"

#include "common/pylist.h"

namespace plotwick::py {

namespace {

using zentrix::py::ListRead;

// Reads an item of a host's list as a number; Bad clears the Python error.
PlotData::Item readItem(PyObject *item, double &value)
{
    switch (zentrix::py::detail::readItem(item, value)) {
    case zentrix::py::detail::Item::Number:
        return PlotData::Item::Number;
    case zentrix::py::detail::Item::Text:
        return PlotData::Item::Text;
    case zentrix::py::detail::Item::Bad:
        break;
    }
    PyErr_Clear();
    return PlotData::Item::Bad;
}

// The length of a sequence, or -1 (error cleared) for an object that is none or has none.
Py_ssize_t sequenceLength(PyObject *list)
{
    const Py_ssize_t length = PySequence_Check(list) ? PyObject_Length(list) : -1;
    if (length < 0)
        PyErr_Clear();
    return length;
}

// Leaves a sequence of X values to be read item by item.
bool readLazyX(PyObject *listX, PlotData &data)
{
    data.hostXLength = sequenceLength(listX);
    if (data.hostXLength < 0)
        return false;
    data.hostX = [listX](qsizetype index, double &value) {
        PyObject *item = PySequence_GetItem(listX, index);
        if (!item) {
            PyErr_Clear();
            return PlotData::Item::Bad;
        }
        const PlotData::Item kind = readItem(item, value);
        Py_DECREF(item);
        return kind;
    };
    return true;
}

// Leaves a sequence of Y values to be read run by run.
bool readLazyY(PyObject *listY, PlotData &data)
{
    data.hostYLength = sequenceLength(listY);
    if (data.hostYLength < 0)
        return false;
    data.hostY = [listY](qsizetype start, qsizetype count, double *values) {
        const bool isList = PyList_Check(listY), isTuple = !isList && PyTuple_Check(listY);
        for (qsizetype i = 0; i < count; ++i) {
            // Lists and tuples lend their items; other sequences hand out new references.
            PyObject *item = isList ? PyList_GetItem(listY, start + i)
                             : isTuple ? PyTuple_GetItem(listY, start + i)
                                       : PySequence_GetItem(listY, start + i);
            if (!item) {
                PyErr_Clear();
                return PlotData::Item::Bad;
            }
            const PlotData::Item kind = readItem(item, values[i]);
            if (!isList && !isTuple)
                Py_DECREF(item);
            if (kind != PlotData::Item::Number)
                return kind;
        }
        return PlotData::Item::Number;
    };
    return true;
}

// What the X list decides, read or only checked: Y is read next, or text refuses the data set (Y is not read),
// or an item without a number fails it (the Python exception is set).
enum class AfterX { ReadY, Refused, Failed };

AfterX afterX(ListRead x, PlotData &data)
{
    switch (x) {
    case ListRead::Numbers:
        return AfterX::ReadY;
    case ListRead::HoldsText:
        data.text = PlotData::Text::InX;
        return AfterX::Refused;
    case ListRead::BadItem:
    case ListRead::NotIterable:
        break;
    }
    return AfterX::Failed;
}

// Checks both lists as reading them whole would, and leaves them to be read where they are needed. False with
// the exception set for an item without a number; false without one when a list is no sequence of known
// length (it is then read whole).
bool checkLazily(PyObject *listX, PyObject *listY, PlotData &data, bool &failed)
{
    if (!PySequence_Check(listX) || !PySequence_Check(listY))
        return false;
    // Text in X refuses the data set and an item without a number raises, exactly as when the lists are read
    // whole; text in Y is left to the downsampling, which reports it.
    switch (afterX(zentrix::py::checkNumbers(listX), data)) {
    case AfterX::ReadY:
        break;
    case AfterX::Refused:
        return true;
    case AfterX::Failed:
        failed = true;
        return false;
    }
    switch (zentrix::py::checkNumbers(listY)) {
    case ListRead::Numbers:
    case ListRead::HoldsText:
        break;
    case ListRead::BadItem:
    case ListRead::NotIterable:
        failed = true;
        return false;
    }
    if (readLazyY(listY, data) && readLazyX(listX, data))
        return true;
    data = PlotData();
    return false;
}

} // namespace

bool readPlotData(PyObject *listX, PyObject *listY, PlotData &data, bool lazy)
{
    bool failed = false;
    if (lazy && checkLazily(listX, listY, data, failed))
        return true;
    if (failed)
        return false;
    switch (afterX(zentrix::py::readNumbers(listX, data.x), data)) {
    case AfterX::ReadY:
        break;
    case AfterX::Refused:
        return true;
    case AfterX::Failed:
        return false;
    }
    switch (zentrix::py::readNumbers(listY, data.y)) {
    case ListRead::Numbers:
        return true;
    case ListRead::HoldsText: {
        data.text = PlotData::Text::InY;
        const Py_ssize_t length = PyObject_Length(listY);
        if (length < 0)
            PyErr_Clear();
        data.textLengthY = length < 0 ? data.y.size() : length;
        return true;
    }
    case ListRead::BadItem:
    case ListRead::NotIterable:
        break;
    }
    return false;
}

PyObject *floatList(const QList<double> &values)
{
    PyObject *list = PyList_New(values.size());
    if (!list)
        return nullptr;
    for (qsizetype i = 0; i < values.size(); ++i) {
        PyObject *item = PyFloat_FromDouble(values.at(i));
        if (!item) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SetItem(list, i, item);
    }
    return list;
}

} // namespace plotwick::py

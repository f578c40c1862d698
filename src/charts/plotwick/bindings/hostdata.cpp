#include "charts/plotwick/bindings/hostdata.h"

#include "charts/plotwick/downsample.h"
#include "common/pylist.h"
#include "common/status.h"

#include <memory>
#include <optional>

namespace plotwick::py {

namespace {

using zentrix::py::ListRead;
using zentrix::py::detail::FirstError;

// A host's list read at any position while the plot runs: straight from memory when it is an array of numbers,
// else item by item. The host's call holds the list.
class HostList
{
public:
    explicit HostList(PyObject *list)
        : m_list(list)
        , m_buffer(list)
    {
    }

    PyObject *object() const { return m_list; }
    bool isArray() const { return m_buffer.isValid(); }
    bool isSequence() const { return isArray() || PySequence_Check(m_list); }

    // The length, or -1 (error cleared) for an object that has none.
    Py_ssize_t length() const
    {
        if (isArray())
            return m_buffer.size();
        const Py_ssize_t length = PyObject_Length(m_list);
        if (length < 0)
            PyErr_Clear();
        return length;
    }

    // Reads `count` items from `start` into `values`, each as readNumbers() converts it. Stops at the first text
    // item (Text), or with Bad and the exception set at a position the list no longer has or at an item without
    // a number; with `bad` given, such an item's exception is kept there instead and the reading goes on.
    PlotData::Item read(qsizetype start, qsizetype count, double *values, FirstError *bad = nullptr) const
    {
        if (isArray()) {
            m_buffer.read(start, count, values);
            return PlotData::Item::Number;
        }
        const bool isList = PyList_Check(m_list), isTuple = !isList && PyTuple_Check(m_list);
        for (qsizetype i = 0; i < count; ++i) {
            // Lists and tuples lend their items; other sequences hand out new references.
            PyObject *item = isList ? PyList_GetItem(m_list, start + i)
                             : isTuple ? PyTuple_GetItem(m_list, start + i)
                                       : PySequence_GetItem(m_list, start + i);
            if (!item)
                return PlotData::Item::Bad;
            const zentrix::py::detail::Item kind = zentrix::py::detail::readItem(item, values[i]);
            if (!isList && !isTuple)
                Py_DECREF(item);
            switch (kind) {
            case zentrix::py::detail::Item::Number:
                break;
            case zentrix::py::detail::Item::Text:
                return PlotData::Item::Text;
            case zentrix::py::detail::Item::Bad:
                if (!bad)
                    return PlotData::Item::Bad;
                bad->keep();
                break;
            }
        }
        return PlotData::Item::Number;
    }

private:
    PyObject *m_list;
    zentrix::py::NumberBuffer m_buffer;
};

// The length of a list that can be read again at any position later, or -1 for one that can only be walked
// once (an iterator) or has no length.
Py_ssize_t lengthToReadLater(const HostList &list)
{
    return list.isSequence() ? list.length() : -1;
}

// Reads runs of items of a list left to be read later; the Python error of an item without a number is dropped,
// as the downsampling reports such an item itself.
decltype(PlotData::hostY) laterReader(std::shared_ptr<HostList> list)
{
    return [list](qsizetype start, qsizetype count, double *values) {
        const PlotData::Item kind = list->read(start, count, values);
        if (kind == PlotData::Item::Bad)
            PyErr_Clear();
        return kind;
    };
}

// Checks the X list and leaves it to be read only at the samples that the buckets keep; a list that cannot be
// read again is read whole now.
ListRead checkX(PyObject *listX, PlotData &data)
{
    const auto x = std::make_shared<HostList>(listX);
    data.hostXLength = lengthToReadLater(*x);
    if (data.hostXLength < 0)
        return zentrix::py::readNumbers(listX, data.x);
    const ListRead read = zentrix::py::checkNumbers(listX);
    if (read == ListRead::Numbers)
        data.hostX = [readRun = laterReader(x)](qsizetype index, double &value) { return readRun(index, 1, &value); };
    return read;
}

// Cuts the Y list into the plot's buckets in the same pass that checks it, so that a long list is read once.
// Text in the list, or a ratio that gives no buckets, is left to the downsampling, which reports it as it does
// for any list. False with the exception set for an item without a number (and no text), as when the list is
// read whole.
bool reduceY(const HostList &y, PlotData &data, const Buckets &buckets)
{
    struct Interrupted
    {
    };
    FirstError bad;
    try {
        const auto readY = [&](qsizetype start, qsizetype count, double *values) {
            if (y.read(start, count, values, &bad) != PlotData::Item::Number)
                throw Interrupted();
        };
        auto kept = std::make_shared<PlotData::KeptY>();
        kept->ratio = buckets.ratio;
        kept->minAndMax = buckets.minAndMax;
        kept->samples = plotwick::keptSamples(data.hostYLength, readY, buckets.ratio, buckets.minAndMax);
        if (bad.isSet()) {
            bad.restore();
            return false;
        }
        data.keptY = std::move(kept);
        return true;
    } catch (const Interrupted &) {
        // Text: an exception is set only for a position that the list lost under a conversion.
        return !PyErr_Occurred();
    } catch (const zentrix::Failure &) {
        // No buckets: nothing was read yet.
    }
    switch (zentrix::py::checkNumbers(y.object())) {
    case ListRead::Numbers:
    case ListRead::HoldsText:
        return true;
    case ListRead::BadItem:
    case ListRead::NotIterable:
        break;
    }
    return false;
}

// What the X list decides, read or only checked: nothing (Y is read next), or the outcome of the whole read:
// true when text refuses the data set (Y is not read), false when an item without a number fails it (the
// Python exception is set).
std::optional<bool> decidedByX(ListRead x, PlotData &data)
{
    switch (x) {
    case ListRead::Numbers:
        return std::nullopt;
    case ListRead::HoldsText:
        data.text = PlotData::Text::InX;
        return true;
    case ListRead::BadItem:
    case ListRead::NotIterable:
        break;
    }
    return false;
}

} // namespace

bool readPlotData(PyObject *listX, PyObject *listY, PlotData &data, const Buckets *buckets, FaultyX faultyX)
{
    // X decides first, whichever way the lists are read.
    const ListRead x = buckets ? checkX(listX, data) : zentrix::py::readNumbers(listX, data.x);
    if (x != ListRead::Numbers && faultyX == FaultyX::GivesPositions) {
        PyErr_Clear();
        data.x.clear();
    } else if (const auto decided = decidedByX(x, data)) {
        return *decided;
    }
    if (buckets) {
        const auto y = std::make_shared<HostList>(listY);
        data.hostYLength = lengthToReadLater(*y);
        if (data.hostYLength >= 0) {
            data.hostY = laterReader(y);
            return reduceY(*y, data, *buckets);
        }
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

#pragma once
// The chart view's binding: reading a host's data lists (Python binding only; limited API).

#include <Python.h>

#include "charts/plotwick/plotdata.h"

namespace plotwick::py {

// How a data set that will be downsampled is cut into buckets.
struct Buckets
{
    double ratio;
    bool minAndMax;
};

// What an X list that holds text or an item without a number, or that cannot be walked, does to a data set.
enum class FaultyX {
    Refuses,        // as a series has it: text refuses the data set, any other fault raises
    GivesPositions, // as downsampling has it: the positions in the buckets stand in for X
};

// Reads a data set. Text in a list is not an error here: the data set is marked, and the chart view refuses it
// the way a series does. Any other item without a float value raises (TypeError, OverflowError, ...). With
// `buckets` (the data set will be downsampled) each list is read once: X is checked, Y is cut into the buckets
// while it is checked, and the X values of the samples that the buckets keep are read later; a list that can
// only be walked once is read whole. Returns false with the Python exception set.
bool readPlotData(PyObject *listX, PyObject *listY, PlotData &data, const Buckets *buckets = nullptr,
                  FaultyX faultyX = FaultyX::Refuses);

// A new Python list of floats, or null with the exception set.
PyObject *floatList(const QList<double> &values);

} // namespace plotwick::py

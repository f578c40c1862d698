#pragma once
// The chart view's binding: reading a host's data lists (Python binding only; limited API).

#include <Python.h>

#include "charts/plotwick/plotdata.h"

namespace plotwick::py {

// Reads a data set. Text in a list is not an error here: the data set is marked, and the chart view refuses it
// the way a series does. Any other item without a float value raises (TypeError, OverflowError, ...). With
// `lazy` (the data set will be downsampled) the lists are only checked here: the Y values are read later bucket
// by bucket and only the X values of the samples that the buckets keep. Returns false with the Python exception
// set.
bool readPlotData(PyObject *listX, PyObject *listY, PlotData &data, bool lazy = false);

// A new Python list of floats, or null with the exception set.
PyObject *floatList(const QList<double> &values);

} // namespace plotwick::py

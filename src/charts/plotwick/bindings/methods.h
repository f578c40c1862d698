#pragma once
// The chart view's methods whose Python arguments or results the .sip declarations cannot express: each takes
// what %MethodCode has and returns a new reference, or null with the Python exception set (Python binding only).
// %MethodCode runs them through zentrix::py::pyResult(), which turns a C++ exception into the Python one.

#include <Python.h>

class QPlotwick;

namespace plotwick::py {

// plotXY(listX, listY, series_title="next", setColor=QColor(0, 0, 0), ...): 24 arguments by position or by
// name, more than SIP's own parser takes.
PyObject *plotXY(PyObject *self, PyObject *args, PyObject *kwds);

// Below the threshold the host's two lists come back as they are; above it, two new lists of floats; None after
// a failure that the chart view reported.
PyObject *downsampleList(QPlotwick *view, PyObject *listX, PyObject *listY, double ratio, bool minAndMax);

// The tick count of an axis, or None for an object that has none.
PyObject *tickCount(QPlotwick *view, PyObject *axis);

// The float that a text denotes, or None; any other object goes through float() (and may raise).
PyObject *isFloat(PyObject *input);

// The selected point (a new QPointF) and its series, or False when no point is selected.
PyObject *selectedPoint(QPlotwick *view);
PyObject *selectedSeries(QPlotwick *view);

} // namespace plotwick::py

/*
 * Bridges Python calls to the chart view where arguments or results need handling by hand.
 * Plotting and downsampling first read the host's lists into C++ data, then call the view;
 * downsampling also turns the reduced data into new Python lists. The smaller functions wrap
 * single queries and map an absent result to None or False. A null return means that a Python
 * exception is pending, so each step that can fail is checked before the next one runs.
 */
#include "charts/plotwick/bindings/methods.h"

#include "sipAPIplotwick.h"

#include "charts/plotwick/bindings/hostdata.h"
#include "charts/plotwick/qplotwick.h"
#include "common/pyargs.h"
#include "common/pyglue.h"
#include "common/pylist.h"

#include <QXYSeries>

namespace plotwick::py {

namespace {

// The chart view behind `self` of a method whose arguments are parsed here.
QPlotwick *viewOf(PyObject *self)
{
    // The check must come before the cast, which would otherwise reinterpret an unrelated object.
    // When the C++ view is already gone, sipGetCppPtr() returns null with an exception set, so the
    // caller tests only for null.
    if (!self || !PyObject_TypeCheck(self, sipTypeAsPyTypeObject(sipType_QPlotwick))) {
        PyErr_SetString(PyExc_TypeError, "a QPlotwick is required");
        return nullptr;
    }
    return reinterpret_cast<QPlotwick *>(sipGetCppPtr(reinterpret_cast<sipSimpleWrapper *>(self),
                                                      sipType_QPlotwick));
}

// Converts an argument given by the host; `value` stays as it is when the argument was left out.
template <class T>
bool convert(PyObject *object, const sipTypeDef *type, T &value, const char *name)
{
    if (!object)
        return true;
    // SIP_NOT_NONE makes an explicit None a TypeError, unlike an argument that was left out.
    if (!sipCanConvertToType(object, type, SIP_NOT_NONE)) {
        PyErr_Format(PyExc_TypeError, "plotXY(): argument '%s' has an unexpected type", name);
        return false;
    }
    int state = 0, failed = 0;
    T *converted = reinterpret_cast<T *>(sipConvertToType(object, type, nullptr, SIP_NOT_NONE, &state, &failed));
    if (failed)
        return false;
    // Copied before the release: the conversion may have made a temporary, such as a QString from
    // a str, which sipReleaseType() then destroys according to `state`.
    value = *converted;
    sipReleaseType(converted, type, state);
    return true;
}

PyObject *newRef(PyObject *object)
{
    Py_INCREF(object);
    return object;
}

} // namespace

PyObject *plotXY(PyObject *self, PyObject *args, PyObject *kwds)
{
    static const char *names[] = {"listX", "listY", "series_title", "setColor", "isScale", "isPointsOn",
                                  "isDashedLine", "isNewColor", "isSetColor", "isOpenGL", "isDownSample",
                                  "isDownSampleMinAndMax", "ratioDownSample", "groupedParameters", "axisX",
                                  "axisY", "isAxisYRight", "widthSeries", "isLightMarker", "lightMarkerSymbol",
                                  "lightMarkerColor", "lightMarkerSize", "isLightMarkerText", "lightMarkerText",
                                  nullptr};
    QPlotwick::PlotOptions o;
    PyObject *listX = nullptr, *listY = nullptr, *title = nullptr, *color = nullptr, *grouped = nullptr,
             *tagX = nullptr, *tagY = nullptr, *symbol = nullptr, *symbolColor = nullptr, *symbolText = nullptr;
    // The "p" format writes an int, not a bool, so each flag is parsed into an int that starts
    // from the default in `o` and is copied back afterwards. An omitted flag thus keeps its
    // default.
    int isScale = o.isScale, isPointsOn = o.isPointsOn, isDashedLine = o.isDashedLine, isNewColor = o.isNewColor,
        isSetColor = o.isSetColor, isOpenGL = o.isOpenGL, isDownSample = o.isDownSample,
        isDownSampleMinAndMax = o.isDownSampleMinAndMax, isAxisYRight = o.isAxisYRight,
        isLightMarker = o.isLightMarker, isLightMarkerText = o.isLightMarkerText;
    QPlotwick *view = viewOf(self);
    // The format codes, `names` and the addresses must keep the same order. Objects parsed with
    // "O" are borrowed, so no exit path releases them.
    if (!view
        || !PyArg_ParseTupleAndKeywords(args, kwds, "OO|OOppppppppdOOOpipOOipO:plotXY", const_cast<char **>(names),
                                        &listX, &listY, &title, &color, &isScale, &isPointsOn, &isDashedLine,
                                        &isNewColor, &isSetColor, &isOpenGL, &isDownSample, &isDownSampleMinAndMax,
                                        &o.ratioDownSample, &grouped, &tagX, &tagY, &isAxisYRight, &o.widthSeries,
                                        &isLightMarker, &symbol, &symbolColor, &o.lightMarkerSize,
                                        &isLightMarkerText, &symbolText))
        return nullptr;
    QString seriesTitle = QStringLiteral("next");
    if (!convert(title, sipType_QString, seriesTitle, "series_title")
        || !convert(color, sipType_QColor, o.setColor, "setColor")
        || !convert(grouped, sipType_QList_0100QVariant, o.groupedParameters, "groupedParameters")
        || !convert(tagX, sipType_QString, o.axisX, "axisX") || !convert(tagY, sipType_QString, o.axisY, "axisY")
        || !convert(symbol, sipType_QString, o.lightMarkerSymbol, "lightMarkerSymbol")
        || !convert(symbolColor, sipType_QColor, o.lightMarkerColor, "lightMarkerColor")
        || !convert(symbolText, sipType_QString, o.lightMarkerText, "lightMarkerText"))
        return nullptr;
    o.isScale = isScale;
    o.isPointsOn = isPointsOn;
    o.isDashedLine = isDashedLine;
    o.isNewColor = isNewColor;
    o.isSetColor = isSetColor;
    o.isOpenGL = isOpenGL;
    o.isDownSample = isDownSample;
    o.isDownSampleMinAndMax = isDownSampleMinAndMax;
    o.isAxisYRight = isAxisYRight;
    o.isLightMarker = isLightMarker;
    o.isLightMarkerText = isLightMarkerText;

    QPlotwick::PlotData data;
    // A listY without a length, such as a generator, gives -1. That is below a threshold of zero
    // or more, so no buckets are passed and the data is read in full.
    const Py_ssize_t lengthY = PyObject_Length(listY);
    if (lengthY < 0)
        PyErr_Clear();
    const Buckets buckets{o.ratioDownSample, o.isDownSampleMinAndMax};
    if (!readPlotData(listX, listY, data,
                      o.isDownSample && lengthY >= view->thresholdDownSample ? &buckets : nullptr))
        return nullptr;
    int sipIsErr = 0;
    ZX_PY_CALL(view->plotXY(data, seriesTitle, o);)
    return sipIsErr ? nullptr : newRef(Py_None);
}

PyObject *downsampleList(QPlotwick *view, PyObject *listX, PyObject *listY, double ratio, bool minAndMax)
{
    const Py_ssize_t lengthY = PyObject_Length(listY);
    // With a threshold of 1000, 999 values come back as the host's own objects and 1000 values are
    // reduced. The tuple takes its own references to both lists.
    if (lengthY >= 0 && lengthY < view->thresholdDownSample)
        return PyTuple_Pack(2, listX, listY);
    // A listY of unknown length goes on to be reduced, unlike in plotXY(); the error from asking
    // for its length must not stay pending during the reading.
    PyErr_Clear();
    // Read as a downsampled plot reads its lists; X values that cannot be read leave the positions in the
    // buckets as X.
    QPlotwick::PlotData data;
    const Buckets buckets{ratio, minAndMax};
    if (!readPlotData(listX, listY, data, &buckets, FaultyX::GivesPositions))
        return nullptr;
    std::optional<QPlotwick::PlotData> reduced;
    int sipIsErr = 0;
    ZX_PY_CALL(reduced = view->downsampleList(data, ratio, minAndMax);)
    if (sipIsErr)
        return nullptr;
    if (!reduced)
        return newRef(Py_None);
    // Each step runs only if the one before succeeded, so the first exception is the one reported.
    // PyTuple_Pack() adds its own references, so ours are dropped on success and failure alike;
    // Py_XDECREF accepts the nulls.
    PyObject *xs = floatList(reduced->x);
    PyObject *ys = xs ? floatList(reduced->y) : nullptr;
    PyObject *pair = ys ? PyTuple_Pack(2, xs, ys) : nullptr;
    Py_XDECREF(xs);
    Py_XDECREF(ys);
    return pair;
}

PyObject *tickCount(QPlotwick *view, PyObject *axis)
{
    std::optional<int> count;
    // An object that is no QObject gives None instead of a TypeError.
    if (sipCanConvertToType(axis, sipType_QObject, SIP_NOT_NONE)) {
        int failed = 0;
        auto *object = reinterpret_cast<QObject *>(
            sipConvertToType(axis, sipType_QObject, nullptr, SIP_NOT_NONE, nullptr, &failed));
        if (!failed)
            count = view->getTickCountAxis(object);
    }
    return count ? PyLong_FromLong(*count) : newRef(Py_None);
}

PyObject *isFloat(PyObject *input)
{
    // A number such as 3 becomes 3.0 through Python's own rules. Text goes to the view's parser
    // instead, where a failed parse gives None, not ValueError.
    if (!PyUnicode_Check(input))
        return PyNumber_Float(input);
    const std::optional<double> value = QPlotwick::isFloat(zentrix::py::fromUnicode(input));
    return value ? PyFloat_FromDouble(*value) : newRef(Py_None);
}

PyObject *selectedPoint(QPlotwick *view)
{
    const std::optional<QPointF> point = view->getSelectedPoint();
    // The point is copied to the heap because Python takes ownership of the new object, while the
    // optional ends with this call.
    return point ? sipConvertFromNewType(new QPointF(*point), sipType_QPointF, nullptr) : newRef(Py_False);
}

PyObject *selectedSeries(QPlotwick *view)
{
    QXYSeries *series = view->getSelectedSeries();
    // Ownership does not change here. The cast gives SIP a pointer of exactly the type it is told,
    // QObject.
    return series ? sipConvertFromType(static_cast<QObject *>(series), sipType_QObject, nullptr)
                  : newRef(Py_False);
}

} // namespace plotwick::py

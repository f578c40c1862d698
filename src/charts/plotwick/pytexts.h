#pragma once
// The chart view's failures that read like Python's messages for the same fault, and Python's min() and max().

#include "common/status.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace plotwick {

// What Python's min() and max() say of a list that mixes text and numbers.
inline QString textComparison()
{
    return QStringLiteral("'<' not supported between instances of 'str' and 'float'");
}

// What float() says of an item that has no number.
inline QString badItem()
{
    return QStringLiteral("float() argument must be a string or a real number");
}

// What Python says of an attribute read on None.
inline zentrix::Failure noneHasNo(const char *attribute)
{
    return zentrix::Failure(QStringLiteral("'NoneType' object has no attribute '%1'").arg(QLatin1String(attribute)));
}

// `object`, or the failure where Python would first read `attribute` of None (an axis that a host took off the
// chart reads None).
template <class T>
T &notNone(T *object, const char *attribute)
{
    if (!object)
        throw noneHasNo(attribute);
    return *object;
}

template <class T>
T &notNone(const QPointer<T> &object, const char *attribute)
{
    return notNone(object.data(), attribute);
}

// The event a handler was given; a missing one fails where Python would first read `attribute` of it.
template <class Event>
Event &eventOf(Event *event, const char *attribute)
{
    if (!event)
        throw noneHasNo(attribute);
    return *event;
}

// Python's min() and max(): the first value wins ties, and only a strictly smaller or larger value replaces.
inline double pyMin(const QList<double> &values)
{
    if (values.isEmpty())
        throw zentrix::Failure(QStringLiteral("min() arg is an empty sequence"));
    double m = values.first();
    for (double v : values)
        if (v < m)
            m = v;
    return m;
}

inline double pyMax(const QList<double> &values)
{
    if (values.isEmpty())
        throw zentrix::Failure(QStringLiteral("max() arg is an empty sequence"));
    double m = values.first();
    for (double v : values)
        if (v > m)
            m = v;
    return m;
}

} // namespace plotwick

#pragma once
// Qt Charts tells an object's own drawing and series of its changes through the object's private half (its
// d_ptr), a QObject. Reached only for what the public API cannot do.

#include <QObject>

namespace plotwick {

// The private half of `object` (a QAbstractAxis or a QAbstractSeries), or null when it is not of the class named,
// so that the caller does without it.
template<class Public>
QObject *privateHalf(Public *object, const char *className)
{
    struct Access : Public
    {
        using Public::d_ptr;
    };
    // In Qt 6.4 each private half derives from QObject alone, so the pointer is the QObject's.
    auto *half = reinterpret_cast<QObject *>((object->*(&Access::d_ptr)).data());
    return half && half->inherits(className) ? half : nullptr;
}

} // namespace plotwick

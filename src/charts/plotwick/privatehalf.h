#pragma once
// Qt Charts tells an object's own drawing and series of its changes through the object's private half (its
// d_ptr), a QObject. Reached only for what the public API cannot do.

#include <QLegend>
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

namespace detail {

// QLegend keeps its d_ptr private: the address of a private member may be named in an explicit instantiation, and
// the friend function that it defines hands it out.
template<class Tag, typename Tag::Member member>
struct Reach
{
    friend typename Tag::Member memberOf(Tag) { return member; }
};

struct LegendHalf
{
    using Member = QScopedPointer<QLegendPrivate> QLegend::*;
    friend Member memberOf(LegendHalf);
};

template struct Reach<LegendHalf, &QLegend::d_ptr>;

} // namespace detail

// The legend's private half, a QLegendPrivate, or null when it is not one.
inline QObject *legendPrivateHalf(QLegend *legend)
{
    if (!legend)
        return nullptr;
    auto *half = reinterpret_cast<QObject *>((legend->*memberOf(detail::LegendHalf())).data());
    return half && half->inherits("QLegendPrivate") ? half : nullptr;
}

} // namespace plotwick

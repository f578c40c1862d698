/*
 * Finds and runs a host object's argument-free operations by name, through Qt's meta-object unless
 * another lookup is installed, which hostCalls then prefers.
 */
#include "common/hostcall.h"

#include "common/status.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>

namespace zentrix {

namespace {

// Python's wording for the same lookup failure, so a C++ host reads the message a Python host would.
QString missingOperation(QObject *target, const char *name)
{
    const char *type = target ? target->metaObject()->className() : "NoneType";
    return QStringLiteral("'%1' object has no attribute '%2'").arg(QLatin1String(type), QLatin1String(name));
}

class MetaObjectHostCalls final : public HostCalls
{
public:
    bool has(QObject *target, const char *name) override
    {
        if (!target)
            return false;
        // indexOfMethod compares whole signatures, so "refresh" is sought as "refresh()" and an
        // overload that takes arguments does not match.
        const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(name).append("()"));
        return target->metaObject()->indexOfMethod(signature.constData()) >= 0;
    }

    void call(QObject *target, const char *name) override
    {
        // A null target also fails here, since has() is false for it.
        if (!has(target, name))
            throw Failure(missingOperation(target, name));
        // The direct connection runs the method in the calling thread, before this returns.
        QMetaObject::invokeMethod(target, name, Qt::DirectConnection);
    }
};

HostCalls *installed = nullptr;

} // namespace

HostCalls::~HostCalls() = default;

HostCalls &metaObjectHostCalls()
{
    static MetaObjectHostCalls calls;
    return calls;
}

HostCalls &hostCalls()
{
    return installed ? *installed : metaObjectHostCalls();
}

void setHostCalls(HostCalls *calls)
{
    installed = calls;
}

} // namespace zentrix

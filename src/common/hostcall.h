#pragma once
// Operations of a host object that are looked up by name at run time, such as the plain Python methods of a
// host's main window, which Qt's meta-object does not know.
//
// Without Python the lookup goes through Qt's meta-object (slots and Q_INVOKABLE methods without arguments).
// A Python binding installs its own lookup at load (common/pycallback.h), so the host's Python methods are
// found and a Python exception they raise comes back as a Failure instead of aborting the host.

#include <QObject>

namespace zentrix {

class HostCalls
{
public:
    virtual ~HostCalls();
    // True when `target` offers an operation `name` that takes no arguments.
    virtual bool has(QObject *target, const char *name) = 0;
    // Calls it; throws Failure with the message of whatever went wrong (a missing operation included).
    virtual void call(QObject *target, const char *name) = 0;
};

// The lookup in use. Never null.
HostCalls &hostCalls();

// Installs `calls` (nullptr restores the meta-object lookup); the caller keeps ownership.
void setHostCalls(HostCalls *calls);

// The meta-object lookup, also for bindings that fall back to it.
HostCalls &metaObjectHostCalls();

} // namespace zentrix

#pragma once
// Support for the Python bindings only: wrappers of plain C++ objects that a QObject owns.
//
// SIP learns when a QObject, or an object made from Python, is deleted, but not when an owner deletes a plain
// C++ object of its own (a view's log writer, a model's root item). Such a wrapper is marked deleted when its
// owner goes (or replaces it), as PyQt6.sip.setdeleted() does, so a host that kept it gets RuntimeError instead
// of freed memory.

#include <Python.h>

#include <QList>
#include <QObject>
#include <QString>

namespace zentrix::py {

namespace detail {

// A child of the owner that holds weak references to the wrappers handed out; Qt deletes it with the owner.
class WrapperWatch final : public QObject
{
public:
    explicit WrapperWatch(QObject *owner)
        : QObject(owner)
    {
        setObjectName(name());
    }

    ~WrapperWatch() override { forgetAll(); }

    // Marks every wrapper handed out so far deleted.
    void forgetAll()
    {
        if (m_refs.isEmpty() || !Py_IsInitialized())
            return;
        const PyGILState_STATE gil = PyGILState_Ensure();
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyObject *sip = PyImport_ImportModule("PyQt6.sip");
        for (PyObject *ref : std::as_const(m_refs)) {
            PyObject *wrapper = PyWeakref_GetObject(ref); // borrowed
            if (sip && wrapper && wrapper != Py_None) {
                if (PyObject *done = PyObject_CallMethod(sip, "setdeleted", "O", wrapper))
                    Py_DECREF(done);
            }
            Py_DECREF(ref);
        }
        m_refs.clear();
        Py_XDECREF(sip);
        PyErr_Clear();
        PyErr_Restore(type, value, traceback);
        PyGILState_Release(gil);
    }

    static QString name() { return QStringLiteral("zentrix-wrapper-watch"); }

    // GIL held.
    void watch(PyObject *wrapper)
    {
        for (qsizetype i = m_refs.size() - 1; i >= 0; --i) {
            PyObject *known = PyWeakref_GetObject(m_refs.at(i));
            if (known == wrapper)
                return;
            if (known == Py_None) { // a wrapper the host let go of
                Py_DECREF(m_refs.at(i));
                m_refs.removeAt(i);
            }
        }
        if (PyObject *ref = PyWeakref_NewRef(wrapper, nullptr))
            m_refs.append(ref);
        else
            PyErr_Clear();
    }

private:
    QList<PyObject *> m_refs;
};

} // namespace detail

// Marks `wrapper` deleted when `owner` is destroyed. GIL held.
inline detail::WrapperWatch *forgetWithOwner(QObject *owner, PyObject *wrapper)
{
    if (!owner || !wrapper)
        return nullptr;
    auto *watch = dynamic_cast<detail::WrapperWatch *>(
        owner->findChild<QObject *>(detail::WrapperWatch::name(), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new detail::WrapperWatch(owner);
    watch->watch(wrapper);
    return watch;
}

// The same, and also when `owner` emits `endsLife` (a signal after which the wrapped object is gone).
template <class Owner, class Signal>
void forgetWithOwner(Owner *owner, PyObject *wrapper, Signal endsLife)
{
    if (detail::WrapperWatch *watch = forgetWithOwner(static_cast<QObject *>(owner), wrapper))
        QObject::connect(owner, endsLife, watch, &detail::WrapperWatch::forgetAll, Qt::UniqueConnection);
}

} // namespace zentrix::py

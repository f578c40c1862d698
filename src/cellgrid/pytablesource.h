#pragma once
// The TableSource of a TableModel made from Python: the host's own list of rows, read at every query under the
// GIL through the sequence protocol. Bindings only (included from the .sip file, after SIP's API header).
//
// Qt asks from paint and layout code, where a Python error must not escape: a row count or a cell that cannot
// be read answers as none, and the error is dropped. An error that was pending before the query is kept.

#include <Python.h>

#include "cellgrid/tablemodel.h"

#include <climits>

namespace zentrix::py {

class PyTableSource : public TableSource
{
public:
    explicit PyTableSource(PyObject *rows)
        : m_rows(rows)
    {
        Py_INCREF(m_rows);
    }

    ~PyTableSource() override
    {
        if (!Py_IsInitialized())
            return;
        const PyGILState_STATE gil = PyGILState_Ensure();
        Py_DECREF(m_rows);
        PyGILState_Release(gil);
    }

    // The host's object itself (a new reference).
    PyObject *rows() const
    {
        Py_INCREF(m_rows);
        return m_rows;
    }

    void setRows(PyObject *rows)
    {
        Py_INCREF(rows);
        Py_DECREF(m_rows);
        m_rows = rows;
    }

    // rows[row][column] itself (a new reference), or nullptr with no Python error set. Indexing is Python's, so
    // a negative position counts from the end.
    PyObject *item(int row, int column) const
    {
        PyObject *line = PySequence_GetItem(m_rows, row);
        if (!line) {
            PyErr_Clear();
            return nullptr;
        }
        PyObject *value = PySequence_GetItem(line, column);
        Py_DECREF(line);
        if (!value)
            PyErr_Clear();
        return value;
    }

    int rowCount() const override
    {
        Query query;
        return length(m_rows);
    }

    int columnCount() const override
    {
        Query query;
        PyObject *first = PySequence_GetItem(m_rows, 0);
        if (!first) {
            PyErr_Clear();
            return 0;
        }
        const int count = length(first);
        Py_DECREF(first);
        return count;
    }

    QVariant cell(int row, int column) const override
    {
        Query query;
        PyObject *value = item(row, column);
        if (!value)
            return QVariant();
        // PyQt's own conversion, so the view shows a cell as PyQt shows the same value anywhere else.
        int state = 0;
        int error = 0;
        QVariant result;
        auto *converted = reinterpret_cast<QVariant *>(
            sipConvertToType(value, sipType_QVariant, nullptr, 0, &state, &error));
        if (!error && converted)
            result = *converted;
        if (converted)
            sipReleaseType(converted, sipType_QVariant, state);
        PyErr_Clear();
        Py_DECREF(value);
        return result;
    }

private:
    // Holds the GIL for one query and keeps an error that was pending before it.
    class Query
    {
    public:
        Query()
            : m_gil(PyGILState_Ensure())
        {
            PyErr_Fetch(&m_type, &m_value, &m_traceback);
        }
        ~Query()
        {
            PyErr_Clear();
            PyErr_Restore(m_type, m_value, m_traceback);
            PyGILState_Release(m_gil);
        }
        Query(const Query &) = delete;
        Query &operator=(const Query &) = delete;

    private:
        PyGILState_STATE m_gil;
        PyObject *m_type = nullptr, *m_value = nullptr, *m_traceback = nullptr;
    };

    static int length(PyObject *sequence)
    {
        const Py_ssize_t size = PySequence_Size(sequence);
        if (size < 0) {
            PyErr_Clear();
            return 0;
        }
        return size > INT_MAX ? INT_MAX : int(size);
    }

    PyObject *m_rows;
};

} // namespace zentrix::py

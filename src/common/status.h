#pragma once
// Status lines and the guards that keep C++ exceptions away from Qt and from the bindings.
//
// A status line is "<Class>.<operation>(): <message>". Failures inside the library are thrown as
// zentrix::Failure (or any std::exception) and caught by a guard at the operation's boundary, which hands the
// status line to the module's own reporter: logged, printed, printed with "ERROR: ", or raised to Python.

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace zentrix {

// A failure whose message reads like the Python message of the same fault.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message);
    QString message() const;
};

// A failure that already carries a whole status line; bindings raise it as Python's Exception (or re-raise it
// from an operation whose failure rule is "raised").
class RaisedFailure : public std::runtime_error
{
public:
    explicit RaisedFailure(const QString &statusLine);
    QString statusLine() const;
};

// "<Class>.<operation>(): <message>"; `where` is "<Class>.<operation>".
QString statusLine(const char *where, const QString &message);

// The message of whatever is being handled; call only inside a catch block.
QString currentExceptionMessage();

using Reporter = std::function<void(const QString &statusLine)>;

// Runs `body`; any exception becomes one status line under `where`, handed to `report`. Returns true when
// `body` finished normally. Never lets an exception out.
template <class Body>
bool guarded(const char *where, const Reporter &report, Body &&body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        const QString line = statusLine(where, currentExceptionMessage());
        try {
            report(line);
        } catch (...) {
        }
        return false;
    }
}

// Reporters shared by several modules.
void reportPrinted(const QString &statusLine);     // the line as it is
void reportError(const QString &statusLine);       // "ERROR: " and the line

// Runs `body`; on failure prints the status line and throws RaisedFailure with the same line.
template <class Body>
void printedAndRaised(const char *where, Body &&body)
{
    try {
        body();
    } catch (...) {
        const QString line = statusLine(where, currentExceptionMessage());
        reportPrinted(line);
        throw RaisedFailure(line);
    }
}

// Runs `body`; on failure throws RaisedFailure with the status line (nothing printed).
template <class Body>
void reRaised(const char *where, Body &&body)
{
    try {
        body();
    } catch (...) {
        throw RaisedFailure(statusLine(where, currentExceptionMessage()));
    }
}

} // namespace zentrix

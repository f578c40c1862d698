/*
 * Turns exceptions into printable status lines, giving the guard templates the text that they
 * report, print or throw again.
 */
#include "common/status.h"

#include "common/output.h"

namespace zentrix {

Failure::Failure(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString Failure::message() const
{
    // toStdString() wrote UTF-8, so decoding as UTF-8 returns accented text intact.
    return QString::fromUtf8(what());
}

RaisedFailure::RaisedFailure(const QString &statusLine)
    : std::runtime_error(statusLine.toStdString())
{
}

QString RaisedFailure::statusLine() const
{
    return QString::fromUtf8(what());
}

QString statusLine(const char *where, const QString &message)
{
    return QString::fromUtf8(where) + QStringLiteral("(): ") + message;
}

QString currentExceptionMessage()
{
    try {
        // Rethrowing recovers the type of the exception being handled; std::bad_alloc is caught
        // before its base std::exception, or its fixed text would never be used.
        throw;
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportPrinted(const QString &line)
{
    printLine(line);
}

void reportError(const QString &line)
{
    printLine(QStringLiteral("ERROR: ") + line);
}

} // namespace zentrix

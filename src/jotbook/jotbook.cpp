#include "jotbook/jotbook.h"

#include "common/output.h"
#include "common/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Jotbook::Jotbook()
{
    const QString cwd = QDir::currentPath();
    if (cwd.isEmpty())
        throw zentrix::Failure(QStringLiteral("[Errno 2] No such file or directory: the working directory "
                                              "cannot be read"));
    directory = QDir::toNativeSeparators(cwd + QStringLiteral("/log/zentrix/"));
}

QString Jotbook::fileName(const QDateTime &now)
{
    return QStringLiteral("zentrix_log_") + now.toString(QStringLiteral("yyyy_MM")) + QStringLiteral(".txt");
}

void Jotbook::addLog(const QString &status)
{
    addLog(status, QDateTime::currentDateTime());
}

void Jotbook::addLog(const QString &status, const QDateTime &now)
{
    zentrix::guarded("Jotbook.addLog", zentrix::reportPrinted, [&] {
        const QString path = directory + fileName(now);

        if (!QFileInfo::exists(directory) && !QDir().mkpath(directory))
            throw zentrix::Failure(QStringLiteral("cannot create folder '%1'").arg(directory));

        // Append mode creates a missing file and never truncates, so writers that create the month's file at
        // the same moment all keep their lines.
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            throw zentrix::Failure(file.errorString() + QStringLiteral(": '%1'").arg(path));
        const QByteArray line = (now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(": ")
                                 + status + QLatin1Char('\n'))
                                    .toUtf8();
        const bool ok = file.write(line) == line.size() && file.flush();
        const QString error = file.errorString();
        file.close();
        if (!ok)
            throw zentrix::Failure(error + QStringLiteral(": '%1'").arg(path));
    });
}

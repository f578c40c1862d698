#include "jotbook/jotbook.h"

#include "common/output.h"
#include "common/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// "<cause>: '<path>'", the cause in the system's words (as Qt's file errors and Python's OSError give it).
zentrix::Failure fileFailure(int error, const QString &path)
{
    return zentrix::Failure(qt_error_string(error) + QStringLiteral(": '%1'").arg(path));
}

// Appends `bytes` to the file at `path` whole or not at all. Opening for appending creates a missing file and
// never truncates it, so writers that create the file at the same moment all keep their lines. A write that
// stops short (a full disk) would leave a fragment for the next line to join: the file is cut back to where the
// bytes began (a line that another writer appended after the fragment in that instant would go with it; on a disk
// that has just refused a write, such a line is itself cut short in all likelihood).
void appendWhole(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fileFailure(errno, path);
    off_t start = -1;
    qsizetype done = 0;
    int error = 0;
    while (done < bytes.size() && !error) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            // An append lands at the end and leaves the offset after it.
            if (start < 0)
                start = ::lseek(fd, 0, SEEK_CUR) - n;
            done += n;
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? EIO : errno;
        }
    }
    if (error && start >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, start); // the write's cause is the one to report
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        throw fileFailure(error, path);
}

} // namespace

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

        const QByteArray line = (now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(": ")
                                 + status + QLatin1Char('\n'))
                                    .toUtf8();
        appendWhole(path, line);
    });
}

/*
 * Checks a log writer that appends time-stamped lines to one file per month, in a folder below the
 * directory that was current when the writer was made. A write that fails does not throw but shows
 * up as a printed line, so the tests run under the shared capture. Before each test init() empties
 * the common temporary directory and makes it current; cleanup() goes back to the old one, so the
 * directory is not in use when it is next removed.
 */
#include "support/printedlines.h"
#include "jotbook/jotbook.h"

#include <QtTest>

#include <csignal>

#include <sys/resource.h>

using testsupport::printed;

namespace {
// A file that ends in a newline yields a last empty string, which is why the expected lists end in
// "". A file that cannot be opened gives an empty list, so a missing log differs from an empty
// one, which gives one empty string.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}
} // namespace

class TestJotbook : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString oldCwd;

private slots:
    void init()
    {
        QVERIFY(tmp.isValid());
        oldCwd = QDir::currentPath();
        // This removes the directory itself along with its contents, hence the mkpath that
        // follows.
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        QVERIFY(QDir::setCurrent(tmp.path()));
        testsupport::startCapture();
    }
    void cleanup()
    {
        testsupport::stopCapture();
        QDir::setCurrent(oldCwd);
    }

    void directoryIsBelowTheWorkingDirectory()
    {
        const Jotbook j;
        QCOMPARE(j.directory, QDir::toNativeSeparators(tmp.path() + "/log/zentrix/"));
        QVERIFY(!QFileInfo::exists(j.directory)); // construction touches nothing
    }

    void lineFormatAndMonthlyFiles()
    {
        Jotbook j;
        const QDateTime april(QDate(2025, 4, 4), QTime(9, 5, 3));
        const QDateTime may(QDate(2025, 5, 1), QTime(0, 0, 0));
        j.addLog(QStringLiteral("abc"), april);
        // An empty message still gets its line, with the stamp and the blank after the colon.
        j.addLog(QString(), april);
        // The line break is written as it is, so the second half stands on a line without a stamp.
        j.addLog(QStringLiteral("two\nlines"), april);
        j.addLog(QStringLiteral("next month"), may);

        const QString dir = tmp.path() + "/log/zentrix/";
        QCOMPARE(readLines(dir + "zentrix_log_2025_04.txt"),
                 (QStringList{"2025/04/04 09:05:03: abc", "2025/04/04 09:05:03: ", "2025/04/04 09:05:03: two",
                              "lines", ""}));
        QCOMPARE(readLines(dir + "zentrix_log_2025_05.txt"), (QStringList{"2025/05/01 00:00:00: next month", ""}));
        QVERIFY(printed.isEmpty());
    }

    // One reading of the clock gives date, time and file: a line just before midnight at a month's end goes to
    // that month's file with that month's date.
    void fileNameFollowsTheLineDate()
    {
        Jotbook j;
        // The 999 milliseconds are cut off, not rounded up, which would carry the line into
        // February.
        j.addLog(QStringLiteral("late"), QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59, 999)));
        QCOMPARE(readLines(tmp.path() + "/log/zentrix/zentrix_log_2025_01.txt"),
                 (QStringList{QStringLiteral("2025/01/31 23:59:59: late"), QString()}));
        QCOMPARE(Jotbook::fileName(QDateTime(QDate(2024, 12, 1), QTime(1, 0))), QStringLiteral("zentrix_log_2024_12.txt"));
    }

    void writersShareTheFileInCallOrder()
    {
        // Two writers on one file take turns; each line has to reach the end of the file before
        // the other writer adds its own, or the order would differ.
        Jotbook a, b;
        const QDateTime t(QDate(2026, 3, 2), QTime(12, 0, 0));
        a.addLog("1", t);
        b.addLog("2", t);
        a.addLog("3", t);
        QCOMPARE(readLines(tmp.path() + "/log/zentrix/zentrix_log_2026_03.txt"),
                 (QStringList{"2026/03/02 12:00:00: 1", "2026/03/02 12:00:00: 2", "2026/03/02 12:00:00: 3", ""}));
    }

    void writerKeepsItsFolderAfterChdir()
    {
        Jotbook before;
        QDir(tmp.path()).mkpath("other");
        QDir::setCurrent(tmp.path() + "/other");
        Jotbook after;
        // Without a time argument the clock decides the file's name, so the files are counted
        // rather than looked up by name.
        before.addLog("old");
        after.addLog("new");
        QCOMPARE(QDir(tmp.path() + "/log/zentrix").entryList(QDir::Files).size(), 1);
        QCOMPARE(QDir(tmp.path() + "/other/log/zentrix").entryList(QDir::Files).size(), 1);
    }

    void aFileWhereTheFolderShouldBeIsReported()
    {
        QDir(tmp.path()).mkpath("log");
        // A plain file takes the folder's name, so the folder cannot be made. Its size is checked
        // at the end to show that nothing was written into it.
        QFile blocker(tmp.path() + "/log/zentrix");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Jotbook j;
        j.addLog("lost"); // returns normally
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().startsWith("Jotbook.addLog(): "));
        QCOMPARE(QFileInfo(blocker.fileName()).size(), 0);
    }

    // A limit on the file's size stands in for a full disk: the line fits in part, then the system refuses.
    void aLineThatFitsOnlyInPartLeavesTheFileAsItWas()
    {
        Jotbook j;
        const QDateTime t(QDate(2026, 12, 18), QTime(7, 50, 27));
        j.addLog("first", t);
        const QString path = tmp.path() + "/log/zentrix/zentrix_log_2026_12.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error instead, the one expected in the printed
        // line.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // The first line takes 27 bytes, so the limit is 127; the long line needs 10022 and is cut
        // off after 100. Only the soft limit is lowered, because a lowered hard limit could not be
        // raised again without privileges.
        small.rlim_cur = rlim_t(before.size() + 100);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        j.addLog(QString(10000, QLatin1Char('L')), t);
        // The limit holds for the whole process, so it is lifted before the results are compared
        // and more is written.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(printed, QStringList{"Jotbook.addLog(): File too large: '" + QDir::toNativeSeparators(path) + "'"});
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The 100 bytes that did fit have to be taken back.
        QCOMPARE(file.readAll(), before);
        file.close();
        // The same writer goes on after the failure, and its line follows "first" directly, with
        // no remains in between.
        j.addLog("next", t);
        QCOMPARE(readLines(path), (QStringList{"2026/12/18 07:50:27: first", "2026/12/18 07:50:27: next", ""}));
    }
};

QTEST_GUILESS_MAIN(TestJotbook)
#include "test_jotbook.moc"

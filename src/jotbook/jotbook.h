#pragma once
// Appends timestamped lines to a log file that holds one calendar month, below the working directory.

#include <QDateTime>
#include <QString>

class Jotbook
{
public:
    // Records the log folder: the working directory now, then "log/zentrix/" (native separators, trailing one
    // included). Touches nothing on disk. Throws zentrix::Failure when the working directory cannot be read.
    Jotbook();

    // Appends "YYYY/MM/DD HH:MM:SS: <status>" to the month's file, creating folder and file when missing. The
    // line goes in whole or not at all. A failure prints "Jotbook.addLog(): <message>" and returns normally.
    void addLog(const QString &status);

    // The same at a given moment (date, time and file name all come from this one reading of the clock).
    void addLog(const QString &status, const QDateTime &now);

    // "zentrix_log_YYYY_MM.txt" for the month of `now`.
    static QString fileName(const QDateTime &now);

    QString directory;
};

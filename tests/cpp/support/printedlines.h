#pragma once
// Captures what the library prints (every line goes through zentrix::printLine) for the test programs.

#include "common/output.h"

#include <QByteArray>
#include <QStringList>

namespace testsupport {

inline QStringList printed;

inline void capture(const QByteArray &line)
{
    printed.append(QString::fromUtf8(line));
}

// Empties `printed` and sends every printed line there until stopCapture().
inline void startCapture()
{
    printed.clear();
    zentrix::setOutputSink(&capture);
}

inline void stopCapture()
{
    zentrix::setOutputSink(nullptr);
}

} // namespace testsupport

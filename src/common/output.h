#pragma once
// The one place every printed line of the library goes through.
//
// Without a sink the line goes to the process's standard output, flushed per line. A Python binding installs
// a sink at module load that writes to Python's sys.stdout, so host redirection and ordering with the host's own
// print() calls are kept.

#include <QByteArray>
#include <QString>

namespace zentrix {

using OutputSink = void (*)(const QByteArray &utf8Line);

// Writes `line` and a line end.
void printLine(const QString &line);

// Installs the sink (nullptr restores standard output). Returns the previous sink.
OutputSink setOutputSink(OutputSink sink);

} // namespace zentrix

/*
 * Passes a line as UTF-8 to the sink held in an atomic pointer, or to stdout when that is null.
 */
#include "common/output.h"

#include <atomic>
#include <cstdio>

namespace zentrix {

namespace {
std::atomic<OutputSink> g_sink{nullptr};
}

void printLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    // Loaded once, so a concurrent setOutputSink() cannot null the pointer between test and call.
    if (OutputSink sink = g_sink.load()) {
        sink(utf8);
        return;
    }
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

OutputSink setOutputSink(OutputSink sink)
{
    return g_sink.exchange(sink);
}

} // namespace zentrix

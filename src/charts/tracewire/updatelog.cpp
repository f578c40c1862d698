#include "charts/tracewire/updatelog.h"

#include "common/output.h"
#include "jotbook/jotbook.h"

namespace zentrix {

void updateLog(const QString &status) noexcept
{
    try {
        Jotbook writer;
        printLine(status);
        writer.addLog(status);
    } catch (...) {
        // A failure to report a failure has nowhere to go.
    }
}

} // namespace zentrix

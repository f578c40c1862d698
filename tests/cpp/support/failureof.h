#pragma once
// The message of the zentrix::Failure that `body` throws, or "<no failure>" when it throws none, so that a
// table of cases can compare messages (and a test that fails goes on to its next case).

#include "common/status.h"

#include <QString>

#include <functional>

namespace testsupport {

inline const QString noFailure = QStringLiteral("<no failure>");

inline QString failureOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const zentrix::Failure &f) {
        return f.message();
    }
    return noFailure;
}

} // namespace testsupport

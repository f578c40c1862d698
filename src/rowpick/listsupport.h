#pragma once
// What the three list views share without sharing a base class.

#include "common/status.h"

#include <QModelIndex>
#include <QString>
#include <QVariant>

class QAbstractItemView;
class QPointF;

namespace zentrix::rowpick {

// The dark list style sheet that setDarkStylesheet applies.
QString darkListStyleSheet();

// str() of a row's display data as Python gives it: "None" for no data, "True", "2.0", the text itself.
QString displayText(const QVariant &data);

// Runs `body`; a failure becomes one status line under `where` for `log` (the view's own updateLog), whose own
// failure reaches the caller.
template <class Log, class Body>
void logged(const char *where, Log &&log, Body &&body)
{
    QString line;
    try {
        body();
        return;
    } catch (...) {
        line = statusLine(where, currentExceptionMessage());
    }
    log(line);
}

// The row under a pointer position of the viewport, taken to whole pixels; -1 when no row lies there.
int rowAt(const QAbstractItemView &view, const QPointF &position);

} // namespace zentrix::rowpick

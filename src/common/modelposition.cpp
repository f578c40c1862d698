#include "common/modelposition.h"

#include "common/status.h"

#include <QString>

#include <algorithm>
#include <climits>

namespace zentrix {

void checkModelPosition(long long row, long long column, long long rows, long long columns)
{
    if (row < 0 || column < 0)
        return; // Qt refuses a negative position itself
    // The product is taken only of two factors within int's range, so it cannot overflow a long long.
    const long long neededRows = std::max(rows, row + 1);
    const long long neededColumns = std::max(columns, column + 1);
    if (neededRows > INT_MAX || neededColumns > INT_MAX || neededRows * neededColumns > INT_MAX)
        throw Failure(QStringLiteral("index (%1, %2) out of range: a Qt item model holds at most %3 cells")
                          .arg(row)
                          .arg(column)
                          .arg(INT_MAX));
}

} // namespace zentrix

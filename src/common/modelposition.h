#pragma once
// Positions that Qt's item models cannot take. A model works out the rows and columns a position needs (the end
// of a removal, `row + 1`; a table grown to hold a new cell, rows x columns cells) in int arithmetic; where that
// wraps, the position slips past the model's own range test and Qt crashes. A position merely past the last one
// is left to the model, which refuses it quietly.

namespace zentrix {

// Throws zentrix::Failure when a model of `rows` x `columns` would have to reach cell (row, column): pass the
// model's own counts for an operation that grows the table to the cell (QStandardItemModel::setItem), and
// (0, 1) for one that only reaches the row (removeRow).
void checkModelPosition(long long row, long long column, long long rows, long long columns);

} // namespace zentrix

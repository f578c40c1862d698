#pragma once
// Reading numbers out of pasted text: which reader a text calls for, and the cells that make a series.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace plotwick {

enum class PasteReader {
    PerLine,  // one series per line, cells separated by `separator`
    Single,   // one series of all cells, separated by `separator`
    Unusable, // neither a line break nor a comma: nothing to plot
};

struct PasteChoice
{
    PasteReader reader;
    QString separator;
};

// The first rule that applies: line break and tab, line break and comma (per line); line break alone, comma
// alone (single series); otherwise unusable.
PasteChoice choosePasteReader(const QString &text);

// The non-empty lines of `text`, each split at `separator` into cells. An empty line takes no place; a line
// of blanks does. Throws zentrix::Failure "empty separator" for an empty separator.
QList<QStringList> pastedLines(const QString &text, const QString &separator);

// `text` split at `separator` into cells. Throws zentrix::Failure "empty separator" for an empty separator.
QStringList pastedCells(const QString &text, const QString &separator);

// A number as Python's float() reads it (surrounding white space, a carriage return included, is ignored);
// nothing when the text is not a number.
std::optional<double> isFloat(const QString &text);

struct PastedSeries
{
    QList<double> x;
    QList<double> y;
};

// The cells that hold a number, zero included, as Y values, with X counting them from 0.
PastedSeries pastedNumbers(const QStringList &cells);

} // namespace plotwick

/*
 * Picks a reader and separator from the characters a pasted text contains, splits the text into
 * cells, and turns the numeric cells into a series. The choice for an unusable text has an empty
 * separator, which both splitting functions refuse.
 */
#include "charts/plotwick/pastedtext.h"

#include "common/numtext.h"
#include "common/status.h"

namespace plotwick {

namespace {

void requireSeparator(const QString &separator)
{
    // QString::split() would accept an empty separator and cut the text between its characters.
    if (separator.isEmpty())
        throw zentrix::Failure(QStringLiteral("empty separator"));
}

} // namespace

PasteChoice choosePasteReader(const QString &text)
{
    const bool lineBreak = text.contains(QLatin1Char('\n'));
    const bool comma = text.contains(QLatin1Char(','));
    // A tab counts only together with a line break: "1\t2" alone is unusable.
    if (lineBreak && text.contains(QLatin1Char('\t')))
        return {PasteReader::PerLine, QStringLiteral("\t")};
    if (lineBreak && comma)
        return {PasteReader::PerLine, QStringLiteral(",")};
    if (lineBreak)
        return {PasteReader::Single, QStringLiteral("\n")};
    if (comma)
        return {PasteReader::Single, QStringLiteral(",")};
    return {PasteReader::Unusable, QString()};
}

QList<QStringList> pastedLines(const QString &text, const QString &separator)
{
    requireSeparator(separator);
    QList<QStringList> lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // The empty piece after a final line break is dropped here.
        if (!line.isEmpty())
            lines.append(line.split(separator));
    }
    return lines;
}

QStringList pastedCells(const QString &text, const QString &separator)
{
    requireSeparator(separator);
    return text.split(separator);
}

std::optional<double> isFloat(const QString &text)
{
    return zentrix::parsePyFloat(text);
}

PastedSeries pastedNumbers(const QStringList &cells)
{
    PastedSeries series;
    for (const QString &cell : cells) {
        if (cell.isEmpty())
            continue;
        // A zero is a reading like any other, not a gap.
        if (const std::optional<double> value = isFloat(cell)) {
            // X is the count of values so far, so it is appended before Y grows: "5", "", "a", "7"
            // give X 0 and 1.
            series.x.append(double(series.y.size()));
            series.y.append(*value);
        }
    }
    return series;
}

} // namespace plotwick

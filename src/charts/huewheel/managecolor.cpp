#include "charts/huewheel/managecolor.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Entries fixed by the palette's contract, with their indices. Entry 3 is written in lower case on purpose:
// hosts may compare the texts.
struct Fixed
{
    int index;
    const char *text;
};

constexpr std::array<Fixed, 23> kFixed{{
    {0, "#000000"},    {1, "#FF6363"},    {2, "#1CE6FF"},    {3, "#6373ff"},    {4, "#FFFF00"},
    {5, "#FF34FF"},    {6, "#008941"},    {7, "#006FA6"},    {8, "#7A4900"},    {9, "#0000A6"},
    {10, "#63FFAC"},   {11, "#B79762"},   {12, "#004D43"},   {13, "#8FB0FF"},   {14, "#5A0007"},
    {15, "#809693"},   {185, "#FFFFFE"},  {1014, "#3D7397"}, {1015, "#CAE8CE"}, {1016, "#D60034"},
    {1017, "#AA6746"}, {1018, "#9E5585"}, {1019, "#BA6200"},
}};

QStringList buildPalette()
{
    QStringList list(ManageColor::paletteSize);
    QSet<quint32> used;
    for (const Fixed &f : kFixed) {
        list[f.index] = QString::fromLatin1(f.text);
        used.insert(QColor(QString::fromLatin1(f.text)).rgb() & 0xFFFFFFu);
    }

    // The free places take colours from a fixed pseudo-random walk over the 24-bit colour cube (a full-period
    // LCG), so the order follows no rule of value or hue and never changes between builds. Very dark, very
    // light and greyish colours are skipped: they would vanish against the chart's grey background.
    std::uint32_t state = 0x2F6B1Du;
    auto next = [&state] {
        state = (state * 1664525u + 1013904223u) & 0xFFFFFFu;
        return state;
    };
    for (int i = 0; i < ManageColor::paletteSize; ++i) {
        if (!list[i].isEmpty())
            continue;
        for (;;) {
            const std::uint32_t rgb = next();
            const int r = int(rgb >> 16), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            const int luma = (299 * r + 587 * g + 114 * b) / 1000;
            if (luma < 30 || luma > 225 || hi - lo < 40 || used.contains(rgb))
                continue;
            used.insert(rgb);
            list[i] = QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
            break;
        }
    }
    return list;
}

} // namespace

const QStringList &ManageColor::palette()
{
    static const QStringList list = buildPalette();
    return list;
}

ManageColor::ManageColor()
    : indexColor(0)
    , listColor(palette())
    , currentColor()
{
}

QColor ManageColor::entry(int index) const
{
    if (index < 0 || index >= listColor.size())
        index = 0;
    return listColor.isEmpty() ? QColor() : QColor(listColor.at(index));
}

QColor ManageColor::getNewColor()
{
    if (indexColor < 0 || indexColor + 1 > listColor.size())
        indexColor = 0;
    currentColor = entry(indexColor);
    ++indexColor;
    return currentColor;
}

QColor ManageColor::getCurrentColor() const
{
    return entry(indexColor);
}

void ManageColor::resetColorIndex()
{
    indexColor = 0;
}

#pragma once
// Hands out the colours of a fixed 1020-entry palette in turn, starting again after the last one.

#include <QColor>
#include <QStringList>

class ManageColor
{
public:
    static constexpr int paletteSize = 1020;

    ManageColor();

    // The next palette colour, kept in currentColor; the walk goes 0..1019, then 0 again.
    QColor getNewColor();

    // The colour the next getNewColor hands out; changes nothing.
    QColor getCurrentColor() const;

    // The next getNewColor starts again at "#000000"; currentColor is kept.
    void resetColorIndex();

    // The palette texts, "#RRGGBB", in their fixed order.
    static const QStringList &palette();

    int indexColor = 0;
    QStringList listColor;
    QColor currentColor;

private:
    // The entry at `index`, or entry 0 for an index that names none (the walk's restart point).
    QColor entry(int index) const;
};

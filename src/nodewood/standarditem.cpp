/*
 * Gives tree nodes their fixed look and creates them through one process-wide hook that a binding
 * can replace.
 */
#include "nodewood/standarditem.h"

#include <QBrush>
#include <QFont>

namespace {
StandardItem::Maker installedMaker = nullptr;
}

StandardItem::StandardItem(const QString &text, int font_size, bool set_bold, const QColor &color)
{
    QFont font(QStringLiteral("Times Roman"), font_size);
    font.setBold(set_bold);
    setEditable(false);
    setForeground(color);
    setFont(font);
    setText(text);
}

int StandardItem::type() const
{
    return NodeType;
}

StandardItem *StandardItem::make(const QString &text, int fontSize, bool bold)
{
    // Read on each call, so a new maker affects later nodes only; setMaker(nullptr) brings back
    // plain construction.
    if (installedMaker)
        return installedMaker(text, fontSize, bold);
    return new StandardItem(text, fontSize, bold);
}

void StandardItem::setMaker(Maker maker)
{
    installedMaker = maker;
}

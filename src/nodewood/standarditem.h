#pragma once
// A read-only tree node with a "Times Roman" font of a given size, bold or not, in a given colour.

#include <QColor>
#include <QStandardItem>
#include <QString>

class StandardItem : public QStandardItem
{
public:
    // type() of every StandardItem, so that base-typed pointers can be told apart.
    static constexpr int NodeType = QStandardItem::UserType + 1;

    explicit StandardItem(const QString &text = QString(), int font_size = 12, bool set_bold = false,
                          const QColor &color = QColor(0, 0, 0));

    int type() const override;

    // Makes the nodes of a tree view: size and weight given, black. A binding installs a maker of its own, so
    // that every node is an object the host's language already knows; without one it is a plain `new`.
    // Throws zentrix::Failure when the installed maker fails.
    using Maker = StandardItem *(*)(const QString &text, int fontSize, bool bold);
    static StandardItem *make(const QString &text, int fontSize, bool bold);
    static void setMaker(Maker maker);
};

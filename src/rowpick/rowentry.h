#pragma once
// One entry that a host hands to a list view, kept as the row it will make.

#include <QString>

#include <memory>

class QStandardItem;

class RowEntry
{
public:
    // A row that shows `text` (a null text makes a row without text). Implicit, so C++ hosts pass texts.
    RowEntry(const QString &text);
    RowEntry(const char *text);

    // A row without text that holds `rows` empty child rows (one column), as a whole-number entry makes.
    static RowEntry withChildRows(int rows);
    // A row copied from `item` (its data and flags, not its children).
    static RowEntry copyOf(const QStandardItem &item);
    // An entry that no row can be made from; making its row throws zentrix::Failure with `message`.
    static RowEntry refused(const QString &message);

    // A new item for this entry, owned by the caller. Throws zentrix::Failure for a refused entry.
    QStandardItem *makeItem() const;

private:
    enum class Kind { Text, ChildRows, Copy, Refused };
    RowEntry() = default;

    Kind m_kind = Kind::Text;
    QString m_text; // the text, or the refusal's message
    int m_rows = 0;
    std::shared_ptr<const QStandardItem> m_prototype;
};

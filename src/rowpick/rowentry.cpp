/*
 * Stores a recipe for a row, not the row itself: a kind and the one field that kind reads, from
 * which makeItem builds a fresh item per call, so one entry can serve several rows.
 */
#include "rowpick/rowentry.h"

#include "common/status.h"

#include <QStandardItem>

RowEntry::RowEntry(const QString &text)
    : m_text(text)
{
}

RowEntry::RowEntry(const char *text)
    : m_text(QString::fromUtf8(text))
{
}

RowEntry RowEntry::withChildRows(int rows)
{
    RowEntry entry;
    entry.m_kind = Kind::ChildRows;
    entry.m_rows = rows;
    return entry;
}

RowEntry RowEntry::copyOf(const QStandardItem &item)
{
    RowEntry entry;
    entry.m_kind = Kind::Copy;
    // The entry keeps its own clone, so the host may change or delete its item afterwards.
    entry.m_prototype.reset(item.clone());
    return entry;
}

RowEntry RowEntry::refused(const QString &message)
{
    RowEntry entry;
    entry.m_kind = Kind::Refused;
    entry.m_text = message;
    return entry;
}

QStandardItem *RowEntry::makeItem() const
{
    switch (m_kind) {
    case Kind::Text:
        return new QStandardItem(m_text);
    case Kind::ChildRows:
        return new QStandardItem(m_rows, 1);
    case Kind::Copy:
        return m_prototype->clone();
    case Kind::Refused:
        break;
    }
    throw zentrix::Failure(m_text);
}

#pragma once
// Host values that the tree view's filling operations read one element at a time, so that the nodes appended
// before a bad element stay in the tree, as the operations promise.

#include <QString>
#include <QStringList>

#include <memory>

// A list of child labels. Every read may throw zentrix::Failure with the message of the host's own failure.
class NodeList
{
public:
    virtual ~NodeList() = default;
    // len(list).
    virtual qsizetype length() const = 0;
    // Element i, which must be a text.
    virtual QString text(qsizetype i) const = 0;
    // Element i converted to text.
    virtual QString str(qsizetype i) const = 0;
};

// Texts of a C++ host.
class TextList : public NodeList
{
public:
    TextList(const QStringList &texts = {}) : m_texts(texts) {}
    qsizetype length() const override { return m_texts.size(); }
    QString text(qsizetype i) const override { return m_texts.at(i); }
    QString str(qsizetype i) const override { return m_texts.at(i); }

private:
    QStringList m_texts;
};

// A host record: `name`, and one label (element 17) for each of the first len(listDataPos) rows of `listData`.
class NodeRecord
{
public:
    virtual ~NodeRecord() = default;
    // Reads every label, before anything is added to the tree.
    virtual std::unique_ptr<NodeList> readLabels() const = 0;
    virtual QString name() const = 0;
};

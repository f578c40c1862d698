#pragma once
// A read-only tree of texts: bold top-level nodes with plain children. It reports the selected node on every
// press and on Up and Down, and lets the user drag a node out as plain text.

#include "nodewood/nodelist.h"

#include <QPointF>
#include <QTreeView>
#include <QVariant>

#include <optional>
#include <utility>

class QStandardItem;
class QStandardItemModel;
class StandardItem;

class QNodewood : public QTreeView
{
    Q_OBJECT

public:
    // The text of the first selected node and the text of its parent (invalid for a top-level node).
    using Selection = std::pair<QVariant, QVariant>;

    explicit QNodewood(QWidget *parent = nullptr);
    ~QNodewood() override;

    QStandardItemModel *treeModel() const;
    // The model's invisible root: top-level nodes are its rows.
    QStandardItem *rootNode() const;
    QPointF dragStartPos() const;
    void setDragStartPos(const QPointF &position);

    // Operations whose failure is raised as "QNodewood.<operation>(): <message>" (zentrix::RaisedFailure);
    // what was appended before the failure stays.

    // Hides the header and installs the tree model.
    virtual void initialize();
    // A bold node `title` with the children "1 <element 0>", "2 <element 1>", ...; elements must be texts.
    virtual void addRootNode(const QString &title, const NodeList &childNodes = TextList());
    // A bold node, then insertChildNodes() under it when the list is not empty.
    void insertRootNode(const QString &node_name, const NodeList &list_child_nodes = TextList());
    // Plain nodes str(element) under `parent_node` (top-level nodes for rootNode()).
    void insertChildNodes(QStandardItem *parent_node, const NodeList &list_nodes = TextList());
    // A bold node with plain children str(element), not numbered.
    void insertDataNodeFromList(const QString &nameRootNode, const NodeList &listChildNodes);
    // Reads the whole record, then addRootNode(name, labels): the tree is unchanged when the record is not whole.
    void insertDataNodeFromDbObject(const NodeRecord &dbObject);
    // Removes every top-level row of the model the view shows.
    void clearAllRows();

    // Empty when nothing is selected.
    std::optional<Selection> getSelectedItem() const;

    // Starts a drag of the selected node when exactly the left button is held at least 40 pixels (Manhattan)
    // from the press. The drag carries "parent,row,text" for a child and "text" for a top-level node.
    virtual void mouseMovedDragEvent(QMouseEvent *event);

Q_SIGNALS:
    void signalNewItemClicked(const QString &selected, const QString &parent);

protected:
    // Event handlers never raise: a failure prints its prefixed line.
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Appends a node of the tree's size (9) under `parent` and returns it.
    static StandardItem *appendNode(QStandardItem *parent, const QString &text, bool bold);
    // Announces the selected node, if any, for `event`'s handler; false when a slot deleted the tree.
    bool emitSelection(QEvent *event);

    QStandardItemModel *m_treeModel;
    QPointF m_dragStartPos;
};

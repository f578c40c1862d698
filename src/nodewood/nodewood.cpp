/*
 * Fills a tree with bold top-level nodes and plain children, announces the selection and drags a
 * node out as text. The filling operations append through appendNode(), and a failure leaves them
 * as RaisedFailure. The event handlers print theirs instead, because no exception may reach Qt's
 * dispatch. A press records m_dragStartPos, and later moves are measured against it to decide when
 * a drag begins.
 */
#include "nodewood/nodewood.h"

#include "common/modal.h"
#include "common/output.h"
#include "common/status.h"
#include "nodewood/standarditem.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>

using zentrix::Failure;

namespace {

constexpr int NodeFontSize = 9;
constexpr qreal DragDistance = 40; // fixed, not the platform's start-drag distance

// Event handlers run under Qt's dispatch: their failure is printed with the handler's prefix, never raised.
template <class Body>
void printedHandler(const char *where, Body &&body) noexcept
{
    zentrix::guarded(where, zentrix::reportPrinted, std::forward<Body>(body));
}

} // namespace

QNodewood::QNodewood(QWidget *parent)
    : QTreeView(parent)
    , m_treeModel(new QStandardItemModel(this))
    , m_dragStartPos(0, 0)
{
    // A virtual call in a constructor reaches this class's own initialize(), not a subclass's
    // override; m_treeModel must already exist, since it is installed there.
    initialize();
}

QNodewood::~QNodewood() = default;

QStandardItemModel *QNodewood::treeModel() const
{
    return m_treeModel;
}

QStandardItem *QNodewood::rootNode() const
{
    return m_treeModel->invisibleRootItem();
}

QPointF QNodewood::dragStartPos() const
{
    return m_dragStartPos;
}

void QNodewood::setDragStartPos(const QPointF &position)
{
    m_dragStartPos = position;
}

StandardItem *QNodewood::appendNode(QStandardItem *parent, const QString &text, bool bold)
{
    // Checked before the node is made, so a null parent leaks nothing; appendRow() then takes
    // ownership of the node.
    if (!parent)
        throw Failure(QStringLiteral("'NoneType' object has no attribute 'appendRow'"));
    StandardItem *node = StandardItem::make(text, NodeFontSize, bold);
    parent->appendRow(node);
    return node;
}

void QNodewood::initialize()
{
    zentrix::reRaised("QNodewood.initialize", [&] {
        setHeaderHidden(true);
        setModel(m_treeModel);
    });
}

void QNodewood::addRootNode(const QString &title, const NodeList &childNodes)
{
    zentrix::reRaised("QNodewood.addRootNode", [&] {
        StandardItem *node = appendNode(rootNode(), title, true);
        // The bold node is already in the tree here, so a list that fails at once leaves it
        // without children.
        const qsizetype count = childNodes.length();
        // Elements A and B become "1 A" and "2 B"; if B cannot be read, "1 A" stays.
        for (qsizetype i = 0; i < count; ++i)
            appendNode(node, QString::number(i + 1) + QLatin1Char(' ') + childNodes.text(i), false);
    });
}

void QNodewood::insertRootNode(const QString &node_name, const NodeList &list_child_nodes)
{
    zentrix::reRaised("QNodewood.insertRootNode", [&] {
        StandardItem *node = appendNode(rootNode(), node_name, true);
        // A failure while filling arrives with both prefixes: "QNodewood.insertRootNode():
        // QNodewood.insertChildNodes(): " and then the message.
        if (list_child_nodes.length() > 0)
            insertChildNodes(node, list_child_nodes);
    });
}

void QNodewood::insertChildNodes(QStandardItem *parent_node, const NodeList &list_nodes)
{
    zentrix::reRaised("QNodewood.insertChildNodes", [&] {
        const qsizetype count = list_nodes.length();
        for (qsizetype i = 0; i < count; ++i) {
            // Tested per element, so a null parent with an empty list is no failure.
            if (!parent_node)
                throw Failure(QStringLiteral("'NoneType' object has no attribute 'appendRow'"));
            appendNode(parent_node, list_nodes.str(i), false);
        }
    });
}

void QNodewood::insertDataNodeFromList(const QString &nameRootNode, const NodeList &listChildNodes)
{
    zentrix::reRaised("QNodewood.insertDataNodeFromList", [&] {
        StandardItem *node = appendNode(rootNode(), nameRootNode, true);
        const qsizetype count = listChildNodes.length();
        for (qsizetype i = 0; i < count; ++i)
            appendNode(node, listChildNodes.str(i), false);
    });
}

void QNodewood::insertDataNodeFromDbObject(const NodeRecord &dbObject)
{
    zentrix::reRaised("QNodewood.insertDataNodeFromDbObject", [&] {
        // Both reads come before the first append; addRootNode() is virtual, so a subclass's
        // version does the filling.
        const std::unique_ptr<NodeList> labels = dbObject.readLabels();
        const QString name = dbObject.name();
        addRootNode(name, *labels);
    });
}

void QNodewood::clearAllRows()
{
    zentrix::reRaised("QNodewood.clearAllRows", [&] {
        // The view may show a model other than m_treeModel, or none, after a later setModel(); the
        // shown one is emptied.
        QAbstractItemModel *shown = model();
        if (!shown)
            throw Failure(QStringLiteral("'NoneType' object has no attribute 'removeRows'"));
        shown->removeRows(0, shown->rowCount());
    });
}

std::optional<QNodewood::Selection> QNodewood::getSelectedItem() const
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    const QModelIndex &first = selected.constFirst();
    // A top-level node's parent index is invalid and yields an invalid QVariant, which
    // emitSelection() turns into an empty string.
    return Selection(first.data(), first.parent().data());
}

bool QNodewood::emitSelection(QEvent *event)
{
    const std::optional<Selection> selected = getSelectedItem();
    if (!selected)
        return true;
    return zentrix::emitSurvived(this, event, [&] {
        Q_EMIT signalNewItemClicked(selected->first.toString(), selected->second.toString());
    });
}

void QNodewood::mouseMovedDragEvent(QMouseEvent *event)
{
    zentrix::reRaised("QNodewood.mouseMovedDragEvent", [&] {
        if (event->buttons() != Qt::LeftButton)
            return;
        // A move of 25 right and 14 down sums to 39 and is ignored; 25 and 15 reach 40 and start
        // the drag.
        if ((event->position() - m_dragStartPos).manhattanLength() < DragDistance)
            return;
        auto *drag = new QDrag(this); // deleted by Qt once the drag is over
        auto *mime = new QMimeData;
        const QModelIndexList selected = selectedIndexes();
        for (const QModelIndex &index : selected) { // the last selected node wins
            QString text;
            const QVariant parentText = index.parent().data();
            // Rows count from 0: the third child Beta under Alpha gives "Alpha,2,Beta".
            if (parentText.isValid())
                text = parentText.toString() + QLatin1Char(',') + QString::number(index.row()) + QLatin1Char(',');
            mime->setText(text + index.data().toString());
        }
        drag->setMimeData(mime);
        drag->exec();
    });
}

void QNodewood::mousePressEvent(QMouseEvent *event)
{
    printedHandler("QNodewood.mousePressEvent", [&] {
        // The base handler runs first because it updates the selection that emitSelection() reads.
        QTreeView::mousePressEvent(event);
        // A slot may have deleted the tree, and then the member below must not be written.
        if (!emitSelection(event))
            return;
        if (event->buttons() == Qt::LeftButton)
            m_dragStartPos = event->position();
    });
}

void QNodewood::keyPressEvent(QKeyEvent *event)
{
    printedHandler("QNodewood.keyPressEvent", [&] {
        QTreeView::keyPressEvent(event);
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
            emitSelection(event);
    });
}

void QNodewood::mouseMoveEvent(QMouseEvent *event)
{
    // The base move handler is not called, so its own drag and selection handling stays out.
    printedHandler("QNodewood.mouseMoveEvent", [&] { mouseMovedDragEvent(event); });
}

// Left empty, so the base class's release handling, which emits clicked(), does not run.
void QNodewood::mouseReleaseEvent(QMouseEvent *)
{
}

void QNodewood::contextMenuEvent(QContextMenuEvent *event)
{
    printedHandler("QNodewood.contextMenuEvent", [&] { QTreeView::contextMenuEvent(event); });
}

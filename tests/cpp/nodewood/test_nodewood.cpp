// The tree view from a C++ host, and the failure paths of its event handlers, which a Python host cannot reach.
#include "support/printedlines.h"
#include "common/status.h"
#include "nodewood/nodewood.h"
#include "nodewood/standarditem.h"

#include <QStandardItemModel>
#include <QtTest>

using testsupport::printed;

namespace {

// Fails inside the drag hook that the base class's mouseMoveEvent calls, so that the failure has
// to travel out through the real event handler.
class FailingDrag : public QNodewood
{
public:
    void mouseMovedDragEvent(QMouseEvent *) override
    {
        // The inner wrapper puts the hook's name in front of "boom" and raises it again;
        // mouseMoveEvent then adds its own name outside that.
        zentrix::reRaised("QNodewood.mouseMovedDragEvent", [] { throw zentrix::Failure(QStringLiteral("boom")); });
    }
};
} // namespace

class TestNodewood : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::startCapture();
    }
    void cleanup() { testsupport::stopCapture(); }

    // addRootNode numbers its child texts from 1, so that "b" becomes "2 b", while insertRootNode
    // leaves "x" as given. The root is bold, its children are not.
    void fillsFromTextLists()
    {
        QNodewood view;
        view.addRootNode(QStringLiteral("Run"), TextList({QStringLiteral("a"), QStringLiteral("b")}));
        view.insertRootNode(QStringLiteral("Plain"), TextList({QStringLiteral("x")}));
        QCOMPARE(view.treeModel()->rowCount(), 2);
        QStandardItem *run = view.treeModel()->item(0);
        QStandardItem *plain = view.treeModel()->item(1);
        QCOMPARE(run->type(), StandardItem::NodeType);
        QCOMPARE(run->rowCount(), 2);
        QCOMPARE(plain->rowCount(), 1);
        QCOMPARE(run->child(1)->text(), QStringLiteral("2 b"));
        QCOMPARE(plain->child(0)->text(), QStringLiteral("x"));
        QVERIFY(run->font().bold() && !run->child(0)->font().bold());
        QCOMPARE(run->font().pointSize(), 9);
    }

    void aMissingParentIsRaisedWithThePrefix()
    {
        QNodewood view;
        try {
            view.insertChildNodes(nullptr, TextList({QStringLiteral("x")}));
            QFAIL("no failure raised");
        } catch (const zentrix::RaisedFailure &e) {
            QVERIFY(e.statusLine().startsWith(QStringLiteral("QNodewood.insertChildNodes(): ")));
        }
    }

    void aFailingDragIsPrintedWithNestedPrefixes()
    {
        FailingDrag view;
        // A move has no button that changes, hence NoButton; the held left button goes into the
        // buttons argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 0), QPointF(50, 0), Qt::NoButton, Qt::LeftButton, {});
        // A scroll area receives its mouse events through the viewport, so the event is sent there
        // and not to the view itself.
        QCoreApplication::sendEvent(view.viewport(), &move);
        QCOMPARE(printed, QStringList{QStringLiteral(
                               "QNodewood.mouseMoveEvent(): QNodewood.mouseMovedDragEvent(): boom")});
    }

    void clearAllRowsWorksOnTheShownModel()
    {
        QNodewood view;
        view.addRootNode(QStringLiteral("Run"));
        QStandardItemModel other;
        other.appendRow(new QStandardItem(QStringLiteral("o")));
        // From here the shown model and the view's own treeModel() differ: clearing must empty
        // `other` and leave the one row "Run" alone. With no model shown, clearing fails instead
        // of falling back to treeModel().
        view.setModel(&other);
        view.clearAllRows();
        QCOMPARE(other.rowCount(), 0);
        QCOMPARE(view.treeModel()->rowCount(), 1);
        view.setModel(nullptr);
        try {
            view.clearAllRows();
            QFAIL("no failure raised");
        } catch (const zentrix::RaisedFailure &e) {
            QVERIFY(e.statusLine().startsWith(QStringLiteral("QNodewood.clearAllRows(): ")));
        }
    }
};

// Widgets need an application object, which this macro creates.
QTEST_MAIN(TestNodewood)
#include "test_nodewood.moc"

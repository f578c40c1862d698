// Failure paths of the list views that a Python host cannot provoke: a failing step inside an operation.
#include "support/printedlines.h"
#include "common/status.h"
#include "jotbook/jotbook.h"
#include "rowpick/rowpick.h"
#include "rowpick/rowpickclickedevent.h"
#include "rowpick/rowpickindexevent.h"

#include <QStandardItemModel>
#include <QtTest>

using testsupport::printed;

namespace {

// A failure inside the base view's own steps.
template <class View>
class Failing : public View
{
public:
    using View::View;
    // Both flags start false, so a test can fill the view normally and switch the failure on just
    // before the call it examines.
    bool failSelection = false;
    bool failModel = false;

protected:
    // The base class calls this virtually, so the throw lands in the middle of the library's own
    // operation.
    QModelIndexList selectedIndexes() const override
    {
        if (failSelection)
            throw zentrix::Failure(QStringLiteral("selection lost"));
        return View::selectedIndexes();
    }

public:
    void setModel(QAbstractItemModel *model) override
    {
        if (failModel)
            throw zentrix::Failure(QStringLiteral("no model"));
        View::setModel(model);
    }
};

// Reports every selected row twice, as a view over several columns would.
class ReportedTwice : public QRowpick
{
protected:
    // With only row 1 selected, the library receives the indexes for rows 1 and 1.
    QModelIndexList selectedIndexes() const override
    {
        const QModelIndexList once = QRowpick::selectedIndexes();
        return once + once;
    }
};

// Replaces getCurrentSelected() itself, so what the press handling meets is a bare
// zentrix::Failure whose text names no method.
class ClickedFailing : public QRowpickClickedEvent
{
public:
    QStringList getCurrentSelected() const override { throw zentrix::Failure(QStringLiteral("plain message")); }
};
} // namespace

class TestRowpick : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The directory is shared by all of them, but the
    // captured lines start empty every time.
    void init()
    {
        QDir::setCurrent(m_dir.path());
        testsupport::startCapture();
    }
    void cleanup() { testsupport::stopCapture(); }

    void printedAndRaisedHaveNoParentheses_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("line");
        QTest::newRow("getCurrentSelected") << false << "QRowpick.getCurrentSelected: selection lost";
        QTest::newRow("moveItemsUp") << true << "QRowpick.moveItemsUp: selection lost";
    }
    void printedAndRaisedHaveNoParentheses()
    {
        QFETCH(bool, move);
        QFETCH(QString, line);
        Failing<QRowpick> view;
        view.addItem(QStringLiteral("a"));
        view.failSelection = true;
        // QFAIL ends the test when nothing is thrown, so the comparison after the block is reached
        // only once the failure was caught.
        try {
            if (move)
                view.moveItemsUp();
            else
                view.getCurrentSelected();
            QFAIL("no failure raised");
        } catch (const zentrix::RaisedFailure &e) {
            QCOMPARE(e.statusLine(), line);
        }
        // The printed text equals the raised one, and appears exactly once.
        QCOMPARE(printed, QStringList{line});
    }

    void initializeLogsItsFailureAndTheViewGoesOn()
    {
        Failing<QRowpick> view;
        view.failModel = true;
        view.initialize();
        QCOMPARE(printed, QStringList{QStringLiteral("QRowpick.initialize(): no model")});
        // The log path is relative to the working directory that init() set, and the file is named
        // after the current time by Jotbook.
        QFile log(QDir(m_dir.path()).filePath(QStringLiteral("log/zentrix/")
                                              + Jotbook::fileName(QDateTime::currentDateTime())));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Only the end of the log is compared, after trimming its line break, so whatever precedes
        // the message on the line does not matter.
        QVERIFY(log.readAll().trimmed().endsWith("QRowpick.initialize(): no model"));
    }

    void indexViewInitializePrintsAndSkipsTheRest()
    {
        Failing<QRowpickIndexEvent> view;
        // The alignment is set before the failing call, so a later step of initialize() that
        // changed it would show in the last check.
        view.setItemAlignment(Qt::AlignRight);
        view.failModel = true;
        view.initialize();
        QCOMPARE(printed, QStringList{QStringLiteral("QRowpickIndexEvent.initialize(): no model")});
        QCOMPARE(view.itemAlignment(), Qt::Alignment(Qt::AlignRight));
    }

    void clickedPressFailurePrintsTheMessageAlone()
    {
        ClickedFailing view;
        view.addItem(QStringLiteral("a"));
        view.resize(200, 200);
        QSignalSpy spy(&view, &QRowpickClickedEvent::signalItemClicked);
        // Item views take mouse events on their viewport, so the click goes there, at the centre
        // of the row's rectangle in viewport coordinates.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.listModel()->index(0, 0)).center());
        QCOMPARE(printed, QStringList{QStringLiteral("plain message")});
        // The signal must not go out once reading the selection has failed.
        QCOMPARE(spy.count(), 0);
    }

    void removeSelectedItemsTakesEachRowOnce()
    {
        ReportedTwice view;
        for (const char *t : {"a", "b", "c"})
            view.addItem(t);
        // Row 1 is "b" and is reported twice. Removing row 1 twice would also take "c", which
        // moves up into its place, so the expected rest is "a" and "c".
        view.selectionModel()->select(view.listModel()->index(1, 0), QItemSelectionModel::Select);
        view.removeSelectedItems();
        QCOMPARE(view.getListAllItems(), (QVariantList{QStringLiteral("a"), QStringLiteral("c")}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestRowpick)
#include "test_rowpick.moc"

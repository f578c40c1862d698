// The title bar in a C++ host: window operations are found through Qt's meta-object (slots), and a missing
// one is reported with the operation's ERROR line.
#include "common/hostcall.h"
#include "support/printedlines.h"
#include "common/status.h"
#include "titlestrip/qtitlestrip.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using testsupport::printed;

} // namespace

// Stands in for the host's main window. It has slots for closing and maximizing but none for
// minimizing, so one class covers both a found and a missing operation. Q_OBJECT is required,
// since the lookup goes through the meta-object.
class HostWindow : public QWidget
{
    Q_OBJECT
public:
    // Names of the slots that ran, in call order, so a comparison also catches a repeated or
    // misplaced call.
    QStringList calls;
public Q_SLOTS:
    void applicationClose() { calls << QStringLiteral("close"); }
    void applicationMaximize() { calls << QStringLiteral("maximize"); }
};

class TestTitlestrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function, so icons saved by one test are not there for
    // the next, which may rely on an empty icon folder.
    void init()
    {
        m_cwd.reset(new QTemporaryDir); // icons are looked for below the working directory
        QVERIFY(m_cwd->isValid());
        QDir::setCurrent(m_cwd->path());
        QDir().mkpath(QStringLiteral("icon"));
        testsupport::startCapture();
    }

    void cleanup() { testsupport::stopCapture(); }

    void metaObjectLookup()
    {
        HostWindow window;
        auto &calls = zentrix::hostCalls();
        QVERIFY(calls.has(&window, "applicationClose"));
        QVERIFY(!calls.has(&window, "applicationMinimize"));
        // Asking about a null window is answered with false, whereas calling on one throws, as the
        // end of this test shows.
        QVERIFY(!calls.has(nullptr, "applicationClose"));
        calls.call(&window, "applicationMaximize");
        QCOMPARE(window.calls, QStringList{QStringLiteral("maximize")});
        try {
            calls.call(nullptr, "applicationMaximize");
            QFAIL("a missing window must fail");
        } catch (const zentrix::Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("'NoneType' object has no attribute 'applicationMaximize'"));
        }
    }

    void actionsReachTheWindowsSlots()
    {
        // The icons have to be in place before the bar is constructed: without them its three
        // actions stay null, as the next test shows.
        for (const char *name : {"icons8-close-32.png", "icons8-subtract-32.png", "icons8-maximize-window-32.png"}) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            QVERIFY(image.save(QStringLiteral("icon/") + QLatin1String(name)));
        }
        HostWindow window;
        QTitlestrip bar(&window);
        QVERIFY(bar.buttonMenuBarExit && bar.buttonMenuBarMinimize && bar.buttonMenuBarMaximize);
        bar.buttonMenuBarExit->trigger();
        bar.buttonMenuBarMinimize->trigger(); // the window has no such slot: not connected
        bar.buttonMenuBarMaximize->trigger();
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &doubleClick);
        // Exit gives close, minimize adds nothing, and maximize comes twice: once from its button
        // and once from the double click.
        QCOMPARE(window.calls, (QStringList{QStringLiteral("close"), QStringLiteral("maximize"),
                                            QStringLiteral("maximize")}));
        // The absent minimize slot is passed over without a line; an absent maximize slot does get
        // one on a double click, as the next test shows.
        QVERIFY(printed.isEmpty());
    }

    void missingIconsAndOperationsAreReported()
    {
        QWidget window;
        QTitlestrip bar(&window);
        QVERIFY(!bar.buttonMenuBarExit && !bar.buttonMenuBarMinimize && !bar.buttonMenuBarMaximize);
        QCOMPARE(bar.cornerWidget(), bar.menuBarCorner.data());
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &doubleClick);
        // Three lines from building the bar and one from the double click make 4. The count is
        // compared first because a failed QCOMPARE leaves the function, which keeps the indexes
        // below in range.
        QCOMPARE(printed.size(), 4);
        for (int i = 0; i < 3; ++i)
            QVERIFY(printed[i].startsWith(QStringLiteral("ERROR: QTitlestrip.initialize(): ")));
        QCOMPARE(printed[3], QStringLiteral("ERROR: QTitlestrip.mouseDoubleClickEvent(): "
                                            "'QWidget' object has no attribute 'applicationMaximize'"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_cwd;
};

QTEST_MAIN(TestTitlestrip)
#include "test_titlestrip.moc"

#include "common/modal.h"

#include <QtTest>

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>

#include <functional>

using namespace zentrix;

namespace {

// Runs `act` on the first box or menu that is open, from a timer firing inside its event loop, as a host's
// timer does.
class WhenOpen : public QObject
{
public:
    explicit WhenOpen(std::function<void(QWidget *open)> act)
        : m_act(std::move(act))
    {
        m_timer.callOnTimeout(this, [this] {
            QWidget *open = QApplication::activePopupWidget();
            if (!open)
                open = QApplication::activeModalWidget();
            if (!open || !open->isVisible())
                return;
            m_timer.stop();
            seen = open->windowTitle();
            m_act(open);
        });
        m_timer.start(10);
    }
    QString seen;

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
};

enum class Deletion { Now, Later };

// Deletes `widget` while `open` runs its loop; whatever is still open a little later (a box that is not the
// widget's child) is closed, so that nothing hangs.
void deleteWidget(QWidget *widget, Deletion how, QWidget *open)
{
    if (how == Deletion::Now)
        delete widget;
    else
        widget->deleteLater();
    QTimer::singleShot(20, open, [open] { open->close(); });
}

} // namespace

class TestModal : public QObject
{
    Q_OBJECT

private slots:
    void questionAnswersWithQtDefaults_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("named");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<int>("pressed");
        QTest::newRow("default named") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel)
                                       << int(QMessageBox::Cancel) << int(QMessageBox::Ok);
        QTest::newRow("first accepting button") << int(QMessageBox::Ok | QMessageBox::Cancel) << 0
                                                << int(QMessageBox::Ok) << int(QMessageBox::Cancel);
        QTest::newRow("no accepting button") << int(QMessageBox::Yes | QMessageBox::No) << 0
                                             << int(QMessageBox::NoButton) << int(QMessageBox::No);
        QTest::newRow("one button") << int(QMessageBox::Ok) << 0 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    }
    void questionAnswersWithQtDefaults()
    {
        QFETCH(int, buttons);
        QFETCH(int, named);
        QFETCH(int, expectedDefault);
        QFETCH(int, pressed);
        QWidget parent;
        int shownDefault = -1;
        QWidget *boxParent = nullptr;
        WhenOpen press([&](QWidget *open) {
            auto *box = qobject_cast<QMessageBox *>(open);
            QAbstractButton *button = box ? box->button(QMessageBox::StandardButton(pressed)) : nullptr;
            if (!button) {
                open->close(); // no hang: the comparisons below fail
                return;
            }
            boxParent = box->parentWidget();
            shownDefault = box->standardButton(box->defaultButton());
            button->click();
        });
        const auto answer = askQuestion(&parent, QStringLiteral("Title"), QStringLiteral("Text"),
                                        QMessageBox::StandardButtons(buttons), QMessageBox::StandardButton(named));
        QCOMPARE(press.seen, QStringLiteral("Title"));
        QCOMPARE(boxParent, &parent);
        QCOMPARE(shownDefault, expectedDefault);
        QVERIFY(answer.has_value());
        QCOMPARE(int(*answer), pressed);
        QVERIFY(parent.findChildren<QMessageBox *>().isEmpty()); // the box does not stay behind
    }

    // The host deletes the widget while its box, menu or a parentless dialog run for it is open: the caller gets
    // nothing, and the process survives (a box on the stack with the widget as parent is freed twice here).
    void widgetDeletedWhileOpen_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("delete") << int(Deletion::Now);
        QTest::newRow("deleteLater") << int(Deletion::Later);
    }
    void widgetDeletedWhileOpen()
    {
        QFETCH(int, how);
        {
            auto *widget = new QWidget;
            WhenOpen gone([&](QWidget *open) { deleteWidget(widget, Deletion(how), open); });
            QVERIFY(!askQuestion(widget, QStringLiteral("Q"), QStringLiteral("T"), QMessageBox::Ok));
        }
        {
            auto *widget = new QWidget;
            Modal<QMenu> menu(widget, new QMenu(widget));
            menu->addAction(QStringLiteral("Delete"));
            WhenOpen gone([&](QWidget *open) { deleteWidget(widget, Deletion(how), open); });
            QVERIFY(!menu.exec(QPoint(10, 10)));
            QVERIFY(!menu.get());
        }
        {
            auto *widget = new QWidget;
            QPointer<QInputDialog> left;
            {
                Modal<QInputDialog> dialog(widget, new QInputDialog);
                left = dialog.get();
                WhenOpen gone([&](QWidget *open) { deleteWidget(widget, Deletion(how), open); });
                QVERIFY(!dialog.exec());
                QVERIFY(dialog.get()); // not the widget's child: it outlives the widget
            }
            QVERIFY(!left);
        }
    }

    void boxForAGoneWidgetDoesNotOpen()
    {
        QPointer<QWidget> widget = new QWidget;
        Modal<QInputDialog> dialog(widget, new QInputDialog);
        delete widget.data();
        bool opened = false;
        WhenOpen watch([&](QWidget *open) {
            opened = true;
            open->close();
        });
        QVERIFY(!dialog.exec());
        QVERIFY(!opened);
    }

    // A slot that deletes the widget leaves the event accepted, so Qt does not carry it on to the widget's
    // parents; a slot that does not leaves the event as the handler had it.
    void emitSurvivedAcceptsTheEventOnlyOnceTheWidgetIsGone()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
        QWidget kept;
        event.ignore();
        QVERIFY(emitSurvived(&kept, &event, [] {}));
        QVERIFY(!event.isAccepted());

        auto *gone = new QWidget;
        QVERIFY(!emitSurvived(gone, &event, [&] { delete gone; }));
        QVERIFY(event.isAccepted());
    }
};

QTEST_MAIN(TestModal)
#include "test_modal.moc"

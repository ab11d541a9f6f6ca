// A list window closed while one of its handlers waits in a modal window it opened (an analysis, a
// record form, the combined query): its "退出" pressed the way assistive technology presses it,
// which the modal block does not stop. The list stays until the modal window is closed and its
// handler has come back, and goes then; closed in the other order, each goes at once. Run under the
// sanitizers, a window freed under its own handler is a heap-use-after-free here.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "clientfixture.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "registry/modulecodes.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmyformmodal_f2.h"

namespace nestedclosestest {

// Runs `inside` once a modal window other than `outside` is up, from the loop that modal window runs.
void whenModal(QWidget* outside, std::function<void(QWidget&)> inside) {
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, outside, inside, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((!modal || modal == outside) && !deadline->hasExpired()) return;
        poll->deleteLater();
        if (modal && modal != outside) inside(*modal);
    });
    poll->start(20);
}

void closeModal(QWidget& modal) {
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
}

}  // namespace nestedclosestest

using namespace nestedclosestest;

class TestNestedCloses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        apptest::logInAsAdmin(dm(), m_host);
        QVERIFY(apptest::loadModuleRights(dm()));
    }

    void cleanupTestCase() {
        apptest::closeWindows(dm(), {});
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }

    void aListWaitsForItsModalWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("listFirst");
        for (const char* command : {"PMN_T_ConBuy_EmSalesOutStanding", "TBtn_New", "MMN_S_MultSear"}) {
            QTest::addRow("%s, list closed first", command) << QString::fromLatin1(command) << true;
            QTest::addRow("%s, modal closed first", command) << QString::fromLatin1(command) << false;
        }
    }

    // The sale bills' list runs the command; while its modal window is up, the list's "退出" is
    // pressed (first, or after the modal window closed).
    void aListWaitsForItsModalWindow() {
        QFETCH(QString, command);
        QFETCH(bool, listFirst);
        ui::DialogRecorder boxes;
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, modulecode::SaleBill, -1, QString(),
                        QString(), 0, 0, 1, 1);
        QPointer<TFmMyFormModal_f2> list =
            qobject_cast<TFmMyFormModal_f2*>(dm().openModules().windowAt(dm().openModules().count() - 1));
        QVERIFY(list);
        list->show();
        auto* exit = list->findChild<QToolButton*>(QStringLiteral("TBtn_Close"));
        QVERIFY(exit);

        bool ranInside = false, heldWhileModal = false;
        whenModal(list, [&](QWidget& modal) {
            ranInside = true;
            if (listFirst) {
                exit->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                heldWhileModal = !list.isNull() && list->isVisible();
            }
            closeModal(modal);
        });
        if (auto* button = list->findChild<QToolButton*>(command))
            button->click();
        else if (auto* action = list->findChild<QAction*>(command))
            action->trigger();
        else
            QFAIL("the list has no such command");
        QVERIFY(ranInside);
        if (listFirst) QVERIFY2(heldWhileModal, "the list went while its handler waited");
        QVERIFY(list);
        if (!listFirst) exit->click();
        // Once its handler is back, the list goes as asked.
        QTRY_VERIFY_WITH_TIMEOUT(list.isNull(), 5000);
        QCOMPARE(dm().openModules().count(), 0);
    }

private:
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
};

ORDIX_TEST(TestNestedCloses)
#include "test_nestedcloses.moc"

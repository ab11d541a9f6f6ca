// The window a menu's entry opens takes the keys: a record form run modally, as a double click runs
// it, its menu opened as a user opens it (its button, a right click in a grid), Esc first (the menu
// goes), then the entry chosen by the arrow keys and Return. The window or box the entry opens is up
// with the keyboard in it and no menu over it, and Esc closes it. A submenu's entry takes the submenu
// and its menu away. Every key goes through the window system's door, where Qt gives it to an open
// popup before any window.
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

#include "demosuite.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "record/recordform.h"
#include "registry/modulecodes.h"
#include "registry/recordopener.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"

namespace menuentrytest {

// A key as the keyboard gives it: to the window holding the focus, through Qt's routing.
void press(Qt::Key key) {
    QWindow* to = QGuiApplication::focusWindow();
    if (!to) to = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
    if (to) QTest::keyClick(to, key);
}

// Hides the popups a failing case leaves open, past any close that would be put off, so the test
// goes on.
void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->hide();
        if (QApplication::activePopupWidget() == popup) break;
    }
}

// Down to the entry, each press as the keyboard gives it; whether it is the menu's active one then.
bool downTo(QMenu& menu, QAction* entry) {
    for (int i = 0; entry && i <= menu.actions().size() && menu.activeAction() != entry; ++i)
        press(Qt::Key_Down);
    return entry && menu.activeAction() == entry;
}

// What the user met in the window the entry opened.
struct Met {
    QString window;
    QString popupOver;
    bool keyboardIn = false;
    bool escCloses = false;
};

}  // namespace menuentrytest

using namespace menuentrytest;

class TestMenuEntryWindows : public QObject {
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

    void anEntrysWindowTakesTheKeys_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("服务单 直接打印: the preview")
            << 6012 << QStringLiteral("tlserforcust") << QStringLiteral("Sbtn_Print")
            << QStringLiteral("PMN_Print") << QStringLiteral("直接打印")
            << QStringLiteral("QPrintPreviewDialog");
        QTest::newRow("服务单 attachments' context menu 删除: a box")
            << 6012 << QStringLiteral("tlserforcust") << QStringLiteral("lvAtt") << QStringLiteral("pmAtt")
            << QStringLiteral("删除(&D)") << QString();
        QTest::newRow("销售单 打印设置: a dialog")
            << 6025 << QStringLiteral("tlsalebill") << QStringLiteral("Sbtn_Print")
            << QStringLiteral("PMN_Print") << QStringLiteral("打印设置")
            << QStringLiteral("client::TFmMyPrintSet");
    }

    void anEntrysWindowTakesTheKeys() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QString, opener);
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QString, window);

        bool menuShown = false, escLeavesMenu = false, chosen = false;
        Met met;
        inModalForm(module, table, [&](RecordForm& f) {
            auto* m = f.findChild<QMenu*>(menu);
            if (!m) return;
            const auto openMenu = [&] {
                if (auto* button = f.findChild<QAbstractButton*>(opener)) {
                    button->click();
                } else if (auto* view = f.findChild<QTreeWidget*>(opener)) {
                    for (auto* tabs : f.findChildren<QTabWidget*>())
                        for (int page = 0; page < tabs->count(); ++page)
                            if (tabs->widget(page)->isAncestorOf(view)) tabs->setCurrentIndex(page);
                    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) return false;
                    view->clearSelection();
                    const QPoint at = view->viewport()->mapTo(&f, view->viewport()->rect().center());
                    QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, at);
                }
                return QTest::qWaitFor([m] { return m->isVisible(); }, 2000);
            };
            if (!(menuShown = openMenu())) return;
            press(Qt::Key_Escape);
            escLeavesMenu = QTest::qWaitFor([m] { return !m->isVisible(); }, 1000);
            if (!escLeavesMenu) m->hide();
            if (!openMenu()) return;
            QAction* wanted = nullptr;
            for (QAction* a : m->actions())
                if (a->text() == entry) wanted = a;
            if (!(chosen = downTo(*m, wanted))) return;
            inspectNextModal(&f, met);
            press(Qt::Key_Return);
        });

        QVERIFY(menuShown);
        QVERIFY(chosen);
        if (!window.isEmpty()) QCOMPARE(met.window, window);
        QVERIFY2(!met.window.isEmpty(), "no window opened");
        QVERIFY2(met.popupOver.isEmpty(), qPrintable(met.popupOver + " stays open over the window"));
        QVERIFY(met.keyboardIn);
        QVERIFY2(met.escCloses, "Esc left the window open");
        QVERIFY2(escLeavesMenu, "Esc left the menu open");
    }

    // A submenu's entry, in the list window of a module tab: the tools' drop-down ("工具", its
    // "列头显示设置") chosen by keys. The submenu and the menu it came from both go, and no popup keeps
    // the keys; the submenu's own close was put off while the menu under it was up.
    void aSubmenusEntryTakesBothMenusAway() {
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, modulecode::SaleBill, -1, QString(),
                        QString(), 0, 0, 1, 1);
        QPointer<QWidget> list = dm().openModules().windowAt(dm().openModules().count() - 1);
        QVERIFY(list);
        const auto gone = qScopeGuard([list] { delete list.data(); });
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        list->activateWindow();
        (void)QTest::qWaitForWindowActive(list, 2000);
        auto* tools = list->findChild<QToolButton*>(QStringLiteral("TBtn_Tools"));
        auto* menu = list->findChild<QMenu*>(QStringLiteral("MMN_Tools"));
        auto* sub = list->findChild<QMenu*>(QStringLiteral("MMN_T_ListTitle"));
        auto* panel = list->findChild<QWidget*>(QStringLiteral("PCtr_Set"));
        QVERIFY(tools && menu && sub);

        bool chosen = false, popupLeft = true;
        // The drop-down runs its menu in a loop of its own: the keys come from a timer in it.
        QTimer::singleShot(0, menu, [&] {
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) ||
                !downTo(*menu, sub->menuAction()))
                return closePopups();
            press(Qt::Key_Right);
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000) ||
                !downTo(*sub, sub->findChild<QAction*>(QStringLiteral("MMN_T_Set"))))
                return closePopups();
            chosen = true;
            press(Qt::Key_Return);
            popupLeft = !QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000);
            closePopups();
        });
        tools->click();
        QVERIFY(chosen);
        QVERIFY2(!popupLeft, "a menu stays open after its entry ran");
        QVERIFY(!menu->isVisible() && !sub->isVisible());
        QVERIFY(panel && panel->isVisible());
    }

private:
    // Opens the record of the module's table with the least id as a double click opens it, modally,
    // and runs `work` from the form's own loop once it is up and active; the form is closed after.
    void inModalForm(int module, const QString& table, const std::function<void(RecordForm&)>& work) {
        const qint64 id =
            m_server->sql(QStringLiteral("SELECT MIN(iID) FROM %1").arg(table)).value(0, 0).toLongLong();
        QVERIFY(id > 0);
        RecordOpener& records = dm().recordOpener();
        records.runForm = [&work](RecordForm& f) {
            f.closeStepMs = 0;
            QTimer::singleShot(0, &f, [&f, &work] {
                QPointer<RecordForm> form(&f);
                const auto done = qScopeGuard([form] {
                    closePopups();
                    if (form) form->reject();
                });
                if (!QTest::qWaitForWindowExposed(&f)) return;
                f.activateWindow();
                (void)QTest::qWaitForWindowActive(&f, 2000);
                work(f);
            });
            f.exec();
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, module, module, id, QString(),
                              QString(), 0, 0, 1, 0, nullptr);
        records.runForm = {};
    }

    // Waits, in the loop of the next modal window above `below`, until it holds the keyboard; notes
    // what the user meets there and presses Esc. A window that stays is closed, so the test goes on.
    static void inspectNextModal(QWidget* below, Met& met) {
        auto* poll = new QTimer(qApp);
        auto deadline = std::make_shared<QDeadlineTimer>(15000);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, below, deadline, &met] {
            QWidget* modal = QApplication::activeModalWidget();
            if ((!modal || modal == below || !modal->isVisible()) && !deadline->hasExpired()) return;
            poll->deleteLater();
            if (!modal || modal == below) return;
            const auto keysThere = [modal] {
                return QGuiApplication::focusWindow() == modal->windowHandle() &&
                       !QApplication::activePopupWidget();
            };
            (void)QTest::qWaitFor(keysThere, 2000);
            met.window = QString::fromLatin1(modal->metaObject()->className());
            if (QWidget* popup = QApplication::activePopupWidget())
                met.popupOver = popup->objectName().isEmpty()
                                    ? QString::fromLatin1(popup->metaObject()->className())
                                    : popup->objectName();
            met.keyboardIn = keysThere();
            const QPointer<QWidget> shown(modal);
            press(Qt::Key_Escape);
            met.escCloses = QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, 2000);
            if (met.escCloses) return;
            closePopups();
            if (shown) shown->hide();
        });
        poll->start(20);
    }

    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
};

ORDIX_TEST(TestMenuEntryWindows)
#include "test_menuentrywindows.moc"

// The record forms' print, delete and attachments, each against what its form is meant to offer, over
// the window registry's record editors as the program composes them (one server on a fresh demo
// database, each form opened on a new record). A form offers
// - a print when its print button is there to press,
// - a delete when a button of its own reads "删除" (the list window's delete is not the form's),
// - attachments when it holds the attachment list.
// And every way out of a form with unsaved work, typed or taken through a picker, asks before it is
// thrown away; what a form says it stored (a contract's amount after 选产品) is stored.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "demodocuments.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "pickerlistmodel.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tfmcurrency.h"
#include "tfmedittjcon.h"

#if ORDIX_TEST_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

// Whether the keys a user presses go to the window: on a display, the window the X server gives
// the keyboard to (Qt may take a window as active that the server gives no keys); elsewhere the
// window Qt holds active.
bool keyboardIn(const QWidget& window) {
    if (QApplication::activeWindow() != &window || !QApplication::focusWidget()) return false;
#if ORDIX_TEST_XCB
    if (QGuiApplication::platformName() != u"xcb") return true;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const bool in = focus && focus->focus == xcb_window_t(window.winId());
        std::free(focus);
        return in;
    }
#endif
    return true;
}

// The form shown as its opener shows it, with the keyboard.
void showActive(RecordForm& f) {
    f.closeStepMs = 0;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

}  // namespace

class TestRecordFormCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

private Q_SLOTS:
    void initTestCase() {
        const QString failed = apptest::startDemoSuite(m_server, m_client);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_client->dm().LoadLoginUser(1);
        m_client->dm().LoggedIn = true;
        QVERIFY(apptest::loadModuleRights(m_client->dm()));
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void eachFormOffersWhatItShould() {
        const struct {
            int module;
            const char* form;
            // 1 offered, 0 not, -1 either (nothing is said of it).
            int print, remove, attachments;
        } forms[] = {
            {6079, "receipt", 0, 0, 0},
            {6073, "invoice", 0, 0, 0},
            {6031, "other income and expense", 1, 0, 0},
            {6022, "customer feedback", -1, 0, -1},
            {6023, "returned goods", 0, 0, -1},
            {6054, "knowledge base", 1, 0, 1},
            {6056, "return visit", 0, 0, 0},
            {6051, "work report", 0, -1, -1},
            {6052, "work evaluation", 0, -1, -1},
            {6087, "market lead", 0, -1, -1},
            {7013, "contract clause", -1, -1, 0},
        };
        TDM& dm = m_client->dm();
        ui::DialogRecorder boxes;
        QStringList faults;
        for (const auto& c : forms) {
            const RecordEditorEntry* entry = dm.windows().recordEditor(c.module);
            if (!entry) {
                faults << QStringLiteral("%1 (%2): not registered").arg(QLatin1String(c.form)).arg(c.module);
                continue;
            }
            RecordOpen o;
            o.TableCode = o.ViewCode = c.module;
            o.TreeTypeId = entry->treeTypeId;
            o.Rights = apptest::AllRights;
            std::unique_ptr<RecordForm> f = entry->make(dm, o, nullptr);
            f->closeStepMs = 0;
            f->show();
            bool remove = false;
            // The line grid's "删除" deletes a line, not the record.
            for (const QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
                bool ofLines = false;
                for (const QObject* p = b->parent(); p && !ofLines; p = p->parent())
                    ofLines = p->inherits("TFramEditSelPro");
                if (!ofLines && b->isVisibleTo(f.get()) && b->text().trimmed() == QStringLiteral("删除"))
                    remove = true;
            }
            const int seen[] = {!f->Sbtn_Print->isHidden(), remove,
                                f->findChild<QWidget*>(QStringLiteral("lvAttPanel")) != nullptr};
            const int meant[] = {c.print, c.remove, c.attachments};
            const char* what[] = {"print", "delete", "attachments"};
            for (int i = 0; i < 3; ++i)
                if (meant[i] >= 0 && seen[i] != meant[i])
                    faults << QStringLiteral("%1 (%2): %3 %4")
                                  .arg(QLatin1String(c.form))
                                  .arg(c.module)
                                  .arg(QLatin1String(what[i]),
                                       seen[i] ? QStringLiteral("offered") : QStringLiteral("missing"));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A stored customer with its telephone typed over, a new contact with its telephone typed, a new
    // sale bill with two lines taken from the quick search and a memo, a stored bill with a memo typed
    // after its save, and a new receipt with its amount typed: each way out, and 新增, which would
    // clear the form, asks, No keeps the form with what was typed; untouched, "关闭" closes at once.
    void everyWayOutAsksBeforeTypedWorkIsLost_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("way");
        const char* const ways[] = {"关闭", "Esc in an edit", "Esc in the lines after a pick", "window close",
                                    "新增"};
        const char* const forms[] = {"customer", "contact", "new bill", "saved bill", "receipt"};
        for (const char* form : forms)
            for (const char* way : ways)
                if (qstrcmp(way, ways[2]) != 0 || QByteArray(form).endsWith("bill"))
                    QTest::addRow("%s, %s", form, way) << QString::fromUtf8(form) << QString::fromUtf8(way);
        for (const char* form : forms)
            QTest::addRow("%s untouched, 关闭", form) << QString::fromUtf8(form) << QString();
    }
    void everyWayOutAsksBeforeTypedWorkIsLost() {
        QFETCH(QString, form);
        QFETCH(QString, way);
        TDM& dm = m_client->dm();
        const QList<QWidget*> before = apptest::visibleWindows();
        const bool bill = form.endsWith(u"bill");
        const int module = form == u"customer" ? 6061 : form == u"contact" ? 6067 : bill ? 6025 : 6079;
        const qint64 id =
            form == u"customer"
                ? m_server->sql(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sNo='KH0001'"))
                      .value(0, 0)
                      .toLongLong()
            : form == u"saved bill"
                ? m_server->sql(QStringLiteral("SELECT Min(iID) FROM tlsalebill WHERE sHabitus='进行中'"))
                      .value(0, 0)
                      .toLongLong()
                : 0;
        ui::DialogRecorder boxes;
        bool ran = false;
        dm.recordOpener().runForm = [&](RecordForm& f) {
            ran = true;
            showActive(f);
            if (form == u"saved bill") {
                QVERIFY2(f.Save(), qPrintable(boxes.lastText()));
                QCOMPARE(boxes.ids(), QStringList());
            }
            QWidget* typedIn = nullptr;
            if (!way.isEmpty()) {
                if (bill) {
                    auto* memo = f.editor<QPlainTextEdit>(u"sMemo");
                    memo->setFocus();
                    QTest::keyClicks(memo, QStringLiteral("call first"));
                    typedIn = memo;
                    auto* frame = f.findChild<TFramEditSelPro*>();
                    QVERIFY(frame);
                    if (form == u"new bill") {
                        pickFromQuickSearch(*frame, 1, 1);
                        pickFromQuickSearch(*frame, 2, 2);
                        QVERIFY(frame->model().row(1).isLine());
                    }
                } else {
                    auto* typed = f.editor<QLineEdit>(form == u"receipt" ? u"fmoney" : u"sPhone");
                    QVERIFY(typed);
                    typed->setFocus();
                    typed->selectAll();
                    QTest::keyClicks(typed, QStringLiteral("5"));
                    typedIn = typed;
                }
                QVERIFY(f.hasUnsavedChanges());
                boxes.queueAnswers({false});
            }
            const auto textOf = [](const QWidget* w) {
                if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
                if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
                return QString();
            };
            const QString typed = textOf(typedIn);
            if (way.isEmpty() || way == u"关闭") {
                f.SBtn_Close->click();
            } else if (way == u"新增") {
                f.SBtn_New->click();
            } else if (way == u"Esc in an edit") {
                auto* edit = f.editor<QLineEdit>(form == u"customer" || form == u"contact" ? u"sName"
                                                 : bill                                    ? u"sCustom"
                                                                                           : u"sPayCom");
                QVERIFY(edit);
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_Escape);
            } else if (way == u"window close") {
                f.close();
            } else {
                // The line taken, the user is still in the quick search: its Esc sends it away, and
                // the next Esc, where the focus is then, is the form's.
                auto* frame = f.findChild<TFramEditSelPro*>();
                if (form == u"saved bill") pickFromQuickSearch(*frame, frame->model().rowCount(), 1);
                QWidget* search = quickSearch();
                QVERIFY(search);
                search->activateWindow();
                QTRY_VERIFY(keyboardIn(*search));
                auto* results = search->findChild<QTableView*>(QStringLiteral("SG_ProList_New_Search"));
                results->setFocus();
                QTest::keyClick(results, Qt::Key_Escape);
                QVERIFY(!search->isVisible());
                QTRY_VERIFY2(keyboardIn(f), "the keyboard is not back in the form");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            QCOMPARE(boxes.ids(), way.isEmpty()
                                      ? QStringList()
                                      : QStringList{ui::messageId(client::msg::RecordDiscardChanges)});
            QCOMPARE(f.isVisible(), !way.isEmpty());
            if (way.isEmpty()) return;
            QCOMPARE(textOf(typedIn), typed);
            QVERIFY(f.hasUnsavedChanges());
            boxes.clear();
            boxes.queueAnswers({true});
            f.close();
            QVERIFY(!f.isVisible());
        };
        dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, module, module, id, QString(),
                            apptest::AllRights, 0, 0, 1, 0, nullptr);
        dm.recordOpener().runForm = {};
        apptest::closeWindows(dm, before);
        QVERIFY(ran);
    }

    // What a picker or a "..." button puts into a field is the user's work like typing: Esc asks, No
    // keeps it, and 保存 stores it. A picker cancelled with nothing chosen changes nothing and the
    // form closes at once.
    void aValueTakenThroughAPickerIsAChange_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("record");  // a select of its id; empty for a new one
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");  // the column read back after the save; empty: cancelled
        QTest::newRow("customer's salesperson from the user picker")
            << 6061 << "SELECT iID FROM tlcustomercom WHERE sNo='KH0011'"
            << "Sbtn_sResponPeople"
            << "SELECT sResponPeople FROM tlcustomercom WHERE sNo='KH0011'";
        QTest::newRow("service order's item from the knowledge base")
            << 6012 << "SELECT Max(iID) FROM tlserforcust"
            << "Sbtn_sItem04"
            << "SELECT sItem04 FROM tlserforcust WHERE iID=(SELECT Max(iID) FROM tlserforcust)";
        QTest::newRow("new receipt, bill picker cancelled") << 6079 << ""
                                                            << "SBtn_sNoSale"
                                                            << "";
        QTest::newRow("new invoice, bill picker cancelled") << 6073 << ""
                                                            << "SBtn_sNoSale"
                                                            << "";
    }
    void aValueTakenThroughAPickerIsAChange() {
        QFETCH(int, module);
        QFETCH(QString, record);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        TDM& dm = m_client->dm();
        const QList<QWidget*> before = apptest::visibleWindows();
        const qint64 id = record.isEmpty() ? 0 : m_server->sql(record).value(0, 0).toLongLong();
        const bool picks = !stored.isEmpty();
        QString picked;
        dm.dmNormal().runPicker = [&](QDialog& d) {
            if (!picks) return int(QDialog::Rejected);
            if (auto* users = qobject_cast<TfrmSelLogins*>(&d)) {
                // 李娜 ticked beside the salesperson already there.
                picked = QStringLiteral("李娜,admin");
                users->ChosenNames = picked;
                return int(QDialog::Accepted);
            }
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (p.lvSomeOne->topLevelItemCount() == 0) p.search();
            if (p.lvSomeOne->topLevelItemCount() == 0) return int(QDialog::Rejected);
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(0);
            item->setSelected(true);
            picked = item->text(1);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        ui::DialogRecorder boxes;
        bool ran = false;
        dm.recordOpener().runForm = [&](RecordForm& f) {
            ran = true;
            showActive(f);
            auto* pickerButton = f.findChild<QPushButton*>(button);
            QVERIFY2(pickerButton && pickerButton->isEnabled(), qPrintable(button));
            pickerButton->click();
            QVERIFY(!picks || !picked.isEmpty());
            QCOMPARE(f.hasUnsavedChanges(), picks);
            QCOMPARE(boxes.ids(), QStringList());
            if (picks) boxes.queueAnswers({false});
            auto* edit = f.editor<QLineEdit>(module == 6012 ? u"sPhoneCus" : u"sName");
            QVERIFY(edit);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Escape);
            QCOMPARE(boxes.ids(),
                     picks ? QStringList{ui::messageId(client::msg::RecordDiscardChanges)} : QStringList());
            QCOMPARE(f.isVisible(), picks);
            if (!picks) return;
            boxes.clear();
            QVERIFY2(f.Save(), qPrintable(boxes.ids().join(u',')));
            QCOMPARE(m_server->sql(stored).value(0, 0).toString(), picked);
            QVERIFY(!f.hasUnsavedChanges());
            f.SBtn_Close->click();
            QVERIFY(!f.isVisible());
        };
        dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, module, module, id, QString(),
                            apptest::AllRights, 0, 0, 1, 0, nullptr);
        dm.recordOpener().runForm = {};
        dm.dmNormal().runPicker = {};
        apptest::closeWindows(dm, before);
        QVERIFY(ran);
    }

    // A new contract saved, then 选产品 with 办公椅 and 复印纸 and OK: the lines are saved at once and
    // the amount the form then shows and says it updated is stored with them, its capitals and
    // gross profit too, so the contract list shows it; "关闭" then has nothing to ask.
    void productsPickedIntoAContractAreStoredWithTheirAmount_data() {
        QTest::addColumn<int>("module");
        QTest::newRow("sales contract") << 7001;
        QTest::newRow("purchase contract") << 7015;
    }
    void productsPickedIntoAContractAreStoredWithTheirAmount() {
        QFETCH(int, module);
        const bool sales = module == 7001;
        const QString table = sales ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo");
        TDM& dm = m_client->dm();
        // The demo database's version: the contract keeps its figures.
        const auto version =
            qScopeGuard([&dm, was = std::exchange(dm.DataVersion, 1013)] { dm.DataVersion = was; });
        const QList<QWidget*> before = apptest::visibleWindows();
        ui::DialogRecorder boxes;
        bool ran = false;
        qint64 id = 0;
        QString shown, capitals;
        dm.recordOpener().runForm = [&](RecordForm& form) {
            ran = true;
            auto& f = static_cast<TFmEdittjCon&>(form);
            f.closeStepMs = 0;
            f.show();
            f.editor<QLineEdit>(sales ? u"sServiceCompany" : u"sConCompany")
                ->setText(QStringLiteral("本公司"));
            // No salesperson question: the user's own name is there.
            QVERIFY2(f.SBtn_SaveClick(), qPrintable(boxes.ids().join(u',')));
            id = f.recordTag();
            f.PageContract_Edit->setCurrentIndex(2);
            bool picked = false;
            QTimer::singleShot(0, &f, [&] {
                auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
                QVERIFY(w);
                for (const char* number : {"CP0001", "CP0005"}) {
                    int row = -1;
                    for (int r = 0; r < w->listModel().rowCount(); ++r)
                        if (w->listModel().value(r, u"sNo").toString() == QLatin1String(number)) row = r;
                    QVERIFY2(row >= 0, number);
                    Q_EMIT w->DBGrid1->doubleClicked(w->listModel().index(row, 0));
                }
                picked = true;
                w->sBtn_OK->click();
            });
            f.FramEditSelPro1->SBtn_AddPro->click();
            QVERIFY(picked);
            shown = f.editor<QLineEdit>(u"fMoney")->text();
            capitals = f.editor<QLineEdit>(u"sBigMoney")->text();
            QCOMPARE(f.Lbl_SaveHit->text(), QStringLiteral("合同产品已保存 更新金额为：") + shown);
            QVERIFY(!f.hasUnsavedChanges());
            f.SBtn_Close->click();
            QVERIFY(!f.isVisible());
        };
        dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, module, module, 0, QString(),
                            apptest::AllRights, 0, 0, 1, 0, nullptr);
        dm.recordOpener().runForm = {};
        apptest::closeWindows(dm, before);
        QVERIFY(ran);
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',') + u' ' + boxes.lastText()));
        QVERIFY(shown.toDouble() > 0);
        const Dataset stored = m_server->sql(
            QStringLiteral(
                "SELECT c.fMoney, c.sBigMoney, c.fGrossprofit, c.fpromoney, COALESCE(c.fbusinmoney,0), "
                "(SELECT Sum(fRealTotalPrice) FROM %1 WHERE %2=c.iID) FROM %3 c WHERE c.iID=%4")
                .arg(sales ? QStringLiteral("tjConProLit") : QStringLiteral("tjBuyConProLit"),
                     sales ? QStringLiteral("iFK7001") : QStringLiteral("iFK7015"), table)
                .arg(id));
        const double amount = stored.value(0, 0).toDouble(), lines = stored.value(0, 5).toDouble();
        QCOMPARE(amount, shown.toDouble());
        QCOMPARE(amount, lines);
        QCOMPARE(stored.value(0, 1).toString(), capitals);
        QCOMPARE(stored.value(0, 1).toString(), TDM::AmountToChineseUpper(lines));
        const double profit = sales ? amount - stored.value(0, 3).toDouble() - stored.value(0, 4).toDouble()
                                    : amount + stored.value(0, 4).toDouble();
        QCOMPARE(stored.value(0, 2).toDouble(), profit);
    }

    // Work typed after a save is saved: a new sale bill saved, then a memo typed turns 保存 on, and
    // 保存 stores it. What a form shows after its save of what others stored meanwhile (an
    // account's balance another user moved) is no work: 关闭 closes at once.
    void workTypedAfterASaveIsSaved() {
        TDM& dm = m_client->dm();
        const QList<QWidget*> before = apptest::visibleWindows();
        ui::DialogRecorder boxes;
        bool ran = false;
        dm.recordOpener().runForm = [&](RecordForm& f) {
            ran = true;
            showActive(f);
            auto* buyer = f.editor<QLineEdit>(u"sCustom");
            // A customer of the demo, as its name is taken from the customer picker.
            buyer->setText(QStringLiteral("杭州东方食品有限责任公司"));
            f.editor<QLineEdit>(u"sComInvo")->setText(buyer->text());
            f.editor<QLineEdit>(u"sSaleCompany")->setText(QStringLiteral("上海启航商贸有限公司"));
            auto* frame = f.findChild<TFramEditSelPro*>();
            QVERIFY(frame);
            pickFromQuickSearch(*frame, 1, 1);
            QTRY_VERIFY(keyboardIn(f));
            boxes.queueAnswers({false, false, false});
            f.SBtn_Save->click();
            QVERIFY2(f.session().id() > 0, qPrintable(boxes.ids().join(u',')));
            QVERIFY(!f.hasUnsavedChanges());
            auto* memo = f.editor<QPlainTextEdit>(u"sMemo");
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("call before delivery"));
            QVERIFY(f.SBtn_Save->isEnabled());
            f.SBtn_Save->click();
            QVERIFY(!f.hasUnsavedChanges());
            QCOMPARE(
                m_server
                    ->sql(QStringLiteral("SELECT sMemo FROM tlsalebill WHERE iID=%1").arg(f.session().id()))
                    .value(0, 0)
                    .toString(),
                QStringLiteral("call before delivery"));
            boxes.clear();
            f.SBtn_Close->click();
            QCOMPARE(boxes.ids(), QStringList());
            QVERIFY(!f.isVisible());
        };
        dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, 6025, 6025, 0, QString(),
                            apptest::AllRights, 0, 0, 1, 0, nullptr);
        QVERIFY(ran);

        ran = false;
        dm.recordOpener().runForm = [&](RecordForm& f) {
            ran = true;
            showActive(f);
            // Another user books 150 into the account while this window shows it.
            m_server->sql(QStringLiteral("UPDATE tlledgermanage SET fremain=fremain+150 WHERE iID=1"));
            auto* name = f.editor<QLineEdit>(u"sName");
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("A"));
            boxes.clear();
            f.SBtn_Save->click();
            QCOMPARE(boxes.ids(), QStringList());
            const double stored =
                m_server->sql(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1"))
                    .value(0, 0)
                    .toDouble();
            QCOMPARE(f.value(u"fremain").toDouble(), stored);
            f.SBtn_Close->click();
            QCOMPARE(boxes.ids(), QStringList());
            QVERIFY(!f.isVisible());
        };
        dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, 6028, 6028, 1, QString(),
                            apptest::AllRights, 0, 0, 1, 0, nullptr);
        dm.recordOpener().runForm = {};
        apptest::closeWindows(dm, before);
        QVERIFY(ran);
    }

private:
    // The quick search of the lines while it shows.
    static QWidget* quickSearch() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FMSelectProList" && w->isVisible()) return w;
        return nullptr;
    }
    // Takes the product of the result row from the quick search that a click on the line's name
    // cell opens (the first product of the list at 1), with Enter, as a user does.
    static void pickFromQuickSearch(TFramEditSelPro& frame, int line, int result) {
        frame.SG_Main->setFocus();
        frame.SG_Main->setCurrentIndex(frame.model().index(line - 1, lines::NameColumn));
        frame.PickFromStockList();
        QWidget* search = quickSearch();
        QVERIFY(search);
        QVERIFY(QTest::qWaitForWindowActive(search));
        auto* results = search->findChild<QTableView*>(QStringLiteral("SG_ProList_New_Search"));
        QVERIFY(results->model()->rowCount() >= result);
        results->setFocus();
        results->setCurrentIndex(results->model()->index(result - 1, lines::NameColumn));
        QTest::keyClick(results, Qt::Key_Return);
    }
};

ORDIX_TEST(TestRecordFormCommands)
#include "test_recordformcommands.moc"

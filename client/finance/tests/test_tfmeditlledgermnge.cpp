// The account form against a real server, offscreen: opening with and without the list, the
// default account of receipts, the account types and their partner pickers, the balance that moves
// by deltas, the delete that keeps accounts documents name, the list's pictures and the
// first-use wizard's presets.
//
// Fixture: categories of tree 6513 from the seed ("0001|所有类别"); customer 31 "甲客户" (number
// "KH-31"), supplier 41.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "accountmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlledgermnge.h"
#include "tfmmydataini.h"
#include "tfmmysysset.h"

namespace {

using AccountForm = TFmEditlledgermnge;
constexpr int AccountGroup = 7;
const QString AccountRights = QString(25, u'1');

QString account(qint64 id, const char* type, const char* name, double balance = 0, qint64 customer = -1) {
    return QStringLiteral(
               "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
               "iFk6061, iFk6066, iFk6063) "
               "VALUES (%1, '0001', '所有类别', 'ZH%1', '%2', '%3', '使用中', %4, %5, -1, 0)")
        .arg(id)
        .arg(QString::fromUtf8(name), QString::fromUtf8(type))
        .arg(balance)
        .arg(customer);
}

const char* const ReceiptDefaultKeys[] = {"xssk_mc", "xssk_zh", "xssk_id", "qtsk_mc", "qtsk_zh", "qtsk_id"};

}  // namespace

class TestAccounts : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString defaults() {
        QStringList out;
        for (const char* key : ReceiptDefaultKeys) out << dm().ReadRegString(QString::fromLatin1(key));
        return out.join(u'|');
    }
    void start(const QStringList& fixture = {}, int version = 1013, const QString& rights = AccountRights) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << listtest::rightsRow(AccountGroup, AccountForm::Module, rights) << fixture
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sNo) VALUES "
                            "(31, '0001', '所有客户', '甲客户', 'KH-31')");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), AccountGroup);
        dm().DataVersion = version;
        dm().ModuleTreeCodes = {AccountForm::Module};
        dm().ModuleRightsList = {rights};
        finance::registerWindows(dm().windows());
    }
    // As the opener of the tool window makes it.
    std::unique_ptr<AccountForm> opened(int listFlag) {
        ModuleContext c;
        c.values = {AccountForm::Module, listFlag};
        c.mode = listFlag;
        c.treeType = AccountForm::CategoryType;
        c.recordId = 0;
        c.rights = AccountRights;
        std::unique_ptr<AccountForm> f(
            dynamic_cast<AccountForm*>((*dm().windows().toolWindow(tool::NewLedgerAccount))(dm(), c)));
        if (f) {
            f->closeStepMs = 0;
            f->show();
        }
        return f;
    }
    QLineEdit* edit(AccountForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    void pickPartner(int kind, qint64 id, const QString& name, const QString& number) {
        dm().dmNormal().runPicker = [=](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.TableCode = kind;
            p.ChosenTexts = name + u',' + number;
            p.ChosenIds = QString::number(id);
            p.ChosenColumns = {{name, number}};
            return int(QDialog::Accepted);
        };
    }
    void cancelPickers() {
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
    }
    double balance(qint64 id) {
        return scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(id)).toDouble();
    }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void theListFlagOpensOnTheFirstAccount_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<int>("flag");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("listed accounts: the first")
            << QStringList{account(3, "中国银行", "基本户"), account(5, "本单位现金", "现金")} << 1
            << qint64(3);
        QTest::newRow("none: a new account") << QStringList() << 1 << qint64(-1);
        QTest::newRow("no list: a new account")
            << QStringList{account(3, "中国银行", "基本户")} << 0 << qint64(-1);
    }
    void theListFlagOpensOnTheFirstAccount() {
        QFETCH(QStringList, saved);
        QFETCH(int, flag);
        QFETCH(qint64, shown);
        start(saved);
        ui::DialogRecorder boxes;
        auto f = opened(flag);
        QVERIFY(f);
        QCOMPARE(f->recordTag(), shown);
        QCOMPARE(f->Pnl_Left->isVisible(), flag == 1);
        QCOMPARE(f->Sbtn_Del->isVisible(), flag == 1);
        QCOMPARE(f->width(), flag == 1 ? 860 : 630);
        QCOMPARE(f->SBtn_BankList->text(),
                 flag == 1 ? QStringLiteral("关闭列表") : QStringLiteral("账户列表"));
        QCOMPARE(f->LV_Left->topLevelItemCount(), flag == 1 ? saved.size() : 0);
        QCOMPARE(boxes.ids(), QStringList());
        if (shown <= 0) return;
        QCOMPARE(edit(*f, "Edt_sName")->text(), QStringLiteral("基本户"));
        // A click beside the entries turns the form into a new account.
        QTest::mouseClick(f->LV_Left->viewport(), Qt::LeftButton, {},
                          QPoint(5, f->LV_Left->viewport()->height() - 5));
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->LV_Left->currentItem(), nullptr);
        QCOMPARE(edit(*f, "Edt_sName")->text(), QString());
    }

    // The opener checks right 10; the settings hub's "银行帐户" checks the module and opens with the
    // list too.
    void theOpenersShowTheListOrTheRightsMessage_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right 10") << AccountRights << true;
        QTest::newRow("without right 10") << listtest::rights({11, 12, 13}) << false;
    }
    void theOpenersShowTheListOrTheRightsMessage() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        start({account(3, "中国银行", "基本户")}, 1013, rights);
        QList<bool> listed;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto& f = dynamic_cast<AccountForm&>(d);
            f.closeStepMs = 0;
            f.show();
            listed << (f.Pnl_Left->isVisible() && f.recordTag() == 3);
        };
        ui::DialogRecorder boxes;
        dm().NewLedgerAccount(1);
        QCOMPARE(listed, opens ? QList<bool>{true} : QList<bool>());
        QCOMPARE(boxes.ids().size(), opens ? 0 : 1);
        TFmMySysSet hub(dm());
        hub.SBtn_BankAccountClick();
        QCOMPARE(listed.size(), opens ? 2 : 1);
        QVERIFY(listed.last());
    }

    // The only account the list holds after a save becomes the default of receipts and other income.
    void theOnlyListedAccountBecomesTheDefault_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<int>("flag");
        QTest::addColumn<qint64>("edited");  // 0: a new account
        QTest::addColumn<bool>("written");
        const QStringList one{account(3, "中国银行", "基本户")};
        QTest::newRow("a new account, no list") << one << 0 << qint64(0) << true;
        QTest::newRow("an edited account, no list") << one << 0 << qint64(3) << false;
        QTest::newRow("the list's one account") << one << 1 << qint64(3) << true;
        QTest::newRow("one of two listed")
            << QStringList{account(3, "中国银行", "基本户"), account(5, "本单位现金", "现金")} << 1
            << qint64(3) << false;
    }
    void theOnlyListedAccountBecomesTheDefault() {
        QFETCH(QStringList, saved);
        QFETCH(int, flag);
        QFETCH(qint64, edited);
        QFETCH(bool, written);
        start(saved);
        ui::DialogRecorder boxes;
        auto f = opened(flag);
        if (flag == 0 && edited > 0) QVERIFY(f->LoadRecord(edited));
        if (edited == 0) {
            f->Cbb_sType->setCurrentText(QStringLiteral("中国银行"));
            f->Edt_sNo->setText(QStringLiteral("6222"));
        }
        edit(*f, "Edt_sName")->setText(QStringLiteral("收款户"));
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        const QString id = QString::number(f->recordTag());
        const QString number = f->Edt_sNo->text();
        const QString all = QStringList{"收款户", number, id, "收款户", number, id}.join(u'|');
        QCOMPARE(defaults(), written ? all : QString(5, u'|'));
    }

    // The save's checks in order; a number that is no amount is refused before an id is taken.
    void theSaveChecksComeFirst_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no type") << ""
                                 << "1"
                                 << "0" << messageId(finance::msg::AccountNeedType);
        QTest::newRow("no number") << "基本户"
                                   << ""
                                   << "0" << messageId(finance::msg::AccountNeedNumber);
        QTest::newRow("a balance that is no number") << "基本户"
                                                     << "1"
                                                     << "1-2"
                                                     << "booking.notNumber";
    }
    void theSaveChecksComeFirst() {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, balance);
        QFETCH(QString, refusal);
        start();
        auto f = opened(0);
        const qint64 counter = scalar(QStringLiteral("SELECT COUNT(*) FROM tlledgermanage")).toLongLong();
        ui::DialogRecorder boxes;
        f->Cbb_sType->setCurrentText(type);
        f->Edt_sNo->setText(number);
        edit(*f, "Edt_fremain")->setText(balance);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids().size(), 1);
        if (!refusal.startsWith(u"booking")) QCOMPARE(boxes.lastId(), refusal);
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlledgermanage")).toLongLong(), counter);
    }

    // A prepayment account takes its partner's name and number; without a partner it is no
    // prepayment account, and a supplier is none.
    void thePartnerPickerDecidesThePrepaymentAccount_data() {
        QTest::addColumn<int>("kind");  // 0: cancelled
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::newRow("a customer") << 6061 << "甲客户"
                                    << "";
        QTest::newRow("cancelled") << 0 << ""
                                   << "";
        QTest::newRow("a supplier") << 7002 << "" << messageId(finance::msg::AccountSupplierPicked);
    }
    void thePartnerPickerDecidesThePrepaymentAccount() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, box);
        start();
        auto f = opened(0);
        if (kind == 0)
            cancelPickers();
        else
            pickPartner(kind, kind == 6061 ? 31 : 41, QString::fromUtf8(kind == 6061 ? "甲客户" : "乙供应商"),
                        QStringLiteral("KH-31"));
        ui::DialogRecorder boxes;
        f->PMN_New_New3Ychk->trigger();
        QCOMPARE(boxes.ids(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(edit(*f, "Edt_sName")->text(), name);
        const bool taken = !name.isEmpty();
        QCOMPARE(f->Cbb_sType->currentText(), taken ? AccountForm::PrepaymentType : QString());
        QCOMPARE(edit(*f, "Edt_sbankreg")->text(),
                 taken ? QStringLiteral("本单位财务中心[销售]") : QString());
        QCOMPARE(f->customerId(), taken ? 31 : -1);
        if (!taken) return;
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("KH-31"));
        QVERIFY(!edit(*f, "Edt_sName")->isEnabled() && f->SBtn_SelectCom->isVisible());
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(scalar(QStringLiteral("SELECT iFk6061 FROM tlledgermanage WHERE iID=%1").arg(f->recordTag()))
                     .toLongLong(),
                 31);
        // Prepayment accounts stay out of the list, so this one is no default.
        QCOMPARE(defaults(), QString(5, u'|'));
    }

    // One prepayment account per partner: a second new one is refused, re-pointing a stored one to a
    // partner that has one is saved.
    void onePrepaymentAccountPerPartner() {
        start({account(3, "业务单位预存货款", "甲客户", 0, 31),
               account(4, "业务单位预存货款", "乙客户", 0, 32)});
        auto f = opened(0);
        pickPartner(6061, 31, QStringLiteral("甲客户"), QStringLiteral("KH-31"));
        ui::DialogRecorder boxes;
        f->PMN_New_New3Ychk->trigger();
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList({messageId(finance::msg::AccountPrepaymentExists),
                                           messageId(finance::msg::AccountSaveFailed)}));
        QVERIFY(boxes.entries().first().text.contains(QStringLiteral("ZH3")));
        QCOMPARE(f->recordTag(), -1);

        QVERIFY(f->LoadRecord(4));
        QVERIFY(!f->Cbb_sType->isEnabled() && f->SBtn_SelectCom->isVisible());
        f->PickPartner();
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(scalar(QStringLiteral("SELECT iFk6061 FROM tlledgermanage WHERE iID=4")).toLongLong(), 31);
    }

    // The list's click loads each kind as it is: a bank account after a prepayment or a cash account
    // is editable again.
    void loadingAppliesTheKind() {
        start({account(3, "业务单位预存货款", "甲客户", 0, 31), account(4, "本单位现金", "现金"),
               account(5, "中国银行", "基本户")});
        auto f = opened(0);
        for (const qint64 earlier : {3, 4}) {
            QVERIFY(f->LoadRecord(earlier));
            QVERIFY(!f->Cbb_sType->isEnabled());
            QVERIFY(f->LoadRecord(5));
            QVERIFY(f->Cbb_sType->isEnabled() && f->picker(u"sType")->isEnabled());
            for (const char* w : {"Edt_sName", "Edt_sbankAdd", "Edt_sbankphone"})
                QVERIFY(f->field(w)->isEnabled());
            QVERIFY(f->SBtn_SelectCom->isHidden());
            QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("[银行或其它]类账户"));
        }
    }

    // The cash account's defaults; the owner picker opens while the owner is empty.
    void aCashAccountFillsItsDefaults() {
        start();
        auto f = opened(0);
        int picks = 0;
        dm().dmNormal().runPicker = [&](QDialog&) {
            ++picks;
            return int(QDialog::Rejected);
        };
        f->PMN_New_New2->trigger();
        QCOMPARE(picks, 1);
        QCOMPARE(edit(*f, "Edt_sName")->text(), QStringLiteral("本单位出纳管理现金"));
        QCOMPARE(edit(*f, "Edt_sbankreg")->text(), QStringLiteral("本单位出纳的保险柜"));
        QVERIFY2(f->Edt_sNo->text().startsWith(QStringLiteral("ZH-")), qPrintable(f->Edt_sNo->text()));
        QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("[本单位现金]类账户"));
        QVERIFY(f->Save());
        QVERIFY(f->LoadRecord(f->recordTag()));
        QVERIFY(!f->Cbb_sType->isEnabled());
    }

    // Up to data version 1003 there are no partners: the statements leave their columns out.
    void beforePartnersTheColumnsStayOut() {
        start({}, 1003);
        ui::DialogRecorder boxes;
        auto f = opened(0);
        QVERIFY(!f->hasPartners());
        QVERIFY(!f->PMN_New_New3Ychk->isVisible());
        QVERIFY(f->field("Edt_fcremoney")->isHidden() && f->Lbl_fcremoney->isHidden());
        QCOMPARE(f->Cbb_sType->findText(AccountForm::PrepaymentType), -1);
        const QString insert = f->session().insertStatement(), update = f->session().updateStatement();
        for (const QString& statement : {insert, update})
            for (const char* c : {"fcremoney", "iFk6061", "iFk6066"})
                QVERIFY2(!statement.contains(QLatin1String(c)), qPrintable(statement));
        f->Cbb_sType->setCurrentText(QStringLiteral("基本户"));
        f->Edt_sNo->setText(QStringLiteral("1"));
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(scalar(QStringLiteral("SELECT iFk6061 FROM tlledgermanage")).toLongLong(), -1);
    }

    // What another client booked while the form was open stays: a save of another field shows the
    // balance read again; a balance typed over the one read is refused, as no one typed the sum.
    // Typed where nobody moved it, it is stored as typed.
    void theBalanceTypedIsStoredAsTyped_data() {
        QTest::addColumn<QString>("typed");  // empty: untouched, the name changes
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::addColumn<double>("stored");
        QTest::newRow("a changed name") << "" << true << 1300.0;
        QTest::newRow("1100.00 typed over 1000.00 moved to 1300") << "1100.00" << true << 1300.0;
        QTest::newRow("1100.00 typed over 1000.00") << "1100.00" << false << 1100.0;
    }
    void theBalanceTypedIsStoredAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, movedMeanwhile);
        QFETCH(double, stored);
        start({account(3, "中国银行", "基本户", 1000)});
        auto f = opened(1);
        QCOMPARE(edit(*f, "Edt_fremain")->text(), QStringLiteral("1000.00"));
        if (movedMeanwhile)
            m_server->sql(QStringLiteral("UPDATE tlledgermanage SET fremain=fremain+300 WHERE iID=3"));
        if (typed.isEmpty())
            edit(*f, "Edt_sName")->setText(QStringLiteral("新名"));
        else
            edit(*f, "Edt_fremain")->setText(typed);
        ui::DialogRecorder boxes;
        const bool refused = movedMeanwhile && !typed.isEmpty();
        QCOMPARE(f->Save(), !refused);
        QCOMPARE(boxes.ids(), refused ? QStringList{messageId(client::msg::DocumentChanged)} : QStringList());
        QCOMPARE(balance(3), stored);
        if (refused) return;
        QCOMPARE(edit(*f, "Edt_fremain")->text(), QString::number(stored, 'f', 2));
        QVERIFY(!f->hasUnsavedChanges());
        // Saved again untouched, nothing moves.
        QVERIFY(f->Save());
        QCOMPARE(balance(3), stored);
    }

    // A booking the server refuses takes the row's change with it; the retry books once.
    void aFailedBookingWritesNothing() {
        start({account(3, "中国银行", "基本户", 1000),
               QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
               QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"),
               QStringLiteral(
                   "CREATE TRIGGER refuse_balance BEFORE UPDATE OF fremain ON tlledgermanage WHEN "
                   "EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, 'refused'); END")});
        auto f = opened(1);
        edit(*f, "Edt_sName")->setText(QStringLiteral("新名"));
        edit(*f, "Edt_fremain")->setText(QStringLiteral("1100"));
        ui::DialogRecorder boxes;
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), messageId(finance::msg::AccountDbError));
        QCOMPARE(balance(3), 1000.0);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlledgermanage WHERE iID=3")).toString(),
                 QStringLiteral("基本户"));
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(balance(3), 1100.0);
    }

    // An account a document names stays, from the form's list and from the list window alike.
    void aNamedAccountIsNotDeleted_data() {
        QTest::addColumn<QString>("document");  // empty: none
        QTest::newRow("a receipt")
            << "INSERT INTO tlsalgmoney (iID, sSortNo, sNo, iFK6028) VALUES (1, '0001', "
               "'SK-1', 3)";
        QTest::newRow("an income record")
            << "INSERT INTO tlledmielit (iID, sSortNo, sNo, iFk6028) VALUES (1, "
               "'0001', 'SZ-1', 3)";
        QTest::newRow("a transfer's target")
            << "INSERT INTO tlledgerzz (iID, sSortNo, sNo, iFk6028, iFkE6028) "
               "VALUES (1, '0001', 'ZZ-1', 5, 3)";
        QTest::newRow("none") << "";
    }
    void aNamedAccountIsNotDeleted() {
        QFETCH(QString, document);
        QStringList fixture{account(3, "中国银行", "基本户"), account(5, "本单位现金", "现金")};
        if (!document.isEmpty()) fixture << document;
        start(fixture);
        auto f = opened(1);
        ui::DialogRecorder boxes;
        f->LV_Left->setCurrentItem(f->LV_Left->topLevelItem(0));
        f->DeleteClick();
        const QString ask = messageId(finance::msg::AccountDeleteAsk);
        const qint64 left =
            scalar(QStringLiteral("SELECT COUNT(*) FROM tlledgermanage WHERE iID=3")).toLongLong();
        if (document.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList{ask});
            QCOMPARE(left, 0);
            QCOMPARE(f->LV_Left->topLevelItemCount(), 1);
            QCOMPARE(f->recordTag(), -1);
            return;
        }
        QCOMPARE(boxes.ids(), QStringList({ask, messageId(finance::msg::AccountInUse)}));
        QCOMPARE(left, 1);
        QCOMPARE(f->LV_Left->topLevelItemCount(), 2);
        // The list window's delete runs the same hook.
        auto w = listtest::openWindow(dm(), AccountForm::Module);
        QVERIFY(w);
        QVERIFY(!w->DeleteRecord(w->TableName, w->IdField, 3));
        QCOMPARE(boxes.lastId(), messageId(finance::msg::AccountInUse));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlledgermanage WHERE iID=3")).toLongLong(), 1);
    }

    void theListPicturesFollowTheType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("a bank") << "中国银行" << 3;
        QTest::newRow("the last bank") << "支付宝" << 16;
        QTest::newRow("cash") << "本单位现金" << 1;
        QTest::newRow("private") << "私人账户" << 2;
        QTest::newRow("private, other wording") << "对私户" << 2;
        QTest::newRow("a bank's name inside a longer type") << "中国银行对公" << 0;
        QTest::newRow("any other") << "基本户" << 0;
    }
    void theListPicturesFollowTheType() {
        QFETCH(QString, type);
        QFETCH(int, index);
        QCOMPARE(AccountForm::iconIndex(type), index);
        QVERIFY(!AccountForm::icon(index).isNull());
    }

    // The first-use wizard's step: New hidden, owner and name preset, the type put in by the form,
    // the step counted on the saved flag and the new id.
    void theWizardsPresetsAreKept() {
        start(
            {QStringLiteral("INSERT INTO tlselfcompany (iID, sSortNo, sName) VALUES (9, '0001', '本公司')")});
        bool presets = false;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = dynamic_cast<AccountForm&>(form);
            f.closeStepMs = 0;
            f.show();
            presets = edit(f, "Edt_sComOwner")->text() == QStringLiteral("本公司") &&
                      edit(f, "Edt_sName")->text() == QStringLiteral("本公司") &&
                      f.Cbb_sType->currentText() == AccountForm::BankType && f.Pnl_Left->isHidden() &&
                      f.SBtn_New->isHidden() && f.ownerId() == 9;
            f.Edt_sNo->setText(QStringLiteral("6222"));
            f.Save();
        };
        TFmMyDataIni wizard(dm());
        wizard.Lbl_MyComName->setText(QStringLiteral("本公司"));
        wizard.Lbl_MyComName->setProperty("Tag", 9);
        wizard.SBtn_AddAccountClick();
        QVERIFY(presets);
        QVERIFY(wizard.SBtn_AddAccount->isHidden());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT iFk6063, sComOwner, sType, sName FROM tlledgermanage"));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toLongLong(), 9);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("本公司"));
        QCOMPARE(row.value(0, 2).toString(), AccountForm::BankType);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("本公司"));
    }
};

ORDIX_TEST(TestAccounts)
#include "test_tfmeditlledgermnge.moc"

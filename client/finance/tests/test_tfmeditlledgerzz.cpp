// The transfer form against a real server, offscreen: what a transfer books on its two accounts
// while others book on them too, a failed booking and its retry, the pickers and kinds, the
// prepayment top-up, a saved transfer opened again, the old data version without a destination
// column, the finance window's opener under a group without the add right, and the list's delete
// that books a transfer back or refuses.
//
// Fixture: category 0001 of tree 6671 from the seed; accounts 1 "基本户" (1000.00), 2 "一般户"
// (200.00), cash account 3 "现金" (50.00), prepayment account 4 of a customer (300.00); transfer
// 801 done, 500.00 from 1 to 2; 802 done without a destination id; 803 pending, 70.00 from 1 to 2.
// Account 2 refuses to move while tlfailswitch holds a row.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "booking/bookingmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlledgerzz.h"
#include "tfmmyformmodal_f2.h"
#include "transfermessages.h"

namespace {

using TransferForm = TFmEditlledgerzz;
constexpr int TransferGroup = 7;
const QString TransferRights = QString(25, u'1');

QStringList transferFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, sbankreg, shabitus, "
            "fremain, fcremoney, iFk6061, iFk6066) VALUES "
            "(1, '0001', '所有类别', 'ZH1', '基本户', '基本户', '工行', '使用中', 1000, 0, -1, -1), "
            "(2, '0001', '所有类别', 'ZH2', '一般户', '一般户', '农行', '使用中', 200, 0, -1, -1), "
            "(3, '0001', '所有类别', 'XJ1', '现金', '本单位现金', '', '使用中', 50, 0, -1, -1), "
            "(4, '0001', '所有类别', 'YC1', '甲公司预存', '业务单位预存货款', '', '使用中', 300, 0, 31, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlledgerzz (iID, sSortNo, sSortName, sNo, sName, sLegSour, sLegNoSour, sLegNow, "
            "sLegNoNow, fMoney, shabitus, dDate, iFk6028, iFkE6028, sReserve1) VALUES "
            "(801, '0001', '所有转账', 'ZZ-801', '调拨', '基本户', 'ZH1', '一般户', 'ZH2', 500, '已转账', "
            "46000, "
            "1, 2, '转账'), "
            "(802, '0001', '所有转账', 'ZZ-802', '调拨', '基本户', 'ZH1', '一般户', 'ZH2', 40, '已转账', "
            "46000, "
            "1, -1, '转账'), "
            "(803, '0001', '所有转账', 'ZZ-803', '调拨', '基本户', 'ZH1', '一般户', 'ZH2', 70, '待转账', "
            "46000, "
            "1, 2, '转账')"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral("CREATE TRIGGER refuse_account BEFORE UPDATE OF fremain ON tlledgermanage "
                       "WHEN OLD.iID=2 AND EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"),
        listtest::rightsRow(TransferGroup, TransferForm::Module, TransferRights),
    };
}

// The picker's row of an account: the source's columns "2,3,4,5", the destination's "1,2,3,4,5".
const QMap<qint64, QStringList> AccountRows = {
    {1,
     {QStringLiteral("基本户"), QStringLiteral("ZH1"), QStringLiteral("基本户"), QStringLiteral("工行"),
      QStringLiteral("1000")}},
    {2,
     {QStringLiteral("一般户"), QStringLiteral("ZH2"), QStringLiteral("一般户"), QStringLiteral("农行"),
      QStringLiteral("200")}},
    {3,
     {QStringLiteral("本单位现金"), QStringLiteral("XJ1"), QStringLiteral("现金"), QString(),
      QStringLiteral("50")}},
};

}  // namespace

class TestTransfer : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // The accounts the next pickers answer with, in order; -1 cancels.
    QList<qint64> m_picks;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString balance(qint64 account) {
        return QString::number(
            scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(account)).toDouble(),
            'f', 2);
    }
    QString balances() { return balance(1) + u' ' + balance(2) + u' ' + balance(3) + u' ' + balance(4); }
    QVariant column(qint64 id, const char* name) {
        return scalar(
            QStringLiteral("SELECT %1 FROM tlledgerzz WHERE iID=%2").arg(QLatin1String(name)).arg(id));
    }
    qint64 transfers() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlledgerzz")).toLongLong(); }

    void start(const QStringList& more = {}, const QString& rights = TransferRights) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << transferFixture() << more;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), TransferGroup);
        dm().LoggedIn = true;
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {TransferForm::Module};
        dm().ModuleRightsList = {rights};
        finance::registerWindows(dm().windows());
        m_picks.clear();
        // The account pickers answer from m_picks: the source's columns start at the number.
        dm().dmNormal().runPicker = [this](QDialog& d) {
            const qint64 id = m_picks.isEmpty() ? -1 : m_picks.takeFirst();
            if (id <= 0) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            QStringList columns = AccountRows.value(id);
            if (!p.ReturnColumns.startsWith(u'1')) columns.removeFirst();
            p.ChosenTexts = columns.join(u',');
            p.ChosenIds = QString::number(id);
            p.ChosenColumns = {columns};
            return int(QDialog::Accepted);
        };
    }
    // As the record opener makes it through the registry: a record, or a new one, called from a
    // module (an account's related records: 6028 and its id).
    std::unique_ptr<TransferForm> open(qint64 id, int source = 0, qint64 parent = 0) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(TransferForm::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, int(parent), TransferForm::Module, TransferForm::Module, id,
                                         QString(), TransferRights, source, o))
            return nullptr;
        std::unique_ptr<TransferForm> f(static_cast<TransferForm*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    QLineEdit* edit(TransferForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    // Source and destination through their pickers.
    void pick(TransferForm& f, qint64 source, qint64 destination) {
        m_picks = {source, destination};
        f.SBtn_sLegSour->click();
        f.SBtn_sLegNow->click();
    }

private Q_SLOTS:
    void cleanup() {
        if (m_setup) dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void registeredWithItsLinkAndDelete() {
        start();
        const RecordEditorEntry* entry = dm().windows().recordEditor(TransferForm::Module);
        QVERIFY(entry);
        QCOMPARE(entry->treeTypeId, TransferForm::CategoryType);
        QCOMPARE(entry->linked, QList<int>{modulecode::Account});
        QVERIFY(dm().windows().deleteHook(TransferForm::Module));
    }

    // Someone books 100.00 on the source between the pick and the save: both bookings count. The
    // save disables Save; "新增内部转账" starts a transfer that must pick its accounts anew.
    void aTransferBooksBothAccountsByDeltas() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0);
        QVERIFY(f);
        pick(*f, 1, 2);
        QCOMPARE(f->Edt_fRemainSour->text(), QStringLiteral("1000.00"));
        QCOMPARE(edit(*f, "Edt_sLegNoNow")->text(), QStringLiteral("ZH2"));
        QCOMPARE(edit(*f, "Edt_sBankNow")->text(), QStringLiteral("农行"));
        m_server->sql(QStringLiteral("UPDATE tlledgermanage SET fremain=fremain+100 WHERE iID=1"));
        f->Edt_fMoney->setText(QStringLiteral("500"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(balance(1), QStringLiteral("600.00"));
        QCOMPARE(balance(2), QStringLiteral("700.00"));
        const qint64 id = f->recordTag();
        QVERIFY(id > 0);
        QCOMPARE(column(id, "iFk6028").toLongLong(), 1);
        QCOMPARE(column(id, "iFkE6028").toLongLong(), 2);
        QCOMPARE(column(id, "sReserve1").toString(), QStringLiteral("转账"));
        QCOMPARE(column(id, "shabitus").toString(), QStringLiteral("已转账"));
        QCOMPARE(column(id, "sEmAgent").toString(), QStringLiteral("admin"));
        QVERIFY(column(id, "sNo").toString().startsWith(QStringLiteral("ZZ-")));
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QVERIFY(!f->SBtn_Save->isEnabled());

        f->SBtn_New->click();
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(f->sourceId(), qint64(-1));
        QCOMPARE(f->destinationId(), qint64(-1));
        QVERIFY(edit(*f, "Edt_sLegSour")->text().isEmpty());
        QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("转账单据"));
        f->Edt_fMoney->setText(QStringLiteral("10"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), messageId(finance::msg::TransferNeedSource));
        pick(*f, 2, 1);
        // The amount takes digits and one point only.
        f->Edt_fMoney->clear();
        QTest::keyClicks(f->Edt_fMoney, QStringLiteral("1x0.5.0"));
        QCOMPARE(f->Edt_fMoney->text(), QStringLiteral("10.50"));
        QVERIFY(f->Save());
        QCOMPARE(balance(1), QStringLiteral("610.50"));
        QCOMPARE(balance(2), QStringLiteral("689.50"));
    }

    // A transfer runs from its source to its destination: 0 or less is refused naming the field,
    // and neither account moves.
    void anAmountOfZeroOrLessIsRefused_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("below zero") << "-500";
        QTest::newRow("nothing") << "0";
    }
    void anAmountOfZeroOrLessIsRefused() {
        QFETCH(QString, amount);
        start();
        ui::DialogRecorder boxes;
        auto f = open(0);
        pick(*f, 1, 2);
        f->Edt_fMoney->setText(amount);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::BookingAmountNotAboveZero)});
        QCOMPARE(boxes.lastText(), QStringLiteral("转账金额必须大于零：") + amount);
        QCOMPARE(transfers(), qint64(3));
        QCOMPARE(balances(), QStringLiteral("1000.00 200.00 50.00 300.00"));
        QVERIFY(f->SBtn_Save->isEnabled());
    }

    // The destination's booking fails: nothing is written and Save stays enabled; the retry books
    // both once.
    void aFailedBookingWritesNothingAndItsRetryBooksOnce() {
        start({QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")});
        ui::DialogRecorder boxes;
        auto f = open(0);
        pick(*f, 1, 2);
        f->Edt_fMoney->setText(QStringLiteral("250.50"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::TransferDbError)});
        QCOMPARE(transfers(), qint64(3));
        QCOMPARE(balances(), QStringLiteral("1000.00 200.00 50.00 300.00"));
        QVERIFY(f->SBtn_Save->isEnabled());
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(transfers(), qint64(4));
        QCOMPARE(balances(), QStringLiteral("749.50 450.50 50.00 300.00"));
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    // The destination picker in turns (-1 a cancelled pick), then the save of 100.00 from account 1.
    void pickersAndKinds_data() {
        QTest::addColumn<QList<qint64>>("destinations");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("captions");  // Lbl_Tit, Lbl_MonTit, Lbl_InNa
        QTest::addColumn<QString>("message");   // of the save; empty when it saved
        QTest::addColumn<QString>("balances");  // accounts 1 to 4 after the save
        QTest::newRow("the same account twice")
            << QList<qint64>{1} << "转账"
            << "转账单据 转账金额 转入账户:" << messageId(finance::msg::TransferSameAccount)
            << "1000.00 200.00 50.00 300.00";
        QTest::newRow("a cash account withdraws")
            << QList<qint64>{3} << "提现"
            << "提取现金 提现金额 现金账户:" << QString() << "900.00 200.00 150.00 300.00";
        QTest::newRow("cash, then another account")
            << QList<qint64>{3, 2} << "转账"
            << "转账单据 转账金额 转入账户:" << QString() << "900.00 300.00 50.00 300.00";
        QTest::newRow("a cancelled pick keeps the account")
            << QList<qint64>{2, -1} << "转账"
            << "转账单据 转账金额 转入账户:" << QString() << "900.00 300.00 50.00 300.00";
        QTest::newRow("nothing picked")
            << QList<qint64>{-1} << ""
            << "内部转账 转账金额: 转入账户：" << messageId(finance::msg::TransferNeedDestination)
            << "1000.00 200.00 50.00 300.00";
    }
    void pickersAndKinds() {
        QFETCH(QList<qint64>, destinations);
        QFETCH(QString, kind);
        QFETCH(QString, captions);
        QFETCH(QString, message);
        QFETCH(QString, balances);
        start();
        ui::DialogRecorder boxes;
        auto f = open(0);
        m_picks = {1};
        f->SBtn_sLegSour->click();
        for (qint64 account : destinations) {
            m_picks = {account};
            f->SBtn_sLegNow->click();
        }
        QCOMPARE(f->kind(), kind);
        QCOMPARE(f->Lbl_Tit->text() + u' ' + f->Lbl_MonTit->text() + u' ' + f->Lbl_InNa->text(), captions);
        f->Edt_fMoney->setText(QStringLiteral("100"));
        QCOMPARE(f->Save(), message.isEmpty());
        QCOMPARE(boxes.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(this->balances(), balances);
        if (message.isEmpty()) QCOMPARE(column(f->recordTag(), "sReserve1").toString(), kind);
    }

    // "新增提现金" opens the cash picker at once: a cash account makes a withdrawal, none a transfer
    // with the hint.
    void aNewWithdrawalPicksTheCashAccount() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0);
        m_picks = {3};
        f->SBtn_OutCash->click();
        QCOMPARE(f->kind(), QStringLiteral("提现"));
        QCOMPARE(f->destinationId(), qint64(3));
        QCOMPARE(qobject_cast<QComboBox*>(f->field("Cbb_sName"))->currentText(), QStringLiteral("提现金"));
        QCOMPARE(f->Lbl_OutNa->text(), QStringLiteral("银行账户:"));
        // The withdrawal picked is work not saved: the next "新增提现金" asks before it clears it.
        m_picks = {-1};
        f->SBtn_OutCash->click();
        QCOMPARE(boxes.ids(), QStringList({messageId(client::msg::RecordDiscardChanges),
                                           messageId(finance::msg::TransferNoCashAccount)}));
        QCOMPARE(f->kind(), QStringLiteral("转账"));
        QCOMPARE(f->destinationId(), qint64(-1));
    }

    // From a prepayment account the destination is preset and locked and the kind stays empty; the
    // top-up raises it. From an ordinary account nothing is preset.
    void openedFromAnAccount() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, modulecode::Account, 4);
        QVERIFY(!f->SBtn_sLegNow->isEnabled());
        QCOMPARE(f->destinationId(), qint64(4));
        QCOMPARE(edit(*f, "Edt_sLegNow")->text(), QStringLiteral("甲公司预存"));
        QCOMPARE(f->Edt_fRemainNow->text(), QStringLiteral("300.00"));
        QCOMPARE(f->kind(), QString());
        QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("内部转账"));
        m_picks = {1};
        f->SBtn_sLegSour->click();
        f->Edt_fMoney->setText(QStringLiteral("120"));
        QVERIFY(f->Save());
        QCOMPARE(balances(), QStringLiteral("880.00 200.00 50.00 420.00"));
        QCOMPARE(column(f->recordTag(), "sReserve1").toString(), QString());

        auto plain = open(0, modulecode::Account, 2);
        QVERIFY(plain->SBtn_sLegNow->isEnabled());
        QCOMPARE(plain->destinationId(), qint64(-1));
        QVERIFY(edit(*plain, "Edt_sLegNow")->text().isEmpty());
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A saved transfer opens with its fields, Save and the destination picker disabled.
    void aSavedTransferReopensLocked() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(801);
        QCOMPARE(edit(*f, "Edt_sLegSour")->text(), QStringLiteral("基本户"));
        QCOMPARE(f->Edt_fMoney->text(), QStringLiteral("500.00"));
        QCOMPARE(f->sourceId(), qint64(1));
        QCOMPARE(f->destinationId(), qint64(2));
        QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("转账单据"));
        QVERIFY(!f->SBtn_Save->isEnabled());
        QVERIFY(!f->SBtn_sLegNow->isEnabled());
        // A pending one (written elsewhere) saves without booking.
        auto pending = open(803);
        QVERIFY(pending->SBtn_Save->isEnabled());
        qobject_cast<QComboBox*>(pending->field("Cbb_sMemo"))->setCurrentText(QStringLiteral("补记"));
        QVERIFY(pending->Save());
        QCOMPARE(column(803, "sMemo").toString(), QStringLiteral("补记"));
        QCOMPARE(column(803, "iFkE6028").toLongLong(), 2);
        QCOMPARE(balances(), QStringLiteral("1000.00 200.00 50.00 300.00"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // At data version 1003 the destination id is neither read nor written, yet the save books the
    // destination it picked; such a transfer's delete is refused.
    void atTheOldVersionTheDestinationIdIsNotStored() {
        start();
        dm().DataVersion = 1003;
        ui::DialogRecorder boxes;
        auto old = open(801);
        QCOMPARE(old->destinationId(), qint64(-1));
        auto f = open(0);
        pick(*f, 1, 2);
        f->Edt_fMoney->setText(QStringLiteral("30"));
        QVERIFY(f->Save());
        QCOMPARE(column(f->recordTag(), "iFkE6028").toLongLong(), -1);
        QCOMPARE(balances(), QStringLiteral("970.00 230.00 50.00 300.00"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The finance window hands its every-right mask; the opener narrows it to the group's rights,
    // so a group without the add right is refused at the save. A user without the module is
    // refused at the entry.
    void theFinanceWindowsOpenerKeepsTheGroupsRights() {
        QString rights = TransferRights;
        rights[RecordSession::AddRight - 1] = u'0';
        start({}, rights);
        m_server->sql(QStringLiteral("UPDATE tllSysUserLicense SET sPara1='%1' WHERE iSerNo=%2")
                          .arg(rights)
                          .arg(TransferForm::Module));
        ui::DialogRecorder boxes;
        bool saved = true;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = static_cast<TransferForm&>(form);
            f.closeStepMs = 0;
            f.show();
            pick(f, 1, 2);
            f.Edt_fMoney->setText(QStringLiteral("100"));
            saved = f.Save();
        };
        TransferForm::openFromFinance(dm(), QString(28, u'1'));
        QVERIFY(!saved);
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(transfers(), qint64(3));
        QCOMPARE(balances(), QStringLiteral("1000.00 200.00 50.00 300.00"));

        dm().ModuleTreeCodes.clear();
        saved = true;
        QCOMPARE(TransferForm::openFromFinance(dm(), QString(28, u'1')), RecordOpener::NotOpened);
        QCOMPARE(boxes.lastId(), messageId(finance::msg::TransferNoModule));
        QVERIFY(saved);
    }

    // The list's delete: a done transfer moves both accounts back, a pending one moves nothing, one
    // without a destination id is refused and stays.
    void theListDeleteBooksATransferBack_data() {
        QTest::addColumn<qint64>("record");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("balances");
        QTest::newRow("done") << qint64(801) << true << "1500.00 -300.00 50.00 300.00";
        QTest::newRow("pending") << qint64(803) << true << "1000.00 200.00 50.00 300.00";
        QTest::newRow("no destination id") << qint64(802) << false << "1000.00 200.00 50.00 300.00";
    }
    void theListDeleteBooksATransferBack() {
        QFETCH(qint64, record);
        QFETCH(bool, deleted);
        QFETCH(QString, balances);
        start();
        auto w = listtest::openWindow(dm(), TransferForm::Module);
        QVERIFY(w);
        w->show();
        w->Nb_Main->setCurrentIndex(2);
        w->LV_Main->clear();
        auto* item = new QTreeWidgetItem(w->LV_Main, {QString::number(record)});
        item->setData(0, Qt::UserRole, record);
        item->setSelected(true);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true, true});
        w->DeleteSelected(true);
        // Warned first that the delete books the money back.
        QVERIFY(boxes.ids().contains(QStringLiteral("list.delete.cashReverse")));
        QCOMPARE(column(record, "iID").isValid(), !deleted);
        QCOMPARE(this->balances(), balances);
        QCOMPARE(boxes.ids().contains(messageId(finance::msg::TransferCannotReverse)), !deleted);
    }
};

ORDIX_TEST(TestTransfer)
#include "test_tfmeditlledgerzz.moc"

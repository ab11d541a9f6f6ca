// The sales receipt form against a real server, offscreen: what a receipt books on its sale bill and
// account, taken from a prepayment account with and without credit, a failed save and its retry,
// two users on one receipt, the batch over a customer's open bills, the list's delete that takes a
// receipt back, and the message after a save.
//
// Fixture: category 0001 of tree 6410 from the seed; account 1 "基本户" (1000.00), prepayment account
// 2 of customer 31 (500.00, credit as the test sets); sale bill 1 of customer 31, "甲公司", 1000.00
// due, 300.00 received; bills 11, 12 and 13 of customer 32, unpaid 100, 200 and 300, oldest first.
// Account 1 refuses to move while tlfailswitch holds 1, bill 12 to change while it holds 2.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "booking/bookingmessages.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "finance.h"
#include "listactionmessages.h"
#include "record/recordmessages.h"
#include "registry/windowregistry.h"
#include "salereceiptmessages.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlsalgmoney.h"
#include "tfmmyformmodal_f2.h"

namespace {

using ReceiptForm = TFmEditlsalgmoney;
constexpr int SaleReceiptGroup = 7;
const QString SaleReceiptRights = QString(25, u'1');

QStringList receiptFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES "
            "(1, '0001', '所有类别', 'ZH1', '基本户', '基本户', '使用中', 1000, 0, -1, -1), "
            "(2, '0001', '所有类别', 'ZH2', '甲公司预存', '业务单位预存货款', '使用中', 500, 0, 31, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sEmSale, sHabitus, "
            "fRealTotalMoney, fgetmoney, fungetmoney, iFK6061, iFK6066, dDate) VALUES "
            "(1, 'XS-1', '0001', '所有销售单据', '甲公司', '王五', '进行中', 1000, 300, 700, 31, -1, 46000), "
            "(11, 'XS-11', '0001', '所有销售单据', '乙公司', '王五', '进行中', 100, 0, 100, 32, -1, 46001), "
            "(12, 'XS-12', '0001', '所有销售单据', '乙公司', '王五', '进行中', 200, 0, 200, 32, -1, 46002), "
            "(13, 'XS-13', '0001', '所有销售单据', '乙公司', '王五', '进行中', 300, 0, 300, 32, -1, 46003)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral(
            "CREATE TRIGGER refuse_account BEFORE UPDATE OF fremain ON tlledgermanage "
            "WHEN OLD.iID=1 AND EXISTS (SELECT 1 FROM tlfailswitch WHERE i=1) BEGIN SELECT RAISE(ABORT, "
            "'refused'); END"),
        QStringLiteral(
            "CREATE TRIGGER refuse_bill BEFORE UPDATE OF fgetmoney ON tlsalebill "
            "WHEN OLD.iID=12 AND EXISTS (SELECT 1 FROM tlfailswitch WHERE i=2) BEGIN SELECT RAISE(ABORT, "
            "'refused'); END"),
        listtest::rightsRow(SaleReceiptGroup, ReceiptForm::Module, SaleReceiptRights),
    };
    return sql;
}

QString shown(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

class TestSaleReceipts : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString balance(qint64 account) {
        return shown(scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(account))
                         .toDouble());
    }
    // A bill's received and unpaid figures, "received/unpaid".
    QString bill(qint64 id) {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT fgetmoney, fungetmoney FROM tlsalebill WHERE iID=%1").arg(id));
        return shown(d.value(0, 0).toDouble()) + u'/' + shown(d.value(0, 1).toDouble());
    }
    qint64 receipts() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney")).toLongLong(); }

    void start(const QStringList& more = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << receiptFixture() << more;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        prepare(dm());
    }
    static void prepare(TDM& d) {
        listtest::loginAs(d, QStringLiteral("admin"), SaleReceiptGroup);
        d.DataVersion = 1013;
        d.ModuleTreeCodes = {ReceiptForm::Module};
        d.ModuleRightsList = {SaleReceiptRights};
        finance::registerWindows(d.windows());
        d.WriteRegString(QStringLiteral("xssk_id"), QStringLiteral("1"));
        d.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
        d.WriteRegString(QStringLiteral("xssk_zh"), QStringLiteral("ZH1"));
    }
    // As the record opener makes it from a sale bill (or nothing) through the registry.
    std::unique_ptr<ReceiptForm> open(qint64 id = 0, qint64 bill = -1, TDM* through = nullptr) {
        TDM& d = through ? *through : dm();
        const RecordEditorEntry* entry = d.windows().recordEditor(ReceiptForm::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = ReceiptForm::Module;
        o.TreeTypeId = entry->treeTypeId;
        o.RecordId = id;
        o.Rights = SaleReceiptRights;
        if (bill > 0) o.LinkedIds.insert(modulecode::SaleBill, bill);
        std::unique_ptr<ReceiptForm> f(static_cast<ReceiptForm*>(entry->make(d, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    QLineEdit* edit(ReceiptForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    void setAmount(ReceiptForm& f, const QString& a) { edit(f, "Edt_fmoney")->setText(a); }
    qint64 savedId(ReceiptForm& f) { return f.recordTag(); }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void registeredWithItsLinksAndDelete() {
        start();
        const RecordEditorEntry* entry = dm().windows().recordEditor(ReceiptForm::Module);
        QVERIFY(entry);
        QCOMPARE(entry->treeTypeId, 6410);
        QCOMPARE(entry->linked, (QList<int>{modulecode::SaleBill, modulecode::Account}));
        QVERIFY(!entry->presetLinked);
        QVERIFY(dm().windows().deleteHook(ReceiptForm::Module));
    }

    // A new receipt from bill 1 proposes what is unpaid; each save moves bill and account by the
    // change since the receipt was loaded, and only while it is arrived.
    void theBillAndAccountFollowTheReceipt_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("firstAmount");  // empty: the proposed one
        QTest::addColumn<QString>("afterFirst");   // bill 1, then account 1
        QTest::addColumn<QString>("edit");         // "status amount" of the second save; empty: none
        QTest::addColumn<QString>("afterEdit");
        QTest::newRow("arrived, then lowered to 650") << "已到账"
                                                      << ""
                                                      << "1000.00/0.00 1700.00"
                                                      << "已到账 650"
                                                      << "950.00/50.00 1650.00";
        QTest::newRow("not arrived books nothing, arrived later books all") << "未到账"
                                                                            << ""
                                                                            << "300.00/700.00 1000.00"
                                                                            << "已到账 700"
                                                                            << "1000.00/0.00 1700.00";
        QTest::newRow("raised, arrived") << "已到账"
                                         << ""
                                         << "1000.00/0.00 1700.00"
                                         << "已到账 720"
                                         << "1020.00/-20.00 1720.00";
    }
    void theBillAndAccountFollowTheReceipt() {
        QFETCH(QString, status);
        QFETCH(QString, firstAmount);
        QFETCH(QString, afterFirst);
        QFETCH(QString, edit);
        QFETCH(QString, afterEdit);
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, 1);
        QVERIFY(f);
        QCOMPARE(this->edit(*f, "Edt_fmoney")->text(), QStringLiteral("700.00"));
        QCOMPARE(this->edit(*f, "Edt_sPayCom")->text(), QStringLiteral("甲公司"));
        QCOMPARE(this->edit(*f, "Edt_sBnKName")->text(), QStringLiteral("基本户"));
        f->Cbb_shabitus->setCurrentText(status);
        if (!firstAmount.isEmpty()) setAmount(*f, firstAmount);
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QCOMPARE(bill(1) + u' ' + balance(1), afterFirst);
        const qint64 id = savedId(*f);
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6025 FROM tlsalgmoney WHERE iID=%1").arg(id)).toLongLong(),
                 1);

        auto again = open(id);
        // An arrived receipt keeps its status, bill and account.
        QCOMPARE(again->Cbb_shabitus->isEnabled(), status != ReceiptForm::Arrived);
        QCOMPARE(again->SBtn_sNoSale->isEnabled(), status != ReceiptForm::Arrived);
        again->Cbb_shabitus->setCurrentText(edit.section(u' ', 0, 0));
        setAmount(*again, edit.section(u' ', 1, 1));
        QVERIFY(again->Save());
        QCOMPARE(bill(1) + u' ' + balance(1), afterEdit);
        QCOMPARE(receipts(), qint64(1));
    }

    // Without a bill the payer decides: an open bill's buyer links it, anyone else only writes the
    // receipt after the question.
    void thePayerFindsItsOpenBill_data() {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<qint64>("linked");  // 0: nothing saved
        QTest::addColumn<QString>("figures");
        QTest::newRow("an open bill's buyer") << "甲公司" << true << qint64(1) << "500.00/500.00 1200.00";
        QTest::newRow("no open bill, saved") << "丙公司" << true << qint64(-1) << "300.00/700.00 1000.00";
        QTest::newRow("no open bill, not saved") << "丙公司" << false << qint64(0) << "300.00/700.00 1000.00";
    }
    void thePayerFindsItsOpenBill() {
        QFETCH(QString, payer);
        QFETCH(bool, answer);
        QFETCH(qint64, linked);
        QFETCH(QString, figures);
        start();
        ui::DialogRecorder boxes;
        boxes.queueAnswers({answer});
        auto f = open();
        edit(*f, "Edt_sPayCom")->setText(payer);
        setAmount(*f, QStringLiteral("200"));
        QCOMPARE(f->Save(), linked != 0);
        QCOMPARE(bill(1) + u' ' + balance(1), figures);
        if (linked == 0) {
            QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::ReceiptNoOpenBill)});
            QCOMPARE(receipts(), qint64(0));
            return;
        }
        QCOMPARE(boxes.ids().contains(messageId(finance::msg::ReceiptNoOpenBill)), linked < 0);
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6025 FROM tlsalgmoney")).toLongLong(), linked);
        QCOMPARE(scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney")).toDouble(), 200.0);
    }

    // "期限" shows the linked bill's deadline as the forms show a date: a bill without one (day 0 as a
    // bill saved with its deadline blank has it, or null) shows it blank, on a new receipt and on a
    // stored one.
    void theBillsDeadlineShowsBlankWithoutOne_data() {
        QTest::addColumn<QString>("deadline");  // the bill's dGetmonylim in SQL
        QTest::addColumn<QString>("shown");
        QTest::newRow("a deadline") << "46010" << QDate(1899, 12, 30).addDays(46010).toString(u"yyyy-MM-dd");
        QTest::newRow("day 0") << "0"
                               << "";
        QTest::newRow("null") << "NULL"
                              << "";
    }
    void theBillsDeadlineShowsBlankWithoutOne() {
        QFETCH(QString, deadline);
        QFETCH(QString, shown);
        start({QStringLiteral("UPDATE tlsalebill SET dGetmonylim=%1 WHERE iID=1").arg(deadline),
               QString::fromUtf8(
                   "INSERT INTO tlsalgmoney (iID, sSortNo, sSortName, sNo, shabitus, fmoney, iFK6025, "
                   "iFK6028, dDate) VALUES (601, '0001', '所有销售单据', 'SK-601', '未到账', 100, 1, 1, "
                   "46000)")});
        auto fresh = open(0, 1);
        QCOMPARE(fresh->DTP_dDateGetMon->text().trimmed(), shown);
        auto stored = open(601);
        QCOMPARE(stored->DTP_dDateGetMon->text().trimmed(), shown);
    }

    // Taking 600.00 from customer 31's deposit of 500.00: refused without credit, an overdraft with
    // enough credit, the most the credit allows after a second question - and the account's guard
    // when another booking lands between the check and the write.
    void takenFromThePrepaymentAccount_data() {
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("meanwhile");  // a trigger that books on the account inside the save
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("saved");  // amount stored; empty: none
        QTest::addColumn<QString>("account");
        const QString ask = messageId(finance::msg::ReceiptUseCredit);
        QTest::newRow("no credit") << 0.0 << ""
                                   << QStringList{messageId(finance::msg::ReceiptPrepaymentShort)} << ""
                                   << "500.00";
        QTest::newRow("credit covers it") << 200.0 << "" << QStringList{ask} << "600.00"
                                          << "-100.00";
        QTest::newRow("credit short: the available amount")
            << 50.0 << "" << QStringList{ask, messageId(finance::msg::ReceiptTakeAvailable)} << "550.00"
            << "-50.00";
        QTest::newRow("booked off meanwhile")
            << 200.0
            << "CREATE TRIGGER other_client AFTER INSERT ON tlsalgmoney BEGIN UPDATE tlledgermanage SET "
               "fremain=fremain-150 WHERE iID=2; END"
            << QStringList{ask, messageId(finance::msg::ReceiptPrepaymentMoved)} << ""
            << "500.00";
    }
    void takenFromThePrepaymentAccount() {
        QFETCH(double, credit);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, boxes);
        QFETCH(QString, saved);
        QFETCH(QString, account);
        QStringList setup{QStringLiteral("UPDATE tlledgermanage SET fcremoney=%1 WHERE iID=2").arg(credit)};
        if (!meanwhile.isEmpty()) setup << meanwhile;
        start(setup);
        ui::DialogRecorder recorder;
        auto f = open(0, 1);
        f->CHB_ByMyMonNo->setChecked(true);
        f->TakeFromPrepayment(true);
        QCOMPARE(f->accountId(), qint64(2));
        QVERIFY(f->Pnl_CusMoneyNo->isVisibleTo(f.get()));
        QCOMPARE(f->Edt_ReMyCredit->text(), shown(500 + credit));
        QCOMPARE(f->editor<QComboBox>(u"sType")->currentText(), QStringLiteral("扣预付款"));
        setAmount(*f, QStringLiteral("600"));
        QCOMPARE(f->Save(), !saved.isEmpty());
        QCOMPARE(recorder.ids(), boxes);
        QCOMPARE(balance(2), account);
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
        if (saved.isEmpty()) {
            QCOMPARE(receipts(), qint64(0));
            QCOMPARE(bill(1), QStringLiteral("300.00/700.00"));
            QVERIFY(f->SBtn_Save->isEnabled());
            return;
        }
        QCOMPARE(shown(scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney")).toDouble()), saved);
        QCOMPARE(bill(1), shown(300 + saved.toDouble()) + u'/' + shown(700 - saved.toDouble()));
    }

    // The account's booking fails: nothing of the save is written and Save stays; the retry books
    // each figure once.
    void aFailedSaveWritesNothingAndItsRetryBooksOnce() {
        start({QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")});
        ui::DialogRecorder boxes;
        auto f = open(0, 1);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::ReceiptWriteFailed)});
        QCOMPARE(receipts(), qint64(0));
        QCOMPARE(bill(1) + u' ' + balance(1), QStringLiteral("300.00/700.00 1000.00"));
        QVERIFY(f->SBtn_Save->isEnabled());
        QVERIFY(f->isVisible());
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(receipts(), qint64(1));
        QCOMPARE(bill(1) + u' ' + balance(1), QStringLiteral("1000.00/0.00 1700.00"));
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    // A receipt whose account or bill is gone is refused, not saved with nothing booked.
    void aMissingAccountOrBillRefuses_data() {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("message");
        QTest::newRow("account") << "DELETE FROM tlledgermanage WHERE iID=1"
                                 << messageId(client::msg::BookingAccountGone);
        QTest::newRow("bill") << "DELETE FROM tlsalebill WHERE iID=1"
                              << messageId(client::msg::BookingSaleBillGone);
    }
    void aMissingAccountOrBillRefuses() {
        QFETCH(QString, gone);
        QFETCH(QString, message);
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, 1);
        m_server->sql(gone);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), message);
        QCOMPARE(receipts(), qint64(0));
    }

    // Two users change one arrived receipt: the second is refused, and bill and account hold the
    // first's change only.
    void twoUsersOnOneReceipt() {
        start({QString::fromUtf8(
            "INSERT INTO tlsalgmoney (iID, sSortNo, sSortName, sNo, shabitus, fmoney, sPayCom, "
            "sName, sBnKName, sBnKNo, iFK6025, iFK6028, iFK6061, iFK6066, dDate) VALUES (501, "
            "'0001', '所有销售单据', 'SK-501', '已到账', 200, '甲公司', 'XS-1', '基本户', 'ZH1', 1, "
            "1, 31, -1, 46000)")});
        ui::DialogRecorder boxes;
        auto first = open(501);
        auto second = open(501);
        setAmount(*first, QStringLiteral("250"));
        setAmount(*second, QStringLiteral("300"));
        QVERIFY(first->Save());
        QVERIFY(!second->Save());
        QCOMPARE(boxes.lastId(), messageId(client::msg::BookingConflict));
        QCOMPARE(bill(1) + u' ' + balance(1), QStringLiteral("350.00/650.00 1050.00"));
        QCOMPARE(scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney WHERE iID=501")).toDouble(), 250.0);
    }

    // The batch spreads the amount over the ticked bills, oldest first, one receipt per bill under
    // one number, in one batch.
    void theBatchSpreadsOverTheTickedBills() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, 11);
        f->PCtl_Left->setCurrentIndex(1);
        QCOMPARE(f->LV_Left->topLevelItemCount(), 3);
        QCOMPARE(edit(*f, "Edt_fmoney")->text(), QStringLiteral("600.00"));
        QVERIFY(!f->SBtn_Save->isVisibleTo(f.get()));
        // Typed, as a user does: the batch stores it, and the form closes without asking.
        edit(*f, "Edt_fmoney")->selectAll();
        QTest::keyClicks(edit(*f, "Edt_fmoney"), QStringLiteral("250"));
        QVERIFY(f->hasUnsavedChanges());
        QVERIFY(f->SaveAll());
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(!f->isVisible());
        const Dataset rows = m_server->sql(
            QStringLiteral("SELECT fmoney, iFK6025, sNo, shabitus, iFK6028 FROM tlsalgmoney ORDER BY iID"));
        QCOMPARE(rows.rowCount(), qsizetype(2));
        QCOMPARE(rows.value(0, 0).toDouble(), 100.0);
        QCOMPARE(rows.value(1, 0).toDouble(), 150.0);
        QCOMPARE(rows.value(0, 1).toLongLong(), 11);
        QCOMPARE(rows.value(1, 1).toLongLong(), 12);
        QCOMPARE(rows.value(0, 2).toString(), rows.value(1, 2).toString());
        QVERIFY(rows.value(0, 2).toString().startsWith(u"SK-"));
        QCOMPARE(rows.value(1, 3).toString(), ReceiptForm::Arrived);
        QCOMPARE(rows.value(1, 4).toLongLong(), 1);
        QCOMPARE(bill(11) + u' ' + bill(12) + u' ' + bill(13),
                 QStringLiteral("100.00/0.00 150.00/50.00 0.00/300.00"));
        QCOMPARE(balance(1), QStringLiteral("1250.00"));
    }

    void aBatchThatCannotBookAllWritesNothing_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("untick");  // a row unticked before the save; -1 none
        QTest::addColumn<QString>("message");
        QTest::newRow("the second bill's booking fails")
            << "INSERT INTO tlfailswitch VALUES (2)" << -1 << messageId(finance::msg::ReceiptWriteFailed);
        QTest::newRow("another receipt took the first bill meanwhile")
            << "UPDATE tlsalebill SET fgetmoney=60, fungetmoney=40 WHERE iID=11" << -1 << QString();
        QTest::newRow("no row ticked") << "" << 3 << messageId(finance::msg::ReceiptBatchNoneTicked);
    }
    void aBatchThatCannotBookAllWritesNothing() {
        QFETCH(QString, meanwhile);
        QFETCH(int, untick);
        QFETCH(QString, message);
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, 11);
        f->PCtl_Left->setCurrentIndex(1);
        if (untick == 3)
            for (int i = 0; i < 3; ++i) f->LV_Left->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        setAmount(*f, QStringLiteral("250"));
        if (!meanwhile.isEmpty()) m_server->sql(meanwhile);
        if (message.isEmpty()) {
            // The bills read again: what the first lacks now goes on to the next ones.
            QVERIFY(f->SaveAll());
            QCOMPARE(bill(11) + u' ' + bill(12) + u' ' + bill(13),
                     QStringLiteral("100.00/0.00 200.00/0.00 10.00/290.00"));
            QCOMPARE(receipts(), qint64(3));
            return;
        }
        QVERIFY(!f->SaveAll());
        QCOMPARE(boxes.lastId(), message);
        QVERIFY(f->isVisible());
        QCOMPARE(receipts(), qint64(0));
        QCOMPARE(bill(11) + u' ' + bill(12) + u' ' + balance(1),
                 QStringLiteral("0.00/100.00 0.00/200.00 1000.00"));
    }

    // An amount of 0 or less books nothing or books backwards: refused naming the field, on the
    // single page and in the batch, for a new receipt and a stored one; nothing is written or booked.
    void anAmountOfZeroOrLessIsRefused_data() {
        QTest::addColumn<bool>("stored");  // a receipt of bill 1 saved at 700 first, then changed
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("caption");
        QTest::newRow("negative") << false << false << "-500"
                                  << "本次收款";
        QTest::newRow("zero") << false << false << "0"
                              << "本次收款";
        QTest::newRow("below half a cent") << false << false << "0.004"
                                           << "本次收款";
        QTest::newRow("a stored receipt lowered to nothing") << true << false << "0.00"
                                                             << "本次收款";
        QTest::newRow("the batch") << false << true << "-250"
                                   << "合计";
    }
    void anAmountOfZeroOrLessIsRefused() {
        QFETCH(bool, stored);
        QFETCH(bool, batch);
        QFETCH(QString, amount);
        QFETCH(QString, caption);
        start();
        ui::DialogRecorder boxes;
        qint64 id = 0;
        if (stored) {
            auto first = open(0, 1);
            QVERIFY(first->Save());
            id = savedId(*first);
        }
        const auto figures = [this]() -> QString { return bill(1) + u' ' + bill(11) + u' ' + balance(1); };
        const QString before = figures();
        const qint64 count = receipts();
        boxes.clear();
        auto f = open(id, stored ? -1 : batch ? 11 : 1);
        if (batch) f->PCtl_Left->setCurrentIndex(1);
        setAmount(*f, amount);
        QVERIFY(!(batch ? f->SaveAll() : f->Save()));
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::BookingAmountNotAboveZero)});
        QCOMPARE(boxes.lastText(), caption + QStringLiteral("必须大于零：") + amount);
        QCOMPARE(figures(), before);
        QCOMPARE(receipts(), count);
        if (stored)
            QCOMPARE(scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney WHERE iID=%1").arg(id)).toDouble(),
                     700.0);
        QVERIFY(f->isVisible());
        QVERIFY(f->SBtn_Save->isEnabled());
    }

    void aBatchWithoutOpenBills() {
        start();
        ui::DialogRecorder boxes;
        auto f = open();
        f->PCtl_Left->setCurrentIndex(1);
        QCOMPARE(f->LV_Left->topLevelItemCount(), 0);
        QVERIFY(!f->SaveAll());
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::ReceiptBatchEmpty)});
    }

    // The list's delete takes back what an arrived receipt booked: the bill's figures, and the
    // account's balance by its kind; the old warning that balances stay is gone.
    void theListDeleteTakesTheReceiptBack_data() {
        QTest::addColumn<qint64>("account");
        QTest::addColumn<QString>("after");  // bill 1, account
        QTest::newRow("ordinary account") << qint64(1) << "300.00/700.00 300.00";
        QTest::newRow("prepayment account") << qint64(2) << "300.00/700.00 1200.00";
    }
    void theListDeleteTakesTheReceiptBack() {
        QFETCH(qint64, account);
        QFETCH(QString, after);
        start({QStringLiteral("UPDATE tlsalebill SET fgetmoney=1000, fungetmoney=0 WHERE iID=1"),
               QString::fromUtf8(
                   "INSERT INTO tlsalgmoney (iID, sSortNo, sSortName, sNo, shabitus, fmoney, iFK6025, "
                   "iFK6028, dDate) VALUES (601, '0001', '所有销售单据', 'SK-601', '已到账', 700, 1, %1, "
                   "46000)")
                   .arg(account),
               QStringLiteral("UPDATE tlledgermanage SET fremain=%1 WHERE iID=%2")
                   .arg(account == 1 ? 1000 : 500)
                   .arg(account)});
        auto w = listtest::openWindow(dm(), ReceiptForm::Module);
        QVERIFY(w);
        w->show();
        w->Nb_Main->setCurrentIndex(2);
        w->LV_Main->clear();
        auto* item = new QTreeWidgetItem(w->LV_Main, {QStringLiteral("601")});
        item->setData(0, Qt::UserRole, qint64(601));
        item->setSelected(true);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        w->DeleteSelected(true);
        QCOMPARE(boxes.ids().value(0), messageId(list::msg::ListDeleteCashReverseWarn));
        QVERIFY(!boxes.ids().contains(messageId(list::msg::ListDeleteCashWarn)));
        QCOMPARE(receipts(), qint64(0));
        QCOMPARE(bill(1) + u' ' + balance(account), after);
    }

    // After a save the recipients logged in get the receipt's line, once per save.
    void theMessageReachesItsRecipient() {
        start();
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        prepare(admin.dm());
        admin.dm().WriteRegString(QStringLiteral("qdmsgxsskauto"), QStringLiteral("1"));
        admin.dm().WriteRegString(QStringLiteral("qdsalgmoneymsg"), QStringLiteral("zhang"));
        ui::DialogRecorder boxes;
        auto f = open(0, 1, &admin.dm());
        QVERIFY(f->CHB_AutoMsgRmd->isChecked());
        f->setValue(u"dDate", QDate(2026, 3, 2));
        QVERIFY(f->Save());
        const QString text = QStringLiteral("26-03-02[销售单]XS-1 付方:甲公司 到账:700.00元");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        QTest::qWait(200);
        QCOMPARE(zhang.log().count(text), 1);
    }
};

ORDIX_TEST(TestSaleReceipts)
#include "test_tfmeditlsalgmoney.moc"

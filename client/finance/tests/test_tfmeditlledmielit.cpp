// The other income and expense form against a real server, offscreen: what a record books on its
// account and stores as its balance snapshot, pending records, payments of stock-in vouchers and the
// take-over of advance payments, the openers, a save without an account, a failed save and its
// retry, two users on one record, the list's delete that takes a record back, and the print.
//
// Fixture: category 0001 of tree 6421 from the seed; account 1 "基本户" (1000.00, the default account
// "qtsk_*"), prepayment account 2 of customer 31 (500.00); stock-in voucher 71 of supplier "O'Brien"
// over 5000.00, paid 1200.00 by record 901; record 902 an advance payment of 800.00 to "O'Brien" not
// yet taken over; record 903 a pending expense of 200.00; record 904 a done income of 300.00.
// Account 1 refuses to move while tlfailswitch holds a row.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "booking/bookingmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "finance.h"
#include "listactionmessages.h"
#include "othermoneymessages.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlledmielit.h"
#include "tfmmyformmodal_f2.h"

namespace {

using MoneyForm = TFmEditlledmielit;
constexpr int OtherMoneyGroup = 7;
const QString OtherMoneyRights = QString(25, u'1');

QStringList otherMoneyFixture() {
    const QString record = QString::fromUtf8(
        "INSERT INTO tlledmielit (iID, sSortNo, sSortName, sNo, finmoney, fexmoney, fremain, sBnkName, "
        "sBnkNo, shabitus, sName, sCompay, dDate, iFk6028, sSortinfo, iFK6071) VALUES ");
    return {
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES "
            "(1, '0001', '所有类别', 'ZH1', '基本户', '基本户', '使用中', 1000, 0, -1, -1), "
            "(2, '0001', '所有类别', 'ZH2', '甲公司预存', '业务单位预存货款', '使用中', 500, 0, 31, -1)"),
        QString::fromUtf8("INSERT INTO tlInpoProMang (iID, sNo, sInProCom, fMoney, sAlPay, shabitus) VALUES "
                          "(71, 'RK-71', 'O''Brien', 5000, '同意付款', '已入库')"),
        record +
            QString::fromUtf8(
                "(901, '0001', '所有收支', 'SK-901', 0, 1200, 0, '基本户', 'ZH1', '已支出', '入库付款', "
                "'O''Brien', 46000, 1, 'RK-71', 71), "
                "(902, '0001', '所有收支', 'SK-902', 0, 800, 0, '基本户', 'ZH1', '已支出', '预付货款', "
                "'O''Brien', 46000, 1, '', -1), "
                "(903, '0001', '所有收支', 'SK-903', 0, 200, 800, '基本户', 'ZH1', '待处理', '其他付款', "
                "'乙公司', 46000, 1, '', -1), "
                "(904, '0001', '所有收支', 'SK-904', 300, 0, 1300, '基本户', 'ZH1', '已到账', "
                "'其他收款', '丙公司', 46000, 1, '', -1)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral("CREATE TRIGGER refuse_account BEFORE UPDATE OF fremain ON tlledgermanage "
                       "WHEN OLD.iID=1 AND EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"),
        listtest::rightsRow(OtherMoneyGroup, MoneyForm::Module, OtherMoneyRights),
        listtest::rightsRow(OtherMoneyGroup, MoneyForm::PaymentView, OtherMoneyRights),
        listtest::rightsRow(OtherMoneyGroup, modulecode::StockIn, OtherMoneyRights),
    };
}

QString moneyShown(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

class TestOtherMoney : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString balance(qint64 account) {
        return moneyShown(
            scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(account))
                .toDouble());
    }
    QVariant column(qint64 id, const char* name) {
        return scalar(
            QStringLiteral("SELECT %1 FROM tlledmielit WHERE iID=%2").arg(QLatin1String(name)).arg(id));
    }
    qint64 records() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlledmielit")).toLongLong(); }

    void start(const QStringList& more = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << otherMoneyFixture() << more;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), OtherMoneyGroup);
        dm().LoggedIn = true;
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {MoneyForm::Module, MoneyForm::PaymentView, modulecode::StockIn};
        dm().ModuleRightsList = {OtherMoneyRights, OtherMoneyRights, OtherMoneyRights};
        finance::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("qtsk_id"), QStringLiteral("1"));
        dm().WriteRegString(QStringLiteral("qtsk_mc"), QStringLiteral("基本户"));
        dm().WriteRegString(QStringLiteral("qtsk_zh"), QStringLiteral("ZH1"));
    }
    // As the record opener makes it through the registry: a record, or a new one of the module or
    // view, linked to an account or a voucher, with the opener's widget tags.
    std::unique_ptr<MoneyForm> open(qint64 id, int view = MoneyForm::Module, int source = 0,
                                    qint64 parent = 0, const QMap<QString, int>& tags = {}) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(MoneyForm::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, int(parent), MoneyForm::Module, view, id, QString(),
                                         OtherMoneyRights, source, o))
            return nullptr;
        o.WidgetTags = tags;
        return show(o);
    }
    std::unique_ptr<MoneyForm> show(const RecordOpen& o) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(MoneyForm::Module);
        std::unique_ptr<MoneyForm> f(static_cast<MoneyForm*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    QLineEdit* edit(MoneyForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    QComboBox* combo(MoneyForm& f, const char* name) { return qobject_cast<QComboBox*>(f.field(name)); }
    // The next picker answers with that row (id -1: cancelled) and counts its runs.
    void answerPicker(qint64 id, const QStringList& columns, int* runs = nullptr) {
        dm().dmNormal().runPicker = [=](QDialog& d) {
            if (runs) ++*runs;
            if (id <= 0) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.ChosenTexts = columns.join(u',');
            p.ChosenIds = QString::number(id);
            p.ChosenColumns = {columns};
            return int(QDialog::Accepted);
        };
    }

private Q_SLOTS:
    void cleanup() {
        if (m_setup) dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void registeredWithItsLinksAndDelete() {
        start();
        const RecordEditorEntry* entry = dm().windows().recordEditor(MoneyForm::Module);
        QVERIFY(entry);
        QCOMPARE(entry->treeTypeId, 6421);
        QVERIFY(entry->keepsView);
        QCOMPARE(entry->linked, (QList<int>{modulecode::Account, modulecode::StockIn}));
        QVERIFY(dm().windows().deleteHook(MoneyForm::Module));
    }

    // A new record stores the account's balance read at the save, plus the income or less the
    // expense, whatever its status; only a done record moves the account. A pending one opened
    // again keeps its status and books its whole amount once saved as done.
    void bookings_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("prepaid");  // a prepayment account the record is opened from; 0 none
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stored");   // fremain of the record
        QTest::addColumn<QString>("account");  // its account after the save
        QTest::addColumn<QString>("later");    // the account after the record is saved again as done
        QTest::newRow("income done") << MoneyForm::IncomeMode << qint64(0) << "300"
                                     << "已到账"
                                     << "1350.00"
                                     << "1350.00"
                                     << "1350.00";
        QTest::newRow("pending expense, paid later") << MoneyForm::ExpenseMode << qint64(0) << "200"
                                                     << "待处理"
                                                     << "850.00"
                                                     << "1050.00"
                                                     << "850.00";
        QTest::newRow("income into a prepayment account") << MoneyForm::IncomeMode << qint64(2) << "200"
                                                          << "已到账"
                                                          << "750.00"
                                                          << "750.00"
                                                          << "750.00";
    }
    void bookings() {
        QFETCH(int, mode);
        QFETCH(qint64, prepaid);
        QFETCH(QString, amount);
        QFETCH(QString, status);
        QFETCH(QString, stored);
        QFETCH(QString, account);
        QFETCH(QString, later);
        start();
        ui::DialogRecorder boxes;
        auto f = prepaid > 0
                     ? open(0, MoneyForm::Module, modulecode::Account, prepaid, {{"CHB_ByMyMonNo", 1}})
                     : open(0);
        QVERIFY(f);
        const qint64 target = prepaid > 0 ? prepaid : 1;
        if (mode == MoneyForm::ExpenseMode) f->Rbtn_Out->setChecked(true);
        // Someone books 50.00 on the account while the form is open: the snapshot reads it again.
        m_server->sql(
            QStringLiteral("UPDATE tlledgermanage SET fremain=fremain+50 WHERE iID=%1").arg(target));
        (mode == MoneyForm::IncomeMode ? f->Edt_finmoney : f->Edt_fexmoney)->setText(amount);
        f->Cbb_shabitus->setCurrentText(status);
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        const qint64 id = f->recordTag();
        QCOMPARE(moneyShown(column(id, "fremain").toDouble()), stored);
        QCOMPARE(column(id, "iFk6028").toLongLong(), target);
        QCOMPARE(balance(target), account);
        QVERIFY(!column(id, "sBigMoney").toString().isEmpty());
        if (prepaid > 0) QCOMPARE(column(id, "sName").toString(), QStringLiteral("预收货款"));

        auto again = open(id);
        QCOMPARE(again->Cbb_shabitus->currentText(), status);
        QCOMPARE(again->locked(), status != MoneyForm::Pending);
        QCOMPARE(again->direction(), mode);
        again->Cbb_shabitus->setCurrentText(mode == MoneyForm::IncomeMode ? MoneyForm::Received
                                                                          : MoneyForm::Paid);
        QVERIFY(again->Save());
        QCOMPARE(balance(target), later);
        QCOMPARE(moneyShown(column(id, "fremain").toDouble()), stored);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A pending expense opened again shows its own status, and saved unchanged books nothing.
    void aPendingRecordStaysPending() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(903);
        QVERIFY(f->Rbtn_Out->isChecked());
        QCOMPARE(f->Cbb_shabitus->currentText(), MoneyForm::Pending);
        QVERIFY(f->Cbb_shabitus->isEnabled());
        QVERIFY(f->Save());
        QCOMPARE(column(903, "shabitus").toString(), MoneyForm::Pending);
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A new payment of voucher 71 shows what is paid and proposes the rest, and lists the supplier's
    // advance payment, found by a name with a quote; taking it over links it to the voucher without
    // moving the account.
    void aVoucherPaymentTakesOverAnAdvancePayment() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, MoneyForm::Module, modulecode::StockIn, 71, {{"CHB_InProPay", 1}});
        QVERIFY(f->Rbtn_Out->isChecked());
        QVERIFY(f->CHB_InProPay->isChecked());
        QVERIFY(!f->Rbtn_IN->isEnabled());
        QCOMPARE(f->Lbl_InProNo->text(),
                 QStringLiteral("[货款总额]5000.00[已付金额]1200.00[未付金额]3800.00"));
        QCOMPARE(f->Edt_fexmoney->text(), QStringLiteral("3800.00"));
        QCOMPARE(f->Edt_sSortinfo->text(), QStringLiteral("RK-71"));
        QCOMPARE(edit(*f, "Edt_sCompay")->text(), QStringLiteral("O'Brien"));
        QCOMPARE(combo(*f, "Cbb_sName")->currentText(), QStringLiteral("入库付款"));
        QVERIFY(f->Pnl_BeforePayPro->isVisibleTo(f.get()));
        QCOMPARE(f->Lv_BeforePayPro->topLevelItemCount(), 1);
        QTreeWidgetItem* advance = f->Lv_BeforePayPro->topLevelItem(0);
        QCOMPARE(advance->text(0), QStringLiteral("800.00"));

        f->TakeOverPrepayment(advance->data(0, Qt::UserRole).toLongLong());
        QCOMPARE(f->recordTag(), 902);
        QVERIFY(f->locked());
        QVERIFY(f->CHB_InProPay->isChecked());
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(records(), qint64(4));
        QCOMPARE(column(902, "iFK6071").toLongLong(), 71);
        QCOMPARE(column(902, "sSortinfo").toString(), QStringLiteral("RK-71"));
        QCOMPARE(column(902, "sName").toString(), QStringLiteral("入库付款"));
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
        auto next = open(0, MoneyForm::Module, modulecode::StockIn, 71, {{"CHB_InProPay", 1}});
        QCOMPARE(next->Lbl_InProNo->text(),
                 QStringLiteral("[货款总额]5000.00[已付金额]2000.00[未付金额]3000.00"));
        QCOMPARE(next->Lv_BeforePayPro->topLevelItemCount(), 0);
    }

    // A saved voucher payment opens with its voucher; unticking the box does not drop the stored
    // link, and the voucher opens read-only.
    void aSavedPaymentKeepsItsVoucher() {
        start();
        ui::DialogRecorder boxes;
        RecordOpen seen;
        dm().windows().letLaterReplace();
        dm().windows().addRecordEditor(
            {.tableCode = modulecode::StockIn, .make = [&seen](TDM&, const RecordOpen& o, QWidget*) {
                 seen = o;
                 return std::unique_ptr<RecordForm>();
             }});
        auto f = open(901);
        QVERIFY(f->CHB_InProPay->isChecked());
        QVERIFY(f->SBtn_ViewProOut->isVisibleTo(f.get()));
        QCOMPARE(f->voucherId(), qint64(71));
        f->SBtn_ViewProOut->click();
        QCOMPARE(seen.RecordId, 71);
        // The view's right only, narrowed to the group's rights of the voucher module.
        QCOMPARE(seen.Rights, QStringLiteral("0000000000000000100000000"));
        f->CHB_InProPay->click();
        QVERIFY(!f->CHB_InProPay->isChecked());
        combo(*f, "Cbb_sMemo")->setCurrentText(QStringLiteral("备注改了"));
        QVERIFY(f->Save());
        QCOMPARE(column(901, "iFK6071").toLongLong(), 71);
        QCOMPARE(column(901, "sSortinfo").toString(), QStringLiteral("RK-71"));
        QCOMPARE(column(901, "sMemo").toString(), QStringLiteral("备注改了"));
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
    }

    // The stock-in payments' view asks for the voucher at the save and opens its picker.
    void thePaymentViewWantsAVoucher() {
        start();
        ui::DialogRecorder boxes;
        auto f = open(0, MoneyForm::PaymentView);
        QVERIFY(f->Rbtn_Out->isChecked());
        QCOMPARE(f->Lbl_Tit->text(), QStringLiteral("入库付款"));
        int runs = 0;
        answerPicker(-1, {}, &runs);
        f->Edt_fexmoney->setText(QStringLiteral("100"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::OtherMoneyNeedPaidVoucher)});
        QCOMPARE(runs, 1);
        QCOMPARE(records(), qint64(4));
        answerPicker(71, {QStringLiteral("O'Brien"), QStringLiteral("RK-71")}, &runs);
        f->CHB_InProPay->click();
        QCOMPARE(f->Edt_fexmoney->text(), QStringLiteral("3800.00"));
        f->Edt_fexmoney->setText(QStringLiteral("100"));
        QVERIFY(f->Save());
        QCOMPARE(column(f->recordTag(), "iFK6071").toLongLong(), 71);
        QCOMPARE(balance(1), QStringLiteral("900.00"));
    }

    // Through the module dispatcher: from a stock-in voucher the voucher box is set, from a
    // prepayment account's payments the account is the record's and the prepayment box is ticked.
    void openedThroughTheDispatcher_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("state");
        QTest::newRow("stock-in voucher") << modulecode::StockIn << 71 << "voucher RK-71 O'Brien 入库付款";
        QTest::newRow("prepayment account")
            << modulecode::PrepaidAlert << 2 << "prepaid 甲公司预存 甲公司预存 收款单";
    }
    void openedThroughTheDispatcher() {
        QFETCH(int, source);
        QFETCH(int, parent);
        QFETCH(QString, state);
        start();
        ui::DialogRecorder boxes;
        QString got;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = static_cast<MoneyForm&>(form);
            form.show();
            got = f.CHB_InProPay->isChecked() ? QStringLiteral("voucher ") + f.Edt_sSortinfo->text()
                  : f.CHB_ByMyMonNo->isChecked() && f.accountId() == 2
                      ? QStringLiteral("prepaid ") + edit(f, "Edt_sBnkName")->text()
                      : QStringLiteral("neither");
            got += u' ' + edit(f, "Edt_sCompay")->text() + u' ' + f.Lbl_Tit->text();
        };
        dm().OpenModule(parent, 1, QStringLiteral("admin"), MoneyForm::Module, 0, QString(), QString(),
                        source, 0, 1, 1);
        QCOMPARE(got, state);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The finance window's own opening: an expense with its direction fixed and the approval's
    // presets, which the new record's reset keeps.
    void theFinanceWindowsPresetsStay() {
        start();
        ui::DialogRecorder boxes;
        RecordOpen o;
        QVERIFY(MoneyForm::prepareDirect(
            dm(), MoneyForm::ExpenseMode, OtherMoneyRights,
            {{QStringLiteral("Edt_fexmoney"), QStringLiteral("450.00")},
             {QStringLiteral("Cbb_sMemo"), QStringLiteral("拨款给：张三,呈批SP-1主题：差旅")},
             {QStringLiteral("Edit_sReserve1"), QStringLiteral("SP-1")}},
            o));
        auto f = show(o);
        QVERIFY(f->Rbtn_Out->isChecked());
        QVERIFY(!f->Rbtn_IN->isVisibleTo(f.get()));
        QCOMPARE(f->Edt_fexmoney->text(), QStringLiteral("450.00"));
        QCOMPARE(combo(*f, "Cbb_sName")->currentText(), QStringLiteral("呈批拨款"));
        QVERIFY(f->Save());
        const qint64 id = f->recordTag();
        QCOMPARE(column(id, "sReserve1").toString(), QStringLiteral("SP-1"));
        QCOMPARE(column(id, "sMemo").toString(), QStringLiteral("拨款给：张三,呈批SP-1主题：差旅"));
        QCOMPARE(column(id, "shabitus").toString(), MoneyForm::Paid);
        QCOMPARE(balance(1), QStringLiteral("550.00"));
        f->New();
        QCOMPARE(f->Edt_fexmoney->text(), QStringLiteral("450.00"));
        QCOMPARE(combo(*f, "Cbb_sMemo")->currentText(), QStringLiteral("拨款给：张三,呈批SP-1主题：差旅"));
        QCOMPARE(combo(*f, "Cbb_sName")->currentText(), QStringLiteral("呈批拨款"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The direction is the movement's kind, so an income or an expense of 0 or less is refused
    // naming the field, and nothing is written or booked. A done record opened again is locked: it
    // saves what it stores, even an amount of nothing written before such amounts were refused.
    void anAmountOfZeroOrLessIsRefused_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("id");  // 0 a new record, else a stored one whose counterparty changes
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refused");  // the caption named; empty: saved
        QTest::newRow("income below zero") << MoneyForm::IncomeMode << qint64(0) << "-300"
                                           << "收款金额";
        QTest::newRow("expense of nothing") << MoneyForm::ExpenseMode << qint64(0) << "0.00"
                                            << "付款金额";
        QTest::newRow("a pending expense lowered below zero")
            << MoneyForm::ExpenseMode << qint64(903) << "-200"
            << "付款金额";
        QTest::newRow("a locked record of nothing") << MoneyForm::IncomeMode << qint64(905) << ""
                                                    << "";
    }
    void anAmountOfZeroOrLessIsRefused() {
        QFETCH(int, mode);
        QFETCH(qint64, id);
        QFETCH(QString, amount);
        QFETCH(QString, refused);
        start({QString::fromUtf8(
            "INSERT INTO tlledmielit (iID, sSortNo, sSortName, sNo, finmoney, fexmoney, fremain, sBnkName, "
            "sBnkNo, shabitus, sName, sCompay, dDate, iFk6028) VALUES (905, '0001', '所有收支', 'SK-905', 0, "
            "0, 1000, '基本户', 'ZH1', '已到账', '其他收款', '丁公司', 46000, 1)")});
        ui::DialogRecorder boxes;
        auto f = open(id);
        if (id == 0 && mode == MoneyForm::ExpenseMode) f->Rbtn_Out->setChecked(true);
        QCOMPARE(f->direction(), mode);
        if (!amount.isEmpty())
            (mode == MoneyForm::IncomeMode ? f->Edt_finmoney : f->Edt_fexmoney)->setText(amount);
        edit(*f, "Edt_sCompay")->setText(QStringLiteral("戊公司"));
        QCOMPARE(f->Save(), refused.isEmpty());
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
        if (refused.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(column(id, "sCompay").toString(), QStringLiteral("戊公司"));
            return;
        }
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::BookingAmountNotAboveZero)});
        QCOMPARE(boxes.lastText(), refused + QStringLiteral("必须大于零：") + amount);
        QCOMPARE(records(), qint64(5));
        if (id > 0) QCOMPARE(column(id, "fexmoney").toDouble(), 200.0);
        QVERIFY(f->isVisible());
    }

    // Without an account the save asks to pick one: "No", or a picker closed without a choice,
    // saves nothing.
    void noAccountSavesNothing_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("no") << false
                            << QStringList{messageId(finance::msg::OtherMoneyPickAccountNow),
                                           messageId(finance::msg::OtherMoneySaveFailed)};
        QTest::newRow("yes, picker cancelled")
            << true
            << QStringList{messageId(finance::msg::OtherMoneyPickAccountNow),
                           messageId(finance::msg::OtherMoneySaveFailed)};
    }
    void noAccountSavesNothing() {
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        start();
        dm().WriteRegString(QStringLiteral("qtsk_id"), QStringLiteral("-1"));
        int runs = 0;
        answerPicker(-1, {}, &runs);
        ui::DialogRecorder recorder;
        recorder.queueAnswers({answer});
        auto f = open(0);
        QVERIFY(edit(*f, "Edt_sBnkName")->text().isEmpty());
        f->Edt_finmoney->setText(QStringLiteral("300"));
        QVERIFY(!f->Save());
        QCOMPARE(recorder.ids(), boxes);
        QCOMPARE(runs, answer ? 1 : 0);
        QCOMPARE(records(), qint64(4));
        QVERIFY(f->isVisible());
    }

    // The account's booking fails: nothing is written, the form stays open; the retry books once.
    void aFailedSaveWritesNothingAndItsRetryBooksOnce() {
        start({QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")});
        ui::DialogRecorder boxes;
        auto f = open(0);
        f->Edt_finmoney->setText(QStringLiteral("300"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::OtherMoneyWriteFailed)});
        QCOMPARE(records(), qint64(4));
        QCOMPARE(balance(1), QStringLiteral("1000.00"));
        QVERIFY(f->isVisible());
        QVERIFY(f->SBtn_Save->isEnabled());
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(records(), qint64(5));
        QCOMPARE(balance(1), QStringLiteral("1300.00"));
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    // Two users pay one pending expense: the second is refused, and the account moved once.
    void twoUsersOnOneRecord() {
        start();
        ui::DialogRecorder boxes;
        auto first = open(903);
        auto second = open(903);
        first->Cbb_shabitus->setCurrentText(MoneyForm::Paid);
        second->Cbb_shabitus->setCurrentText(MoneyForm::Paid);
        QVERIFY(first->Save());
        QVERIFY(!second->Save());
        QCOMPARE(boxes.lastId(), messageId(client::msg::BookingConflict));
        QCOMPARE(balance(1), QStringLiteral("800.00"));
    }

    // The list's delete takes a done record's booking back off its account, from the module and from
    // the stock-in payments' view alike; a pending record goes without a booking.
    void theListDeleteTakesTheRecordBack_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("account");
        QTest::newRow("done income") << MoneyForm::Module << qint64(904) << "700.00";
        QTest::newRow("done voucher payment") << MoneyForm::PaymentView << qint64(901) << "2200.00";
        QTest::newRow("pending expense") << MoneyForm::Module << qint64(903) << "1000.00";
    }
    void theListDeleteTakesTheRecordBack() {
        QFETCH(int, module);
        QFETCH(qint64, record);
        QFETCH(QString, account);
        start();
        auto w = listtest::openWindow(dm(), module);
        QVERIFY(w);
        w->show();
        w->Nb_Main->setCurrentIndex(2);
        w->LV_Main->clear();
        auto* item = new QTreeWidgetItem(w->LV_Main, {QString::number(record)});
        item->setData(0, Qt::UserRole, record);
        item->setSelected(true);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        w->DeleteSelected(true);
        QVERIFY(!boxes.ids().contains(messageId(list::msg::ListDeleteCashWarn)));
        if (module == MoneyForm::Module)
            QCOMPARE(boxes.ids().value(0), messageId(list::msg::ListDeleteCashReverseWarn));
        QCOMPARE(column(record, "iID"), QVariant());
        QCOMPARE(balance(1), account);
    }

    // The expense panel prints with its title and the amount's caption.
    void anExpensePrints() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        start();
        ui::DialogRecorder boxes;
        const QString path = m_setup->folder().filePath(QStringLiteral("expense.pdf"));
        auto f = open(903);
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            f->paintPrint(printer);
        };
        f->Sbtn_Print->click();
        const QString text = testkit::pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("付款单")), qPrintable(text));
        // The reader gives the full-width colon as a plain one.
        QVERIFY2(text.contains(QStringLiteral("支出金额")) && text.contains(QStringLiteral("200.00")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("乙公司")), qPrintable(text));
    }
};

ORDIX_TEST(TestOtherMoney)
#include "test_tfmeditlledmielit.moc"

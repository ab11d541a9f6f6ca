// The sale bill's buyer side against a real server: the buyer menu (customer, dealer, "散客",
// cancel), the own view's company picker, contacts and their mobiles, "核算" with the bill's
// receipts, invoices and vouchers (and the save writing them as sums at its commit), the batch
// adjustment and the calculator.
//
// Fixture: customers 1 甲公司 (张三, zhang), 3 O'Neil贸易 (li,zhang), 4 戊公司 (zhangsan), 5 己公司
// (written by wang,zhang,li), 6 庚公司 (d'an); dealer 2 乙经销. Contacts of O'Neil贸易: "王,五" with
// a mobile, 赵六 with an office phone only; 孙七 of 甲公司. Bill 3 of 甲公司: lines 2 × 500, 0.5 × 269
// and 1 × 100 (1234.5), cost 600; receipts, invoices and vouchers of it in both states, and a
// receipt of bill 1.
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "lineframe/tframeditselpro.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

using Form = TFmEdittlsalebill;

QString buyerRights() {
    return QString(25, u'1');
}
const QDateTime BuyerClock(QDate(2026, 12, 14), QTime(10, 0));

QStringList buyerFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sMainlm, sResponPeople, sWritePeople, sPhone, "
            "sAddress, sComInvo) VALUES "
            "(1, '0001', '甲公司', '张三', 'zhang', '', '010-1', '北京', '甲公司开票'), "
            "(3, '0001', 'O''Neil贸易', 'Tom', 'li,zhang', '', '010-3', '天津', 'O''Neil开票'), "
            "(4, '0001', '戊公司', '钱八', 'zhangsan', 'zhang2', '010-4', '重庆', ''), "
            "(5, '0001', '己公司', '周九', 'wang', 'wang,zhang,li', '010-5', '成都', ''), "
            "(6, '0001', '庚公司', '吴十', 'd''an', '', '010-6', '西安', '')"),
        QString::fromUtf8("INSERT INTO tlsalecustom (iID, sSortNo, sName, sMainlm, sResponPeople, sPhone, "
                          "sAddress, sComInvo) VALUES "
                          "(2, '0001', '乙经销', '李四', 'li', '020-2', '广州', '乙经销开票')"),
        QString::fromUtf8(
            "INSERT INTO tlcustlm (iID, sSortNo, sName, sTel, sMobel, sDept, sCompany, sReserve1, iFK6061) "
            "VALUES (31, '0001', '王,五', '010-31', '13800000031', '采购', 'O''Neil贸易', 'li', 3), "
            "(32, '0001', '赵六', '010-32', '', '财务', 'O''Neil贸易', 'li', 3), "
            "(11, '0001', '孙七', '010-11', '13800000011', '采购', '甲公司', 'zhang', 1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, sAlInvo, fExpoprocou, fprocount, fRealTotalMoney, fReserve1, fgetmoney, fungetmoney, "
            "sMoneyType, dDate, iFk6061, iFK6066, iFk6017, iFk7001, iFk6063, iFk6041, sSaleCompany) VALUES "
            "(1, '0001', '所有销售单据', 'XS-1', '甲公司', '张三', '进行中', 'zhang', '不可发货', "
            "'不可开票', 0, 0, 0, 0, 0, 0, '人民币', 46000, 1, -1, -1, -1, -1, -1, '本公司'), "
            "(3, '0001', '所有销售单据', 'XS-3', '甲公司', '张三', '进行中', 'zhang', '不可发货', "
            "'不可开票', 0, 3.5, 1234.5, 600, 0, 1234.5, '人民币', 46000, 1, -1, -1, -1, -1, -1, '本公司')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (31, 1, 3, 'P1', '一号', 2, 500, 500, 1000, 1000), "
            "(32, 2, 3, 'P2', '二号', 0.5, 269, 269, 134.5, 134.5), "
            "(33, 3, 3, 'P3', '三号', 1, 100, 100, 100, 100)"),
        QString::fromUtf8("INSERT INTO tlsalgmoney (iID, iFK6025, fmoney, shabitus) VALUES "
                          "(1, 3, 100, '已到账'), (2, 3, 50.25, '已到账'), (3, 3, 1000, '未到账'), "
                          "(4, 1, 77, '已到账')"),
        QString::fromUtf8("INSERT INTO tlExinvoice (iID, iFK6025, fmoneycou, shabitus) VALUES "
                          "(1, 3, 30, '已开票'), (2, 3, 999, '未开票'), (3, 1, 5, '已开票')"),
        QString::fromUtf8("INSERT INTO tlExpoProMang (iID, iFK6025, fprocount, shabitus) VALUES "
                          "(1, 3, 2, '已出库'), (2, 3, 7, '未出库'), (3, 1, 9, '已出库')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6025"),
    };
}

// What a picker was shown, and its answer: the rows whose first column is `name`, after a switch
// to `kind` when given; an empty name cancels, "清空" presses the picker's 清空.
struct PickerRun {
    QString title, filter;
    QStringList offered;
};

}  // namespace

class TestSaleBillBuyer : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    double number(const QString& sql) { return m_server->sql(sql).value(0, 0).toDouble(); }

    std::unique_ptr<Form> form(qint64 record, int view = Form::Module) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, Form::Module, view, record, QString(), buyerRights(), 0,
                                         o))
            return nullptr;
        auto f = std::unique_ptr<Form>(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QString text(Form& f, const char16_t* column) { return f.editor<QLineEdit>(column)->text(); }

    void answerPicker(PickerRun& run, const QString& name, int kind = -1) {
        dm().dmNormal().runPicker = [&run, name, kind](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (kind >= 0) p.switchKind(kind);
            run.title = p.Title;
            run.filter = p.FilterText;
            // The customers' opening listing shows today's only: search them all.
            if (p.lvSomeOne->topLevelItemCount() == 0) p.search();
            run.offered.clear();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                run.offered << item->text(0);
                item->setSelected(item->text(0) == name);
            }
            if (name.isEmpty()) return int(QDialog::Rejected);
            if (name == u"清空") {
                p.btnClear->click();
                return p.result();
            }
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << buyerFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return BuyerClock; });
        dm().ModuleTreeCodes = {Form::Module, Form::OwnView};
        dm().ModuleRightsList = {buyerRights(), buyerRights()};
        sales::registerWindows(dm().windows());
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void buyers_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("invoice");
        // buyer, contact, salesperson, phone, address, invoice name; then the customer and dealer links.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("links");
        QTest::newRow("customer") << "甲公司" << true << "甲公司|张三|zhang|010-1|北京|甲公司开票"
                                  << "1,-1";
        QTest::newRow("customer without invoice") << "甲公司" << false << "甲公司|张三|zhang|010-1|北京|"
                                                  << "1,-1";
        QTest::newRow("dealer through the switch")
            << "乙经销" << true << "乙经销|李四|li|020-2|广州|乙经销开票"
            << "-1,2";
        QTest::newRow("walk-in") << "散客" << true << "散客||admin|||"
                                 << "-1,-1";
        QTest::newRow("cancel") << "" << true << "旧单位|旧人|admin|139|旧址|旧票"
                                << "9,-1";
        QTest::newRow("清空: the buyer and its link go") << "清空" << true << "||admin|139|旧址|旧票"
                                                         << "-1,-1";
    }
    void buyers() {
        QFETCH(QString, choice);
        QFETCH(bool, invoice);
        QFETCH(QString, fields);
        QFETCH(QString, links);
        ui::DialogRecorder boxes;
        auto f = form(0);
        f->ChB_sAlInvo->setChecked(invoice);
        // What a cancel must leave as it is.
        f->CustomerId = 9;
        const QStringList before{QStringLiteral("旧单位"), QStringLiteral("旧人"), QStringLiteral("admin"),
                                 QStringLiteral("139"),    QStringLiteral("旧址"), QStringLiteral("旧票")};
        const char16_t* columns[] = {u"sCustom",    u"sCusLM",    u"sEmSale",
                                     u"sPhoneCust", u"sInProAdd", u"sComInvo"};
        for (int i = 0; i < 6; ++i) f->setValue(columns[i], before[i]);

        PickerRun run;
        answerPicker(run, choice, choice == u"乙经销" ? TfrmSelPerson::PartyDealer : -1);
        if (choice == u"散客")
            f->N_WalkIn->trigger();
        else
            f->N_CustCom->trigger();
        QCOMPARE(boxes.ids(), QStringList());
        QStringList got;
        for (const char16_t* column : columns) got << text(*f, column);
        QCOMPARE(got.join(u'|'), fields);
        QCOMPARE(QStringLiteral("%1,%2").arg(f->CustomerId).arg(f->DealerId), links);
        const bool linked = choice == u"甲公司" || choice == u"乙经销";
        if (choice != u"") QCOMPARE(f->SBtn_SelCustLink->isEnabled(), linked);
        if (choice != u"散客") QCOMPARE(run.title, QString());
    }

    void ownViewOffersTheUsersCustomersOnly() {
        dm().OwnCustomersOnly = 1;
        ui::DialogRecorder boxes;
        const std::pair<QString, QStringList> users[] = {
            {QStringLiteral("zhang"),
             {QStringLiteral("O'Neil贸易"), QStringLiteral("甲公司"), QStringLiteral("己公司")}},
            {QStringLiteral("d'an"), {QStringLiteral("庚公司")}},
        };
        for (const auto& [user, offered] : users) {
            dm().CurrentUserName = user;
            auto f = form(0, Form::OwnView);
            PickerRun run;
            answerPicker(run, offered.first());
            f->N_CustCom->trigger();
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(run.title, QStringLiteral("我的业务单位"));
            QStringList got = run.offered;
            got.sort();
            QStringList want = offered;
            want.sort();
            QCOMPARE(got, want);
            QCOMPARE(text(*f, u"sCustom"), offered.first());
            // The own view's salesperson stays the user.
            QCOMPARE(text(*f, u"sEmSale"), user);
        }
    }

    void contacts() {
        ui::DialogRecorder boxes;
        auto f = form(0);
        PickerRun run;
        answerPicker(run, QStringLiteral("O'Neil贸易"));
        f->N_CustCom->trigger();
        QCOMPARE(f->CustomerId, qint64(3));

        // Only the buyer's own contacts, the name whole, the mobile before the office phone.
        answerPicker(run, QStringLiteral("王,五"));
        f->SBtn_SelCustLink->click();
        QCOMPARE(run.title, QStringLiteral("O'Neil贸易 相关联系人"));
        QStringList offered = run.offered;
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("王,五"), QStringLiteral("赵六")}));
        QCOMPARE(text(*f, u"sCusLM"), QStringLiteral("王,五"));
        QCOMPARE(text(*f, u"sPhoneCust"), QStringLiteral("13800000031"));
        QVERIFY(!f->Sbtn_MySendMbMsgNo->isHidden());

        answerPicker(run, QStringLiteral("赵六"));
        f->SBtn_SelCustLink->click();
        QCOMPARE(text(*f, u"sPhoneCust"), QStringLiteral("010-32"));
        QVERIFY(f->Sbtn_MySendMbMsgNo->isHidden());

        // "提取联系人手机": none for 赵六; 王,五's goes in front of the phone shown.
        boxes.clear();
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillContactNoMobile)});
        f->setValue(u"sCusLM", QStringLiteral("王,五"));
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(text(*f, u"sPhoneCust"), QStringLiteral("13800000031,010-32"));
        f->setValue(u"sCusLM", QString());
        boxes.clear();
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillNeedContact)});

        // 清空 empties the contact and its phone; the buyer stays.
        f->setValue(u"sCusLM", QStringLiteral("王,五"));
        answerPicker(run, QStringLiteral("清空"));
        f->SBtn_SelCustLink->click();
        QCOMPARE(text(*f, u"sCusLM") + u'|' + text(*f, u"sPhoneCust"), QStringLiteral("|"));
        QCOMPARE(f->CustomerId, qint64(3));
    }

    void refreshFromTheLinkedCompany() {
        ui::DialogRecorder boxes;
        auto f = form(3);
        QVERIFY(!f->Sbtn_Refresh->isHidden());
        f->setValue(u"sCustom", QString());
        f->Sbtn_Refresh->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillNeedCustomer)});
        f->setValue(u"sCustom", QStringLiteral("旧名"));
        f->setValue(u"sPhoneCust", QStringLiteral("13900000000"));
        QVERIFY(!f->Sbtn_MySendMbMsgNo->isHidden());
        boxes.clear();
        f->Sbtn_Refresh->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillCustomerRefreshed)});
        QCOMPARE(text(*f, u"sCustom"), QStringLiteral("甲公司"));
        QCOMPARE(text(*f, u"sPhoneCust"), QStringLiteral("010-1"));
        QVERIFY(f->Sbtn_MySendMbMsgNo->isHidden());
        // A new bill has nothing to refresh from.
        QVERIFY(form(0)->Sbtn_Refresh->isHidden());
    }

    void countSumsTheBillsBookings() {
        auto f = form(3);
        f->Chb_CanReMoney_BYEm->click();
        f->setValue(u"fRealTotalMoney", 9999);
        f->Sbtn_CountMlr->click();
        // A typed receivable total gives way to the lines'.
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), 1234.5);
        QCOMPARE(f->value(u"fgetmoney").toDouble(), 150.25);
        QCOMPARE(f->value(u"fungetmoney").toDouble(), 1084.25);
        QCOMPARE(f->value(u"fwritinvo").toDouble(), 30.0);
        QCOMPARE(f->value(u"fExpoprocou").toDouble(), 2.0);
        QVERIFY(f->summaryRecomputed());

        // A receipt booked by another client before the save counts once.
        m_server->sql(QString::fromUtf8(
            "INSERT INTO tlsalgmoney (iID, iFK6025, fmoney, shabitus) VALUES (9, 3, 25, '已到账')"));
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        QCOMPARE(number(QStringLiteral("SELECT fgetmoney FROM tlsalebill WHERE iID=3")), 175.25);
        QCOMPARE(number(QStringLiteral("SELECT fungetmoney FROM tlsalebill WHERE iID=3")), 1059.25);
        QCOMPARE(number(QStringLiteral("SELECT fwritinvo FROM tlsalebill WHERE iID=3")), 30.0);
        QCOMPARE(number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=3")), 2.0);
    }

    void marginShowsItsShare() {
        auto f = form(3);
        f->Sbtn_CountMlr->click();
        // 1234.5 - cost of the lines (none recorded here): the whole total, 100 %.
        const double cost = f->value(u"fReserve1").toDouble();
        const double margin = 1234.5 - cost;
        QCOMPARE(f->value(u"fReserve2").toDouble(), margin);
        QCOMPARE(f->Lbl_mlr->text(), QString::number(margin, 'f', 2) + u'(' +
                                         QString::number(margin / 1234.5 * 100, 'f', 1) + u"%)");
        // A new bill has nothing booked.
        auto fresh = form(0);
        fresh->Sbtn_CountMlr->click();
        QCOMPARE(fresh->value(u"fgetmoney").toDouble(), 0.0);
        QCOMPARE(fresh->Lbl_mlr->text(), QStringLiteral("0.00"));
    }

    void batchAdjustment_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("total");
        QTest::newRow("+10 %") << "percent" << 10.0 << 1357.95;
        QTest::newRow("+5 元") << "amount" << 5.0 << 1252.0;
        QTest::newRow("8 折") << "discount" << 8.0 << 987.6;
        QTest::newRow("quantity x 2") << "quantity" << 2.0 << 2469.0;
        QTest::newRow("no mode") << "" << 0.0 << 1234.5;
    }
    void batchAdjustment() {
        QFETCH(QString, mode);
        QFETCH(double, value);
        QFETCH(double, total);
        ui::DialogRecorder boxes;
        auto f = form(3);
        f->SBtn_TZDJ_PL->click();
        QVERIFY(f->Pnl_TZDJ->isVisible());
        if (mode == u"percent") f->RB_Percent->setChecked(true);
        if (mode == u"amount") f->RB_Amount->setChecked(true);
        if (mode == u"discount") f->RB_Discount->setChecked(true);
        if (mode == u"quantity") f->RB_Quantity->setChecked(true);
        f->SpEdt_TZDJ->setValue(mode == u"discount" || mode == u"quantity" ? 0 : value);
        f->SpEdt_TZSL->setValue(int(value));
        f->Edt_Zhekou->setText(QString::number(value));
        boxes.clear();
        f->SBtn_TZDJOK->click();
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), total);
        if (mode.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillNeedAdjustMode)});
            QVERIFY(f->Pnl_TZDJ->isVisible());
            return;
        }
        QVERIFY(!f->Pnl_TZDJ->isVisible());
        QVERIFY(!f->SBtn_TZDJ_PL->isChecked());
        if (mode == u"discount")
            QCOMPARE(dm().ReadRegString(QStringLiteral("qdsalebillpltzkj")), QStringLiteral("8"));
    }

    void calculator() {
        ui::DialogRecorder boxes;
        m_setup->settings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("sh"));
        auto f = form(0);
        QStringList started;
        f->calculator.launch = [&started](const QString& program, const QStringList&) {
            started << program;
            return true;
        };
        f->SBtn_Calc->click();
        QCOMPARE(started.size(), 1);
        QVERIFY2(started.first().endsWith(u"/sh"), qPrintable(started.first()));

        m_setup->settings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("no-such-calculator-here"));
        auto none = form(0);
        none->SBtn_Calc->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::CalculatorNotFound)});
    }
};

ORDIX_TEST(TestSaleBillBuyer)
#include "test_salebillbuyer.moc"

// The finance window against a real server, offscreen: one window in one tab, the figures of a month
// and a year by the user's modules, the period steps, the links refused without their module or
// right, today's documents with an income saved through the form, the badges, and the page of
// approved expenses: what it proposes, when it marks a document paid out, its sorting and totals.
//
// Fixture (the clock stands at 2026-12-14, day 46370): accounts 1000.50 and 200 (a prepayment
// account of 5000 left out). Receipts: 300 on Dec 1, 200.25 on Dec 31, 75 today, one not arrived
// (999), 1000 on 2027-01-01 and 50 on 2026-11-30. Other income and expense: income 400 (Dec 5) and
// 45.50 (today), expense 150 (Dec 13, no voucher link), pending 80 and a pending voucher payment 60,
// a done payment 500 of voucher 71 (Dec 7) and 900 of voucher 72 (Nov 20, voucher paid in full),
// income 30 in 2027 and a pending expense 10 today. Sale bills in progress: 600 of 1000 unpaid, one
// paid but not invoiced whole, one off by less than half a cent; one done. Stock-in vouchers: 71
// (2000, "同意付款"), 72 (900, paid in full), 73 (100, "不可付款"). Approval documents CP-41 (1000,
// 400 paid in October and 300 pending against it), CP-42 (250.50) and CP-46 (80) wait; three others do not.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/dmmessages.h"
#include "dm/openmodules.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "financewindowmessages.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmaccountmanage.h"
#include "transfermessages.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace financehubtest {

QString grantedAt(std::initializer_list<int> positions) {
    QString r(41, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

QStringList hubRows() {
    return {
        QStringLiteral(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES "
            "(1, '0001', '所有类别', 'ZH1', '基本户', '基本户', '使用中', 1000.5, 0, -1, -1), "
            "(2, '0001', '所有类别', 'ZH2', '现金', '本单位现金', '使用中', 200, 0, -1, -1), "
            "(3, '0001', '所有类别', 'ZH3', '甲公司预存', '业务单位预存货款', '使用中', 5000, 0, 31, -1)"),
        QStringLiteral(
            "INSERT INTO tlsalgmoney (iID, sNo, sPayCom, fmoney, sHabitus, dDate, iFK6025, iFk6028) VALUES "
            "(11, 'XK-11', '甲', 300, '已到账', 46357, -1, 1), "
            "(12, 'XK-12', '乙', 200.25, '已到账', 46387, -1, 1), "
            "(13, 'XK-13', '丙', 999, '未到账', 46366, -1, 1), "
            "(14, 'XK-14', '丁', 1000, '已到账', 46388, -1, 1), "
            "(15, 'XK-15', '戊', 50, '已到账', 46356, -1, 1), "
            "(16, 'XK-16', '今日客户', 75, '已到账', 46370, -1, 1)"),
        QStringLiteral(
            "INSERT INTO tlledmielit (iID, sSortNo, sSortName, sNo, sName, sCompay, finmoney, fexmoney, "
            "shabitus, dDate, iFK6071, iFk6028, sReserve1) VALUES "
            "(21, '0001', '所有收支', 'SK-21', '其他收款', '收一', 400, 0, '已到账', 46361, -1, 1, ''), "
            "(22, '0001', '所有收支', 'SK-22', '其他付款', '付一', 0, 150, '已支出', 46369, NULL, 1, ''), "
            "(23, '0001', '所有收支', 'SK-23', '其他付款', '付二', 0, 80, '待处理', 46362, -1, 1, ''), "
            "(24, '0001', '所有收支', 'SK-24', '入库付款', '供一', 0, 500, '已支出', 46363, 71, 1, ''), "
            "(25, '0001', '所有收支', 'SK-25', '入库付款', '供一', 0, 60, '待处理', 46364, 71, 1, ''), "
            "(26, '0001', '所有收支', 'SK-26', '其他收款', '收二', 30, 0, '已到账', 46389, -1, 1, ''), "
            "(27, '0001', '所有收支', 'SK-27', '其他收款', '今日收入', 45.5, 0, '已到账', 46370.5, -1, 1, "
            "''), "
            "(28, '0001', '所有收支', 'SK-28', '入库付款', '供二', 0, 900, '已支出', 46346, 72, 1, ''), "
            "(29, '0001', '所有收支', 'SK-29', '其他付款', '今日付款', 0, 10, '待处理', 46370.25, -1, 1, "
            "''), "
            "(51, '0001', '所有收支', 'SK-51', '呈批拨款', '张三', 0, 400, '已支出', 46300, -1, 1, 'CP-41'), "
            "(52, '0001', '所有收支', 'SK-52', '呈批拨款', '张三', 0, 300, '待处理', 46300, -1, 1, 'CP-41')"),
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo) "
            "VALUES (31, 'XS-31', '进行中', 1000, 400, 600, 1000), "
            "(32, 'XS-32', '进行中', 500, 500, 0, 200), "
            "(33, 'XS-33', '进行中', 300, 299.999, 0.001, 300), "
            "(34, 'XS-34', '已完成', 700, 0, 700, 0)"),
        QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, sInProCom, fMoney, sAlPay) VALUES "
                       "(71, 'RK-71', '供一', 2000, '同意付款'), (72, 'RK-72', '供二', 900, '付款完成'), "
                       "(73, 'RK-73', '供三', 100, '不可付款')"),
        QStringLiteral(
            "INSERT INTO tloffercondoc (iID, sNo, sReserve1, dDate, sName, sLMoffer, smidstconlm, "
            "sMidResult, "
            "slastConLm, slastResult, slastCondate, fconmoney, sMemo) VALUES "
            "(41, 'CP-41', '等待拨款', 46357, '差旅', '张三', '李四', '同意', '王五', '同意', '2026-12-02', "
            "1000, '出差'), "
            "(42, 'CP-42', '等待拨款', 46346, '办公用品', '赵六', '李四', '同意', '王五', '同意', "
            "'2026-11-21', 250.5, ''), "
            "(46, 'CP-46', '等待拨款', 46366, '快递', '钱七', '李四', '同意', '王五', '同意', '2026-12-11', "
            "80, ''), "
            "(43, 'CP-43', '拨款完毕', 46300, '已付', '甲', '', '', '', '同意', '', 500, ''), "
            "(44, 'CP-44', '等待拨款', 46300, '不批', '乙', '', '', '', '不同意', '', 500, ''), "
            "(45, 'CP-45', '等待拨款', 46300, '零元', '丙', '', '', '', '同意', '', 0, '')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6031, 6115, 6079)"),
        // The group's category grants of the other income and expense.
        listtest::rightsRow(7, 6031, grantedAt({10, 11, 12, 13, 14, 15})),
    };
}

// A module of the user's tree with its rights string.
struct Grant {
    int code;
    QString rights;
};

QList<Grant> everything() {
    const QString all = grantedAt({10, 11, 12, 13, 14, 15});
    QList<Grant> out;
    for (int code : {6028, 6031, 6061, 6073, 6079, 6083, 6099, 6112, 6115, 7002}) out.append({code, all});
    return out;
}

QList<Grant> without(std::initializer_list<int> codes) {
    QList<Grant> out;
    for (const Grant& g : everything())
        if (std::find(codes.begin(), codes.end(), g.code) == codes.end()) out << g;
    return out;
}

struct Hub {
    explicit Hub(const QStringList& rows = hubRows()) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << rows;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = dm();
        d.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        listtest::loginAs(d, QStringLiteral("admin"), 7);
        d.LoggedIn = true;
        d.DataVersion = 1013;
        grant(everything());
        finance::registerWindows(d.windows());
        d.windows().letLaterReplace();
        // The salesperson analysis lives in another library: a stand-in tells what it was asked.
        d.windows().addToolWindow(tool::ShowSalesOutstanding,
                                  [this](TDM&, const ModuleContext& c) -> QWidget* {
                                      tools << QStringLiteral("ShowSalesOutstanding %1 %2")
                                                   .arg(c.values.value(0))
                                                   .arg(c.values.value(1));
                                      return nullptr;
                                  });
        d.WriteRegString(QStringLiteral("qtsk_id"), QStringLiteral("1"));
        d.WriteRegString(QStringLiteral("qtsk_mc"), QStringLiteral("基本户"));
        d.WriteRegString(QStringLiteral("qtsk_zh"), QStringLiteral("ZH1"));
        d.dispatcher().runModal = [this](QDialog& dialog) { modals << dialog.metaObject()->className(); };
        d.recordOpener().runForm = [this](RecordForm& form) {
            form.closeStepMs = 0;
            form.show();
            forms << QStringLiteral("%1:%2").arg(form.TableCode()).arg(form.recordTag());
            if (onForm) onForm(form);
        };
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    void grant(const QList<Grant>& grants) {
        dm().ModuleTreeCodes.clear();
        dm().ModuleRightsList.clear();
        for (const Grant& g : grants) {
            dm().ModuleTreeCodes << g.code;
            dm().ModuleRightsList << g.rights;
        }
    }
    std::unique_ptr<TFmaccountmanage> open() {
        auto w = std::make_unique<TFmaccountmanage>(dm());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1100, 700);
        w->show();
        return w;
    }
    QString stored(const QString& sql) { return server->sql(sql).value(0, 0).toString(); }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    QStringList modals, forms, tools;
    std::function<void(RecordForm&)> onForm;
};

QStringList figures(const TFmaccountmanage& w) {
    QStringList out;
    for (const QLabel* l :
         {w.lbl_fx_xjyhye, w.lbl_fx_ysk, w.lbl_fx_yfk, w.lbl_fx_yuguye, w.Lbl_fx_srhj, w.Lbl_fx_xssk,
          w.lbl_fx_qtsk, w.Lbl_fx_zchj, w.lbl_fx_rkfk, w.lbl_fx_qtfk, w.lbl_fx_szjy})
        out << l->text();
    return out;
}

QStringList todayItems(const TFmaccountmanage& w) {
    QStringList out;
    for (int i = 0; i < w.LV_TodayList->count(); ++i) {
        const QListWidgetItem* item = w.LV_TodayList->item(i);
        out << QStringLiteral("%1 #%2 p%3")
                   .arg(item->text())
                   .arg(item->data(Qt::UserRole).toLongLong())
                   .arg(item->data(TFmaccountmanage::PictureRole).toInt());
    }
    return out;
}

// Number, state and approved amount of each row of the approved expenses.
QStringList documents(const TFmaccountmanage& w) {
    QStringList out;
    for (int i = 0; i < w.LV_FYCP->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = w.LV_FYCP->topLevelItem(i);
        out << QStringList{item->text(TFmaccountmanage::PayNumber), item->text(TFmaccountmanage::PayState),
                           item->text(TFmaccountmanage::PayFinalDate),
                           item->text(TFmaccountmanage::PayApproved)}
                   .join(u' ')
                   .trimmed();
    }
    return out;
}

void selectDocument(TFmaccountmanage& w, const QString& number) {
    for (int i = 0; i < w.LV_FYCP->topLevelItemCount(); ++i)
        if (w.LV_FYCP->topLevelItem(i)->text(0) == number)
            w.LV_FYCP->setCurrentItem(w.LV_FYCP->topLevelItem(i));
}

}  // namespace financehubtest

Q_DECLARE_METATYPE(financehubtest::Grant)

using namespace financehubtest;

class TestAccountManage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneWindowInOneTabAndANewOneAfterClosing() {
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        testkit::TabHost tabs;
        s.dm().setMainWindow(&tabs);
        s.dm().OpenFinance();
        QPointer<QWidget> first = qobject_cast<TFmaccountmanage*>(tabs.shown);
        QVERIFY(first);
        s.dm().OpenFinance();
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("财务管理")});
        QCOMPARE(s.dm().OpenModuleList, QStringList{QStringLiteral("6027")});
        QCOMPARE(tabs.shown, first.data());

        QTest::mouseClick(static_cast<TFmaccountmanage*>(first.data())->Sbtn_Close2015, Qt::LeftButton);
        QTRY_VERIFY(!first);
        QVERIFY(tabs.tabs.isEmpty());
        QVERIFY(s.dm().OpenModuleList.isEmpty());

        s.dm().OpenFinance();
        QVERIFY(qobject_cast<TFmaccountmanage*>(tabs.shown));
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("财务管理")});
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
        delete tabs.shown;
        s.dm().setMainWindow(nullptr);
    }

    // Labels: 现金银行余额, 销售应收款, 入库应付款, 余额+应收-应付, 所有收入合计, 销售收款, 其他收款,
    // 所有支出合计, 入库付款, 其他付款, 收支结余.
    void figuresByPeriodAndModules_data() {
        QTest::addColumn<QList<Grant>>("grants");
        QTest::addColumn<bool>("yearMode");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("title");
        QTest::newRow("December") << everything() << false
                                  << QStringList{"1200.50", "600.00", "1600.00", "200.50",
                                                 "1020.75", "575.25", "445.50",  "650.00",
                                                 "500.00",  "150.00", "370.75"}
                                  << "12月资金流水";
        QTest::newRow("the year 2026")
            << everything() << true
            << QStringList{"1200.50", "600.00",  "1600.00", "200.50", "1070.75", "625.25",
                           "445.50",  "1950.00", "1400.00", "550.00", "-879.25"}
            << "2026年资金流水";
        QTest::newRow("no stock-in payables")
            << without({6112}) << false
            << QStringList{"1200.50", "600.00", "0", "1800.50", "1020.75", "575.25",
                           "445.50",  "150.00", "0", "150.00",  "870.75"}
            << "12月资金流水";
        QTest::newRow("no receipts module")
            << without({6079}) << false
            << QStringList{"1200.50", "600.00", "1600.00", "200.50", "1020.75", "0",
                           "445.50",  "650.00", "500.00",  "150.00", "370.75"}
            << "12月资金流水";
        QTest::newRow("no receivables dashboard")
            << without({6083}) << false
            << QStringList{"1200.50", "0",      "1600.00", "-399.50", "1020.75", "575.25",
                           "445.50",  "650.00", "500.00",  "150.00",  "370.75"}
            << "12月资金流水";
    }
    void figuresByPeriodAndModules() {
        QFETCH(QList<Grant>, grants);
        QFETCH(bool, yearMode);
        QFETCH(QStringList, labels);
        QFETCH(QString, title);
        Hub s;
        QVERIFY(s.started());
        s.grant(grants);
        ui::DialogRecorder boxes;
        auto w = s.open();
        // Not computed when shown.
        QCOMPARE(w->Lbl_fx_srhj->text(), QStringLiteral("0"));
        if (yearMode) w->RBtn_Year->setChecked(true);
        QTest::mouseClick(w->SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(figures(*w), labels);
        QCOMPARE(w->Lbl_fx_Title->text(), title);
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void withoutTheAccountsModuleTheMemoSaysWhy() {
        Hub s;
        QVERIFY(s.started());
        s.grant(without({6028}));
        ui::DialogRecorder boxes;
        auto w = s.open();
        // Selecting the tab refuses with the box; the memo shows only once a refresh made it visible.
        w->PCtrl_CaiWuView->setCurrentIndex(TFmaccountmanage::AnalysisTab);
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::FinanceNoAccountModule)});
        QVERIFY(w->Memo_CaiWuFx->isHidden());
        QTest::mouseClick(w->SBtn_Refresh, Qt::LeftButton);
        QVERIFY(w->Memo_CaiWuFx->isVisible());
        QCOMPARE(w->Memo_CaiWuFx->toPlainText(),
                 QStringLiteral("您没有【现金银行账户】模块权限，请联系admin授权"));
        QCOMPARE(w->Memo_CaiWuFx->geometry(), w->TabSheet_CWFX->rect());
        QCOMPARE(figures(*w), QStringList(11, QStringLiteral("0")));
        QCOMPARE(boxes.ids().size(), 2);
    }

    void aFailedStatementStopsTheFigures() {
        QStringList rows = hubRows();
        rows << QStringLiteral("DROP TABLE tlInpoProMang");
        Hub s(rows);
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        boxes.clear();  // the payables badge failed too
        QTest::mouseClick(w->SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::FinanceVouchersDueFailed)});
        // What ran before the failure is not shown either.
        QCOMPARE(figures(*w), QStringList(11, QStringLiteral("0")));
    }

    void periodSteps_data() {
        QTest::addColumn<bool>("yearMode");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("January back")
            << false << 2026 << 1 << -1 << QDate(2025, 12, 1) << QDate(2025, 12, 31);
        QTest::newRow("December forward")
            << false << 2026 << 12 << 1 << QDate(2027, 1, 1) << QDate(2027, 1, 31);
        QTest::newRow("by year back") << true << 2026 << 5 << -1 << QDate(2025, 1, 1) << QDate(2025, 12, 31);
    }
    void periodSteps() {
        QFETCH(bool, yearMode);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, delta);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(w->SEdt_Year->value(), 2026);
        QCOMPARE(w->SEdt_Month->value(), 12);
        if (yearMode) w->RBtn_Year->setChecked(true);
        QCOMPARE(w->SEdt_Month->isHidden(), yearMode);
        QCOMPARE(w->Lbl_Month->isHidden(), yearMode);
        w->SEdt_Year->setValue(year);
        w->SEdt_Month->setValue(month);
        QTest::mouseClick(delta < 0 ? w->SBtn_MonthPre : w->SBtn_MonthNext, Qt::LeftButton);
        QCOMPARE(w->DTP_begin->date(), first);
        QCOMPARE(w->DTP_End->date(), last);
        QVERIFY(boxes.ids().isEmpty());
    }

    // Each link without its module or right says so and opens nothing.
    void linksRefusedWithoutTheirModule_data() {
        QTest::addColumn<QList<Grant>>("grants");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("message");
        const QString module = messageId(client::msg::NoModuleRight);
        const QString noAccounts = messageId(finance::msg::FinanceNoAccountModule);
        const QString noAdd = messageId(finance::msg::FinanceNoOtherMoneyRight);
        QList<Grant> noAddRight = without({6031});
        noAddRight << Grant{6031, grantedAt({10, 12})};
        QTest::newRow("receivables") << without({6083}) << "SBtn_SXYSK" << module;
        QTest::newRow("customers") << without({6061}) << "SBtn_Custom" << module;
        QTest::newRow("other income") << noAddRight << "SBtn_NewINmoney" << noAdd;
        QTest::newRow("stock-in payables")
            << without({6112}) << "SBtn_RKYFK" << QString::number(TdmNormal::RightsHintId);
        QTest::newRow("other expense") << noAddRight << "SBtn_NewOutmoney" << noAdd;
        QTest::newRow("approved expenses") << noAddRight << "Sbtn_ChenpiBokuan" << noAdd;
        QTest::newRow("suppliers") << without({7002}) << "Sbtn_ComSupply" << module;
        QTest::newRow("new account") << without({6028}) << "SBtn_TJ_GLZH" << noAccounts;
        QTest::newRow("transfer") << without({6099}) << "SBtn_TJ_NBZZ"
                                  << messageId(finance::msg::TransferNoModule);
        QTest::newRow("account list") << without({6028}) << "SBtn_TJ_GLZHList" << module;
        QTest::newRow("salesperson receipts")
            << without({6079}) << "SBtn_TJ_YWYHKFX" << messageId(finance::msg::FinanceNoReceiptModule);
        QTest::newRow("invoices") << without({6073}) << "Lbl_CXTJ_XSKP" << module;
        QTest::newRow("month's income") << without({6028}) << "SBtn_TJ_AllShouzhiList" << noAccounts;
        QTest::newRow("month's expense") << without({6028}) << "SBtn_TJ_AllPayList" << noAccounts;
        QTest::newRow("receipts query") << without({6079}) << "Lbl_CXTJ_XSSK" << module;
        QTest::newRow("stock-in payments query") << without({6115}) << "Lbl_CXTJ_RKFK" << module;
        QTest::newRow("other money query") << without({6031}) << "Lbl_CXTJ_QTSZ" << module;
        QTest::newRow("transfers query") << without({6099}) << "Lbl_CXTJ_ZHJZZ" << module;
    }
    void linksRefusedWithoutTheirModule() {
        QFETCH(QList<Grant>, grants);
        QFETCH(QString, link);
        QFETCH(QString, message);
        Hub s;
        QVERIFY(s.started());
        s.grant(grants);
        testkit::TabHost tabs;
        s.dm().setMainWindow(&tabs);
        ui::DialogRecorder boxes;
        auto w = s.open();
        auto* b = w->findChild<QAbstractButton*>(link);
        QVERIFY(b);
        // A link that needs its module at creation is not offered; pressed anyway, it still refuses.
        b->setEnabled(true);
        b->click();
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(s.modals.isEmpty());
        QVERIFY(s.forms.isEmpty());
        QVERIFY(s.tools.isEmpty());
        QVERIFY(tabs.tabs.isEmpty());
        QCOMPARE(w->PCtrl_main->currentIndex(), int(TFmaccountmanage::OverviewPage));
        s.dm().setMainWindow(nullptr);
    }

    // The links that need a module at creation are hidden or disabled without it.
    void linksOfferedByModule() {
        Hub s;
        QVERIFY(s.started());
        s.grant(without({6083, 6112, 6073, 6079, 6115, 6031, 6099}));
        ui::DialogRecorder boxes;
        auto w = s.open();
        QVERIFY(w->SBtn_SXYSK->isHidden());
        QVERIFY(w->SBtn_RKYFK->isHidden());
        for (QWidget* l : std::initializer_list<QWidget*>{
                 w->Lbl_CXTJ_XSKP, w->Lbl_CXTJ_XSSK, w->Lbl_CXTJ_RKFK, w->Lbl_CXTJ_QTSZ, w->Lbl_CXTJ_ZHJZZ})
            QVERIFY2(!l->isEnabled(), qPrintable(l->objectName()));
        QCOMPARE(w->ReceiptRights, QString(44, u'0'));
        // The four queries show and hide together.
        QVERIFY(w->Lbl_CXTJ_QTSZ->isHidden());
        w->Lbl_searchbysort->click();
        QVERIFY(!w->Lbl_CXTJ_QTSZ->isHidden());
        w->Lbl_searchbysort->click();
        QVERIFY(w->Lbl_CXTJ_ZHJZZ->isHidden());
        QVERIFY(boxes.ids().isEmpty());
    }

    // With their modules the tools open as their openers do; the transfer's full mask is narrowed
    // to what the group has of 6099.
    void linksOpenTheirTools() {
        Hub s;
        QVERIFY(s.started());
        QList<Grant> grants = without({6099});
        grants << Grant{6099, grantedAt({10, 11})};
        s.grant(grants);
        ui::DialogRecorder boxes;
        auto w = s.open();
        QString transferRights;
        s.onForm = [&](RecordForm& form) { transferRights = form.open().Rights; };
        w->SBtn_TJ_NBZZ->click();
        QCOMPARE(s.forms, QStringList{QStringLiteral("6099:-1")});
        QCOMPARE(transferRights, grantedAt({10, 11}));
        w->SBtn_TJ_YWYHKFX->click();
        QCOMPARE(s.tools, QStringList{QStringLiteral("ShowSalesOutstanding 0 1")});
        w->SBtn_TJ_AllPayList->click();
        w->SBtn_TJ_GLZH->click();
        QCOMPARE(s.modals,
                 (QStringList{QStringLiteral("TFmallgeypaylist"), QStringLiteral("TFmEditlledgermnge")}));
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void todayListLoadsAndOpensItsDocuments() {
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QVERIFY(w->Pnl_TodayList->isHidden());
        const int pagesTop = w->PCtrl_CaiWuView->y();
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        // Receipts first, then the other money documents, latest first; only today's.
        QCOMPARE(todayItems(*w),
                 (QStringList{QStringLiteral("今日客户 #16 p0"), QStringLiteral("今日收入 #27 p1"),
                              QStringLiteral("今日付款 #29 p2")}));
        QCOMPARE(w->Pnl_TodayList->height(), TFmaccountmanage::TodayPanelHeight);
        QCOMPARE(w->PCtrl_CaiWuView->y(), pagesTop + TFmaccountmanage::TodayPanelHeight + 2);

        Q_EMIT w->LV_TodayList->itemDoubleClicked(w->LV_TodayList->item(0));
        QCOMPARE(s.forms, QStringList{QStringLiteral("6079:16")});

        QTest::mouseClick(w->Sbtn_todaylistCol, Qt::LeftButton);
        QVERIFY(w->Pnl_TodayList->isHidden());
        QCOMPARE(w->PCtrl_CaiWuView->y(), pagesTop);
        QCOMPARE(w->PCtrl_CaiWuView->height(), TFmaccountmanage::PagesHeight);

        // Without the receipts module today's receipts are not listed.
        s.grant(without({6079}));
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        QCOMPARE(todayItems(*w).size(), 2);
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void anIncomeSavedComesFirstAndOpensThePanel() {
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        QVERIFY(!w->todayListOpen());
        bool fixed = false;
        s.onForm = [&](RecordForm& form) {
            fixed = form.findChild<QWidget*>(QStringLiteral("Rbtn_IN"))->isHidden() &&
                    form.findChild<QWidget*>(QStringLiteral("Rbtn_Out"))->isHidden() &&
                    form.TreeTypeId() == 6421;
            form.findChild<QLineEdit*>(QStringLiteral("Edt_sCompay"))->setText(QStringLiteral("新收入单位"));
            form.findChild<QLineEdit*>(QStringLiteral("Edt_finmoney"))->setText(QStringLiteral("88"));
            form.Save();
        };
        w->SBtn_NewINmoney->click();
        QVERIFY(fixed);
        const qint64 id = s.stored(QStringLiteral("SELECT MAX(iID) FROM tlledmielit")).toLongLong();
        QVERIFY2(id > 52, qPrintable(boxes.ids().join(u',')));
        QCOMPARE(todayItems(*w).value(0), QStringLiteral("新收入单位 #%1 p1").arg(id));
        QCOMPARE(todayItems(*w).size(), 4);
        QVERIFY(w->todayListOpen());
        QVERIFY(!w->Pnl_TodayList->isHidden());

        // Closed without a save, nothing is added.
        s.onForm = nullptr;
        w->SBtn_NewOutmoney->click();
        QCOMPARE(todayItems(*w).size(), 4);
    }

    void badgesCountAndHideAtZero_data() {
        QTest::addColumn<bool>("data");
        QTest::addColumn<QString>("bills");
        QTest::addColumn<QString>("vouchers");
        // Half a cent short is no open bill; the done bill and the paid voucher count not.
        QTest::newRow("open bills and unpaid vouchers") << true << "2"
                                                        << "2";
        QTest::newRow("nothing open") << false << "0"
                                      << "0";
    }
    void badgesCountAndHideAtZero() {
        QFETCH(bool, data);
        QFETCH(QString, bills);
        QFETCH(QString, vouchers);
        Hub s(data ? hubRows() : QStringList());
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(w->Lbl_sxysk_remind->text(), bills);
        QCOMPARE(w->Lbl_rkyfk_remind->text(), vouchers);
        QCOMPARE(w->Lbl_sxysk_remind->isHidden(), !data);
        QCOMPARE(w->Img_sxysk_remind->isHidden(), !data);
        QCOMPARE(w->Lbl_rkyfk_remind->isHidden(), !data);
        QCOMPARE(w->Img_rkyfk_remind->isHidden(), !data);
        QVERIFY(boxes.ids().isEmpty());
    }

    // ---- 呈批费用 ----

    void approvedExpensesListed() {
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        QCOMPARE(w->PCtrl_main->currentIndex(), int(TFmaccountmanage::DisbursementPage));
        QVERIFY(w->Sbtn_Close->isHidden());
        QVERIFY(!w->Sbtn_Back->isHidden());
        QCOMPARE(documents(*w), (QStringList{QStringLiteral("CP-41 等待拨款 2026-12-02 1000.00"),
                                             QStringLiteral("CP-42 等待拨款 2026-11-21 250.50"),
                                             QStringLiteral("CP-46 等待拨款 2026-12-11 80.00"),
                                             QStringLiteral("合计:3笔 1330.50")}));
        // The totals row can be selected; it pays nothing.
        w->LV_FYCP->setCurrentItem(w->LV_FYCP->topLevelItem(3));
        QVERIFY(!w->SBtn_FYCP_Pay->isEnabled());
        Q_EMIT w->LV_FYCP->itemDoubleClicked(w->LV_FYCP->topLevelItem(3), 0);
        QVERIFY(s.forms.isEmpty());
        selectDocument(*w, QStringLiteral("CP-42"));
        QVERIFY(w->SBtn_FYCP_Pay->isEnabled());

        // Confirmed by hand: paid out, stored, and the row says so until the next load.
        w->PMN_FYCP_Confirm->trigger();
        QCOMPARE(documents(*w).at(1), QStringLiteral("CP-42 拨款完毕 2026-11-21 250.50"));
        QVERIFY(w->Lbl_CPFY_CZ_hit->isVisible());
        QCOMPARE(s.stored(QStringLiteral("SELECT sReserve1 FROM tloffercondoc WHERE iID=42")),
                 QStringLiteral("拨款完毕"));
        QTest::mouseClick(w->SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(documents(*w).size(), 3);
        QVERIFY(w->Lbl_CPFY_CZ_hit->isHidden());

        QTest::mouseClick(w->Sbtn_Back, Qt::LeftButton);
        QCOMPARE(w->PCtrl_main->currentIndex(), int(TFmaccountmanage::OverviewPage));
        QVERIFY(!w->Sbtn_Close->isHidden());
        QVERIFY(w->Sbtn_Back->isHidden());
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    // Each pay of CP-41 (approved 1000.00, 400.00 done and 300.00 pending against it): the amount
    // and status saved ("" closes the editor unsaved) and what the editor proposed.
    void payingADocument_data() {
        QTest::addColumn<QString>("before");  // SQL run before the first payment
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("proposals");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("the rest paid")
            << QString() << QStringList{"600.00|已支出"} << QStringList{"600.00"} << "拨款完成"
            << "拨款完毕";
        QTest::newRow("part paid, the rest proposed next")
            << QString() << QStringList{"500|已支出", ""} << QStringList{"600.00", "100.00"} << "等待拨款"
            << "等待拨款";
        QTest::newRow("a pending expense pays nothing")
            << QString() << QStringList{"600|待处理"} << QStringList{"600.00"} << "等待拨款"
            << "等待拨款";
        QTest::newRow("paid in full already, closed unsaved")
            << QStringLiteral("UPDATE tlledmielit SET fexmoney=600, shabitus='已支出' WHERE iID=52")
            << QStringList{""} << QStringList{"0.00"} << "拨款完成"
            << "拨款完毕";
    }
    void payingADocument() {
        QFETCH(QString, before);
        QFETCH(QStringList, saves);
        QFETCH(QStringList, proposals);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Hub s;
        QVERIFY(s.started());
        if (!before.isEmpty()) s.server->sql(before);
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        QStringList proposed;
        QString memo, reference;
        for (const QString& save : saves) {
            s.onForm = [&](RecordForm& form) {
                proposed << form.findChild<QLineEdit*>(QStringLiteral("Edt_fexmoney"))->text();
                memo = form.findChild<QComboBox*>(QStringLiteral("Cbb_sMemo"))->currentText();
                reference = form.findChild<QLineEdit*>(QStringLiteral("Edit_sReserve1"))->text();
                if (save.isEmpty()) return;
                form.findChild<QLineEdit*>(QStringLiteral("Edt_fexmoney"))->setText(save.section(u'|', 0, 0));
                form.findChild<QComboBox*>(QStringLiteral("Cbb_shabitus"))
                    ->setCurrentText(save.section(u'|', 1));
                QVERIFY(form.Save());
            };
            selectDocument(*w, QStringLiteral("CP-41"));
            w->SBtn_FYCP_Pay->click();
        }
        QCOMPARE(proposed, proposals);
        QCOMPARE(memo, QStringLiteral("拨款给：张三,呈批CP-41主题：差旅"));
        QCOMPARE(reference, QStringLiteral("CP-41"));
        QCOMPARE(documents(*w).at(0).section(u' ', 1, 1), shown);
        QCOMPARE(w->Lbl_CPFY_CZ_hit->isVisible(), shown == u"拨款完成");
        QCOMPARE(s.stored(QStringLiteral("SELECT sReserve1 FROM tloffercondoc WHERE iID=41")), stored);
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void aFailedReadOfThePaidAmountStopsThePayment() {
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        s.server->sql(QStringLiteral("ALTER TABLE tlledmielit RENAME TO tlledmielit_gone"));
        selectDocument(*w, QStringLiteral("CP-41"));
        w->SBtn_FYCP_Pay->click();
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::DisbursePaidFailed)});
        QVERIFY(s.forms.isEmpty());
    }

    // The editor opened here has the group's rights of 6031, not every right.
    void theExpenseEditorKeepsTheGroupsRights() {
        Hub s;
        QVERIFY(s.started());
        QList<Grant> grants = without({6031});
        grants << Grant{6031, grantedAt({10, 11, 12})};
        s.grant(grants);
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        s.onForm = [](RecordForm& form) { form.Print(); };
        selectDocument(*w, QStringLiteral("CP-46"));
        w->SBtn_FYCP_Pay->click();
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QVERIFY(boxes.lastText().contains(QStringLiteral("【打印】")));
    }

    void sortingKeepsTheTotalsLast_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("amount ascending")
            << int(TFmaccountmanage::PayApproved) << 1 << QStringList{"CP-46", "CP-42", "CP-41", ""};
        QTest::newRow("amount descending")
            << int(TFmaccountmanage::PayApproved) << 2 << QStringList{"CP-41", "CP-42", "CP-46", ""};
        QTest::newRow("date ascending")
            << int(TFmaccountmanage::PayDate) << 1 << QStringList{"CP-42", "CP-41", "CP-46", ""};
    }
    void sortingKeepsTheTotalsLast() {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(QStringList, numbers);
        Hub s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        for (int i = 0; i < clicks; ++i) w->SortDisbursements(column);
        QStringList got;
        for (int i = 0; i < w->LV_FYCP->topLevelItemCount(); ++i) got << w->LV_FYCP->topLevelItem(i)->text(0);
        QCOMPARE(got, numbers);
        QCOMPARE(documents(*w).last(), QStringLiteral("合计:3笔 1330.50"));
    }

    void oneDocumentSortedKeepsNoTotals() {
        QStringList rows = hubRows();
        rows << QStringLiteral("DELETE FROM tloffercondoc WHERE iID IN (42, 46)");
        Hub s(rows);
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ChenpiBokuan->click();
        QCOMPARE(w->LV_FYCP->topLevelItemCount(), 2);
        w->SortDisbursements(TFmaccountmanage::PayNumber);
        QCOMPARE(documents(*w), QStringList{QStringLiteral("CP-41 等待拨款 2026-12-02 1000.00")});
    }
};

ORDIX_TEST(TestAccountManage)
#include "test_tfmaccountmanage.moc"

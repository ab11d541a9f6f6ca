// The receivables and dispatch dashboard offscreen on a real server: the seven views over rows
// inside and outside their conditions, blanks, the category right, search, sorting, the windows the
// dispatcher opens, printing and export.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "finance.h"
#include "lookup/lookuplists.h"
#include "pdftext.h"
#include "registry/windowregistry.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmsaleacoremag.h"

namespace {

const QDate Today(2026, 12, 14);

QString day(QDate date) {
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

QStringList dashboardRows() {
    const QString bill = QStringLiteral(
        "INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sHabitus, fRealTotalMoney, fgetmoney, "
        "fungetmoney, "
        "fwritinvo, sAlInvo, sAlProd, fprocount, fExpoprocou, dGetmonylim, dInPro, dDate, iFk6061, iFK6066) "
        "VALUES (%1)");
    const QString past = day({2026, 12, 1}), later = day({2027, 1, 31});
    auto b = [&](const QString& values) { return bill.arg(values); };
    return {
        // Receivables and invoicing.
        b("1, '0001', 'XS-001', '甲公司', '进行中', 100, 0, 100, 0, '同意开票', '同意发货', 0, 0, " + past +
          ", 0, 46300, 1, -1"),
        b("2, '0001', 'XS-002', '乙公司', '进行中', 20, 20, 0, 0, '同意开票', '不可发货', 0, 0, " + past +
          ", 0, 46299, -1, 2"),
        b("3, '0001', 'XS-003', '丙公司', '进行中', 80, 80, 0, 0, '不可开票', '同意发货', 0, 0, " + later +
          ", 0, 46298, -1, -1"),
        b("4, '0002', 'XS-004', '丁公司', '进行中', 300, 100, 200, 0, '不可开票', '同意发货', 0, 0, " +
          later + ", 0, 46297, 1, -1"),
        b("5, '0001', 'XS-005', '戊公司', '进行中', 100.1000000001, 100.1, 0.0000000001, 0, '同意开票', "
          "'同意发货', 0, "
          "0, " +
          later + ", 0, 46296, -1, -1"),
        b("6, '0001', 'XS-006', '己公司', '进行中', 50.0000000001, 50, 0, 50, '同意开票', '同意发货', 0, "
          "0, " +
          later + ", 0, 46295, -1, -1"),
        b("7, '0001', 'XS-007', '庚公司', '已完成', 70, 0, 70, 0, '同意开票', '同意发货', 0, 0, " + later +
          ", 0, 46294, 1, -1"),
        b("8, '01', 'XS-008', '辛公司', '进行中', 60, 0, 60, 0, '同意开票', '同意发货', 0, 0, " + later +
          ", 0, 46293, -1, -1"),
        b("9, '0001', 'XS-009', '折扣50%商行', '进行中', 40, 0, 40, 0, '同意开票', '同意发货', 0, 0, " +
          later + ", 0, 46292, -1, -1"),
        b("10, '0001', 'XS-010', '折扣500商行', '进行中', 40, 0, 40, 0, '同意开票', '同意发货', 0, 0, " +
          later + ", 0, 46291, -1, -1"),
        b("11, '0001', 'XS-011', 'O''Brien贸易', '进行中', 30, 0, 30, 0, '同意开票', '同意发货', 0, 0, " +
          later + ", 0, 46290, -1, -1"),
        // To ship: nothing receivable, so none of them is a receivable.
        b("21, '0001', 'XS-021', '壬公司', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', 10, 4, 0, " + past +
          ", 46289, -1, -1"),
        b("22, '0001', 'XS-022', '癸公司', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', 10, 4, 0, " + later +
          ", 46288, -1, -1"),
        b("23, '0001', 'XS-023', '子公司', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', 10, 10, 0, 0, "
          "46287, -1, -1"),
        b("24, '0001', 'XS-024', '丑公司', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', 10, 9.99999, 0, 0, "
          "46286, -1, "
          "-1"),
        b("25, '0001', 'XS-025', '寅公司', '进行中', 0, 0, 0, 0, '同意开票', '不可发货', 10, 0, 0, 0, 46285, "
          "-1, -1"),
        QStringLiteral(
            "INSERT INTO tlExpoProMang (iID, sNo, fprocount, iFK6025, dDate) VALUES (1, 'CK-1', 4, 21, "
            "46289)"),
        QStringLiteral("INSERT INTO tlsalgmoney (iID, sNo, fmoney, sHabitus, iFK6025, dDate) VALUES "
                       "(1, 'SK-1', 20, '已到账', 2, 46299), (2, 'SK-2', 100, '已到账', 4, 46297)"),
        QStringLiteral("INSERT INTO tlExinvoice (iID, sNo, fmoneycou, sHabitus, iFK6025, dDate) VALUES "
                       "(1, 'KP-1', 50, '已开票', 5, 46296)"),
        // Stock limits (-1 none).
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, fwhnow, fwhmin, fwhmax, dDate) VALUES "
            "(1, '0001', 'P1', '螺丝', 3, 5, -1, 46300), (2, '0001', 'P2', '螺母', 5, -1, -1, 46299), "
            "(3, '0001', 'P3', '垫片', 10, 2, 10, 46298), (4, '0001', 'P4', '弹簧', 4, 2, 10, 46297)"),
        // Contracts and their settlements; only "已结算" counts.
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sNo, shabitus, fMoney, dpaymonylim, dEndDate, dDate) "
            "VALUES (1, '0001', 'HX-1', '进行中', 1000, ") +
            past + QStringLiteral(", 0, 46300), (2, '0001', 'HX-2', '进行中', 500, 0, ") + past +
            QStringLiteral(", 46299), (3, '0001', 'HX-3', '已完成', 900, 0, 0, 46298)"),
        QStringLiteral("INSERT INTO tjConPayCheck (iID, sHabitus, fGetMoney, fPayMoney, iFK7001) VALUES "
                       "(1, '已结算', 400, 0, 1), (2, '未结算', 300, 0, 1), (3, '已结算', 500, 0, 2)"),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sNo, shabitus, fMoney, dpaymonylim, dEndDate, "
            "dDate) VALUES (1, '0001', 'HC-1', '进行中', 800, 0, ") +
            later + QStringLiteral(", 46300)"),
        QStringLiteral("INSERT INTO tjBuyConPayCheck (iID, sHabitus, fGetMoney, fPayMoney, iFK7015) VALUES "
                       "(1, '已结算', 0, 300, 1)"),
        // Stock-in vouchers and their payments; the first has a blank quantity and empty dates.
        QStringLiteral(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sNo, sAlPay, fMoney, fprocount, dmonylim, dInPro, "
            "dDate) VALUES (1, '0001', 'RK-1', '同意付款', 1000, NULL, 0, 1, 46300), "
            "(2, '0001', 'RK-2', '付款完成', 500, 5, 0, 0, 46299), "
            "(3, '0001', 'RK-3', '不可付款', 200, 2, 0, ") +
            past + QStringLiteral(", 46298)"),
        QStringLiteral(
            "INSERT INTO tlledmielit (iID, sHabitus, fexmoney, finmoney, iFK6071, iFK6028, dDate) VALUES "
            "(1, '已支出', 300, 0, 1, -1, 46300), (2, '待处理', 200, 0, 1, -1, 46300), "
            "(3, '已到账', 0, 50, -1, 1, 46300)"),
        // Prepayment accounts: one customer's, one of both kinds, one of neither, one in credit.
        QStringLiteral(
            "INSERT INTO tlledgermanage (iID, sSortNo, sName, sType, fremain, fcremoney, iFk6061, iFk6066, "
            "dDate) VALUES (1, '0001', '甲预存', '业务单位预存货款', -100, 500, 1, -1, 46300), "
            "(2, '0001', '双方预存', '业务单位预存货款', -10, 0, 1, 2, 46299), "
            "(3, '0001', '无主预存', '业务单位预存货款', 0, 0, -1, -1, 46298), "
            "(4, '0001', '乙预存', '业务单位预存货款', 10, 0, 1, -1, 46297)"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (500, 6410, '华东', '0001')"),
    };
}

// "row key|column caption|text|picture": the text is not compared when it is "*", the picture is
// -1 for none.
using Cells = QStringList;

QTreeWidgetItem* rowWithKey(const QTreeWidget& list, int keyColumn, const QString& key) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(keyColumn) == key) return list.topLevelItem(i);
    return nullptr;
}

QStringList column(const QTreeWidget& list, int c) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(c);
    return out;
}

}  // namespace

class TestTFmsaleacoremag : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;

    TDM& dm() { return client->dm(); }

    std::unique_ptr<TFmsaleacoremag> open(int code) {
        ModuleContext c;
        c.moduleCode = c.baseCode = code;
        c.title = QStringLiteral("目录名称");
        std::unique_ptr<TFmsaleacoremag> w(TFmsaleacoremag::create(dm(), c));
        if (!w) return w;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1200, 700);
        w->show();
        return w;
    }

    void grantForDashboard(const QString& assignment) {
        server->sql(QStringLiteral("UPDATE tllSysUserLicense SET ") + assignment +
                    QStringLiteral(" WHERE iSerNo=6083"));
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = dashboardRows();
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
        dm().setClock([] { return QDateTime(Today, QTime(10, 0)); });
        dm().CurrentUserName = QStringLiteral("admin");
        dm().DataVersion = 1013;
    }
    void cleanupTestCase() {
        client.reset();
        server.reset();
    }
    void init() { grantForDashboard(QStringLiteral("iReserve2=0")); }

    void views_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("keyCaption");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<Cells>("cells");
        // Paid bills refused for invoicing and bills settled within a cent are not listed.
        QTest::newRow("6083 receivables")
            << 6083 << 0 << "销售单号"
            << QStringList{"XS-001", "XS-002", "XS-004", "XS-005", "XS-009", "XS-010", "XS-011", "合计:7"}
            << Cells{
                   "XS-001|收款期限|2026-12-01|3", "XS-001|已收总额|0.00|-1",    "XS-001|可否发货|同意发货|9",
                   "XS-002|已收总额|20.00|1",      "XS-002|收款期限|*|-1",       "XS-002|可否发货|不可发货|2",
                   "XS-004|未开票额|0|-1",         "XS-004|可否开票|不可开票|2", "XS-005|已收总额|100.10|1",
                   "XS-005|购货单位|戊公司|-1",    "XS-001|销售单号|XS-001|8",   "合计:7|应收总额|630.10|-1",
                   "合计:7|未开票额|330.10|-1",    "合计:7|销售单号||5"};
        QTest::newRow("6086 to ship")
            << 6086 << 0 << "销售单号" << QStringList{"XS-021", "XS-022", "合计:2"}
            << Cells{"XS-021|发货|已开出库单|6", "XS-021|购货单位|壬公司|3", "XS-022|发货|同意发货|8",
                     "XS-022|购货单位|癸公司|-1", "合计:2|已出库数|8.00|-1"};
        QTest::newRow("6092 below minimum") << 6092 << 0 << "产品编号" << QStringList{"P1", "合计:1"}
                                            << Cells{"P1|需要补货|2.00|2", "合计:1|当前库存|3.00|-1"};
        QTest::newRow("6092 above maximum")
            << 6092 << 1 << "产品编号" << QStringList{"P3", "合计:1"} << Cells{"P3|仓库超量|0.00|2"};
        QTest::newRow("6092 room below maximum")
            << 6092 << 2 << "产品编号" << QStringList{"P4", "合计:1"} << Cells{"P4|仓库空余|6.00|2"};
        QTest::newRow("6110 sales contracts")
            << 6110 << 0 << "合同编号" << QStringList{"HX-1", "HX-2", "合计:2"}
            << Cells{"HX-1|已收金额|400.00|-1",  "HX-1|未收金额|600.00|3", "HX-1|付款期限|2026-12-01|10",
                     "HX-2|未收金额|0.00|-1",    "HX-2|合同编号|HX-2|1",   "HX-2|付款期限||-1",
                     "合计:2|未收金额|600.00|-1"};
        QTest::newRow("6111 purchase contracts")
            << 6111 << 0 << "合同编号" << QStringList{"HC-1", "合计:1"}
            << Cells{"HC-1|已付金额|300.00|-1", "HC-1|未付金额|500.00|3", "HC-1|付款期限||-1"};
        QTest::newRow("6112 stock-in to pay")
            << 6112 << 0 << "入库单编号" << QStringList{"RK-1", "RK-3", "合计:2"}
            << Cells{"RK-1|已付金额|300.00|-1", "RK-1|未付金额|700.00|3", "RK-1|产品总数|0|-1",
                     "RK-1|付款期限||10",       "RK-1|交货期限||-1",      "RK-3|付款状态|不可付款|2",
                     "RK-3|付款期限||10",       "合计:2|产品总数|2.00|-1"};
        QTest::newRow("6113 prepayments")
            << 6113 << 0 << "预存货款账户名(业务单位)"
            << QStringList{"甲预存", "双方预存", "无主预存", "合计:3"}
            << Cells{"甲预存|可用支付额|400.00|3",     "甲预存|当前销售应收|300.00|-1",
                     "甲预存|需向对方追款|400.00|10",  "双方预存|当前销售应收|0.00|10",
                     "双方预存|需向对方追款|10.00|10", "无主预存|当前销售应收|0.00|-1",
                     "无主预存|需向对方追款|0.00|-1"};
    }
    void views() {
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(QString, keyCaption);
        QFETCH(QStringList, keys);
        QFETCH(Cells, cells);
        ui::DialogRecorder boxes;
        auto w = open(code);
        QVERIFY(w);
        if (mode > 0) {
            w->CBB_ProwhMinMax->setCurrentIndex(mode);
            w->CBB_ProwhMinMaxChange(mode);
        }
        QCOMPARE(boxes.ids(), QStringList());
        const int key = w->mainColumn(keyCaption);
        const int label = [&] {
            for (int c = 0; c < w->LV_Main->columnCount(); ++c)
                if (w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1)
                        ->text(c)
                        .startsWith(u"合计:"))
                    return c;
            return -1;
        }();
        QVERIFY(label >= 0);
        QStringList listed;
        for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w->LV_Main->topLevelItem(i);
            listed << (TFmsaleacoremag::rowId(*item) == TFmsaleacoremag::TotalRowId ? item->text(label)
                                                                                    : item->text(key));
        }
        QCOMPARE(listed, keys);
        QCOMPARE(w->statusPanel(1), QStringLiteral("共[%1]条记录").arg(keys.size() - 1));
        for (const QString& cell : cells) {
            const QStringList p = cell.split(u'|');
            QTreeWidgetItem* item = p[0].startsWith(u"合计:")
                                        ? w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1)
                                        : rowWithKey(*w->LV_Main, key, p[0]);
            QVERIFY2(item, qPrintable(cell));
            const int c = w->mainColumn(p[1]);
            QVERIFY2(c >= 0, qPrintable(cell));
            if (p[2] != u"*")
                QVERIFY2(item->text(c) == p[2], qPrintable(cell + QStringLiteral(" reads ") + item->text(c)));
            QVERIFY2(TFmsaleacoremag::cellImage(*item, c) == p[3].toInt(),
                     qPrintable(cell + QStringLiteral(" has picture ") +
                                QString::number(TFmsaleacoremag::cellImage(*item, c))));
        }
    }

    void lowerListFollowsTheRowAndTheTab() {
        auto w = open(6083);
        QCOMPARE(w->LV_Bottom->headerItem()->text(0), QStringLiteral("收款编号"));
        QTreeWidgetItem* bill = rowWithKey(*w->LV_Main, 0, QStringLiteral("XS-004"));
        w->LV_Main->setCurrentItem(bill);
        w->LV_MainClick(bill);
        QCOMPARE(column(*w->LV_Bottom, 0), QStringList{"SK-2"});
        QCOMPARE(w->LV_Bottom->topLevelItem(0)->text(2), QStringLiteral("100.00"));
        w->TabCtr_CenterBottom->setCurrentIndex(1);
        QCOMPARE(w->RelatedCode, 6073);
        QCOMPARE(w->LV_Bottom->headerItem()->text(0), QStringLiteral("开票编号"));
        QCOMPARE(column(*w->LV_Bottom, 0), QStringList());
        QTreeWidgetItem* other = rowWithKey(*w->LV_Main, 0, QStringLiteral("XS-005"));
        w->LV_Main->setCurrentItem(other);
        w->LV_MainClick(other);
        QCOMPARE(column(*w->LV_Bottom, 0), QStringList{"KP-1"});

        // The total row opens nothing; without a lower part (the stock view) a click does nothing.
        QTreeWidgetItem* total = w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1);
        w->TabCtr_CenterBottom->setCurrentIndex(0);
        w->LV_Main->setCurrentItem(bill);
        w->LV_MainClick(bill);
        w->LV_Main->setCurrentItem(total);
        w->LV_MainClick(total);
        QCOMPARE(column(*w->LV_Bottom, 0), QStringList{"SK-2"});
        auto stock = open(6092);
        QVERIFY(stock->NoRelated);
        QVERIFY(stock->Pnl_CenterBottom->isHidden());
    }

    void emptyListShowsOnlyAZeroTotal() {
        grantForDashboard(QStringLiteral("iReserve2=9999"));
        auto w = open(6083);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);
        QTreeWidgetItem* total = w->LV_Main->topLevelItem(0);
        QCOMPARE(TFmsaleacoremag::rowId(*total), TFmsaleacoremag::TotalRowId);
        QCOMPARE(total->text(w->mainColumn(QStringLiteral("收款期限"))), QStringLiteral("合计:0"));
        QCOMPARE(total->text(w->mainColumn(QStringLiteral("应收总额"))), QStringLiteral("0.00"));
        w->LV_Main->setCurrentItem(total);
        w->LV_MainClick(total);
        QCOMPARE(w->LV_Bottom->topLevelItemCount(), 0);
        // Sorting an empty list keeps its one total row.
        w->LV_MainColumnClick(3);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);
    }

    void categoryRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("bills");
        QTest::addColumn<QString>("label");
        QTest::newRow("no rights row") << QString() << LookupLists::NoCategory() << 0 << QString();
        QTest::newRow("a grant of 0: every category") << "iReserve2=0" << QString() << 7 << QString();
        QTest::newRow("a granted category") << "iReserve2=500"
                                            << "0001" << 6 << "授权管理[华东]类别的 销售应收与开票";
        QTest::newRow("a deleted granted category")
            << "iReserve2=9999" << LookupLists::NoCategory() << 0 << "没有任何授权管理销售应收与开票";
    }
    void categoryRight() {
        QFETCH(QString, rights);
        QFETCH(QString, prefix);
        QFETCH(int, bills);
        QFETCH(QString, label);
        if (rights.isEmpty())
            server->sql(QStringLiteral("UPDATE tllSysUserLicense SET iSerNo=-6083 WHERE iSerNo=6083"));
        else
            grantForDashboard(rights);
        ui::DialogRecorder boxes;
        auto w = open(6083);
        if (rights.isEmpty())
            server->sql(QStringLiteral("UPDATE tllSysUserLicense SET iSerNo=6083 WHERE iSerNo=-6083"));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(w->CategoryPrefix, prefix);
        QCOMPARE(w->LV_Main->topLevelItemCount(), bills + 1);
        QCOMPARE(w->Llb_MySQSortNo->isVisibleTo(w.get()), !label.isEmpty());
        if (!label.isEmpty()) QCOMPARE(w->Llb_MySQSortNo->text(), label);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bills");
        QTest::newRow("a buyer") << "甲公司" << QStringList{"XS-001"};
        QTest::newRow("another listed column") << "不可开票" << QStringList{"XS-004"};
        // Outside the "00" tree the search still finds it.
        QTest::newRow("a number's start")
            << "XS-00" << QStringList{"XS-001", "XS-002", "XS-004", "XS-005", "XS-008", "XS-009"};
        QTest::newRow("a percent sign is no wildcard") << "50%" << QStringList{"XS-009"};
        QTest::newRow("a quote") << "O'Brien" << QStringList{"XS-011"};
        QTest::newRow("an underscore is no wildcard") << "XS_0" << QStringList{};
        QTest::newRow("outside the condition") << "庚公司" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, bills);
        auto w = open(6083);
        ui::DialogRecorder boxes;
        w->CbB_SearchTxt->setEditText(text);
        w->SBtn_ListSearchClick();
        QCOMPARE(boxes.ids(), QStringList());
        QStringList found = column(*w->LV_Main, 0);
        QCOMPARE(found.takeLast(), QString());
        found.sort();
        QCOMPARE(found, bills);
        QCOMPARE(w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1)->text(2),
                 QStringLiteral("合计:%1").arg(bills.size()));
    }

    void blankSearchAsksForText() {
        auto w = open(6083);
        const int rows = w->LV_Main->topLevelItemCount();
        ui::DialogRecorder boxes;
        w->CbB_SearchTxt->setEditText(QStringLiteral("  "));
        w->SBtn_ListSearchClick();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dashboard.searchEmpty")});
        QCOMPARE(w->LV_Main->topLevelItemCount(), rows);
    }

    void sortsAmountsAsNumbersWithTheTotalLast() {
        auto w = open(6083);
        const int total = w->mainColumn(QStringLiteral("应收总额"));
        w->LV_MainColumnClick(total);
        QVERIFY(w->SortAscending);
        QStringList amounts = column(*w->LV_Main, total);
        QCOMPARE(amounts.takeLast(), QStringLiteral("630.10"));
        QCOMPARE(amounts, (QStringList{"20.00", "30.00", "40.00", "40.00", "100.00", "100.10", "300.00"}));
        QCOMPARE(TFmsaleacoremag::rowId(*w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1)),
                 TFmsaleacoremag::TotalRowId);
        // Descending, and dates as dates.
        w->LV_MainColumnClick(total);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(total), QStringLiteral("300.00"));
        const int due = w->mainColumn(QStringLiteral("收款期限"));
        w->LV_MainColumnClick(due);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(due), QStringLiteral("2026-12-01"));
        QCOMPARE(w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1)->text(due),
                 QStringLiteral("合计:7"));
    }

    void windowsThroughTheDispatcher() {
        TDM& d = dm();
        d.windows().letLaterReplace();
        finance::registerWindows(d.windows());
        d.LoggedIn = true;
        testkit::TabHost tabs;
        d.setMainWindow(&tabs);
        auto openModule = [&d](int code) {
            d.OpenModule(0, d.CurrentUserId, d.CurrentUserName, code, -1, QString(), QString(), 0, 0, 1, 1);
        };
        openModule(6083);
        openModule(6083);
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("销售应收与开票")});
        auto* window = qobject_cast<TFmsaleacoremag*>(tabs.shown);
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("My_FmSale6083"));
        QCOMPARE(window->ListCode, 6083);
        openModule(6110);
        QCOMPARE(tabs.tabs.size(), 2);
        auto* contracts = qobject_cast<TFmsaleacoremag*>(tabs.shown);
        QVERIFY(contracts && contracts != window);
        QPointer<QWidget> closing = window;
        window->Sbtn_CloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("销售合同应结算")});

        // A catalogue table that is no plain name opens nothing and says so.
        const QString coded = d.catalogue().encode(QStringLiteral("tlInpoProMang;DELETE FROM tlsalebill"));
        server->sql(QStringLiteral("UPDATE TllMyTable_f SET sTableName='%1' WHERE iSerNo=6071").arg(coded));
        ui::DialogRecorder boxes;
        openModule(6112);
        server->sql(QStringLiteral("UPDATE TllMyTable_f SET sTableName='%1' WHERE iSerNo=6071")
                        .arg(d.catalogue().encode(QStringLiteral("tlInpoProMang"))));
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dashboard.badTable")});
        QCOMPARE(tabs.tabs.size(), 1);
        delete contracts;
        QCOMPARE(d.openModules().count(), 0);
        d.setMainWindow(nullptr);
    }

    void oldDataVersionHidesPaymentsAndReceivables() {
        dm().DataVersion = 1003;
        auto w = open(6113);
        dm().DataVersion = 1013;
        QVERIFY(w->NoRelated);
        QVERIFY(w->Pnl_CenterBottom->isHidden());
        QTreeWidgetItem* account = rowWithKey(*w->LV_Main, 2, QStringLiteral("甲预存"));
        QVERIFY(account);
        QCOMPARE(account->text(w->mainColumn(QStringLiteral("当前销售应收"))), QStringLiteral("0.00"));
    }

    void printsAndExportsTheUpperList() {
        auto w = open(6083);
        if (testkit::havePdfToText()) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("dashboard.pdf"));
            const GridPrint::Options o = w->printOptions();
            QCOMPARE(o.rowNumberCaption, QStringLiteral("No"));
            QVERIFY(GridPrint::savePdf(w->printTable(), o, pdf));
            const QString text = testkit::pdfText(pdf);
            for (const QString& part :
                 {QStringLiteral("销售应收与开票共7条记录"), QStringLiteral("制表:admin"),
                  QStringLiteral("日期：2026-12-14"), QStringLiteral("XS-011")})
                QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
        }
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("dashboard.xlsx"));
        QString proposed;
        dm().dmNormal().sheetExport().chooseFile = [&](QWidget*, const QString& p) {
            proposed = QFileInfo(p).fileName();
            return target;
        };
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        w->PMN_Print_ExportXlsClick();
        QCOMPARE(proposed, QStringLiteral("销售应收与开票20261214.xlsx"));
        const auto read = sheets::SheetReader().read(target);
        QVERIFY(read.ok);
        QCOMPARE(read.table.rows.size(), 9);
        QCOMPARE(read.table.rows.at(0).at(0), QStringLiteral("销售单号"));
        QCOMPARE(read.table.rows.at(1).at(0), QStringLiteral("XS-001"));
    }

    void registeredForTheSevenListCodes() {
        WindowRegistry registry;
        finance::registerWindows(registry);
        for (int code : {6083, 6086, 6092, 6110, 6111, 6112, 6113}) QVERIFY(registry.specialList(code));
    }
};

ORDIX_TEST(TestTFmsaleacoremag)
#include "test_tfmsaleacoremag.moc"

// The sales funnel against a real server: the stage figures of the scope and the period, the bands,
// the shares and the totals row, the scope of the group's first quote category, and the stage order
// saved in one batch.
//
// Fixture (today Sunday 2026-12-13): quote categories 0001 (the seed's root), 000101 and 000102;
// three stages in the order 初步接触, 需求确认, 商务谈判. Quotes: 1 初步接触 100 (000101, 12-07, the
// week's Monday), 2 需求确认 300 (000102, 12-13 at 18:00), 3 需求确认 50 without customer (000102,
// 12-10), 4 商务谈判 50 (0001, 12-06, the Sunday before), 5 a stage no longer listed 1000 and 6 no
// stage 500 (000101), 7 初步接触 999 outside the root category.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "funnelpicture.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "paintedtext.h"
#include "readabletext.h"
#include "registry/moduledispatcher.h"
#include "sales.h"
#include "salesfunnel.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmsalesfunnel.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace funneltest {

QString at(int month, int day, int hour = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(QDate(2026, month, day), QTime(hour, 0))), 'f', 4);
}

QStringList fixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(900, 6410, 'A类', '000101', 'A类'), (901, 6410, 'B类', '000102', 'B类')"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, fReserve1) VALUES "
            "(910, 6258, '需求确认', '', '', 2), (911, 6258, '初步接触', '', '', 1), "
            "(912, 6258, '商务谈判', '', '', 3)"),
        QStringLiteral(
            "INSERT INTO tlsalechance (iID, sSortNo, sSaleFlow, sCustom, fRealTotalMoney, fprocount, dDate) "
            "VALUES (1, '000101', '初步接触', '甲', 100, 1, %1), (2, '000102', '需求确认', '乙', 300, 1, "
            "%2), "
            "(3, '000102', '需求确认', NULL, 50, 1, %3), (4, '0001', '商务谈判', '丙', 50, 1, %4), "
            "(5, '000101', '旧阶段', '丁', 1000, 1, %1), (6, '000101', '', '戊', 500, 1, %1), "
            "(7, 'ZZ', '初步接触', '己', 999, 1, %1)")
            .arg(at(12, 7), at(12, 13, 18), at(12, 10), at(12, 6)),
        // Group 7 may use only category B of the quotes; group 8 has no rights row for them.
        QStringLiteral("INSERT INTO tllSysUserLicense (iUserGroupNo, iSerNo, iReserve2, sPara1) VALUES "
                       "(7, 6017, 901, '0000000001111110000000000')"),
    };
}

struct Setup {
    explicit Setup(QStringList extra = {}) {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture() + extra;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
        d.CurrentUserName = QStringLiteral("admin");
        sales::registerWindows(d.windows());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

// Every row of a list as "cell|cell|...".
QStringList rows(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c) cells << list.topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

// The bands from the top (Img_rank_01) down: their label, or "-" for a hidden band.
QStringList bands(const TFmSalesFunnel& w) {
    QStringList out;
    for (int b = 1; b <= 8; ++b)
        out << (w.Pnl_Funnel->band(b)->isHidden() ? QStringLiteral("-") : w.Pnl_Funnel->label(b)->text());
    return out;
}

QString positions(const Setup& s) {
    QStringList out;
    const Dataset d = s.server->sql(
        QStringLiteral("SELECT sName, fReserve1 FROM TllMyBaseInfo WHERE iTypeID=6258 ORDER BY IDinfo"));
    for (int r = 0; r < d.rowCount(); ++r)
        out << d.value(r, 0).toString() + u'=' + QString::number(d.value(r, 1).toInt());
    return out.join(u',');
}

class TestSalesFunnel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Band k from the bottom shows the k-th stage from the end; bands above the stages are hidden
    // but the bottom one; of more than eight stages the first ones are not drawn.
    void bandsFromTheBottom_data() {
        QTest::addColumn<int>("stages");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("shown");
        QTest::newRow("3 stages, bottom: the last") << 3 << 1 << 2 << true;
        QTest::newRow("3 stages, third: the first") << 3 << 3 << 0 << true;
        QTest::newRow("3 stages, fourth: hidden") << 3 << 4 << -1 << false;
        QTest::newRow("1 stage, bottom") << 1 << 1 << 0 << true;
        QTest::newRow("no stage, bottom shown empty") << 0 << 1 << -1 << true;
        QTest::newRow("8 stages, top: the first") << 8 << 8 << 0 << true;
        QTest::newRow("9 stages, top: the second") << 9 << 8 << 1 << true;
        QTest::newRow("9 stages, bottom: the ninth") << 9 << 1 << 8 << true;
        QTest::newRow("no ninth band") << 9 << 9 << -1 << false;
    }
    void bandsFromTheBottom() {
        QFETCH(int, stages);
        QFETCH(int, band);
        QFETCH(int, stage);
        QFETCH(bool, shown);
        QCOMPARE(salesfunnel::bandStage(band, stages), stage);
        QCOMPARE(salesfunnel::bandShown(band, stages), shown);
    }

    // Every band's label reads at 4.5:1 or more on the band as the funnel draws it, eight stages
    // filling every band (the pale bands at the spout as well as the deep ones at the top), read from
    // the drawn pixels. The names alone: a name and its share (in the label's colour too) drawn close
    // together read as one block of ink, no line of text.
    void everyBandLabelReadsOnItsBand() {
        FunnelPicture funnel;
        QList<FunnelPicture::StageShare> stages;
        for (const char* name :
             {"初步接触", "需求确认", "方案报价", "商务谈判", "合同签订", "实施交付", "回款", "售后服务"})
            stages.append({QString::fromUtf8(name), QString()});
        funnel.showStages(stages);
        funnel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&funnel));
        QStringList faults;
        for (int b = 1; b <= 8; ++b) {
            QLabel* label = funnel.label(b);
            const QString name = label->text().trimmed();
            // The name, centred on the band (the band's slanted edges on the window's ground are none).
            const QList<testkit::PaintedText> texts = testkit::drawnTexts(*label);
            if (std::none_of(texts.begin(), texts.end(), [&](const testkit::PaintedText& t) {
                    return t.where.left() < label->width() / 2 && t.where.right() > label->width() / 2;
                }))
                faults << QStringLiteral("band %1 \"%2\": no line of text found").arg(b).arg(name);
            faults << testkit::faintDrawnTexts(*label, QStringLiteral("band %1 \"%2\"").arg(b).arg(name));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void sharesAndWeeks() {
        QCOMPARE(salesfunnel::shareText(350, 500), QStringLiteral("70.0%"));
        QCOMPARE(salesfunnel::shareText(100, 450), QStringLiteral("22.2%"));
        QCOMPARE(salesfunnel::shareText(0, 450), QStringLiteral("0.0%"));
        QCOMPARE(salesfunnel::shareText(0, 0), QStringLiteral("0"));
        // A Sunday belongs to the week that began the Monday six days before.
        QCOMPARE(salesfunnel::weekOf(QDate(2026, 12, 13)).begin, QDate(2026, 12, 7));
        QCOMPARE(salesfunnel::weekOf(QDate(2026, 12, 13)).end, QDate(2026, 12, 13));
        QCOMPARE(salesfunnel::weekOf(QDate(2026, 12, 7)).begin, QDate(2026, 12, 7));
    }

    // The list window's "商机销售漏斗分析" reaches the window through the data module's opener.
    void openedByTheOpener() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        QString opened;
        s.dm().dispatcher().runModal = [&](QDialog& d) {
            opened = d.objectName() + u'|' + d.windowTitle();
            d.show();
            QCOMPARE(static_cast<TFmSalesFunnel&>(d).LV_SalesFunnelList->topLevelItemCount(), 4);
        };
        s.dm().ShowSalesFunnel();
        QCOMPARE(opened, QStringLiteral("TFmSalesFunnel|销售漏斗(商机报价流程分析)"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // Every quote of the root category: the stages in their order with their customers (a quote
    // without one not counted), amounts and shares; the unknown and empty stages and the quote of
    // another category count nowhere.
    void stagesOfEveryQuote() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmSalesFunnel w(s.dm());
        w.show();
        QCOMPARE(w.Cbb_sSortName->currentText(), QStringLiteral("0001|所有销售单据"));
        QCOMPARE(w.periodMode(), 0);
        QVERIFY(w.Pnl_Dates->isHidden());
        QCOMPARE(rows(*w.LV_SalesFunnelList),
                 (QStringList{"初步接触|1|100.00|20.0%", "需求确认|1|350.00|70.0%", "商务谈判|1|50.00|10.0%",
                              "合计|3|500.00|"}));
        QCOMPARE(bands(w), (QStringList{"-", "-", "-", "-", "-", "初步接触\n20.0%", "需求确认\n70.0%",
                                        "商务谈判\n10.0%"}));
        const QTreeWidgetItem* first = w.LV_SalesFunnelList->topLevelItem(0);
        QCOMPARE(first->data(0, Qt::UserRole).toLongLong(), 911);
        QCOMPARE(first->data(0, SharedImages::ImageRole).toInt(), 125);
        const QTreeWidgetItem* totals = w.LV_SalesFunnelList->topLevelItem(3);
        QCOMPARE(totals->data(0, Qt::UserRole).toInt(), -10);
        QCOMPARE(totals->data(0, SharedImages::ImageRole).toInt(), 143);
        QVERIFY(totals->font(1).bold());
        QCOMPARE(totals->foreground(1).color(), ui::readableRed());
        // The rows as drawn, under the list's cell lines: every second one pale blue.
        const auto drawnRow = [&w](int row) {
            return testkit::drawnGround(
                *w.LV_SalesFunnelList->viewport(),
                w.LV_SalesFunnelList->visualItemRect(w.LV_SalesFunnelList->topLevelItem(row)));
        };
        QCOMPARE(drawnRow(0), QColor(Qt::white));
        QCOMPARE(drawnRow(1), QColor(0xE1, 0xF0, 0xFF));
        const QStringList undrawn = testkit::undrawnCellColours(*w.LV_SalesFunnelList);
        QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(u'\n')));
        QCOMPARE(rows(*w.LV_ListTitleSet), (QStringList{"初步接触", "需求确认", "商务谈判"}));
        QVERIFY(boxes.ids().isEmpty());
    }

    // "本周" on a Sunday: the Monday before to that Sunday, its last day at 18:00 included; "本月"
    // the whole month; "所有商机" back to every quote.
    void periods() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmSalesFunnel w(s.dm());
        w.show();
        QTest::mouseClick(w.SBtn_Week, Qt::LeftButton);
        QCOMPARE(w.periodMode(), 1);
        QVERIFY(!w.Pnl_Dates->isHidden());
        QCOMPARE(w.DTP_begin->date(), QDate(2026, 12, 7));
        QCOMPARE(w.DTP_End->date(), QDate(2026, 12, 13));
        QCOMPARE(rows(*w.LV_SalesFunnelList),
                 (QStringList{"初步接触|1|100.00|22.2%", "需求确认|1|350.00|77.8%", "商务谈判|0|0|0.0%",
                              "合计|2|450.00|"}));
        QTest::mouseClick(w.SBtn_Month, Qt::LeftButton);
        QCOMPARE(w.DTP_begin->date(), QDate(2026, 12, 1));
        QCOMPARE(w.DTP_End->date(), QDate(2026, 12, 31));
        QCOMPARE(w.LV_SalesFunnelList->topLevelItem(3)->text(2), QStringLiteral("500.00"));
        // Free days: the pickers as they stand, the two days included.
        w.DTP_begin->setDate(QDate(2026, 12, 6));
        w.DTP_End->setDate(QDate(2026, 12, 7));
        QTest::mouseClick(w.SBtn_AnyTime, Qt::LeftButton);
        QCOMPARE(rows(*w.LV_SalesFunnelList), (QStringList{"初步接触|1|100.00|66.7%", "需求确认|0|0|0.0%",
                                                           "商务谈判|1|50.00|33.3%", "合计|2|150.00|"}));
        QTest::mouseClick(w.SBtn_All, Qt::LeftButton);
        QCOMPARE(w.periodMode(), 0);
        QVERIFY(w.Pnl_Dates->isHidden());
        QCOMPARE(w.LV_SalesFunnelList->topLevelItem(3)->text(2), QStringLiteral("500.00"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // The scope is the group's first quote category: a group granted category B sees its quotes only;
    // a group without any sees every stage with 0, the shares "0" and the bands' names with "0".
    void scopeOfTheGroup() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.dm().CurrentUser.userGroupNo = 7;
        {
            TFmSalesFunnel w(s.dm());
            w.show();
            QCOMPARE(w.Cbb_sSortName->currentText(), QStringLiteral("000102|B类"));
            QCOMPARE(rows(*w.LV_SalesFunnelList),
                     (QStringList{"初步接触|0|0|0.0%", "需求确认|1|350.00|100.0%", "商务谈判|0|0|0.0%",
                                  "合计|1|350.00|"}));
        }
        s.dm().CurrentUser.userGroupNo = 8;
        TFmSalesFunnel w(s.dm());
        w.show();
        QCOMPARE(w.Cbb_sSortName->count(), 0);
        QCOMPARE(rows(*w.LV_SalesFunnelList),
                 (QStringList{"初步接触|0|0|0", "需求确认|0|0|0", "商务谈判|0|0|0", "合计|0|0.00|"}));
        QCOMPARE(bands(w).last(), QStringLiteral("商务谈判\n0"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // "上移" and "下移" at both ends and between; "保存顺序" writes 1..n at once and the refresh
    // shows the new order in both lists and the funnel.
    void stageOrder() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmSalesFunnel w(s.dm());
        w.show();
        w.PGC_Main->setCurrentWidget(w.TabSheet2);
        QTreeWidget& list = *w.LV_ListTitleSet;
        // No selection: "上移" selects the last stage, "下移" the first; nothing moves.
        QTest::mouseClick(w.SBtn_Up, Qt::LeftButton);
        QCOMPARE(list.currentItem()->text(0), QStringLiteral("商务谈判"));
        list.clearSelection();
        QTest::mouseClick(w.SBtn_Down, Qt::LeftButton);
        QCOMPARE(list.currentItem()->text(0), QStringLiteral("初步接触"));
        // On the first stage "上移" turns itself off.
        QTest::mouseClick(w.SBtn_Up, Qt::LeftButton);
        QVERIFY(!w.SBtn_Up->isEnabled());
        QVERIFY(w.SBtn_Down->isEnabled());
        QCOMPARE(rows(list), (QStringList{"初步接触", "需求确认", "商务谈判"}));
        // Down twice: the first stage ends last, then "下移" turns itself off there.
        QTest::mouseClick(w.SBtn_Down, Qt::LeftButton);
        QVERIFY(w.SBtn_Up->isEnabled());
        QTest::mouseClick(w.SBtn_Down, Qt::LeftButton);
        QCOMPARE(rows(list), (QStringList{"需求确认", "商务谈判", "初步接触"}));
        QCOMPARE(list.currentItem()->data(0, Qt::UserRole).toLongLong(), 911);
        QTest::mouseClick(w.SBtn_Down, Qt::LeftButton);
        QVERIFY(!w.SBtn_Down->isEnabled());
        QCOMPARE(positions(s), QStringLiteral("需求确认=2,初步接触=1,商务谈判=3"));

        QTest::mouseClick(w.SBtn_SaveOrder, Qt::LeftButton);
        QCOMPARE(positions(s), QStringLiteral("需求确认=1,初步接触=3,商务谈判=2"));
        QCOMPARE(rows(list), (QStringList{"需求确认", "商务谈判", "初步接触"}));
        QCOMPARE(rows(*w.LV_SalesFunnelList).first(), QStringLiteral("需求确认|1|350.00|70.0%"));
        QCOMPARE(bands(w).last(), QStringLiteral("初步接触\n20.0%"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // A position the database refuses (a trigger on the last stage's row) leaves every position as
    // it was, says so, and keeps the draft for another try.
    void failedOrderWritesNothing() {
        Setup s(
            {QStringLiteral("CREATE TRIGGER refuse_stage BEFORE UPDATE ON TllMyBaseInfo WHEN NEW.IDinfo=912 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")});
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmSalesFunnel w(s.dm());
        w.show();
        w.PGC_Main->setCurrentWidget(w.TabSheet2);
        QTreeWidget& list = *w.LV_ListTitleSet;
        list.setCurrentItem(list.topLevelItem(0));
        QTest::mouseClick(w.SBtn_Down, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_SaveOrder, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("funnel.orderSaveFailed")});
        QCOMPARE(positions(s), QStringLiteral("需求确认=2,初步接触=1,商务谈判=3"));
        QCOMPARE(rows(list), (QStringList{"需求确认", "初步接触", "商务谈判"}));
    }
};

}  // namespace funneltest

ORDIX_TEST(funneltest::TestSalesFunnel)
#include "test_salesfunnel.moc"

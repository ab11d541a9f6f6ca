// The average inbound cost tool against a real server: what is costed in which mode and format,
// rows without lines, products kept in several warehouses, withheld cost columns, refused writes
// and the result the opener hands back.
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "lookup/categorycombo.h"
#include "media/sharedimages.h"
#include "stocktoolmessages.h"
#include "stocktoolsfixture.h"
#include "testregistry.h"
#include "tfmprocostcalc.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace costcalctest {

using stocktools::day;
using stocktools::id;
using stocktools::Now;
using stocktools::rightsWith;
using stocktools::Setup;

// A01 lies in all three warehouses; B02 has no stock-in line; D'04 has a quote in its number; F06
// was stocked in only before December; E05 lies outside the "00" warehouses. A01's second line
// belongs to a voucher not stocked in yet.
QStringList costRows() {
    return {
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fReserve1, "
            "dReserve1, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'A01', '办公椅', 5, NULL, 10), "
            "(2, '000102', '门市仓库', '门市仓库', 'A01', '办公椅', 5, NULL, 4), "
            "(3, '000103', '备件仓库', '备件仓库', 'A01', '办公椅', 5, NULL, 1), "
            "(4, '000101', '总仓库', '总仓库', 'B02', '会议桌', 7.25, %1, 3), "
            "(5, '000101', '总仓库', '总仓库', 'C03', '文件柜', 2, NULL, 6), "
            "(6, '000102', '门市仓库', '门市仓库', 'D''04', '台灯', 1, NULL, 2), "
            "(7, '9901', '外仓', '外仓', 'E05', '外仓货', 9, NULL, 1), "
            "(8, '000102', '门市仓库', '门市仓库', 'F06', '旧货', 2.75, NULL, 1)")
            .arg(day(QDate(2025, 1, 1))),
        QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (1, 'RK-1', '已入库'), "
                       "(2, 'RK-2', '未入库')"),
        QStringLiteral(
            "INSERT INTO tjInpoProLit (iID, iFK6071, sNo, fRealTotalPrice, iNumber, ddate, swarehouse) "
            "VALUES (1, 1, 'A01', 60, 5, %1, '总仓库'), (2, 2, 'A01', 40, 3, %2, '门市仓库'), "
            "(3, 1, 'C03', 10, 3, %3, '总仓库'), (4, 1, 'D''04', 9, 2, %4, '门市仓库'), "
            "(5, 1, 'F06', 30, 10, %5, '门市仓库'), (6, 1, 'E05', 50, 5, %3, '外仓')")
            .arg(day(QDate(2026, 11, 20)), day(QDate(2026, 12, 5)), day(QDate(2026, 12, 10)),
                 day(QDate(2026, 12, 2)), day(QDate(2026, 10, 1))),
    };
}

using Costs = QMap<QString, double>;

// The stored cost of each product row by number (all rows of a number must agree).
Costs storedCosts(const Setup& s) {
    Costs out;
    const Dataset d = s.sql(QStringLiteral("SELECT sNo, fReserve1 FROM qdhproductinfo ORDER BY iID"));
    for (qsizetype r = 0; r < d.rowCount(); ++r) {
        const QString no = d.value(r, 0).toString();
        const double cost = d.value(r, 1).toDouble();
        if (out.contains(no) && out.value(no) != cost) return {{QStringLiteral("disagree ") + no, cost}};
        out.insert(no, cost);
    }
    return out;
}

QList<QTreeWidgetItem*> rowsOf(const QTreeWidget& list, const QString& number) {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(TFmProCostCalc::ColNo) == number) out << list.topLevelItem(i);
    return out;
}

QStringList unticked(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) != Qt::Checked) out << list.topLevelItem(i)->text(1);
    return out;
}

int picture(const QTreeWidgetItem& item) {
    const QVariant v = item.data(0, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}

void runThrough(TFmProCostCalc& w, bool save = true) {
    QTest::mouseClick(w.SBtn_GetProList, Qt::LeftButton);
    QTest::mouseClick(w.SBtn_CalcAvePrice, Qt::LeftButton);
    if (save) QTest::mouseClick(w.SBtn_SavetoPro, Qt::LeftButton);
}

class TestProCostCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void costsAndStoresTheAverage_data() {
        QTest::addColumn<bool>("fromDay");
        QTest::addColumn<QString>("moneyFormat");
        QTest::addColumn<bool>("withheld");
        QTest::addColumn<Costs>("expected");
        QTest::addColumn<QStringList>("untickedRows");
        // Pending lines count (A01: 60 + 40 over 5 + 3); 10.00 over 3 keeps 8 decimals whatever the
        // format; B02 has nothing to average and keeps its cost; E05 is outside the "00" warehouses.
        const Costs all{{"A01", 12.5}, {"B02", 7.25}, {"C03", 3.33333333},
                        {"D'04", 4.5}, {"E05", 9},    {"F06", 3}};
        QTest::newRow("all lines") << false << "0.00" << false << all << QStringList{"B02"};
        QTest::newRow("whole yuan shown") << false << "0" << false << all << QStringList{"B02"};
        QTest::newRow("cost withheld") << false << "0.00" << true << all << QStringList{"B02"};
        // From 2026-12-01: A01's pending line alone; F06 has none since and keeps its cost.
        Costs since = all;
        since["A01"] = 13.33333333;
        since["F06"] = 2.75;
        QTest::newRow("from a day") << true << "0.00" << false << since << QStringList{"B02", "F06"};
    }
    void costsAndStoresTheAverage() {
        QFETCH(bool, fromDay);
        QFETCH(QString, moneyFormat);
        QFETCH(bool, withheld);
        QFETCH(Costs, expected);
        QFETCH(QStringList, untickedRows);
        Setup s(costRows());
        QVERIFY(s.started());
        s.dm().MoneyFormat = moneyFormat;
        if (withheld) s.grantProducts(rightsWith({6, 10, 11, 12}));
        ui::DialogRecorder boxes;
        TFmProCostCalc w(s.dm());
        QCOMPARE(w.Lbl_sSortNo->text(), QStringLiteral("00"));
        QVERIFY(w.Cbb_sSortName->findCategory(QStringLiteral("000103"), QStringLiteral("备件仓库")) >= 0);
        QCOMPARE(w.Lbl_dateEnd->text(), QStringLiteral("2026-12-14"));
        QCOMPARE(w.LV_Main->header()->isHidden(), withheld);
        QCOMPARE(w.LV_Main->isColumnHidden(TFmProCostCalc::ColAverage), withheld);
        QCOMPARE(w.windowTitle().endsWith(QStringLiteral(" - 您没有察看成本价的权限")), withheld);
        if (fromDay) {
            w.Rbtn_CalBefore->setChecked(true);
            w.DTP_DateCalBefore->setDate(QDate(2026, 12, 1));
        }
        QTest::mouseClick(w.SBtn_GetProList, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        QVERIFY(rowsOf(*w.LV_Main, QStringLiteral("E05")).isEmpty());
        QVERIFY(!w.SBtn_SavetoPro->isEnabled());
        QTest::mouseClick(w.SBtn_CalcAvePrice, Qt::LeftButton);
        QCOMPARE(unticked(*w.LV_Main), untickedRows);

        // The three warehouse rows of A01 show the same figures.
        const QList<QTreeWidgetItem*> a01 = rowsOf(*w.LV_Main, QStringLiteral("A01"));
        QCOMPARE(a01.size(), 3);
        for (const QTreeWidgetItem* row : a01) {
            QCOMPARE(row->text(TFmProCostCalc::ColAverage), a01.first()->text(TFmProCostCalc::ColAverage));
            QCOMPARE(picture(*row), int(TFmProCostCalc::PictureComputed));
        }
        const QTreeWidgetItem* c03 = rowsOf(*w.LV_Main, QStringLiteral("C03")).first();
        QCOMPARE(c03->text(TFmProCostCalc::ColAverage),
                 moneyFormat == u"0" ? QStringLiteral("3") : QStringLiteral("3.33"));
        // A row with nothing to average shows its current cost and no picture.
        const QTreeWidgetItem* b02 = rowsOf(*w.LV_Main, QStringLiteral("B02")).first();
        QCOMPARE(b02->text(TFmProCostCalc::ColAverage), b02->text(TFmProCostCalc::ColCost));
        QCOMPARE(b02->text(TFmProCostCalc::ColCostDate), QStringLiteral("2025-01-01"));
        QCOMPARE(picture(*b02), -1);

        QTest::mouseClick(w.SBtn_SavetoPro, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(storedCosts(s), expected);
        QCOMPARE(w.resultTag(), 10);
        QVERIFY(!w.SBtn_CalcAvePrice->isEnabled() && !w.SBtn_SavetoPro->isEnabled());
        // Saved rows carry today; rows left unticked keep their date.
        QCOMPARE(s.scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM qdhproductinfo WHERE iID=5"))
                     .toDouble(),
                 jetdate::fromDate(Now.date()));
        QCOMPARE(s.scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM qdhproductinfo WHERE iID=4"))
                     .toDouble(),
                 jetdate::fromDate(QDate(2025, 1, 1)));
        QCOMPARE(picture(*c03), int(TFmProCostCalc::PictureSaved));
    }

    // A row with nothing to average is saved once ticked again, with its current cost and today; a
    // single warehouse row of a product writes every warehouse row of its number.
    void ticksDecideWhatIsSaved() {
        Setup s(costRows());
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmProCostCalc w(s.dm());
        runThrough(w, false);
        QTest::mouseClick(w.SBtn_UnSelectAllTitle_SF, Qt::LeftButton);  // only B02 stays ticked
        QCOMPARE(unticked(*w.LV_Main).size(), 6);
        QTest::mouseClick(w.SBtn_UnSelectAllTitle_SF, Qt::LeftButton);
        for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i)
            w.LV_Main->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        rowsOf(*w.LV_Main, QStringLiteral("B02")).first()->setCheckState(0, Qt::Checked);
        rowsOf(*w.LV_Main, QStringLiteral("A01")).at(1)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(w.SBtn_SavetoPro, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList());
        const Costs stored = storedCosts(s);
        QCOMPARE(stored.value(QStringLiteral("A01")), 12.5);
        QCOMPARE(stored.value(QStringLiteral("B02")), 7.25);
        QCOMPARE(stored.value(QStringLiteral("C03")), 2.0);
        const double today = jetdate::fromDate(Now.date());
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM qdhproductinfo WHERE dReserve1=%1").arg(today))
                     .toInt(),
                 4);
    }

    void warehouseAndModeChoose_the_list() {
        Setup s(costRows());
        QVERIFY(s.started());
        TFmProCostCalc w(s.dm());
        w.Cbb_sSortName->setCurrentIndex(
            w.Cbb_sSortName->findCategory(QStringLiteral("000102"), QStringLiteral("门市仓库")));
        QCOMPARE(w.Lbl_sSortNo->text(), QStringLiteral("000102"));
        QTest::mouseClick(w.SBtn_GetProList, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 3);
        QVERIFY(w.SBtn_CalcAvePrice->isEnabled());
        QTest::mouseClick(w.SBtn_CalcAvePrice, Qt::LeftButton);
        QVERIFY(w.SBtn_SavetoPro->isEnabled());
        // Another mode ends the cycle: the user extracts again.
        w.Rbtn_CalBefore->setChecked(true);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        QVERIFY(!w.SBtn_CalcAvePrice->isEnabled() && !w.SBtn_SavetoPro->isEnabled());
        QCOMPARE(w.resultTag(), 0);
    }

    void openerAnswersTheSaveTag_data() {
        QTest::addColumn<QString>("refuse");  // the condition of a trigger refusing product updates
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("notSaved");  // the count the message gives; empty: no message
        QTest::newRow("closed unsaved") << QString() << false << 0 << QString();
        QTest::newRow("saved") << QString() << true << 10 << QString();
        QTest::newRow("one row refused") << "NEW.sNo='C03'" << true << 10 << "1";
        // Six ticked rows: A01 three times, C03, D'04, F06.
        QTest::newRow("every row refused") << "1" << true << 0 << "6";
    }
    void openerAnswersTheSaveTag() {
        QFETCH(QString, refuse);
        QFETCH(bool, save);
        QFETCH(int, tag);
        QFETCH(QString, notSaved);
        QStringList rows = costRows();
        if (!refuse.isEmpty())
            rows << QStringLiteral(
                        "CREATE TRIGGER refuse_cost BEFORE UPDATE ON qdhproductinfo WHEN %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(refuse);
        Setup s(rows);
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        int refusedPicture = 0;
        s.onModal = [&](QDialog& d) {
            auto& w = dynamic_cast<TFmProCostCalc&>(d);
            runThrough(w, save);
            const QTreeWidgetItem* c03 = rowsOf(*w.LV_Main, QStringLiteral("C03")).first();
            refusedPicture = picture(*c03);
        };
        QCOMPARE(s.dm().ShowCostCalcTool(), tag);
        if (notSaved.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList());
        } else {
            QCOMPARE(boxes.ids(), QStringList{id(products::msg::CostRowsNotSaved)});
            QVERIFY2(boxes.lastText().contains(notSaved), qPrintable(boxes.lastText()));
            // A refused row keeps the picture of its computation.
            QCOMPARE(refusedPicture, int(TFmProCostCalc::PictureComputed));
            QCOMPARE(storedCosts(s).value(QStringLiteral("C03")), 2.0);
        }
        if (refuse == u"NEW.sNo='C03'") QCOMPARE(storedCosts(s).value(QStringLiteral("D'04")), 4.5);
    }
};

}  // namespace costcalctest

ORDIX_TEST(costcalctest::TestProCostCalc)
#include "test_tfmprocostcalc.moc"

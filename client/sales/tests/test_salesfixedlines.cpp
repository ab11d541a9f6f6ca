// The quote, the sale bill and the price list on a database at data version 1010 against a real
// server: their lines in the fixed sixteen-column grid, the discount columns the price list switches
// for every document shown next, and a sale bill made from a quote and saved with its stock-out.
//
// Fixture: the version row stamped 1010; quote 5 with lines P1 2 x 20 and P2 3 x 10 (discounted 8);
// products P1 (stock row 1, 100 in 总仓库) and P2 (row 3, 30); voucher category 销售出库.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/lineframemessages.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlpriceform.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace {

const QDateTime FixedLinesNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList fixedSalesFixture() {
    return {
        QStringLiteral("UPDATE Tllistp SET iPara1=1010 WHERE iID=-1"),
        QString::fromUtf8("INSERT INTO tlsalechance (iID, sNo, sCustom, shabitus, sChancerate) VALUES "
                          "(5, 'BJ-5', '丙客户', '进行中', '洽谈')"),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, sUnit, iNumber, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES (51, 1, 5, 'P1', '甲', '个', 2, 20, 20, 40, "
            "40), "
            "(52, 2, 5, 'P2', '乙', '片', 3, 10, 8, 30, 24)"),
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (3, '000101', '总仓库', '总仓库', 'P2', "
            "'乙', 30)"),
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (901, 6541, '销售出库', '00010001', '销售出库', 31, "
            "32, 0, 0)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo IN (6025, 6017, 6100)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6026, 6018, 6101, 6072, 7012)"),
    };
}

QString allRights() {
    return QString(25, u'1');
}

}  // namespace

class TestSalesFixedLines : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double number(const QString& sql) { return scalar(sql).toDouble(); }

    // The form the registry opens for `module`, from `source` (a quote's id under 6017) if given.
    template <typename F>
    std::unique_ptr<F> open(int module, qint64 record = 0, qint64 quote = -1) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        RecordOpen o;
        if (!entry ||
            !dm().recordOpener().prepare(*entry, 0, module, module, record, QString(), allRights(), 0, o))
            return nullptr;
        if (quote > 0) o.LinkedIds.insert(6017, quote);
        auto f = std::unique_ptr<F>(static_cast<F*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static bool discountColumnsShown(const TFramEditSelPro& frame) {
        return !frame.SG_Main->isColumnHidden(lines::FixedDiscountPriceColumn) &&
               !frame.SG_Main->isColumnHidden(lines::FixedDiscountTotalColumn);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << fixedSalesFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        // As the login sets them from the version row.
        dm().DataVersion = scalar(QStringLiteral("SELECT iPara1 FROM Tllistp WHERE iID=-1")).toInt();
        dm().ColumnLayoutMode = dm().DataVersion > 1010 ? 1 : 0;
        QCOMPARE(dm().ColumnLayoutMode, 0);
        dm().QuantityFormat = QStringLiteral("0");
        dm().MoneyFormat = QStringLiteral("0.00");
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return FixedLinesNow; });
        dm().ModuleTreeCodes = {6017, 6025, 6100, 6072};
        dm().ModuleRightsList = {allRights(), allRights(), allRights(), allRights()};
        dm().StockOutRight = 1;
        sales::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
        dm().WriteRegString(QStringLiteral("qdsalecksort"), QStringLiteral("00010001|销售出库"));
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // The price list's box switches the discount columns for itself and stores the choice, which
    // the quote shown next follows.
    void thePriceListsBoxSetsTheDiscountColumnsOfTheNextQuote_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ticked hides them") << true << "0";
        QTest::newRow("unticked shows them") << false << "1";
    }
    void thePriceListsBoxSetsTheDiscountColumnsOfTheNextQuote() {
        QFETCH(bool, ticked);
        QFETCH(QString, stored);
        dm().WriteRegString(QStringLiteral("qdsyzkjg"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
        auto list = open<TFmEditlpriceform>(TFmEditlpriceform::Module);
        QVERIFY(list);
        QVERIFY(list->CHB_showzkj->isVisible());
        QCOMPARE(list->CHB_showzkj->text(), QStringLiteral("不显示折扣"));
        QCOMPARE(list->CHB_showzkj->isChecked(), !ticked);
        list->CHB_showzkj->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsyzkjg")), stored);
        QCOMPARE(discountColumnsShown(*list->FramEditSelPro1), !ticked);
        list.reset();
        // The quote goes by the stored choice, whatever the switch holds as it opens.
        dm().ShowDiscounts = ticked ? 1 : 0;

        auto quote = open<TFmEditSaleChance>(TFmEditSaleChance::Module, 5);
        QVERIFY(quote);
        QCOMPARE(discountColumnsShown(*quote->FramEditSelPro1), !ticked);
        // The quote's own lines in the fixed grid: numbered from 1, below the header.
        const TFramEditSelPro& frame = *quote->FramEditSelPro1;
        QCOMPARE(frame.LastLineRow, 5);
        QCOMPARE(frame.model().displayText(1, lines::FixedRowNoColumn), QStringLiteral("2"));
        QCOMPARE(frame.model().displayText(1, lines::FixedProductNoColumn), QStringLiteral("P2"));
    }

    // A sale bill made from the quote takes its lines below the header, numbered from 1, with the
    // fixed grid's totals; saved with its stock-out, the stock and the bill's unshipped quantities
    // fall by exactly the lines.
    void aBillFromAQuoteShipsExactlyItsLines() {
        ui::DialogRecorder boxes;
        auto f = open<TFmEdittlsalebill>(TFmEdittlsalebill::Module, 0, 5);
        QVERIFY(f);
        TFramEditSelPro& frame = *f->FramEditSelPro1;
        QCOMPARE(frame.ModuleCode, TFmEdittlsalebill::Module);
        QCOMPARE(frame.LastLineRow, 5);
        const lines::LineGridModel& m = frame.model();
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.displayText(0, lines::FixedRowNoColumn), QStringLiteral("1"));
        QCOMPARE(m.displayText(0, lines::FixedProductNoColumn), QStringLiteral("P1"));
        QCOMPARE(m.displayText(1, lines::FixedRowNoColumn), QStringLiteral("2"));
        QCOMPARE(frame.Edt_fTotalNumber->text(), QStringLiteral("5"));
        QCOMPARE(frame.Edt_fTotalMoney->text(), QStringLiteral("70.00"));
        QCOMPARE(frame.Edt_fRealTotalMoney->text(), QStringLiteral("64.00"));
        QCOMPARE(f->value(u"fprocount").toDouble(), 5.0);
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), 64.0);

        // A picture of the bill for a look under a real display (not part of the checks).
        if (const QString shot = qEnvironmentVariable("ORDIX_FIXED_BILL_SHOT"); !shot.isEmpty())
            f->grab().save(shot);
        f->chk_AndOutPro->setChecked(true);
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 bill = f->recordTag();
        QCOMPARE(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=1")), 98.0);
        QCOMPARE(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=3")), 27.0);
        const Dataset billLines = m_server->sql(
            QStringLiteral("SELECT iRowNo, sNo, iNumber, funProCout FROM tlsaleprolit WHERE iFK6025=%1 "
                           "ORDER BY iRowNo")
                .arg(bill));
        QCOMPARE(billLines.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(billLines.value(r, 0).toInt(), r + 1);
            QCOMPARE(billLines.value(r, 3).toDouble(), 0.0);
        }
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit v JOIN tlsaleprolit s ON "
                                       "s.iID=v.iFK6026 WHERE s.iFK6025=%1 AND v.iNumber=s.iNumber "
                                       "AND v.swarehouse='总仓库'")
                            .arg(bill)),
                 2.0);
        QCOMPARE(number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=%1").arg(bill)), 5.0);
        // The quote's lines stay its own.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tlsalchprolit WHERE iFK6017=5")), 2.0);
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    // The printed list takes the fixed grid's columns by position; a grid without lines gives an
    // empty list whatever the least number of printed lines.
    // A bill whose lines could not be read says so and cannot be saved: a save would store it and
    // its totals from a grid that never held its lines.
    void aBillWhoseLinesDidNotLoadCannotBeSaved() {
        m_server->sql(
            QString::fromUtf8("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sHabitus, "
                              "sSaleCompany, sComInvo, "
                              "fprocount, fProMoney, fRealTotalMoney) VALUES (60, '0001', '', 'XS-60', "
                              "'丙客户', '进行中', '本公司', "
                              "'丙客户', 2, 40, 40)"));
        m_server->sql(QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (601, 1, 60, 'P1', '甲', 2, 20, 20, 40, 40)"));
        m_server->sql(QStringLiteral("ALTER TABLE tlsaleprolit RENAME TO tlsaleprolit_away"));
        ui::DialogRecorder recorder;
        auto bill = open<TFmEdittlsalebill>(6025, 60);
        QVERIFY(bill);
        QVERIFY(recorder.ids().contains(QString::fromLatin1(client::msg::FixedLoadFailed.id)));
        QVERIFY(!bill->SBtn_Save->isEnabled());
        m_server->sql(QStringLiteral("ALTER TABLE tlsaleprolit_away RENAME TO tlsaleprolit"));
        bill->Cbb_sSortName->addItem(QStringLiteral("0001|所有销售单"));
        bill->Cbb_sSortName->setCurrentIndex(bill->Cbb_sSortName->count() - 1);
        QVERIFY(!bill->Save());
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::FixedLinesNotLoaded.id));
        QCOMPARE(number(QStringLiteral("SELECT fprocount+fRealTotalMoney FROM tlsalebill WHERE iID=60")),
                 42.0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlsaleprolit WHERE iFK6025=60")).toInt(), 1);
    }

    void thePrintListTakesTheFixedColumnsByPosition_data() {
        QTest::addColumn<qint64>("quote");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("firstItem");
        QTest::addColumn<QString>("totals");
        const QStringList plain{"No", "产品编号", "产品名称", "规格型号", "单位", "数量", "单价", "总额"};
        QTest::newRow("no lines") << qint64(0) << 0 << plain << QStringList{}
                                  << "[合计信息]  总数：0  总额：0.00";
        QTest::newRow("prices") << qint64(5) << 0 << plain
                                << QStringList{"1", "P1", "甲", "", "个", "2", "20.00", "40.00"}
                                << "[合计信息]  总数：5  总额：70.00";
        QTest::newRow("discounts") << qint64(5) << 1
                                   << QStringList{"No",   "产品编号", "产品名称", "规格型号", "单位",
                                                  "数量", "单价",     "折扣价",   "总额",     "折后总额"}
                                   << QStringList{"1", "P1",    "甲",    "",      "个",
                                                  "2", "20.00", "20.00", "40.00", "40.00"}
                                   << "[合计信息]  总数：5  总额：70.00  折后总额：64.00";
        QTest::newRow("quantities only")
            << qint64(5) << 2 << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量"}
            << QStringList{"1", "P1", "甲", "", "个", "2"} << "[合计信息]  总数：5";
    }
    void thePrintListTakesTheFixedColumnsByPosition() {
        QFETCH(qint64, quote);
        QFETCH(int, layout);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, firstItem);
        QFETCH(QString, totals);
        dm().PrintSetting = 5;
        auto f = open<TFmEditSaleChance>(TFmEditSaleChance::Module, quote);
        QVERIFY(f);
        QTreeWidget list;
        QCOMPARE(dm().ShowProductLinesInListView(*f->FramEditSelPro1, list, layout, 650), totals);
        QStringList shown;
        for (int c = 0; c < list.columnCount(); ++c) shown << list.headerItem()->text(c);
        QCOMPARE(shown, captions);
        QCOMPARE(list.topLevelItemCount(), firstItem.isEmpty() ? 0 : 2);
        if (!firstItem.isEmpty()) {
            QStringList texts;
            for (int c = 0; c < list.columnCount(); ++c) texts << list.topLevelItem(0)->text(c);
            QCOMPARE(texts, firstItem);
        }
        int width = 0;
        for (int c = 0; c < list.columnCount(); ++c) width += list.columnWidth(c);
        QCOMPARE(width, 650);
    }

    // A new price list and a new quote store the lines of the fixed grid under their own ids.
    void newDocumentsStoreTheirFixedLines() {
        auto list = open<TFmEditlpriceform>(TFmEditlpriceform::Module);
        QVERIFY(list);
        list->FramEditSelPro1->LoadLinesFromTable(5, 6017, 1, QStringLiteral("tlsalchprolit"));
        QVERIFY(list->Save());
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tlpriformprolit WHERE iFK6100=%1 AND iRowNo>0")
                            .arg(list->recordTag())),
                 2.0);
        QCOMPARE(number(QStringLiteral("SELECT fCount FROM tlpriceform WHERE iID=%1").arg(list->recordTag())),
                 5.0);
        const qint64 priceList = list->recordTag();
        m_server->sql(QStringLiteral("UPDATE tlpriceform SET shabitus='已生效' WHERE iID=%1").arg(priceList));

        auto quote = open<TFmEditSaleChance>(TFmEditSaleChance::Module);
        QVERIFY(quote);
        // "从价格表载入" appends below what the quote shows.
        quote->FramEditSelPro1->LoadLinesFromTable(5, 6017, 1, QStringLiteral("tlsalchprolit"));
        quote->FramEditSelPro1->LoadLinesFromTable(priceList, 6100, 1, QStringLiteral("tlpriformprolit"));
        QCOMPARE(quote->FramEditSelPro1->LastLineRow, 7);
        QVERIFY(quote->Save());
        QCOMPARE(number(QStringLiteral("SELECT MAX(iRowNo) FROM tlsalchprolit WHERE iFK6017=%1")
                            .arg(quote->recordTag())),
                 4.0);
    }
};

ORDIX_TEST(TestSalesFixedLines)

#include "test_salesfixedlines.moc"

// The stock vouchers and the product form on databases of data version 1010 or lower against a real
// server: tables lacking the columns of later versions (dropped by the fixture before the server
// starts), the vouchers' fixed-layout lines, a preset purchase contract, the zero-stock guard after
// "新增", and the list's delete of a voucher saved in the fixed layout.
//
// Fixture: products P1 (row 1, 100 in 总仓库), P2 (row 3, 30) and P0 (row 4, no stock) in 总仓库;
// "A'1" (row 5) in 门市仓库; sale bill 1 with lines 11 (P1, 6 unshipped) and 12 (P2, 4); purchase
// contract 51 with a line of P1 x 3; product row 6 carries the custom value "旧值" where the table
// still has its custom fields.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "pickerlistmodel.h"
#include "productmessages.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmcurrency.h"
#include "tfmeditproductinfo.h"
#include "tfmedittlexpopromang.h"

namespace {

using Voucher = TFmEdittlExpoPromang;

QString olderRights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QString OlderEditor = olderRights({10, 11, 12, 13, 14, 17});

// The version row and the older shape of the tables: SQLite drops a column only once its index is gone.
QStringList olderShape(int version) {
    QStringList sql{QStringLiteral("UPDATE Tllistp SET iPara1=%1 WHERE iID=-1").arg(version)};
    if (version < 1003)
        sql << QStringLiteral("DROP INDEX tlInpoProMang_iFK7015")
            << QStringLiteral("ALTER TABLE tlInpoProMang DROP COLUMN iFK7015");
    if (version < 1004)
        for (const char* column : {"sAlPay", "dmonylim"})
            sql << QStringLiteral("ALTER TABLE tlInpoProMang DROP COLUMN %1").arg(QLatin1String(column));
    for (const char* column : {"smodel", "sBarcode", "sSize", "scomponent", "sColor", "splace", "sfactory",
                               "sBatchNo", "svalidity"})
        sql << QStringLiteral("ALTER TABLE qdhproductinfo DROP COLUMN %1").arg(QLatin1String(column));
    if (version < 1009)
        for (int k = 1; k <= 10; ++k)
            sql << QStringLiteral("ALTER TABLE qdhproductinfo DROP COLUMN sSelf%1").arg(k);
    else
        sql << QString::fromUtf8("UPDATE qdhproductinfo SET sSelf1='旧值' WHERE iID=6");
    return sql;
}

QStringList olderFixture(int version) {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(901, 7003, '总仓库', '000101', '总仓库'), (902, 7003, '门市仓库', '000102', '门市仓库')"),
        QString::fromUtf8("INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, "
                          "fwhnow, fEachPrice, "
                          "fdisprice) VALUES (1, '000101', '总仓库', '总仓库', 'P1', '甲', 100, 20, 20), "
                          "(3, '000101', '总仓库', '总仓库', 'P2', '乙', 30, 10, 10), "
                          "(4, '000101', '总仓库', '总仓库', 'P0', '空', 0, 5, 5), "
                          "(5, '000102', '门市仓库', '门市仓库', 'A''1', '引号', 2, 1, 1), "
                          "(6, '000101', '总仓库', '总仓库', 'C1', '自定', 1, 1, 1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
            "(1, 'XS-1', '进行中', '同意发货', 10, 0)"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fEachPrice, fdisPrice) VALUES (11, 1, 1, 'P1', '甲', '总仓库', 6, 6, 20, 20), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 4, 4, 20, 20)"),
        QString::fromUtf8("INSERT INTO tjsupplcust (iID, sName) VALUES (41, '供方')"),
        QString::fromUtf8("INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sNo, sName, shabitus, iFK7002) VALUES "
                          "(51, '0001', 'HT-51', '采购一', '进行中', 41)"),
        QString::fromUtf8(
            "INSERT INTO tjBuyConProLit (iID, iRowNo, iFK7015, sNo, sName, swarehouse, iNumber, "
            "fReserve1, fEachPrice, fdisPrice) VALUES (61, 1, 51, 'P1', '甲', '总仓库', 3, 8, 10, 10)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6071, 6072, 7011, 7012, 7003)"),
    };
    for (int module : {6071, 6072, 7011, 7012, 6026})
        sql << listtest::rightsRow(7, module, listtest::rights({10, 11, 12, 13}));
    return sql << olderShape(version);
}

}  // namespace

class TestOlderProductData : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double number(const QString& sql) { return scalar(sql).toDouble(); }

    void start(int version) {
        m_setup.reset();
        m_server.reset();
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << olderFixture(version);
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        // As the login sets them from the version row.
        dm().DataVersion = scalar(QStringLiteral("SELECT iPara1 FROM Tllistp WHERE iID=-1")).toInt();
        dm().ColumnLayoutMode = dm().DataVersion > 1010 ? 1 : 0;
        dm().QuantityFormat = QStringLiteral("0");
        dm().MoneyFormat = QStringLiteral("0.00");
        dm().ModuleTreeCodes = {6071, 6072, 7003};
        dm().ModuleRightsList = {OlderEditor, OlderEditor, OlderEditor};
        products::registerWindows(dm().windows());
        for (const char* kind : {"rk", "ck"}) {
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comna"),
                                QStringLiteral("本公司"));
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comad"),
                                QStringLiteral("一号库"));
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comid"), QStringLiteral("7"));
        }
    }

    std::unique_ptr<Voucher> voucher(int code, qint64 record = 0, QList<std::pair<int, qint64>> links = {},
                                     const QString& rights = OlderEditor) {
        RecordOpen o;
        o.TableCode = code;
        o.TreeTypeId = code == Voucher::StockIn ? 6540 : 6541;
        o.RecordId = record;
        o.Rights = rights;
        for (const auto& [kind, id] : links) o.LinkedIds.insert(kind, id);
        auto f = std::make_unique<Voucher>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    std::unique_ptr<TFmEditproductinfo> product(qint64 record = 0) {
        RecordOpen o;
        o.TableCode = TFmEditproductinfo::Module;
        o.TreeTypeId = TFmEditproductinfo::Module;
        o.RecordId = record;
        o.Rights = OlderEditor;
        auto f = std::make_unique<TFmEditproductinfo>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // Runs `steps` inside the modal picker the call opens; false when none opened.
    template <typename Call, typename Steps>
    bool inPicker(Call call, Steps steps) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
            if (!w) return;
            seen = true;
            steps(*w);
        });
        call();
        return seen;
    }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A stock-in voucher for purchase contract 51 opens with the contract's lines and saves them
    // completed; the columns the database lacks are neither read nor written, the others are.
    void aStockInVoucherSavesWhatItsDatabaseHas_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("contracts");
        QTest::addColumn<bool>("payment");
        QTest::newRow("1002: no contract, no payment agreement") << 1002 << false << false;
        QTest::newRow("1003: the contract only") << 1003 << true << false;
        QTest::newRow("1004: both") << 1004 << true << true;
    }
    void aStockInVoucherSavesWhatItsDatabaseHas() {
        QFETCH(int, version);
        QFETCH(bool, contracts);
        QFETCH(bool, payment);
        start(version);
        ui::DialogRecorder boxes;
        auto f = voucher(Voucher::StockIn, 0, {{7015, 51}});
        QCOMPARE(f->PurchaseContractId, contracts ? qint64(51) : qint64(-1));
        QCOMPARE(f->field("Box_dmonylim")->isVisible(), payment);
        QCOMPARE(f->editor(u"dmonylim") != nullptr, payment);
        QCOMPARE(f->PMN_Inport->findChild<QAction*>(QStringLiteral("PMN_Inport_CGHT")) != nullptr, contracts);
        TFramEditSelPro& frame = *f->FramEditSelPro1;
        QCOMPARE(frame.ModuleCode, Voucher::StockIn);
        // The contract's lines, as the import loads them; without contracts a line typed in.
        if (!contracts) {
            frame.LoadLinesFromTable(51, 7015, 1, QStringLiteral("tjBuyConProLit"));
        }
        QCOMPARE(frame.LastLineRow, 4);
        QCOMPARE(frame.model().displayText(0, lines::FixedProductNoColumn), QStringLiteral("P1"));
        f->Cbb_shabitus->setCurrentText(f->completedStatus());
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        QVERIFY(id > 0);
        QCOMPARE(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=1")), 103.0);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjInpoProLit WHERE iFK6071=%1 AND iNumber=3 "
                                       "AND swarehouse='总仓库'")
                            .arg(id)),
                 1.0);
        if (contracts)
            QCOMPARE(number(QStringLiteral("SELECT iFK7015 FROM tlInpoProMang WHERE iID=%1").arg(id)), 51.0);
        if (payment)
            QCOMPARE(
                scalar(QStringLiteral("SELECT sAlPay FROM tlInpoProMang WHERE iID=%1").arg(id)).toString(),
                QStringLiteral("同意付款"));
        // Booked: nothing more goes in.
        QVERIFY(!f->SBtn_Save->isEnabled());
        QVERIFY(!f->SBtn_InportPro->isEnabled());

        // Shown again, the stored voucher reads what its table has.
        auto again = voucher(Voucher::StockIn, id);
        QCOMPARE(again->FramEditSelPro1->LastLineRow, 4);
        QCOMPARE(again->PurchaseContractId, contracts ? qint64(51) : qint64(-1));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // After "新增" the stock-out voucher's grid keeps its own code: a product without stock picked
    // by a user without position 3 is refused, as on the voucher first shown.
    void aStockOutPickWithoutStockIsRefusedAfterNew() {
        start(1010);
        auto f = voucher(Voucher::StockOut);
        f->New();
        QCOMPARE(f->FramEditSelPro1->ModuleCode, Voucher::StockOut);
        QCOMPARE(f->FramEditSelPro1->LinesTable, QStringLiteral("tjExpoProLit"));
        ui::DialogRecorder boxes;
        int lines = -1;
        QVERIFY(inPicker([&] { f->FramEditSelPro1->SBtn_AddPro->click(); },
                         [&](TFmCurrency& w) {
                             const products::PickerListModel& list = w.listModel();
                             for (int r = 0; r < list.rowCount(); ++r)
                                 if (list.value(r, u"sNo").toString() == u"P0")
                                     Q_EMIT w.DBGrid1->doubleClicked(list.index(r, 0));
                             lines = w.lineModel().rowCount();
                             w.SBtn_Close->click();
                         }));
        QCOMPARE(lines, 0);
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(f->FramEditSelPro1->LastLineRow, 3);
    }

    // A completed stock-out saved in the fixed layout and deleted in the list puts the stock and the
    // bill's unshipped quantities back.
    void aFixedStockOutDeletedInTheListIsReversed() {
        start(1010);
        ui::DialogRecorder boxes;
        auto f = voucher(Voucher::StockOut, 0, {{6025, 1}});
        const TFramEditSelPro& frame = *f->FramEditSelPro1;
        QCOMPARE(frame.LastLineRow, 5);
        QCOMPARE(frame.model().displayText(1, lines::FixedQuantityColumn), QStringLiteral("4"));
        // A picture of the voucher for a look under a real display (not part of the checks).
        if (const QString shot = qEnvironmentVariable("ORDIX_FIXED_VOUCHER_SHOT"); !shot.isEmpty())
            f->grab().save(shot);
        f->Cbb_shabitus->setCurrentText(f->completedStatus());
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        QVERIFY(!f->SBtn_Save->isEnabled());
        QVERIFY(!f->SBtn_InportPro->isEnabled());
        f.reset();
        const auto figures = [this] {
            return QStringList{
                QString::number(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=1"))),
                QString::number(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=3"))),
                QString::number(number(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=11"))),
                QString::number(number(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=12"))),
                QString::number(number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=1")))}
                .join(u',');
        };
        QCOMPARE(figures(), QStringLiteral("94,26,0,0,10"));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6072=%1 AND "
                                       "swarehouse='总仓库'")
                            .arg(id)),
                 2.0);

        // The list's delete runs with the rights of the user's group.
        listtest::loginAs(dm(), QStringLiteral("admin"), 7);
        auto list = listtest::openWindow(dm(), Voucher::StockOut);
        QVERIFY(list);
        list->show();
        QVERIFY(list->DeleteRecord(list->TableName, list->IdField, id));
        QCOMPARE(figures(), QStringLiteral("100,30,6,4,0"));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6072=%1").arg(id)), 0.0);
    }

    // The product form of a database before the custom fields shows none and writes none; from
    // 1009 it reads and writes them. The class controls come at 1005.
    void theProductFormFollowsItsDatabase_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("classes");
        QTest::newRow("1004") << 1004 << false << false;
        QTest::newRow("1008") << 1008 << false << true;
        QTest::newRow("1009") << 1009 << true << true;
    }
    void theProductFormFollowsItsDatabase() {
        QFETCH(int, version);
        QFETCH(bool, custom);
        QFETCH(bool, classes);
        start(version);
        ui::DialogRecorder boxes;
        auto f = product(6);
        QCOMPARE(f->editor(u"sSelf1") != nullptr, custom);
        QVERIFY(!f->editor(u"sBarcode"));
        QCOMPARE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->field("Pnl_Self"))), custom);
        QVERIFY(!f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->field("TabSheet_HY"))));
        QCOMPARE(f->field("Box_sReserve1")->isVisible(), classes);
        if (custom) QCOMPARE(f->value(u"sSelf1").toString(), QStringLiteral("旧值"));
        // The discount price stays what was typed; it is never taken from the price.
        auto* price = qobject_cast<QLineEdit*>(f->editor(u"fEachPrice"));
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("7"));
        QCOMPARE(f->value(u"fdisprice").toDouble(), 1.0);
        if (custom) f->setValue(u"sSelf1", QStringLiteral("新值"));
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(number(QStringLiteral("SELECT fEachPrice FROM qdhproductinfo WHERE iID=6")), 7.0);
        QCOMPARE(number(QStringLiteral("SELECT fdisprice FROM qdhproductinfo WHERE iID=6")), 1.0);
        if (custom)
            QCOMPARE(scalar(QStringLiteral("SELECT sSelf1 FROM qdhproductinfo WHERE iID=6")).toString(),
                     QStringLiteral("新值"));

        // A new product is stored without the columns its table lacks.
        f->New();
        f->Cbb_sSortName->setCurrentIndex(f->Cbb_sSortName->findText(QStringLiteral("000101|总仓库")));
        f->setValue(u"sName", QStringLiteral("新品"));
        f->setValue(u"fEachPrice", 3);
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(number(QStringLiteral("SELECT fdisprice FROM qdhproductinfo WHERE sName='新品'")), 0.0);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A number typed by hand holding "'" is looked up bound, in any warehouse of an older database.
    void aTypedNumberWithAQuoteIsFoundInAnyWarehouse() {
        start(1010);
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        auto f = product();
        if (!f->CHb_UnAotuNo->isChecked()) f->CHb_UnAotuNo->click();
        f->Cbb_sSortName->setCurrentIndex(f->Cbb_sSortName->findText(QStringLiteral("000101|总仓库")));
        f->Edt_sNo->setText(QStringLiteral("A'1"));
        f->setValue(u"sName", QStringLiteral("另一个"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), (QStringList{messageId(products::msg::ProductExistsInWarehouse),
                                           messageId(products::msg::ProductGaveUp)}));
        // Asked with the row found in the other warehouse.
        QVERIFY(boxes.entries().first().text.contains(QStringLiteral("门市仓库")));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM qdhproductinfo")), 5.0);
    }
};

ORDIX_TEST(TestOlderProductData)

#include "test_olderproductdata.moc"

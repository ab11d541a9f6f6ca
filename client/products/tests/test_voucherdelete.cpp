// The list window's delete of stock vouchers on a real server: a completed voucher takes back what
// it booked (stock, the sale bill's unshipped quantities and shipped total) in the delete's batch, a
// pending one just goes, and whatever fails or changed since the read deletes nothing. Also the
// admin's delete of single voucher and sale-bill lines, and the list's warning.
//
// Fixture: stock rows 1 (P1 总仓库, 100), 2 (P1 门市仓库, 50), 3 (P2 总仓库, 30). Sale bill 1 with
// lines 11 (P1, 6 ordered, 1 unshipped) and 12 (P2, 4 ordered, 2 unshipped), shipped 8 by completed
// stock-outs 901 (P1 3) and 903 (P1 2, P2 2, and a line without a product); 902 is pending (P2 4).
// Stock-in 801 is completed with P1 5 and "p1" 2.5 (the product number in another case), 802 pending.
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "listactionmessages.h"
#include "listsettingkeys.h"
#include "products.h"
#include "registry/recorddelete.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"
#include "voucherdelete.h"
#include "vouchermessages.h"

namespace {

using Form = TFmEdittlExpoPromang;
constexpr int Group = 7;

QStringList deleteFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (2, '000102', '门市仓库', '门市仓库', 'P1', "
            "'甲', 50), (3, '000101', '总仓库', '总仓库', 'P2', '乙', 30), "
            // A later row of the same product and warehouse is not its stock row.
            "(4, '000101', '总仓库', '总仓库', 'P1', '甲', 7)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
            "(1, 'XS-1', '进行中', '同意发货', 10, 8)"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fReserve1, fEachPrice, fdisPrice) VALUES (11, 1, 1, 'P1', '甲', '总仓库', 6, 1, 12.5, 20, 20), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 4, 2, 12.5, 20, 20)"),
        QString::fromUtf8(
            "INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, fprocount, iFK6025, dDate, "
            "sExpoProCom) VALUES (901, '0001', '所有出库单', 'CK-901', '已出库', 3, 1, 46000, '本公司'), "
            "(902, '0001', '所有出库单', 'CK-902', '未出库', 4, 1, 46000, '本公司'), "
            "(903, '0001', '所有出库单', 'CK-903', '已出库', 5, 1, 46000, '本公司')"),
        QString::fromUtf8(
            "INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, iFK6026, sNo, sName, swarehouse, iNumber) "
            "VALUES "
            "(91, 1, 901, 11, 'P1', '甲', '总仓库', 3), (92, 1, 902, 12, 'P2', '乙', '总仓库', 4), "
            "(93, 1, 903, 11, 'P1', '甲', '总仓库', 2), (94, 2, 903, 12, 'P2', '乙', '总仓库', 2), "
            // A line without a product booked nothing.
            "(95, 3, 903, 0, '', '', '总仓库', 9)"),
        QString::fromUtf8(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sAlPay, fprocount, dDate, "
            "sExpoProCom) VALUES (801, '0001', '所有入库单', 'RK-801', '已入库', '付款完成', 7.5, 46000, "
            "'本公司'), (802, '0001', '所有入库单', 'RK-802', '未入库', '', 1, 46000, '本公司')"),
        QString::fromUtf8(
            "INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, sName, swarehouse, iNumber) "
            "VALUES (81, 1, 801, 'P1', '甲', '总仓库', 5), (82, 2, 801, 'p1', '甲', '门市仓库', 2.5), "
            "(83, 1, 802, 'P2', '乙', '总仓库', 1)"),
        QString::fromUtf8("INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddwareh) VALUES "
                          "(7, '0001', '本单位', '甲,乙公司', 'BD-7', '一号库')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6071, 6072, 7011, 7012)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        // Stock row 3 refuses to move while the switch is on.
        QStringLiteral("CREATE TRIGGER refuse_stock BEFORE UPDATE OF fwhnow ON qdhproductinfo "
                       "WHEN OLD.iID=3 AND EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"),
    };
    for (int module : {6071, 6072, 7011, 7012, 6026})
        sql << listtest::rightsRow(Group, module, listtest::rights({10, 11, 12, 13}));
    return sql;
}

// The figures a delete may move, in one comparable row.
struct Figures {
    double stock1, stock2, stock3, unshipped11, unshipped12, shipped;
    bool operator==(const Figures&) const = default;
};
QString toString(const Figures& f) {
    return QStringLiteral("stock %1 %2 %3, unshipped %4 %5, shipped %6")
        .arg(f.stock1)
        .arg(f.stock2)
        .arg(f.stock3)
        .arg(f.unshipped11)
        .arg(f.unshipped12)
        .arg(f.shipped);
}
const Figures Before{100, 50, 30, 1, 2, 8};

}  // namespace

Q_DECLARE_METATYPE(Figures)

class TestVoucherDelete : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    Figures figures() {
        const auto stock = [this](int row) {
            return number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(row));
        };
        const auto unshipped = [this](int line) {
            return number(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=%1").arg(line));
        };
        return {stock(1),      stock(2),      stock(3),
                unshipped(11), unshipped(12), number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill"))};
    }
    qint64 count(const QString& sql) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toLongLong();
    }
    bool voucherKept(int module, qint64 id) {
        const bool in = module == Form::StockIn;
        return count((in ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang")) +
                     QStringLiteral(" WHERE iID=%1").arg(id)) == 1 &&
               count((in ? QStringLiteral("tjInpoProLit WHERE iFK6071=")
                         : QStringLiteral("tjExpoProLit WHERE iFK6072=")) +
                     QString::number(id)) > 0;
    }
    std::unique_ptr<TFmMyFormModal_f2> list(int module) {
        auto w = listtest::openWindow(dm(), module);
        if (w) w->show();
        return w;
    }
    // The list's delete of one record, as each selected row goes.
    bool deleteInList(int module, qint64 id) {
        auto w = list(module);
        return w && w->DeleteRecord(w->TableName, w->IdField, id);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << deleteFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), Group);
        products::registerWindows(dm().windows());
        // The stock-out form's own company, so that a save asks nothing.
        dm().WriteRegString(QStringLiteral("ckcomna"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("ckcomad"), QStringLiteral("一号库"));
        dm().WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("7"));
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aDeleteReversesWhatTheVoucherBooked_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("voucher");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<Figures>("after");
        QTest::newRow("completed stock-in lowers its stock rows by exactly its lines")
            << Form::StockIn << qint64(801) << QString() << Figures{95, 47.5, 30, 1, 2, 8};
        QTest::newRow("completed stock-out returns stock and unshipped, the other voucher's total stays")
            << Form::StockOut << qint64(903) << QString() << Figures{102, 50, 32, 3, 4, 3};
        QTest::newRow("the bill's last completed stock-out leaves a shipped total of 0")
            << Form::StockOut << qint64(903)
            << QString::fromUtf8("UPDATE tlExpoProMang SET shabitus='未出库' WHERE iID=901")
            << Figures{102, 50, 32, 3, 4, 0};
        QTest::newRow("pending stock-out changes nothing else")
            << Form::StockOut << qint64(902) << QString() << Before;
        QTest::newRow("pending stock-in changes nothing else")
            << Form::StockIn << qint64(802) << QString() << Before;
    }
    void aDeleteReversesWhatTheVoucherBooked() {
        QFETCH(int, module);
        QFETCH(qint64, voucher);
        QFETCH(QString, setup);
        QFETCH(Figures, after);
        if (!setup.isEmpty()) m_server->sql(setup);
        ui::DialogRecorder boxes;
        QVERIFY(deleteInList(module, voucher));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(toString(figures()), toString(after));
        QVERIFY(!voucherKept(module, voucher));
        QCOMPARE(count(QStringLiteral("tjInpoProLit WHERE iFK6071=%1").arg(voucher)) +
                     count(QStringLiteral("tjExpoProLit WHERE iFK6072=%1").arg(voucher)),
                 qint64(0));
        // The later stock row of P1 in 总仓库 is never the one moved.
        QCOMPARE(number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=4")), 7.0);
    }

    void aVoucherSavedAndDeletedLeavesTheFiguresAsBefore() {
        ui::DialogRecorder boxes;
        const Figures before = figures();
        RecordOpen o;
        o.TableCode = Form::StockOut;
        o.TreeTypeId = 6541;
        o.Rights = QStringLiteral("0000000000111100100000000");
        o.LinkedIds.insert(6025, 1);
        auto f = std::make_unique<Form>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        lines::LineGridModel& m = f->FramEditSelPro1->model();
        QVERIFY(lines::LoadLinesByColumns(dm().recordServices().pool, m, 1, 6025,
                                          QStringLiteral("tlsaleprolit"), 1, 2)
                    .ok());
        m.trimAfterLines();
        f->Cbb_shabitus->setCurrentText(f->completedStatus());
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        f.reset();
        // The save shipped what was unshipped: 1 of P1 and 2 of P2.
        QCOMPARE(toString(figures()), toString(Figures{99, 50, 28, 0, 0, 11}));
        QVERIFY(deleteInList(Form::StockOut, id));
        QCOMPARE(toString(figures()), toString(before));
        QVERIFY(!voucherKept(Form::StockOut, id));
    }

    // "trigger": a stock row refuses the reversal; "status"/"line": another client completes the
    // pending voucher, or adds a line to the completed one, between the read and the batch.
    void aFailureOrAChangeSinceTheReadDeletesNothing_data() {
        QTest::addColumn<qint64>("voucher");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("a refused reversal")
            << qint64(903) << QStringLiteral("INSERT INTO tlfailswitch VALUES (1)");
        QTest::newRow("completed after the read")
            << qint64(902) << QString::fromUtf8("UPDATE tlExpoProMang SET shabitus='已出库' WHERE iID=902");
        QTest::newRow("a line added after the read")
            << qint64(903)
            << QString::fromUtf8(
                   "INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, sNo, swarehouse, iNumber) "
                   "VALUES (96, 4, 903, 'P2', '总仓库', 1)");
    }
    void aFailureOrAChangeSinceTheReadDeletesNothing() {
        QFETCH(qint64, voucher);
        QFETCH(QString, meanwhile);
        // The voucher's hook reads, then the other client writes, then the batch goes.
        dm().windows().letLaterReplace();
        dm().windows().addDeleteHook(Form::StockOut,
                                     [this, meanwhile](const RecordServices& d, ClientBatch& b,
                                                       const RecordDeletion& r, QWidget* parent) {
                                         const bool ok = products::reverseVoucherBooking(d, b, r, parent);
                                         m_server->sql(meanwhile);
                                         return ok;
                                     });
        ui::DialogRecorder boxes;
        const qint64 lines = count(QStringLiteral("tjExpoProLit"));
        QVERIFY(!deleteInList(Form::StockOut, voucher));
        QCOMPARE(boxes.ids(), (QStringList{messageId(list::msg::ListDeleteDbError)}));
        QCOMPARE(toString(figures()), toString(Before));
        QCOMPARE(count(QStringLiteral("tlExpoProMang")), qint64(3));
        QVERIFY(count(QStringLiteral("tjExpoProLit")) >= lines);
    }

    void goneTargetsAreNamedAndLeftOutOnlyOnYes_data() {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<Figures>("after");
        const QString bill = QStringLiteral("DELETE FROM tlsalebill; DELETE FROM tlsaleprolit");
        QTest::newRow("bill deleted, Yes reverses the stock alone")
            << bill << QString::fromUtf8("销售单: 1") << true << Figures{102, 50, 32, 0, 0, 0};
        QTest::newRow("bill deleted, No keeps everything")
            << bill << QString::fromUtf8("销售单: 1") << false << Figures{100, 50, 30, 0, 0, 0};
        QTest::newRow("stock row deleted, Yes reverses the rest")
            << QStringLiteral("DELETE FROM qdhproductinfo WHERE iID=3")
            << QString::fromUtf8("库存: P2 总仓库") << true << Figures{102, 50, 0, 3, 4, 3};
    }
    void goneTargetsAreNamedAndLeftOutOnlyOnYes() {
        QFETCH(QString, gone);
        QFETCH(QString, named);
        QFETCH(bool, answer);
        QFETCH(Figures, after);
        for (const QString& s : gone.split(QStringLiteral("; "))) m_server->sql(s);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({answer});
        QCOMPARE(deleteInList(Form::StockOut, 903), answer);
        QCOMPARE(boxes.entries().value(0).id, messageId(products::msg::VoucherDeleteMissingTargets));
        QVERIFY2(boxes.entries().value(0).text.contains(named), qPrintable(boxes.entries().value(0).text));
        QCOMPARE(boxes.entries().size(), 1);
        QCOMPARE(toString(figures()), toString(after));
        QCOMPARE(voucherKept(Form::StockOut, 903), !answer);
    }

    // The stock lists open on the string grid, which deletes its current row; the list view (the
    // other style a user may keep) deletes a selection, one batch a row.
    void threeSelectedVouchersAreThreeBatches() {
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"));
        dm().WriteRegString(QLatin1StringView(listkeys::ProductListStyle), QStringLiteral("2"));
        auto w = list(Form::StockOut);
        QVERIFY(w);
        QCOMPARE(w->Nb_Main->currentIndex(), 2);
        // The stock-out list opens on its pending vouchers; its category tree's root lists them all.
        QVERIFY(w->TV_Left->topLevelItemCount() > 0);
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->LoadByCategory();
        QCOMPARE(w->LV_Main->topLevelItemCount(), 3);
        for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
            w->LV_Main->topLevelItem(i)->setSelected(true);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        w->action(QStringLiteral("MMN_Delete_ok"))->trigger();
        // 903 moves stock row 3, which refuses: it stays; 901 and 902 went, 901 reversed.
        QCOMPARE(boxes.ids(), (QStringList{messageId(list::msg::ListDeleteStockReverseWarn),
                                           messageId(list::msg::ListDeleteDbError)}));
        QCOMPARE(count(QStringLiteral("tlExpoProMang")), qint64(1));
        QVERIFY(voucherKept(Form::StockOut, 903));
        QCOMPARE(toString(figures()), toString(Figures{103, 50, 30, 4, 2, 5}));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);
        QCOMPARE(w->LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 903);
    }

    void theListWarnsThatAVoucherDeleteReverses_data() {
        QTest::addColumn<int>("module");
        QTest::newRow("stock-in") << Form::StockIn;
        QTest::newRow("stock-out") << Form::StockOut;
    }
    void theListWarnsThatAVoucherDeleteReverses() {
        QFETCH(int, module);
        auto w = list(module);
        QVERIFY(w);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({false});
        w->DeleteSelected(true);
        QCOMPARE(boxes.ids(), QStringList{messageId(list::msg::ListDeleteStockReverseWarn)});
        QCOMPARE(boxes.entries().value(0).kind, ui::MessageKind::QuestionDefaultNo);
        QCOMPARE(count(QStringLiteral("tlInpoProMang")) + count(QStringLiteral("tlExpoProMang")), qint64(5));
    }

    void singleLinesOfBookedDocumentsAreRefused_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a line of a completed stock-in")
            << 7011 << qint64(81) << messageId(products::msg::VoucherLineBooked);
        QTest::newRow("a line of a completed stock-out")
            << 7012 << qint64(93) << messageId(products::msg::VoucherLineBooked);
        QTest::newRow("a line of a pending stock-in") << 7011 << qint64(83) << QString();
        QTest::newRow("a line of a pending stock-out") << 7012 << qint64(92) << QString();
        QTest::newRow("a partly shipped bill line")
            << 6026 << qint64(11) << messageId(products::msg::SaleLineShipped);
    }
    void singleLinesOfBookedDocumentsAreRefused() {
        QFETCH(int, module);
        QFETCH(qint64, line);
        QFETCH(QString, refusal);
        const QString table = module == 7011   ? QStringLiteral("tjInpoProLit")
                              : module == 7012 ? QStringLiteral("tjExpoProLit")
                                               : QStringLiteral("tlsaleprolit");
        ui::DialogRecorder boxes;
        QCOMPARE(deleteInList(module, line), refusal.isEmpty());
        QCOMPARE(boxes.ids(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(count(table + QStringLiteral(" WHERE iID=%1").arg(line)), refusal.isEmpty() ? 0 : 1);
        QCOMPARE(toString(figures()), toString(Before));
    }

    void anUnshippedBillLineMayGoUnlessShippedSinceTheRead() {
        m_server->sql(QStringLiteral("UPDATE tlsaleprolit SET funProCout=iNumber"));
        dm().windows().letLaterReplace();
        dm().windows().addDeleteHook(
            6026, [this](const RecordServices& d, ClientBatch& b, const RecordDeletion& r, QWidget* parent) {
                const bool ok = products::refuseShippedSaleLine(d, b, r, parent);
                if (r.recordId == 12)
                    m_server->sql(QStringLiteral("UPDATE tlsaleprolit SET funProCout=1 WHERE iID=12"));
                return ok;
            });
        ui::DialogRecorder boxes;
        QVERIFY(deleteInList(6026, 11));
        QVERIFY(!deleteInList(6026, 12));
        QCOMPARE(count(QStringLiteral("tlsaleprolit")), qint64(1));
    }
};

ORDIX_TEST(TestVoucherDelete)
#include "test_voucherdelete.moc"

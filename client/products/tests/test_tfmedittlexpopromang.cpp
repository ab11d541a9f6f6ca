// The stock voucher form against a real server: what a save books (stock, a sale bill's unshipped
// quantities and shipped total) in one batch, the checks ahead of it, numbers, the lock of a
// completed voucher, the own company and the message after a save.
//
// Fixture: products P1 in 总仓库 (row 1, stock 100) and in 门市仓库 (row 2, 50), P2 in 总仓库 (row 3,
// 30); P3 has no stock row. Sale bill 1, approved for shipping, with lines 11 (P1, 6 unshipped) and
// 12 (P2, 4), and two stock-out vouchers of it already: 901 completed (3 shipped) and 902 pending
// (5), numbered "CK-DUP" and "CK-902". Stock-in voucher 801, completed and paid ("付款完成"), with a
// line of P1.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/saleshipped.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "products.h"
#include "query/clientbatch.h"
#include "record/recordmessages.h"
#include "recordedmessages.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"
#include "vouchermessages.h"

namespace {

using Form = TFmEdittlExpoPromang;

const QString VoucherRightsBox = QString::number(TdmNormal::RightsHintId);

QString voucherRights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QString VoucherEditor = voucherRights({11, 12, 13, 14, 17});

const QDateTime PromotionNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList voucherFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (2, '000102', '门市仓库', '门市仓库', 'P1', "
            "'甲', 50), (3, '000101', '总仓库', '总仓库', 'P2', '乙', 30)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
            "(1, 'XS-1', '进行中', '同意发货', 10, 3)"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fReserve1, fEachPrice, fdisPrice) VALUES (11, 1, 1, 'P1', '甲', '总仓库', 6, 6, 12.5, 20, 20), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 4, 4, 12.5, 20, 20)"),
        QString::fromUtf8(
            "INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, fprocount, iFK6025, dDate, "
            "sExpoProCom) VALUES (901, '0001', '所有出库单', 'CK-DUP', '已出库', 3, 1, 46000, '本公司'), "
            "(902, '0001', '所有出库单', 'CK-902', '未出库', 5, 1, 46000, '本公司')"),
        QString::fromUtf8(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sAlPay, fprocount, dDate, "
            "sExpoProCom) VALUES (801, '0001', '所有入库单', 'RK-801', '已入库', '付款完成', 2, 46000, "
            "'本公司')"),
        QString::fromUtf8("INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, sName, swarehouse, iNumber, "
                          "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
                          "(81, 1, 801, 'P1', '甲', '总仓库', 2, 20, 20, 40, 40)"),
        QString::fromUtf8("INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddwareh) VALUES "
                          "(7, '0001', '本单位', '甲,乙公司', 'BD-7', '一号库')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6071, 6072, 7011, 7012)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        // The stock refuses to move while the switch is on.
        QStringLiteral("CREATE TRIGGER refuse_stock BEFORE UPDATE OF fwhnow ON qdhproductinfo "
                       "WHEN EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

}  // namespace

class TestStockVoucher : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double stock(int row) {
        return scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(row)).toDouble();
    }
    double unshipped(int line) {
        return scalar(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=%1").arg(line))
            .toDouble();
    }
    double shipped() {
        return scalar(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=1")).toDouble();
    }
    qint64 count(const QString& table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    std::unique_ptr<Form> form(int code, qint64 record = 0, const QString& r = VoucherEditor,
                               qint64 saleBill = -1, const QString& table = QString()) {
        RecordOpen o;
        o.TableCode = code;
        o.TreeTypeId = code == Form::StockIn ? 6540 : 6541;
        o.RecordId = record;
        o.Rights = r;
        o.Table = table;
        if (saleBill > 0) o.LinkedIds.insert(6025, saleBill);
        auto f = std::make_unique<Form>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // A new stock-out voucher carrying the sale bill's unshipped lines, as the bill's import loads them.
    std::unique_ptr<Form> shipBill() {
        auto f = form(Form::StockOut, 0, VoucherEditor, 1);
        lines::LineGridModel& m = f->FramEditSelPro1->model();
        const lines::LineOutcome o = lines::LoadLinesByColumns(dm().recordServices().pool, m, 1, 6025,
                                                               QStringLiteral("tlsaleprolit"), 1, 2);
        if (!o.ok()) qWarning("load failed");
        m.trimAfterLines();
        return f;
    }
    static void addLine(Form& f, const char* no, double quantity, const char* warehouse = "总仓库") {
        lines::LineGridModel& m = f.FramEditSelPro1->model();
        const int r = m.addProduct([&](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return QString::fromLatin1(no);
            if (key == u"SWAREHOUSE") return QString::fromUtf8(warehouse);
            if (key == u"FRESERVE1") return 12.5;
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 20.0;
            return {};
        });
        m.setValue(r, m.column(u"INUMBER"), quantity);
        m.RecalcLineTotals(0, r);
    }
    static void setStatus(Form& f, const QString& status) { f.Cbb_shabitus->setCurrentText(status); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << voucherFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return PromotionNow; });
        products::registerWindows(dm().windows());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
        // The own company both kinds start with.
        for (const char* kind : {"rk", "ck"}) {
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comna"),
                                QStringLiteral("本公司"));
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comad"),
                                QStringLiteral("一号库"));
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comid"), QStringLiteral("7"));
        }
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // Steps: "p" saves pending, "c" completed, "r" opens the saved voucher again in a new form.
    void savesBookOnceInOneBatch_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("stockP1");
        QTest::addColumn<double>("unshippedP1");
        QTest::addColumn<double>("shippedTotal");
        QTest::addColumn<double>("storedCost");
        // The bill's total: 3 of voucher 901 and the 10 shipped here; pending 902 does not count.
        QTest::newRow("stock-out completed ships the bill")
            << Form::StockOut << "c" << 94.0 << 0.0 << 13.0 << 125.0;
        QTest::newRow("stock-out pending books nothing")
            << Form::StockOut << "p" << 100.0 << 6.0 << 3.0 << 125.0;
        QTest::newRow("stock-out pending, reopened, completed books once")
            << Form::StockOut << "p r c" << 94.0 << 0.0 << 13.0 << 125.0;
        QTest::newRow("stock-out completed, reopened and saved changes nothing")
            << Form::StockOut << "c r c" << 94.0 << 0.0 << 13.0 << 125.0;
        QTest::newRow("stock-in adds and stores no cost")
            << Form::StockIn << "c" << 105.0 << 6.0 << 3.0 << 0.0;
        QTest::newRow("stock-in pending, then completed in the same form")
            << Form::StockIn << "p c" << 105.0 << 6.0 << 3.0 << 0.0;
        QTest::newRow("stock-in pending, reopened, completed, reopened, saved")
            << Form::StockIn << "p r c r c" << 105.0 << 6.0 << 3.0 << 0.0;
    }
    void savesBookOnceInOneBatch() {
        QFETCH(int, kind);
        QFETCH(QString, steps);
        QFETCH(double, stockP1);
        QFETCH(double, unshippedP1);
        QFETCH(double, shippedTotal);
        QFETCH(double, storedCost);
        ui::DialogRecorder boxes;
        std::unique_ptr<Form> f;
        if (kind == Form::StockOut) {
            f = shipBill();
        } else {
            f = form(kind);
            addLine(*f, "P1", 5);
        }
        for (const QString& step : steps.split(u' ')) {
            if (step == u"r") {
                f = form(kind, f->recordTag());
                continue;
            }
            setStatus(*f, step == u"c" ? f->completedStatus() : f->pendingStatus());
            QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
            // A completed save leaves nothing more to save or import until "新增".
            QCOMPARE(f->SBtn_Save->isEnabled(), step != u"c");
            QCOMPARE(f->SBtn_InportPro->isEnabled(), step != u"c");
        }
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(stock(1), stockP1);
        QCOMPARE(stock(2), 50.0);
        QCOMPARE(unshipped(11), unshippedP1);
        QCOMPARE(shipped(), shippedTotal);
        const QString table =
            kind == Form::StockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang");
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT fReserve1, fprocount, fMoney, iFK6063, iFK6025 FROM ") +
                          table + QStringLiteral(" WHERE iID=%1").arg(f->recordTag()));
        QCOMPARE(row.value(0, 0).toDouble(), storedCost);
        QCOMPARE(row.value(0, 1).toDouble(), kind == Form::StockIn ? 5.0 : 10.0);
        // A stock-in line is priced at its cost.
        QCOMPARE(row.value(0, 2).toDouble(), kind == Form::StockIn ? 62.5 : 200.0);
        QCOMPARE(row.value(0, 3).toLongLong(), qint64(7));
        if (kind == Form::StockOut) {
            QCOMPARE(row.value(0, 4).toLongLong(), qint64(1));
            QCOMPARE(
                scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6026 IN (11, 12)")).toInt(),
                2);
            QCOMPARE(stock(3), steps.contains(u'c') ? 26.0 : 30.0);
        }
    }

    void aLineWithoutStockRowRefusesTheCompletedSave() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockIn);
        addLine(*f, "P1", 1);
        addLine(*f, "P3", 2);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::NoStockRow)});
        QCOMPARE(count(QStringLiteral("tlInpoProMang")), 1);
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 1);
        QCOMPARE(stock(1), 100.0);
        QCOMPARE(f->saveTag(), 0);
    }

    void aFailedBatchLeavesNothingAndARetryBooksOnce() {
        ui::DialogRecorder boxes;
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"));
        auto f = shipBill();
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::VoucherWriteFailed)});
        QCOMPARE(count(QStringLiteral("tlExpoProMang")), 2);
        QCOMPARE(count(QStringLiteral("tjExpoProLit")), 0);
        QCOMPARE(stock(1), 100.0);
        QCOMPARE(unshipped(11), 6.0);
        QCOMPARE(shipped(), 3.0);
        QCOMPARE(f->recordTag(), 0);
        QVERIFY(f->SBtn_Save->isEnabled());

        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        boxes.clear();
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlExpoProMang")), 3);
        QCOMPARE(count(QStringLiteral("tjExpoProLit")), 2);
        QCOMPARE(stock(1), 94.0);
        QCOMPARE(unshipped(11), 0.0);
        QCOMPARE(shipped(), 13.0);
    }

    void checksStopTheSaveInOrder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rightsGiven");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        const QStringList refused{VoucherRightsBox};
        QTest::newRow("a new voucher needs right 11")
            << Form::StockOut << voucherRights({12, 17}) << qint64(0) << "" << refused;
        QTest::newRow("a stored voucher needs right 12")
            << Form::StockOut << voucherRights({11, 17}) << qint64(902) << "" << refused;
        QTest::newRow("no category") << Form::StockOut << VoucherEditor << qint64(0) << "category"
                                     << QStringList{messageId(client::msg::RecordNeedCategory)};
        QTest::newRow("a status outside the two") << Form::StockIn << VoucherEditor << qint64(0) << "status"
                                                  << QStringList{messageId(products::msg::VoucherNeedStatus)};
        QTest::newRow("stock-in without own company, answered No")
            << Form::StockIn << VoucherEditor << qint64(0) << "own"
            << QStringList{messageId(products::msg::VoucherAskOwnCompany),
                           messageId(products::msg::VoucherSaveFailed)};
    }
    void checksStopTheSaveInOrder() {
        QFETCH(int, kind);
        QFETCH(QString, rightsGiven);
        QFETCH(qint64, record);
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        ui::DialogRecorder boxes;
        auto f = form(kind, record, rightsGiven);
        f->Edt_sNo->setText(QStringLiteral("NEW-1"));
        if (change == u"category") f->Cbb_sSortName->setCurrentIndex(-1);
        if (change == u"status") f->Cbb_shabitus->setCurrentIndex(-1);
        if (change == u"own") {
            f->editor<QLineEdit>(u"sExpoProCom")->clear();
            boxes.queueAnswers({false});
        }
        const qint64 before = count(QStringLiteral("tlExpoProMang")) + count(QStringLiteral("tlInpoProMang"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), shown);
        QCOMPARE(count(QStringLiteral("tlExpoProMang")) + count(QStringLiteral("tlInpoProMang")), before);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang WHERE sNo='NEW-1'")).toInt(), 0);
    }

    void aStatusChangedOnAnOldVoucherAsksAboutTheDate() {
        for (bool yes : {true, false}) {
            ui::DialogRecorder boxes;
            boxes.queueAnswers({yes});
            auto f = form(Form::StockOut, 902);
            setStatus(*f, f->completedStatus());
            QVERIFY(f->Save());
            QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::VoucherDateOutBeforeToday)});
            const QDate day =
                scalar(QStringLiteral("SELECT dDate FROM tlExpoProMang WHERE iID=902")).toDate();
            QCOMPARE(day, yes ? PromotionNow.date() : QDate(1899, 12, 30).addDays(46000));
            m_server->sql(
                QString::fromUtf8("UPDATE tlExpoProMang SET shabitus='未出库', dDate=46000 WHERE iID=902"));
        }
    }

    void duplicateNumbers_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("duplicates");
        // The save stores no number twice, so the question offers no keeping it: renumber or give up.
        QTest::newRow("Yes renumbers from the new id") << QList<bool>{true} << 1 << 1;
        QTest::newRow("Cancel saves nothing") << QList<bool>{false} << 0 << 1;
    }
    void duplicateNumbers() {
        QFETCH(QList<bool>, answers);
        QFETCH(int, saved);
        QFETCH(int, duplicates);
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        auto f = form(Form::StockOut);
        setStatus(*f, f->pendingStatus());
        f->Edt_sNo->setText(QStringLiteral("CK-DUP"));
        QCOMPARE(f->Save(), saved == 1);
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::RecordNumberTakenAsk)});
        const ui::DialogRecorder::Entry& asked = boxes.entries().first();
        QVERIFY2(asked.caption.startsWith(QStringLiteral("提示:编号[CK-DUP]已经存在")),
                 qPrintable(asked.caption));
        QVERIFY2(asked.text.endsWith(QStringLiteral("是[Yes]:自动重新编号,取消[Cancle]放弃保存")),
                 qPrintable(asked.text));
        QCOMPARE(count(QStringLiteral("tlExpoProMang")), 2 + saved);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang WHERE sNo='CK-DUP'")).toInt(),
                 duplicates);
        if (saved == 1) {
            const QString number =
                scalar(QStringLiteral("SELECT sNo FROM tlExpoProMang WHERE iID=%1").arg(f->recordTag()))
                    .toString();
            QCOMPARE(number, QStringLiteral("CK-261214-%1").arg(f->recordTag(), 6, 10, QChar(u'0')));
            QCOMPARE(f->Edt_sNo->text(), number);
        }
    }

    void quantitiesAreStoredExactlyWhateverTheirFormat() {
        ui::DialogRecorder boxes;
        dm().QuantityFormat = QStringLiteral("0");
        auto f = form(Form::StockIn);
        addLine(*f, "P1", 2.5);
        QVERIFY(f->Save());
        QCOMPARE(
            scalar(QStringLiteral("SELECT fprocount FROM tlInpoProMang WHERE iID=%1").arg(f->recordTag()))
                .toDouble(),
            2.5);
        QCOMPARE(
            scalar(QStringLiteral("SELECT iNumber FROM tjInpoProLit WHERE iFK6071=%1").arg(f->recordTag()))
                .toDouble(),
            2.5);
        QCOMPARE(stock(1), 102.5);
    }

    void aPaidStockInKeepsItsApproval() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockIn, 801);
        QVERIFY(!f->CHB_sAlPay->isEnabled());
        QCOMPARE(f->CHB_sAlPay->text(), QStringLiteral("付款完成"));
        f->editor<QLineEdit>(u"sCusLM")->setText(QStringLiteral("王"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sAlPay FROM tlInpoProMang WHERE iID=801")).toString(),
                 QStringLiteral("付款完成"));
        QCOMPARE(stock(1), 100.0);
    }

    void theMessageSaysTheSavedStatus() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockIn);
        f->CHB_AutoMsgRmd->setChecked(true);
        f->Edt_MsgLmLit->setText(QStringLiteral("zhang"));
        f->editor<QLineEdit>(u"sInProCom")->setText(QStringLiteral("供方甲"));
        setStatus(*f, f->pendingStatus());
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().text,
                 QStringLiteral("2026-12-14[未入库]供方:供方甲 入库单:") + f->Edt_sNo->text());
        QCOMPARE(m_sent.first().names, QStringLiteral("zhang"));
        QCOMPARE(m_sent.first().mode, -2);
    }

    void theOwnCompanyKeepsACommaInItsName() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockOut);
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                p.lvSomeOne->topLevelItem(i)->setSelected(p.lvSomeOne->topLevelItem(i)->text(0) ==
                                                          QStringLiteral("甲,乙公司"));
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        f->Sbtn_sExpoProComClick();
        QCOMPARE(f->editor<QLineEdit>(u"sExpoProCom")->text(), QStringLiteral("甲,乙公司"));
        QCOMPARE(f->editor<QLineEdit>(u"sExproProAdd")->text(), QStringLiteral("一号库"));
        QCOMPARE(f->OwnCompanyId, qint64(7));
        QCOMPARE(dm().ReadRegString(QStringLiteral("ckcomna")), QStringLiteral("甲,乙公司"));

        // Cancelled: the texts and the company stay as they were.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->Sbtn_sExpoProComClick();
        QCOMPARE(f->editor<QLineEdit>(u"sExpoProCom")->text(), QStringLiteral("甲,乙公司"));
        QCOMPARE(f->OwnCompanyId, qint64(7));
        QCOMPARE(dm().ReadRegString(QStringLiteral("ckcomna")), QStringLiteral("甲,乙公司"));
    }

    void aCompletedStockOutOpensLocked() {
        for (const char* user : {"admin", "zhang"}) {
            dm().CurrentUserName = QString::fromLatin1(user);
            auto f = form(Form::StockOut, 901);
            QVERIFY(f->editor<QLineEdit>(u"sInProCom")->isReadOnly());
            QVERIFY(f->Edt_sNo->isReadOnly());
            QVERIFY(!f->editor<QLineEdit>(u"sInProAdd")->isReadOnly());
            QVERIFY(!f->Cbb_shabitus->isEnabled());
            QVERIFY(!f->FramEditSelPro1->Pnl_BotEdit->isEnabled());
            QVERIFY(f->SBtn_Save->isEnabled());
            for (const char* name : {"Cbb_sTransMode", "Edt_fTransmon", "Cbb_sPay", "Cbb_sMemo"})
                QVERIFY2(f->field(name)->styleSheet().contains(QStringLiteral("#dfefff")), name);
            QCOMPARE(f->editor(u"dDate")->isEnabled(), QByteArray(user) == "admin");
            QVERIFY(!f->editor(u"dInPro")->isEnabled());

            // "新增" opens it all again.
            f->SBtn_New->click();
            QVERIFY(!f->editor<QLineEdit>(u"sInProCom")->isReadOnly());
            QVERIFY(f->Cbb_shabitus->isEnabled());
            QVERIFY(f->field("Cbb_sPay")->styleSheet().isEmpty());
            QCOMPARE(f->Cbb_shabitus->currentText(), QStringLiteral("已出库"));
        }
    }

    void pricesFollowRight17AndTheRestIsRefused() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockIn, 801, QStringLiteral("00000000000000001000"));
        QCOMPARE(dm().PricesVisible, 1);
        QVERIFY(!f->FramEditSelPro1->model().totalsHidden());
        QCOMPARE(f->FramEditSelPro1->model().rowCount(), 1);
        QVERIFY(!f->Save());
        f->SBtn_New->click();
        QCOMPARE(boxes.ids(), QStringList(2, VoucherRightsBox));
        QCOMPARE(f->recordTag(), 801);

        auto hidden = form(Form::StockIn, 801, voucherRights({11, 12}));
        QCOMPARE(dm().PricesVisible, 0);
        QVERIFY(hidden->FramEditSelPro1->model().totalsHidden());
    }

    void aFailedLoadLeavesNothingToSave() {
        ui::DialogRecorder boxes;
        auto f = form(Form::StockOut, 901, VoucherEditor, -1, QStringLiteral("tlNoVouchers"));
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::VoucherLoadFailed)});
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    void theShippedTotalOfABillWithoutCompletedVouchersIsZero() {
        m_server->sql(QStringLiteral("DELETE FROM tlExpoProMang"));
        ClientBatch batch(dm().recordServices().pool);
        lines::UpdateSaleBillShipped(batch, 1);
        batch.Exec();
        const QVariant total =
            m_server->sql(QStringLiteral("SELECT fExpoprocou FROM tlsalebill")).value(0, 0);
        QVERIFY(!total.isNull());
        QCOMPARE(total.toDouble(), 0.0);
    }
};

ORDIX_TEST(TestStockVoucher)
#include "test_tfmedittlexpopromang.moc"

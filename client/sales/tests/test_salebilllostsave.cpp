// A stored sale bill saved against a Server process held past the client's wait at its batch,
// the line to it held as a stalled network holds it: the first 保存 cannot tell whether the bill was stored;
// more typed into 备注 then stays when the next 保存 finds the bill stored, named by its tab's caption, 保存
// still takes it (the bill turns 保存 off after a save) and the 保存 after stores it. So does a
// product picked into a new bill after its first 保存 was held, also where the server restarted
// meanwhile: named, shown beside the line stored, and stored by the 保存 after, the bill once.
//
// Fixture: customer 1 甲公司; bill 1 "XS-1" in progress with one line, P1×3 at 90.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "holdatnextbatch.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmedittlsalebill.h"

namespace {

// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int BillSaveWait = 1500;
const QString BillSaveRights = QString(25, u'1');

QStringList lostBillFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople) VALUES "
                          "(1, '甲公司', '张三', 'admin')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, sAlInvo, fprocount, fProMoney, fRealTotalMoney, fReserve1, fReserve2, fgetmoney, "
            "fungetmoney, fwritinvo, fExpoprocou, fMoneyloss, sMoneyType, dDate, iFk6061, iFk6063, "
            "sSaleCompany, sMemo) VALUES (1, '0001', '所有销售单据', 'XS-1', '甲公司', '张三', '进行中', "
            "'admin', '不可发货', '不可开票', 3, 300, 270, 180, 90, 0, 270, 0, 0, 0, '人民币', 46000, 1, 7, "
            "'本公司', '')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice, fReserve1) VALUES "
            "(11, 1, 1, 'P1', '甲', '总仓库', 3, 3, 100, 90, 300, 270, 60)"),
    };
}

}  // namespace

class TestSaleBillLostSave : public QObject {
    Q_OBJECT

    // The bill form of a user of the server, its answers waited for BillSaveWait.
    static std::unique_ptr<TFmEdittlsalebill> billForm(testkit::ClientFixture& setup, qint64 bill) {
        TDM& dm = setup.dm();
        dm.dmNormal().pool().setTimeouts(5000, BillSaveWait);
        dm.CurrentUserName = QStringLiteral("admin");
        dm.ModuleTreeCodes = {TFmEdittlsalebill::Module, TFmEdittlsalebill::OwnView};
        dm.ModuleRightsList = {BillSaveRights, BillSaveRights};
        sales::registerWindows(dm.windows());
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
        RecordOpen o;
        if (!entry ||
            !dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, bill,
                                       QString(), BillSaveRights, 0, o))
            return nullptr;
        std::unique_ptr<TFmEdittlsalebill> f(
            static_cast<TFmEdittlsalebill*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }

private Q_SLOTS:
    void aProductPickedAfterALostSaveIsKeptAndStored_data() {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("held") << false;
        QTest::newRow("held, the server restarted") << true;
    }
    void aProductPickedAfterALostSaveIsKeptAndStored() {
        QFETCH(bool, restarted);
        testkit::ServerProcess server({.fixtureSql = lostBillFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        auto f = billForm(setup, 0);
        QVERIFY(f);
        f->setValue(u"sCustom", QString::fromUtf8("甲公司"));
        f->CustomerId = 1;
        f->setValue(u"sSaleCompany", QString::fromUtf8("本公司"));
        f->ChB_sAlInvo->setChecked(false);
        f->chk_AndOutPro->setChecked(false);
        lines::LineGridModel& m = f->FramEditSelPro1->model();
        testkit::addProductLine(m, {QStringLiteral("CP0005"), QString::fromUtf8("复印纸"), 145, 145, 110}, 1);
        ConnectionPool& pool = setup.dm().dmNormal().pool();
        ui::DialogRecorder boxes;
        {
            testkit::HoldAtNextBatch held(server, pool, 3 * BillSaveWait);
            QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
            QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
            QVERIFY(held);
            held.join();
        }
        // A restarted server has run the held batch or never will; this one runs it once it goes on.
        if (restarted) {
            QTRY_COMPARE_WITH_TIMEOUT(
                server.sql(QStringLiteral("SELECT Count(*) FROM tlsalebill")).value(0, 0).toInt(), 2, 20000);
            pool.setToken(server.login());
        }
        testkit::addProductLine(m, {QStringLiteral("CP0006"), QString::fromUtf8("订书机"), 168, 168, 90}, 1);
        const QString lines = QStringLiteral("SELECT sNo FROM tlsaleprolit WHERE iFK6025<>1 ORDER BY iRowNo");
        const QString bills = QStringLiteral("SELECT Count(*) FROM tlsalebill");

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("新增产品CP0006")), qPrintable(boxes.lastText()));
        QCOMPARE(server.sql(lines).rowCount(), 1);
        QCOMPARE(server.sql(bills).value(0, 0).toInt(), 2);
        QVERIFY(m.findProduct(QStringLiteral("CP0005")) >= 0 && m.findProduct(QStringLiteral("CP0006")) >= 0);
        QVERIFY(f->SBtn_Save->isEnabled());
        QVERIFY(f->hasUnsavedChanges());

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        const Dataset stored = server.sql(lines);
        QCOMPARE(stored.rowCount(), 2);
        QCOMPARE(stored.value(1, 0).toString(), QStringLiteral("CP0006"));
        QCOMPARE(server.sql(bills).value(0, 0).toInt(), 2);
        QVERIFY(!f->hasUnsavedChanges());
    }

    void moreTypedIntoTheMemoAfterALostSaveIsKeptAndStored() {
        testkit::ServerProcess server({.fixtureSql = lostBillFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        TDM& dm = setup.dm();
        auto f = billForm(setup, 1);
        QVERIFY(f);
        auto* memo = qobject_cast<QPlainTextEdit*>(f->field("Cbb_sMemo"));
        QVERIFY(memo);
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("deliver"));

        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * BillSaveWait);
        ui::DialogRecorder boxes;
        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
        QVERIFY(held);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" on friday"));
        held.join();
        QTest::qWait(BillSaveWait);

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("（备注）")), qPrintable(boxes.lastText()));
        const QString stored = QStringLiteral("SELECT sMemo FROM tlsalebill WHERE iID=1");
        QCOMPARE(server.sql(stored).value(0, 0).toString(), QStringLiteral("deliver"));
        QVERIFY(f->isVisible());
        QCOMPARE(memo->toPlainText(), QStringLiteral("deliver on friday"));
        QVERIFY(f->SBtn_Save->isEnabled());

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(server.sql(stored).value(0, 0).toString(), QStringLiteral("deliver on friday"));
        QVERIFY(!f->hasUnsavedChanges());
    }
};

ORDIX_TEST(TestSaleBillLostSave)
#include "test_salebilllostsave.moc"

// A stored sale bill saved against a Server process held past the client's wait at its batch, as an
// administrator's SIGSTOP holds it: the first 保存 cannot tell whether the bill was stored; more typed
// into 备注 then stays when the next 保存 finds the bill stored, named by its tab's caption, 保存
// still takes it (the bill turns 保存 off after a save) and the 保存 after stores it.
//
// Fixture: customer 1 甲公司; bill 1 "XS-1" in progress with one line, P1×3 at 90.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "holdatnextbatch.h"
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

private Q_SLOTS:
    void moreTypedIntoTheMemoAfterALostSaveIsKeptAndStored() {
        testkit::ServerProcess server({.fixtureSql = lostBillFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        TDM& dm = setup.dm();
        dm.dmNormal().pool().setTimeouts(5000, BillSaveWait);
        dm.CurrentUserName = QStringLiteral("admin");
        dm.ModuleTreeCodes = {TFmEdittlsalebill::Module, TFmEdittlsalebill::OwnView};
        dm.ModuleRightsList = {BillSaveRights, BillSaveRights};
        sales::registerWindows(dm.windows());
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
        QVERIFY(entry);
        RecordOpen o;
        QVERIFY(dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, 1,
                                          QString(), BillSaveRights, 0, o));
        std::unique_ptr<RecordForm> f(entry->make(dm, o, nullptr).release());
        f->closeStepMs = 0;
        f->show();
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

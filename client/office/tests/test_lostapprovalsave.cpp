// The final approver's 终审 of an approval document against a Server process held past the client's
// wait at its batch, the line to it held as a stalled network holds it: the first 保存 cannot tell whether
// the review was stored; a remark typed in 备注 then stays when the next 保存 finds the review stored, 保存
// still takes it (the form turns 保存 off after a save) and the 保存 after stores it, once.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "approvalrules.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "holdatnextbatch.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmeditofferconfdoc.h"

namespace ap = office::approval;

namespace {

// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int ApprovalWait = 1500;

}  // namespace

class TestLostApprovalSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRemarkTypedAfterALostFinalReviewIsKeptAndStored() {
        QStringList fixture = testkit::ClientFixture::usersServerOptions().fixtureSql;
        fixture << QStringLiteral(
            "INSERT INTO tloffercondoc (iID, sSortNo, sSortName, sNo, sName, sLMoffer, smidstconlm, "
            "sLmConfirm, "
            "slastConLm, sMidResult, slastResult, sHabitus, foffmoney, fconmoney, soffermemo, dDate, "
            "smidstCondate, slastCondate, sReserve1) VALUES (5, '0001', '所有呈批文件', 'CP-5', '办公用品', "
            "'admin', 'zhang', 'Li', 'Li', '同意', '', '待终审', 200, 0, '买纸', 46090, 0, 0, '')");
        testkit::ServerProcess server({.fixtureSql = fixture});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        TDM& dm = setup.dm();
        dm.dmNormal().pool().setTimeouts(5000, ApprovalWait);
        dm.CurrentUserName = QStringLiteral("Li");
        RecordOpen o;
        o.TableCode = TFmEditofferconfdoc::Module;
        o.ViewCode = TFmEditofferconfdoc::OwnView;
        o.TreeTypeId = 7307;
        o.RecordId = 5;
        o.Rights = testkit::AllRights;
        TFmEditofferconfdoc f(dm, o);
        f.closeStepMs = 0;
        f.CHB_AutoMsgRmd->setChecked(false);
        f.show();
        QVERIFY(f.SBtn_Save->isEnabled());
        qobject_cast<QComboBox*>(f.field("CBB_slastResult"))->setEditText(ap::Agreed);

        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * ApprovalWait);
        ui::DialogRecorder boxes;
        QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
        QVERIFY(held);
        const QString remark = QStringLiteral("pay this week");
        auto* memo = qobject_cast<QLineEdit*>(f.field("Cbb_sMemo"));
        memo->setFocus();
        QTest::keyClicks(memo, remark);
        held.join();
        QTest::qWait(ApprovalWait);

        QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("（备注）")), qPrintable(boxes.lastText()));
        const QString row = QStringLiteral("SELECT sHabitus, sMemo FROM tloffercondoc WHERE iID=5");
        QCOMPARE(server.sql(row).value(0, 0).toString(), ap::StateFinalDone);
        QCOMPARE(server.sql(row).value(0, 1).toString(), QString());
        QVERIFY(f.isVisible());
        QCOMPARE(memo->text(), remark);
        QVERIFY(f.SBtn_Save->isEnabled());

        QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
        QCOMPARE(server.sql(row).value(0, 0).toString(), ap::StateFinalDone);
        QCOMPARE(server.sql(row).value(0, 1).toString(), remark);
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tloffercondoc")).value(0, 0).toInt(), 1);
        QVERIFY(!f.hasUnsavedChanges());
        // 关闭 now closes at once: nothing is left unsaved.
        boxes.clear();
        f.SBtn_Close->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestLostApprovalSave)
#include "test_lostapprovalsave.moc"

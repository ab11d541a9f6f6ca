// Company approval against a real server: the newest 100 pending customers, a supervisor's filter
// by the names of his group, the audit right, and the message to the salesperson.
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "chatclient.h"
#include "custtoolsfixture.h"
#include "custtoolsmessages.h"
#include "tfmjudgecustom.h"

namespace {

const QDate First(2026, 1, 1);

// 105 pending customers 1001..1105, one a day from 2026-01-02; 2000 ties with the hundredth newest
// (1006); 3000 is NULL and 3001 approved, both newer than all.
QStringList manyPending() {
    return {
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 105) "
                       "INSERT INTO tlcustomercom (iID, sName, sJudge, sResponPeople, dDate) "
                       "SELECT 1000 + i, 'c' || i, '', 'x', %1 + i FROM n")
            .arg(custtools::day(First)),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sJudge, dDate) VALUES "
                       "(2000, 'tie', '待审', %1), (3000, 'null', NULL, %2), (3001, 'done', '已审核', %2)")
            .arg(custtools::day(First.addDays(6)), custtools::day(First.addDays(300)))};
}

// Companies named by their salesperson, and users zhao (group 7) and O'Neil (group 8).
QStringList salespeople() {
    return {QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, "
                           "sPassword, iAllow, sTitle, "
                           "iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
                           "(5, 'zhao', 7, '七组', '', 1, '', 0, 0, '', 0, 5), (6, 'O''Neil', 8, '八组', '', "
                           "1, '', 0, 0, '', 0, 6)"),
            QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sJudge, sResponPeople, dDate) VALUES "
                           "(1, 'c-zhang', '', 'zhang', 46000), (2, 'c-Li', '', 'Li', 46001), "
                           "(3, 'c-wang', '', 'wang', 46002), (4, 'c-zhang,Li', '', 'zhang,Li', 46003), "
                           "(5, 'c-zhao', '', 'zhao', 46004), (6, 'c-O''Neil', '', 'O''Neil', 46005), "
                           "(7, 'c-empty', '', '', 46006)")};
}

QStringList companies(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(3);
    out.sort();
    return out;
}

QTreeWidgetItem* selectCompany(QTreeWidget& list, const QString& name) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(3) == name) {
            list.setCurrentItem(list.topLevelItem(i));
            return list.topLevelItem(i);
        }
    return nullptr;
}

}  // namespace

class TestCompanyApproval : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheNewest100Pending() {
        custtools::Setup s(manyPending());
        QVERIFY(s.started());
        s.grant({6061});
        ui::DialogRecorder boxes;
        TFmJudgeCustom w(s.dm(), 6061, 6061);
        QCOMPARE(w.windowTitle(), QStringLiteral("审核单位资料"));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 100);
        QCOMPARE(w.LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 1105);
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(1), First.addDays(105).toString(u"yyyy-MM-dd"));
        QCOMPARE(w.LV_Main->topLevelItem(1)->data(0, Qt::UserRole).toLongLong(), 1104);
        QVERIFY(w.LV_Main->topLevelItem(0)->background(0) != w.LV_Main->topLevelItem(1)->background(0));
        for (int i = 1; i < 100; ++i)
            QVERIFY(w.LV_Main->topLevelItem(i - 1)->text(1) >= w.LV_Main->topLevelItem(i)->text(1));
        QCOMPARE(boxes.ids(), QStringList());

        // After approving the newest and refreshing, an older one follows.
        w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(0));
        QVERIFY(w.SBtn_JudgeClick());
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(0), QStringLiteral("已审核"));
        QTest::mouseClick(w.SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 100);
        QCOMPARE(w.LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 1104);
    }

    void supervisorSeesHisGroupsCustomers_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"c-Li", "c-O'Neil", "c-empty", "c-wang", "c-zhang", "c-zhang,Li", "c-zhao"};
        QTest::newRow("one name") << 6104 << "销售主管" << 7 << QStringList{"c-zhao"};
        // wang is disabled; the company shared by zhang and Li matches neither.
        QTest::newRow("several names") << 6104 << "销售主管" << 5 << QStringList{"c-Li", "c-zhang"};
        QTest::newRow("name with a quote") << 6104 << "销售主管" << 8 << QStringList{"c-O'Neil"};
        QTest::newRow("empty group") << 6104 << "销售主管" << 9 << QStringList{"c-empty"};
        QTest::newRow("not from an own view") << 6061 << "销售主管" << 5 << all;
        QTest::newRow("no supervisor") << 6104 << "" << 5 << all;
    }
    void supervisorSeesHisGroupsCustomers() {
        QFETCH(int, module);
        QFETCH(QString, title);
        QFETCH(int, group);
        QFETCH(QStringList, expected);
        custtools::Setup s(salespeople());
        QVERIFY(s.started());
        s.login(2, QStringLiteral("zhang"), group, title);
        ui::DialogRecorder boxes;
        TFmJudgeCustom w(s.dm(), 6061, module);
        QCOMPARE(w.windowTitle(), title.isEmpty() ? QStringLiteral("审核单位资料")
                                                  : QStringLiteral("销售主管审核本用户组的客户单位"));
        QCOMPARE(companies(*w.LV_Main), expected);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void approvingNeedsTheAuditRight() {
        custtools::Setup s(salespeople());
        QVERIFY(s.started());
        s.grant({6104}, custtools::rightsWithout(4));
        ui::DialogRecorder boxes;
        TFmJudgeCustom w(s.dm(), 6061, 6104);
        QVERIFY(!w.SBtn_JudgeClick());
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::JudgeNoRow)});
        selectCompany(*w.LV_Main, QStringLiteral("c-Li"));
        QVERIFY(!w.SBtn_JudgeClick());
        QCOMPARE(boxes.lastId(), custtools::rightsBox());
        QCOMPARE(s.scalar(QStringLiteral("SELECT sJudge FROM tlcustomercom WHERE iID=2")).toString(),
                 QString());
        QCOMPARE(w.LV_Main->currentItem()->text(0), QString());

        s.grant({6104});
        TFmJudgeCustom granted(s.dm(), 6061, 6104);
        selectCompany(*granted.LV_Main, QStringLiteral("c-Li"));
        QVERIFY(granted.SBtn_JudgeClick());
        QCOMPARE(s.scalar(QStringLiteral("SELECT sJudge FROM tlcustomercom WHERE iID=2")).toString(),
                 QStringLiteral("已审核"));
        QCOMPARE(granted.LV_Main->currentItem()->text(0), QStringLiteral("已审核"));
        // Approved again: written again without harm.
        QVERIFY(granted.SBtn_JudgeClick());
        // A company deleted meanwhile is a failure, not an approval.
        selectCompany(*granted.LV_Main, QStringLiteral("c-zhao"));
        s.server->sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=5"));
        boxes.clear();
        QVERIFY(!granted.SBtn_JudgeClick());
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::JudgeWriteFailed)});
        QCOMPARE(granted.LV_Main->currentItem()->text(0), QString());
    }

    void approvalTellsTheSalesperson() {
        custtools::Setup s(salespeople());
        QVERIFY(s.started());
        ChatClient admin(*s.server, 1, QStringLiteral("admin"),
                         {{QStringLiteral("qdcustomjudeok"), QStringLiteral("1")}});
        ChatClient zhang(*s.server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        admin.dm().setClock([] { return custtools::Now; });
        admin.dm().ModuleTreeCodes = {6061};
        admin.dm().ModuleRightsList = {custtools::AllRights};
        ui::DialogRecorder boxes;
        TFmJudgeCustom w(admin.dm(), 6061, 6061);
        QVERIFY(w.CHB_SendMsg->isChecked());
        selectCompany(*w.LV_Main, QStringLiteral("c-zhang"));
        QVERIFY(w.SBtn_JudgeClick());
        const QString text = QStringLiteral("26-12-14admin[已审核] 已审核");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        // A company without a salesperson tells nobody; unticked, nothing is sent either.
        selectCompany(*w.LV_Main, QStringLiteral("c-empty"));
        QVERIFY(w.SBtn_JudgeClick());
        w.CHB_SendMsg->click();
        QCOMPARE(admin.dm().ReadRegString(QStringLiteral("qdcustomjudeok")), QStringLiteral("0"));
        selectCompany(*w.LV_Main, QStringLiteral("c-zhang,Li"));
        QVERIFY(w.SBtn_JudgeClick());
        QTest::qWait(300);
        QCOMPARE(zhang.log().count(QStringLiteral("[已审核]")), 1);
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestCompanyApproval)
#include "test_tfmjudgecustom.moc"

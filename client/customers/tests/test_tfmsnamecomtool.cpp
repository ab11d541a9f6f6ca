// Duplicate-customer analysis against a real server: the groups and their colours, opening a
// company, and the delete with its right, its question, a failing row and a company that records
// name.
#include <QPushButton>
#include <QTreeWidget>

#include "custtoolsfixture.h"
#include "custtoolsmessages.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "tfmsnamecomtool.h"

namespace {

// Two 东方 (one refuses its delete), three 华信, two 江南 and one single 西山; contacts of 1 and 2.
QStringList rows() {
    return {
        QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sName, sSortName, sResponPeople, dDate) VALUES "
                       "(1, 'KU-1', '东方', '重点', 'A', %1), (2, 'keep', '东方', '重点', 'B', 0), "
                       "(3, 'KU-3', '华信', '一般', 'A', %1), (4, 'KU-4', '华信', '一般', 'A', %1), "
                       "(5, 'KU-5', '华信', '一般', 'B', %1), (6, 'KU-6', '江南', '一般', 'B', %1), "
                       "(7, 'KU-7', '江南', '一般', 'B', %1), (8, 'KU-8', '西山', '一般', 'B', %1)")
            .arg(custtools::day(QDate(2026, 3, 1))),
        QStringLiteral("INSERT INTO tlcustlm (iID, sName, iFK6061) VALUES (1, '张三', 1), (2, '李四', 2)"),
        QStringLiteral("CREATE TRIGGER keep_company BEFORE DELETE ON tlcustomercom WHEN OLD.sNo='keep' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")};
}

QList<qint64> ids(const QTreeWidget& list) {
    QList<qint64> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    return out;
}

}  // namespace

class TestDuplicateCustomers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupsOfOneNameShareAColour() {
        custtools::Setup s(rows());
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        // Opened from the user's own customers, it still covers every customer.
        TFmsnamecomtool w(s.dm(), 6104);
        QCOMPARE(w.windowTitle(), QStringLiteral("我的客户单位 - 重名分析"));
        QVERIFY(!w.SBtn_View->isEnabled() && !w.SBtn_Delete->isEnabled());
        QVERIFY(w.SBtn_AnalyseClick());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        const QColor white(Qt::white), grey = QColor::fromRgb(TFmsnamecomtool::GroupShade);
        const QList<QColor> expected = {white, white, grey, grey, grey, white, white};
        QStringList seen;
        for (int i = 0; i < 7; ++i) {
            const QTreeWidgetItem* item = w.LV_Main->topLevelItem(i);
            QCOMPARE(item->background(2).color(), expected[i]);
            QCOMPARE(item->text(0), QString::number(i + 1));
            seen << item->text(2);
        }
        QCOMPARE(seen, QStringList({"东方", "东方", "华信", "华信", "华信", "江南", "江南"}));
        // Day 0 shows no date.
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(7) + u'|' + w.LV_Main->topLevelItem(1)->text(7),
                 QStringLiteral("2026-03-01|"));
        QVERIFY(w.SBtn_View->isEnabled() && w.SBtn_Delete->isEnabled());

        // "查看" opens the selected company in the company form through the window's module.
        QList<std::pair<qint64, int>> opened;
        s.dm().recordOpener().runForm = [&](RecordForm& f) {
            opened.append({f.open().RecordId, f.open().ViewCode});
        };
        QTest::mouseClick(w.SBtn_View, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::DuplicateNoRow)});
        w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(3));
        QTest::mouseClick(w.SBtn_View, Qt::LeftButton);
        QCOMPARE(opened, (QList<std::pair<qint64, int>>{{4, 6104}}));

        // Without duplicates: an empty list, both buttons off.
        s.server->sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID IN (1, 3, 4, 6)"));
        s.server->sql(QStringLiteral("DROP TRIGGER keep_company"));
        s.server->sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=2"));
        QVERIFY(w.SBtn_AnalyseClick());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        QVERIFY(!w.SBtn_View->isEnabled() && !w.SBtn_Delete->isEnabled());
    }

    void deletingNeedsTheDeleteRight() {
        custtools::Setup s(rows());
        QVERIFY(s.started());
        s.grant({6061}, custtools::rightsWithout(13));
        ui::DialogRecorder boxes;
        TFmsnamecomtool w(s.dm(), 6061);
        QCOMPARE(w.windowTitle(), QStringLiteral("所有客户单位 - 重名分析"));
        w.SBtn_AnalyseClick();
        QTest::mouseClick(w.SBtn_Delete, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{custtools::rightsBox()});
        QVERIFY(w.Pnl_Delete->isHidden());
        // Ticked all the same: the right is asked again and nothing goes.
        for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i)
            w.LV_Main->topLevelItem(i)->setCheckState(0, Qt::Checked);
        QCOMPARE(w.SBtn_ExecDeleteClick(), 0);
        QCOMPARE(boxes.ids(), QStringList(2, custtools::rightsBox()));
        QCOMPARE(s.scalar(QStringLiteral("SELECT Count(*) FROM tlcustomercom")).toInt(), 8);
    }

    void deletesTheTickedCompaniesOnly() {
        custtools::Setup s(rows());
        QVERIFY(s.started());
        s.grant({6061});
        ui::DialogRecorder boxes;
        TFmsnamecomtool w(s.dm(), 6061);
        w.SBtn_AnalyseClick();
        QTest::mouseClick(w.SBtn_Delete, Qt::LeftButton);
        QVERIFY(!w.Pnl_Delete->isHidden());
        QCOMPARE(w.LV_Main->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(w.SBtn_ExecDeleteClick(), 0);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::DuplicateNoTicked)});

        // "全选" then "反选" leave none ticked; companies 1 to 4 ticked by hand, the question answered no.
        QTest::mouseClick(w.SBtn_SelectAll, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_Invert, Qt::LeftButton);
        for (int row : {0, 1, 2, 3}) w.LV_Main->topLevelItem(row)->setCheckState(0, Qt::Checked);
        boxes.clear();
        boxes.queueAnswers({false});
        QCOMPARE(w.SBtn_ExecDeleteClick(), 0);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::DuplicateConfirmDelete)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);

        // Yes: 1, 3 and 4 go, 1 with its contact; 2 fails and keeps its row and its contact.
        boxes.clear();
        QCOMPARE(w.SBtn_ExecDeleteClick(), 3);
        QCOMPARE(boxes.ids(), QStringList({custtools::id(customers::msg::DuplicateConfirmDelete),
                                           custtools::id(customers::msg::DuplicateDeleteFailed)}));
        QCOMPARE(ids(*w.LV_Main), (QList<qint64>{2, 5, 6, 7}));
        QCOMPARE(w.LV_Main->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(s.scalar(QStringLiteral(
                              "SELECT group_concat(iID) FROM (SELECT iID FROM tlcustomercom ORDER BY iID)"))
                     .toString(),
                 QStringLiteral("2,5,6,7,8"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT group_concat(iFK6061) FROM tlcustlm")).toString(),
                 QStringLiteral("2"));

        // "取消" hides the bar and the boxes.
        QTest::mouseClick(w.SBtn_Cancel, Qt::LeftButton);
        QVERIFY(w.Pnl_Delete->isHidden());
        QVERIFY(!w.LV_Main->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    }

    // Ticked and deleted through the window's own keys and buttons: a company that a service order
    // and a contact record name is refused, naming them, and keeps its contacts; its unnamed
    // namesake goes with its contacts.
    void aCompanyThatRecordsNameIsRefused() {
        QStringList fixture = rows();
        fixture << QStringLiteral(
                       "INSERT INTO tlcustlm (iID, sName, iFK6061) VALUES (3, '王五', 3), "
                       "(4, '赵六', 3), (5, '钱七', 4)")
                << QStringLiteral(
                       "INSERT INTO tlserforcust (iID, sNo, iFK6061) VALUES "
                       "(1, 'FW-260830-000008', 3)")
                << QStringLiteral("INSERT INTO tlsalebusin (iID, sNo, iFK6061) VALUES (1, 'LXJL00097', 3)");
        custtools::Setup s(fixture);
        QVERIFY(s.started());
        s.grant({6061});
        ui::DialogRecorder boxes;
        TFmsnamecomtool w(s.dm(), 6061);
        QTest::mouseClick(w.SBtn_Analyse, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_Delete, Qt::LeftButton);
        QVERIFY(!w.Pnl_Delete->isHidden());
        // Rows 2 and 3 are 华信 KU-3 and KU-4; the space bar ticks the current row.
        for (int row : {2, 3}) {
            w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(row));
            QTest::keyClick(w.LV_Main, Qt::Key_Space);
            QCOMPARE(w.LV_Main->topLevelItem(row)->checkState(0), Qt::Checked);
        }
        boxes.queueAnswers({true});
        QTest::mouseClick(w.SBtn_ExecDelete, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList({custtools::id(customers::msg::DuplicateConfirmDelete),
                                           custtools::id(client::msg::RecordDeleteNamed)}));
        QVERIFY(boxes.lastText().contains(QStringLiteral("服务单：FW-260830-000008")));
        QVERIFY(boxes.lastText().contains(QStringLiteral("联系记录：LXJL00097")));
        QCOMPARE(ids(*w.LV_Main), (QList<qint64>{1, 2, 3, 5, 6, 7}));
        QCOMPARE(s.scalar(QStringLiteral("SELECT Count(*) FROM tlcustomercom WHERE iID IN (3, 4)")).toInt(),
                 1);
        QCOMPARE(s.scalar(QStringLiteral("SELECT group_concat(iID) FROM (SELECT iID FROM tlcustlm "
                                         "WHERE iFK6061 IN (3, 4) ORDER BY iID)"))
                     .toString(),
                 QStringLiteral("3,4"));
    }
};

ORDIX_TEST(TestDuplicateCustomers)
#include "test_tfmsnamecomtool.moc"

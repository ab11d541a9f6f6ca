// The user picker "选择登录用户" and its opener TdmNormal::SelectLoginUsers against a real server with
// the test kit's users and a few Chinese names: the group filter, marking the current names, the
// pinyin search, the limits of a choice and the two remembered boxes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "media/sharedimages.h"
#include "pickers/pickermessages.h"
#include "pickers/tfrmsellogins.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// Group 5 销售部 holds zhang, Li, wang (disabled) and these; 6 客服部 holds 赵六.
QStringList seed() {
    return {
        QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '客服部', 3)"),
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
            "(11, '张三', 5, '销售部', '', 1, '', 0, 0, '', 0, 11), "
            "(12, '张思远', 5, '销售部', '', 1, '', 0, 0, '', 0, 12), "
            "(13, '李四', 5, '销售部', '', 1, '', 0, 0, '', 0, 13), "
            "(14, 'mary ann', 5, '销售部', '', 1, '', 0, 0, '', 0, 14), "
            "(15, '赵六', 6, '客服部', '', 1, '', 0, 0, '', 0, 15)"),
    };
}

QStringList names(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
    out.sort();
    return out;
}

int picture(const QTreeWidgetItem& item, int column = 0) {
    const QVariant v = item.data(column, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace

class TestTfrmSelLogins : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    std::unique_ptr<TfrmSelLogins> picker(int maxChoices, int group, const QString& current = QString()) {
        auto p = std::make_unique<TfrmSelLogins>(m_setup->dm());
        p->MaxChoices = maxChoices;
        p->GroupNo = group;
        p->GroupName = QStringLiteral("销售部");
        p->ChosenNames = current;
        p->Init();
        p->prepare();
        return p;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << seed();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aGroupOrEveryGroup() {
        auto all = picker(0, -100);
        QCOMPARE(names(*all->lvUsers),
                 (QStringList{QStringLiteral("Li"), QStringLiteral("admin"), QStringLiteral("mary ann"),
                              QStringLiteral("zhang"), QStringLiteral("张三"), QStringLiteral("张思远"),
                              QStringLiteral("李四"), QStringLiteral("赵六")}));
        QVERIFY(all->Lbl_UgName->isHidden());
        QCOMPARE(all->Lbl_info->text(), QStringLiteral("8 人"));
        QCOMPARE(all->windowTitle(), QStringLiteral("可选多个用户"));
        auto admins = picker(0, 0);
        QCOMPARE(names(*admins->lvUsers), QStringList{QStringLiteral("admin")});
        QVERIFY(!admins->Lbl_UgName->isHidden());
        QCOMPARE(admins->Lbl_UgName->text(), QStringLiteral("所属用户组[销售部]"));
    }

    void disabledUsersWhenTheBoxSaysSo() {
        auto p = picker(0, 5);
        QVERIFY(!names(*p->lvUsers).contains(QStringLiteral("wang")));
        p->CHB_ShowUnAll->click();
        QVERIFY(p->N_ShowUnAll->isChecked());
        QTreeWidgetItem* wang = p->itemOf(QStringLiteral("wang"));
        QVERIFY(wang);
        QCOMPARE(picture(*wang), TfrmSelLogins::DisabledPicture);
        QCOMPARE(picture(*p->itemOf(QStringLiteral("zhang"))), TfrmSelLogins::EnabledPicture);
        // The next picker remembers it.
        auto next = picker(0, 5);
        QVERIFY(next->CHB_ShowUnAll->isChecked());
        QVERIFY(next->itemOf(QStringLiteral("wang")));
    }

    void currentNamesAreTicked_data() {
        QTest::addColumn<int>("maxChoices");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("two joined by a comma") << 0 << "zhang,Li" << QStringList{"Li", "zhang"};
        QTest::newRow("one name") << 3 << "李四" << QStringList{"李四"};
        QTest::newRow("a name with a blank") << 0 << "mary ann,张三" << QStringList{"mary ann", "张三"};
        QTest::newRow("names not listed") << 0 << "nobody,zhang" << QStringList{"zhang"};
    }
    void currentNamesAreTicked() {
        QFETCH(int, maxChoices);
        QFETCH(QString, current);
        QFETCH(QStringList, ticked);
        auto p = picker(maxChoices, -100, current);
        QStringList seen;
        for (const QTreeWidgetItem* item : p->checkedItems()) seen << item->text(0);
        seen.sort();
        QCOMPARE(seen, ticked);
    }

    void oneChoiceFocusesTheCurrentName() {
        auto p = picker(1, -100, QStringLiteral("李四"));
        QCOMPARE(p->windowTitle(), QStringLiteral("可选一个用户"));
        QVERIFY(p->SBtn_SelectAllTitle->isHidden());
        QVERIFY(!(p->lvUsers->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(p->lvUsers->currentItem()->text(0), QStringLiteral("李四"));
        QVERIFY(p->confirm());
        QCOMPARE(p->ChosenNames, QStringLiteral("李四"));
        QCOMPARE(p->ChosenIds, QStringLiteral("13"));
    }

    void tooManyTickedWarnsAndStays() {
        ui::DialogRecorder recorder;
        auto p = picker(3, -100, QStringLiteral("zhang,Li,张三,李四"));
        QCOMPARE(p->windowTitle(), QStringLiteral("可选3个用户"));
        QVERIFY(!p->confirm());
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::LoginsTooMany.id));
        QCOMPARE(recorder.lastText(), QStringLiteral("提示：只能选择[3]人,您选择了[4]人"));
        QCOMPARE(recorder.entries().last().caption, QStringLiteral("Morvane通用企管软件"));
        QVERIFY(p->result() != QDialog::Accepted);
        p->itemOf(QStringLiteral("Li"))->setCheckState(0, Qt::Unchecked);
        QVERIFY(p->confirm());
        QCOMPARE(p->result(), int(QDialog::Accepted));
        // In list order: the groups by name, descending, as the server returned them.
        QCOMPARE(p->ChosenNames.split(u',').size(), 3);
        QCOMPARE(p->ChosenIds.split(u',').size(), 3);
        for (const QString& n : {QStringLiteral("zhang"), QStringLiteral("张三"), QStringLiteral("李四")})
            QVERIFY(p->ChosenNames.contains(n));
    }

    void nothingTicked() {
        ui::DialogRecorder recorder;
        recorder.queueAnswers({false, true});
        auto p = picker(0, -100, QStringLiteral("zhang"));
        p->uncheckAll();
        QVERIFY(!p->confirm());
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::LoginsNothingChosen.id));
        QVERIFY(p->confirm());
        QCOMPARE(p->ChosenNames, QString());
        QCOMPARE(p->ChosenIds, QString());
    }

    void allNoneAndInvert() {
        auto p = picker(0, 5, QStringLiteral("zhang"));
        p->checkAll();
        QCOMPARE(p->checkedItems().size(), p->lvUsers->topLevelItemCount());
        p->uncheckAll();
        QCOMPARE(p->checkedItems().size(), 0);
        p->itemOf(QStringLiteral("zhang"))->setCheckState(0, Qt::Checked);
        p->invertChecks();
        QCOMPARE(p->checkedItems().size(), p->lvUsers->topLevelItemCount() - 1);
        QVERIFY(p->itemOf(QStringLiteral("zhang"))->checkState(0) == Qt::Unchecked);
    }

    void aPinyinSearchMarksItsUsers() {
        auto p = picker(0, -100);
        p->Edt_Spy->setText(QStringLiteral("zs"));
        p->find();
        for (int i = 0; i < p->lvUsers->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& item = *p->lvUsers->topLevelItem(i);
            const bool hit = item.text(0).startsWith(QStringLiteral("张"));
            QCOMPARE(picture(item), hit ? TfrmSelLogins::HitPicture : TfrmSelLogins::DisabledPicture);
            QCOMPARE(picture(item, 1), hit ? TfrmSelLogins::HitMark : -1);
        }
        QCOMPARE(p->itemOf(QStringLiteral("张思远"))->text(2), QStringLiteral("ZSY"));
        // In Chinese the text is compared with the names.
        p->CHB_SByChi->click();
        QCOMPARE(m_setup->dm().ReadRegString(QStringLiteral("qdlogusel")), QStringLiteral("1"));
        p->Edt_Spy->setText(QStringLiteral("李"));
        p->find();
        QCOMPARE(picture(*p->itemOf(QStringLiteral("李四"))), TfrmSelLogins::HitPicture);
        QCOMPARE(picture(*p->itemOf(QStringLiteral("Li"))), TfrmSelLogins::DisabledPicture);
        QCOMPARE(p->lvUsers->currentItem()->text(0), QStringLiteral("李四"));
    }

    void theOpenerCopiesTheNamesBackAlways() {
        TdmNormal& n = m_setup->dmNormal();
        m_setup->dm();
        QString result;
        n.runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        n.SelectLoginUsers(QStringLiteral("zhang,Li"), 0, -100, QString(), result);
        QCOMPARE(result, QStringLiteral("zhang,Li"));
        n.runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelLogins&>(d);
            p.prepare();
            p.itemOf(QStringLiteral("赵六"))->setCheckState(0, Qt::Checked);
            p.confirm();
            return p.result();
        };
        n.SelectLoginUsers(QStringLiteral("zhang"), 0, -100, QString(), result);
        QCOMPARE(result.split(u',').size(), 2);
        QVERIFY(result.contains(QStringLiteral("赵六")) && result.contains(QStringLiteral("zhang")));
    }
};

ORDIX_TEST(TestTfrmSelLogins)
#include "test_tfrmsellogins.moc"

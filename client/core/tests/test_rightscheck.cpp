// Rights strings and the module tree's rights: which positions are granted, which refusals speak
// (through the notice dialog, recorded under its message id 10001) and which stay silent, and who
// the administrator is.
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/dmmessages.h"
#include "dm/rightscheck.h"
#include "gbk.h"
#include "testregistry.h"

namespace {
const QString TenOffThreeOn = QString(10, u'0') + QStringLiteral("111");
}

class TestRightsCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positions_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("granted");
        QTest::newRow("13 of ten 0 and three 1") << TenOffThreeOn << 13 << true;
        QTest::newRow("11 of the same") << TenOffThreeOn << 11 << true;
        QTest::newRow("10 of the same") << TenOffThreeOn << 10 << false;
        QTest::newRow("14: past the end") << TenOffThreeOn << 14 << false;
        QTest::newRow("empty") << QString() << 1 << false;
        QTest::newRow("blank") << QStringLiteral("   ") << 1 << false;
        QTest::newRow("blanks count towards the length") << QStringLiteral("1 ") << 1 << true;
        QTest::newRow("position 0") << QStringLiteral("1111") << 0 << false;
        QTest::newRow("41 zeros") << RightsCheck::noRights() << 10 << false;
    }
    void positions() {
        QFETCH(QString, rights);
        QFETCH(int, position);
        QFETCH(bool, granted);
        QCOMPARE(RightsCheck::granted(rights, position), granted);
    }

    void refusalsSpeakThroughTheNoticeDialog_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("messageId");  // empty: refused silently
        QTest::newRow("4 audit") << 4 << QString::fromLatin1(client::msg::RightAudit.id);
        QTest::newRow("9 import") << 9 << QString::fromLatin1(client::msg::RightImport.id);
        QTest::newRow("10 use") << 10 << QString::fromLatin1(client::msg::RightUse.id);
        QTest::newRow("11 add") << 11 << QString::fromLatin1(client::msg::RightAdd.id);
        QTest::newRow("12 edit") << 12 << QString::fromLatin1(client::msg::RightEdit.id);
        QTest::newRow("13 delete") << 13 << QString::fromLatin1(client::msg::RightDelete.id);
        QTest::newRow("14 print") << 14 << QString::fromLatin1(client::msg::RightPrint.id);
        QTest::newRow("15 export") << 15 << QString::fromLatin1(client::msg::RightExport.id);
        QTest::newRow("5 related views") << 5 << QString();
        QTest::newRow("17 prices") << 17 << QString();
    }
    void refusalsSpeakThroughTheNoticeDialog() {
        QFETCH(int, position);
        QFETCH(QString, messageId);
        testkit::ClientFixture s;
        ui::DialogRecorder rec;
        // Shorter than every tested position: each is refused.
        QVERIFY(!s.dm().HasRight(QStringLiteral("111"), position, 0));
        if (messageId.isEmpty()) {
            QCOMPARE(rec.entries().size(), 0);
            return;
        }
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("10001")});
        QCOMPARE(rec.lastText(), ui::Dialogs::format(*RightsCheck::refusalMessage(position), {}));
        QCOMPARE(QString::fromLatin1(RightsCheck::refusalMessage(position)->id), messageId);
        QCOMPARE(rec.entries().last().caption, QString::fromUtf8(ui::CaptionNotice));

        rec.clear();
        QVERIFY(!s.dm().HasRight(QStringLiteral("   "), position, 1));
        QCOMPARE(rec.entries().size(), 0);
    }

    void grantedRightsAskNothing() {
        testkit::ClientFixture s;
        ui::DialogRecorder rec;
        QVERIFY(s.dm().HasRight(TenOffThreeOn, 13, 0));
        QCOMPARE(rec.entries().size(), 0);
    }

    void moduleTreeRights() {
        testkit::ClientFixture s;
        TDM& dm = s.dm();
        ui::DialogRecorder rec;
        QCOMPARE(dm.GetModuleRights(6025), RightsCheck::noRights());
        QVERIFY(!dm.HasModuleRight(6025, 0));
        QCOMPARE(rec.entries().size(), 0);

        dm.ModuleTreeCodes = {-6020, 6025, 6061, 6025};
        dm.ModuleRightsList = {QString(), QStringLiteral("first"), QStringLiteral("customers"),
                               QStringLiteral("second")};
        QCOMPARE(dm.GetModuleRights(6025), QStringLiteral("first"));
        QCOMPARE(dm.GetModuleRights(7002), RightsCheck::noRights());
        QVERIFY(dm.HasModuleRight(6061, 1));
        QVERIFY(!dm.HasModuleRight(7002, 1));
        QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(client::msg::NoModuleRight.id)});
    }

    void administratorByName() {
        QCOMPARE(TDM::UpperCaseMbcs(QStringLiteral("admin")), QStringLiteral("ADMIN"));
        QVERIFY(RightsCheck::isAdministrator(QStringLiteral("Admin")));
        QVERIFY(!RightsCheck::isAdministrator(QStringLiteral("admin ")));
        // GBK puts the trail byte of 乤 at 0x61 ("a"): upper-casing leaves the character as it was.
        const QString name = QString::fromUtf8("乤admin");
        QCOMPARE(gbk::encode(name).at(1), 'a');
        QCOMPARE(gbk::encode(TDM::UpperCaseMbcs(name)), gbk::encode(QString::fromUtf8("乤")) + "ADMIN");
    }

    void noticeDialogAnswers() {
        testkit::ClientFixture s;
        ui::DialogRecorder rec;
        rec.queueAnswers({false});
        // A rights notice has only "确定"; the other ids ask.
        QVERIFY(s.dmNormal().ConfirmHint(QStringLiteral("a"), 10001));
        QVERIFY(!s.dmNormal().ConfirmHint(QStringLiteral("b"), 20001));
        QCOMPARE(rec.ids(), (QStringList{QStringLiteral("10001"), QStringLiteral("20001")}));
        QCOMPARE(rec.entries().at(0).kind, ui::MessageKind::Information);
        QCOMPARE(rec.entries().at(1).kind, ui::MessageKind::Question);
    }
};

ORDIX_TEST(TestRightsCheck)
#include "test_rightscheck.moc"

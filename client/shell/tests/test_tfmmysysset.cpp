// The settings hub against a real server: entries enabled by the login user's rights and refused
// again on click, the administrator's way into the user administration without -1005 in his
// group, and "清空数据(admin)" only over demonstration data.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs.h"
#include "mainwindowfixture.h"
#include "readabletext.h"
#include "registry/moduledispatcher.h"
#include "shellusers.h"
#include "systemsettingsmessages.h"
#include "testregistry.h"
#include "tfmmysysset.h"
#include "tfmmysysuserlicense.h"

namespace msg = shell::msg;

class TestTFmMySysSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userWithoutRightsIsRefused() {
        testkit::TestServer server(salesGroupServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto main = f.makeWindow(QStringLiteral("zhang"));  // its module tree holds the rights
        main->show();
        QVERIFY(f.dm->HasModuleRight(6104, 0));
        rec.clear();
        TFmMySysSet hub(*f.dm);
        hub.show();
        QCOMPARE(hub.size(), QSize(TFmMySysSet::Width, TFmMySysSet::Height));
        QVERIFY(!hub.SBtn_BankAccount->isEnabled());
        QVERIFY(!hub.SBtn_OwnCompany->isEnabled());
        QVERIFY(!hub.SBtn_UserLicense->isEnabled());
        // Drawn disabled as its neighbours are, not in the enabled black.
        QCOMPARE(hub.SBtn_UserLicense->palette().color(QPalette::Disabled, QPalette::ButtonText),
                 hub.SBtn_BankAccount->palette().color(QPalette::Disabled, QPalette::ButtonText));
        QVERIFY(hub.SBtn_UserLicense->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
                QColor(Qt::black));
        QVERIFY(hub.SBtn_ClearData->isHidden());
        hub.SBtn_BankAccountClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NoBankAccounts.id));
        hub.SBtn_UserLicenseClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NoUserAdministration.id));
        hub.SBtn_InitDataClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NoDataInitialisation.id));
        hub.SBtn_Hide->click();
        QVERIFY(!hub.isVisible());
        main->closeWithoutAsking();
    }

    void administratorReachesTheAdministrationWithoutTheModule() {
        testkit::TestServer::Options o;
        o.demo = true;
        o.fixtureSql << QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=0 AND iSerNo=-1005");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto main = f.makeWindow();
        main->show();
        QVERIFY(f.dm->HasModuleRight(6028, 0));
        QVERIFY(!f.dm->HasModuleRight(TFmMySysUserLicense::FullAdministration, 0));
        rec.clear();
        TFmMySysSet hub(*f.dm);
        hub.show();
        QVERIFY(hub.SBtn_UserLicense->isEnabled());
        QVERIFY(hub.SBtn_BankAccount->isEnabled());
        // Grey, and still read.
        const QPalette look = hub.SBtn_UserLicense->palette();
        QVERIFY(look.color(QPalette::ButtonText) != QColor(Qt::black));
        QVERIFY(look.color(QPalette::ButtonText) !=
                hub.SBtn_BankAccount->palette().color(QPalette::ButtonText));
        QVERIFY(ui::contrast(look.color(QPalette::ButtonText), look.color(QPalette::Button)) >= 4.5);
        QVERIFY(!hub.SBtn_ClearData->isHidden());
        hub.SBtn_ClearData->click();
        QCOMPARE(hub.PC_SysSet->currentWidget(), hub.Tab_Init);
        QCOMPARE(hub.Lbl_Version->text(), QString::fromUtf8("版本：7.12"));

        int mode = 0;
        f.dm->dispatcher().runModal = [&](QDialog& d) {
            if (auto* admin = qobject_cast<TFmMySysUserLicense*>(&d)) mode = admin->ModeCode;
        };
        hub.SBtn_UserLicenseClick();
        QCOMPARE(mode, TFmMySysUserLicense::FullAdministration);
        QCOMPARE(rec.ids(), QStringList());
        main->closeWithoutAsking();
    }
};

ORDIX_TEST(TestTFmMySysSet)
#include "test_tfmmysysset.moc"

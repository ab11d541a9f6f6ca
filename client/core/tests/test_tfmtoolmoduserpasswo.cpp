// The change-own-password dialog and the data module's administrator-password and product checks,
// against a real server with a logged-in session.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "login/tfmtoolmoduserpasswo.h"
#include "query/accountcalls.h"
#include "testregistry.h"

namespace {
// The client logged in as that user (as the login window leaves it).
void logIn(testkit::ClientFixture& c, testkit::TestServer& server, int userId, const QString& name) {
    c.dmNormal().setSessionToken(server.sessionFor(userId, name));
    c.dm().CurrentUserId = userId;
    c.dm().CurrentUserName = name;
}

bool loginAccepts(testkit::TestServer& server, int userId, const QString& password) {
    const QVariantMap m =
        server.anonymousClient()
            ->function(QStringLiteral("login"), {userId, password, QString(), 712, QString()})
            .value.toMap();
    return m.value(QStringLiteral("step")).toString() == QLatin1String("ok");
}
// The dialog of that user, shown, with its boxes recorded.
struct OwnPasswordDialog {
    ui::DialogRecorder rec;
    testkit::ClientFixture c;
    std::unique_ptr<TFmToolModUserPassWo> d;
    OwnPasswordDialog(testkit::TestServer& server, int userId, const QString& name)
        : c(server, {testkit::ClientFixture::LoggedIn::No}) {
        logIn(c, server, userId, name);
        d = std::make_unique<TFmToolModUserPassWo>(c.dm());
        d->show();
    }
};
}  // namespace

class TestTFmToolModUserPassWo : public testkit::ClientServerTest {
    Q_OBJECT

private Q_SLOTS:
    void userWithoutPasswordSetsOneAtOnce() {
        OwnPasswordDialog w(*server, 2, QStringLiteral("zhang"));
        TFmToolModUserPassWo& d = *w.d;
        QCOMPARE(d.Lbl_UserName->text(), QStringLiteral("zhang"));
        QVERIFY(d.Edit_OldPasswo->isHidden());
        QVERIFY(d.Lbl_OldPasswo->isHidden());
        d.Edit_NewPasswo->setText(QStringLiteral(" abc "));
        d.Edit_NewPasswo2->setText(QStringLiteral("abc"));
        d.BitBtn_Ok->click();
        QCOMPARE(w.rec.ids(), QStringList{QStringLiteral("ownpw.done")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(loginAccepts(*server, 2, QStringLiteral("abc")));
        QVERIFY(!loginAccepts(*server, 2, QString()));
    }

    void refusalsKeepTheDialogOpenAndThePassword_data() {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::newRow("confirmation differs") << "old"
                                              << "n1"
                                              << "n2"
                                              << "ownpw.differ";
        QTest::newRow("wrong old password") << "olD"
                                            << "n1"
                                            << "n1"
                                            << "ownpw.wrongOld";
        QTest::newRow("empty new password") << "old"
                                            << " "
                                            << ""
                                            << "ownpw.failed";
    }
    void refusalsKeepTheDialogOpenAndThePassword() {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QVERIFY(testkit::ClientFixture::setPassword(*server, 2, QStringLiteral("old")));
        OwnPasswordDialog w(*server, 2, QStringLiteral("zhang"));
        TFmToolModUserPassWo& d = *w.d;
        QVERIFY(!d.Edit_OldPasswo->isHidden());
        d.Edit_OldPasswo->setText(oldPw);
        d.Edit_NewPasswo->setText(newPw);
        d.Edit_NewPasswo2->setText(confirm);
        d.BitBtn_Ok->click();
        QCOMPARE(w.rec.ids(), QStringList{message});
        QVERIFY(d.isVisible());
        QVERIFY(loginAccepts(*server, 2, QStringLiteral("old")));
    }

    void oldPasswordIsComparedExactly() {
        QVERIFY(testkit::ClientFixture::setPassword(*server, 2, QStringLiteral("old")));
        OwnPasswordDialog w(*server, 2, QStringLiteral("zhang"));
        TFmToolModUserPassWo& d = *w.d;
        d.Edit_OldPasswo->setText(QStringLiteral("  old "));
        d.Edit_NewPasswo->setText(QStringLiteral("new"));
        d.Edit_NewPasswo2->setText(QStringLiteral("new"));
        d.BitBtn_Ok->click();
        QCOMPARE(w.rec.ids(), QStringList{QStringLiteral("ownpw.wrongOld")});
        d.Edit_OldPasswo->setText(QStringLiteral("old"));
        d.BitBtn_Ok->click();
        QCOMPARE(w.rec.lastId(), QStringLiteral("ownpw.done"));
        QVERIFY(loginAccepts(*server, 2, QStringLiteral("new")));
    }

    void checkAdminPasswordAsksTheServer() {
        ui::DialogRecorder rec;
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        logIn(c, *server, 2, QStringLiteral("zhang"));
        // Asked by the data initialisation's window only: without its right, no answer.
        QVERIFY(!c.dm().CheckAdminPassword(QString()));
        server->sql(
            QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) SELECT "
                           "99006, -1006, iUserGroupNo, '' FROM tllSysUser WHERE iUserID=2"));
        QVERIFY(c.dm().CheckAdminPassword(QString()));
        QVERIFY(!c.dm().CheckAdminPassword(QStringLiteral(" ")));
        QVERIFY(!c.dm().CheckAdminPassword(QStringLiteral("x")));
        QVERIFY(testkit::ClientFixture::setPassword(*server, 1, QStringLiteral("Adm1n")));
        QVERIFY(c.dm().CheckAdminPassword(QStringLiteral("Adm1n")));
        QVERIFY(!c.dm().CheckAdminPassword(QStringLiteral("adm1n")));
        QVERIFY(!c.dm().CheckAdminPassword(QStringLiteral(" Adm1n")));
        QVERIFY(!c.dm().CheckAdminPassword(QString()));
        server->stop();
        QVERIFY(!c.dm().CheckAdminPassword(QStringLiteral("Adm1n")));
        QVERIFY(rec.entries().isEmpty());
    }

    void hasProductsCountsTheProducts() {
        ui::DialogRecorder rec;
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        logIn(c, *server, 1, QStringLiteral("admin"));
        QVERIFY(!c.dm().HasProducts());
        server->sql(QStringLiteral("INSERT INTO qdhproductinfo (iID, sName) VALUES (1, 'chair')"));
        QVERIFY(c.dm().HasProducts());
        QVERIFY(rec.entries().isEmpty());
        // Without a session the call's own text gives way: the user has to log in again.
        c.dmNormal().setSessionToken({});
        QVERIFY(!c.dm().HasProducts());
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.query.sessionEnded")});
    }
};

ORDIX_TEST(TestTFmToolModUserPassWo)
#include "test_tfmtoolmoduserpasswo.moc"

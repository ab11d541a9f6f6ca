// Per-user link rows against a real server on loopback: rows stay their owner's, and the default
// mail mark is always on exactly one of the user's mail addresses.
#include <QTest>

#include "attachments/userlinks.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "testregistry.h"
#include "testserver.h"

class TestUserLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linksStayTheirOwnersAndOneMailIsDefault() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture modules(server);
        ui::DialogRecorder recorder;
        UserLinks mine(modules.dmNormal().pool(), 7), theirs(modules.dmNormal().pool(), 8);

        qint64 home = 0, work = 0, site = 0, other = 0;
        QVERIFY(mine.SaveUserOption(QStringLiteral("home"), QStringLiteral("me@home"), true, home,
                                    UserLinks::MailAddress));
        QVERIFY(mine.SaveUserOption(QStringLiteral("site"), QStringLiteral("http://a"), false, site,
                                    UserLinks::Favourite));
        QVERIFY(mine.SaveUserOption(QStringLiteral("work"), QStringLiteral("me@work"), false, work,
                                    UserLinks::MailAddress));
        QVERIFY(theirs.SaveUserOption(QStringLiteral("x"), QStringLiteral("x@x"), true, other,
                                      UserLinks::MailAddress));
        QVERIFY(home > 0 && work > home && site > home && other > work);

        QVERIFY(mine.SaveUserOption(QString(), QString(), true, work, UserLinks::MakeDefaultMail));
        auto defaults = [&](UserLinks& links) {
            QList<qint64> out;
            const QList<UserLinks::Link> mail = *links.LoadUserOptions(UserLinks::MailAddress);
            for (const UserLinks::Link& l : mail)
                if (l.isDefault) out << l.id;
            return out;
        };
        QCOMPARE(defaults(mine), QList<qint64>{work});
        QCOMPARE(defaults(theirs), QList<qint64>{other});
        // A row that is no mail address of the user marks nothing and keeps the current default.
        QVERIFY(mine.SaveUserOption(QString(), QString(), true, site, UserLinks::MakeDefaultMail));
        QCOMPARE(defaults(mine), QList<qint64>{work});

        // Renaming another user's row changes nothing and still succeeds.
        QVERIFY(mine.SaveUserOption(QStringLiteral("taken"), QString(), false, other, UserLinks::Rename));
        QCOMPARE(theirs.LoadUserOptions(UserLinks::MailAddress)->first().caption, QStringLiteral("x"));
        QVERIFY(mine.SaveUserOption(QStringLiteral("office"), QString(), false, work, UserLinks::Rename));

        // Favourites list the mail addresses first.
        QStringList captions;
        const QList<UserLinks::Link> favourites = *mine.LoadUserOptions(UserLinks::Favourite);
        for (const UserLinks::Link& l : favourites) captions << l.caption;
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("home"), QStringLiteral("office"), QStringLiteral("site")}));
        QVERIFY(recorder.entries().isEmpty());
    }
};

ORDIX_TEST(TestUserLinks)
#include "test_userlinks.moc"

// The note counts of the login user against a real server, every kind over one set of notes: own
// notes, written, received, unread, read and the ones still to see (unread, or dated today or later);
// a note stored without its read flag counts as unread; an unknown kind and a failed query give 0
// without a message.
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "testregistry.h"

namespace {

const QDate Today(2026, 5, 15);

QString day(int offset) {
    return QString::number(QDate(1899, 12, 30).daysTo(Today) + offset);
}

// The login user is admin (1); 2 is somebody else.
QStringList notes() {
    return {
        QStringLiteral("INSERT INTO tMemos (iID, iUserID, iIDEmRece, iEmRead, dDate, sMemo) VALUES "
                       "(1, 1, 1, 0, %1, 'own, unread, old'), "
                       "(2, 1, 2, 0, %1, 'written to 2'), "
                       "(4, 2, 1, 1, %3, 'received, read, tomorrow'), "
                       "(5, 2, 1, 1, %1, 'received, read, old'), "
                       "(6, 2, 2, 0, %2, 'not ours'), "
                       "(7, 1, 1, 1, %2, 'own, read, today')")
            .arg(day(-1), day(0), day(1)),
        // Written without the read flag: unread.
        QStringLiteral("INSERT INTO tMemos (iID, iUserID, iIDEmRece, dDate, sMemo) VALUES "
                       "(3, 2, 1, %1, 'received, unread, old')")
            .arg(day(-1)),
    };
}

}  // namespace

class TestMemoCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindOverOneSetOfNotes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("10 own") << 10 << 2;
        QTest::newRow("11 written") << 11 << 3;
        QTest::newRow("20 received") << 20 << 3;
        QTest::newRow("21 unread") << 21 << 1;
        QTest::newRow("-21 unread") << -21 << 1;
        QTest::newRow("22 read") << 22 << 2;
        QTest::newRow("23 to see") << 23 << 4;
        QTest::newRow("unknown kind") << 12 << 0;
    }
    void everyKindOverOneSetOfNotes() {
        QFETCH(int, kind);
        QFETCH(int, count);
        testkit::TestServer::Options o;
        o.fixtureSql = notes();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        QCOMPARE(dm.CurrentUserId, 1);
        dm.setClock([] { return QDateTime(Today, QTime(16, 30)); });
        ui::DialogRecorder rec;
        QCOMPARE(dm.CountMemos(kind), count);
        QCOMPARE(rec.ids(), QStringList());
    }

    void aFailedCountIsZeroWithoutAMessage() {
        testkit::TestServer::Options o;
        o.fixtureSql = {QStringLiteral("DROP TABLE tMemos")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        ui::DialogRecorder rec;
        QCOMPARE(client.dm().CountMemos(-21), 0);
        QCOMPARE(client.dm().CountMemos(23), 0);
        QCOMPARE(rec.ids(), QStringList());
    }
};

ORDIX_TEST(TestMemoCounts)
#include "test_memocounts.moc"

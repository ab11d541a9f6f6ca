// 便签留言 → 新建便签 to two users, saved against a Server process held past the client's wait and
// its asking (the line to it held as a stalled network holds it), the server then going on, or restarted
// meanwhile and the client logged in again. The press cannot tell whether the note was stored and
// says so; the next, nothing typed since, finds it stored: what the save added to the stored text
// (the recipients) is no work of the user's, so the editor closes as after a save, the receivers
// are told once, and the note stands once: the writer's row and one copy per receiver.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "holdatnextbatch.h"
#include "messaging.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "recordedmessages.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmeditmemonote.h"

namespace {

// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int Wait = 1500;
const QString Typed = QStringLiteral("周五下午三点开会");

}  // namespace

class TestNoteLostSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNoteFoundStoredIsNotSentAgain_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("the server running on") << false;
        QTest::newRow("the server restarted") << true;
    }
    void aNoteFoundStoredIsNotSentAgain() {
        QFETCH(bool, restart);
        testkit::ServerProcess server({.demo = true});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture client(server.port(), server.login());
        TDM& dm = client.dm();
        dm.CurrentUserId = 1;
        dm.CurrentUserName = QStringLiteral("admin");
        dm.ModuleTreeCodes = {TFmEditMemoNote::ModuleCode};
        dm.ModuleRightsList = {QString(20, u'1')};
        messaging::registerWindows(dm.windows());
        QList<testkit::SentMessage> sent;
        testkit::recordMessages(dm, sent);
        ConnectionPool& pool = dm.dmNormal().pool();
        pool.setTimeouts(5000, Wait);
        const Dataset users = server.sql(
            QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sUserName IN ('李娜','周明') ORDER BY "
                           "sUserName='周明'"));
        QCOMPARE(users.rowCount(), 2);

        TFmEditMemoNote f(dm, TFmEditMemoNote::openFor(dm, -1));
        f.closeStepMs = 0;
        f.ReceiverIds =
            QStringLiteral("%1,%2").arg(users.value(0, 0).toLongLong()).arg(users.value(1, 0).toLongLong());
        f.presetNew(QStringLiteral("李娜,周明"), Typed);
        f.show();
        const auto notes = [&server] {
            const Dataset d = server.sql(
                QStringLiteral("SELECT sEmRece, sMemo FROM tMemos WHERE sMemo LIKE '%1%'").arg(Typed));
            QStringList rows;
            for (qsizetype r = 0; r < d.rowCount(); ++r)
                rows << d.value(r, 0).toString() + u'|' + d.value(r, 1).toString();
            rows.sort();
            return rows;
        };
        const QString stored = Typed + QStringLiteral("  (收件人：李娜,周明)");
        QStringList once{u"admin|" + stored, u"李娜|" + stored, u"周明|" + stored};
        once.sort();

        ui::DialogRecorder boxes;
        {
            testkit::HoldAtNextBatch held(server, pool, 3 * Wait);
            QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
            QVERIFY(held);
            QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::RecordSaveUnsettled.id)});
            QVERIFY(f.isVisible());
            held.join();
        }
        QTRY_COMPARE(notes(), once);
        QCOMPARE(sent.size(), 0);
        if (restart) {
            const QString again = server.restart();
            QVERIFY2(again.isEmpty(), qPrintable(again));
            dm.dmNormal().setSessionToken(server.login());
            // A server started anew starts its statement workers anew: a client's whole wait.
            dm.dmNormal().pool().setTimeouts(5000, 20000);
        }
        boxes.clear();
        QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);

        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::RecordSavedEarlier.id)});
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(notes(), once);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).names, QStringLiteral("李娜,周明"));
    }
};

ORDIX_TEST(TestNoteLostSave)
#include "test_notelostsave.moc"

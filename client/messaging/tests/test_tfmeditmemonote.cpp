// The note editor and the data module's note entries against a real server: the writer's row and
// one copy per receiver written together (or not at all), public notes without copies, publishing
// undone, the undelivered message saved as a note, reading marks read, and the save's refusals.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "notefixture.h"
#include "registry/recordopener.h"
#include "testregistry.h"

using testkit::ClientServerTest;

namespace {

const QDateTime Now(QDate(2026, 5, 15), QTime(9, 30));

}  // namespace

class TestEditMemoNote : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void aNoteForOneReceiverIsTheWritersRowAndTheReceiversCopy() {
        NoteClient c(*server);
        c.dm().setClock([] { return Now; });
        ui::DialogRecorder rec;
        QVERIFY(c.dm().dmNormal().SendMemoNote(QStringLiteral("2"), QStringLiteral("zhang"),
                                               u8("明天开会\n带上报表"), -2));
        QCOMPARE(rec.ids(), QStringList());
        const Dataset rows = c.rows();
        QCOMPARE(rows.rowCount(), 2);
        // The writer's own row: holder the writer, receivers named in the text.
        QCOMPARE(rows.value(0, u"iUserID").toInt(), 1);
        QCOMPARE(rows.value(0, u"iIDEmRece").toInt(), 1);
        QCOMPARE(rows.value(0, u"sEmRece").toString(), QStringLiteral("admin"));
        QCOMPARE(rows.value(0, u"sMemo").toString(), u8("明天开会\n带上报表  (收件人：zhang)"));
        // The copy: holder and name the receiver's, the rest the same.
        QCOMPARE(rows.value(1, u"iUserID").toInt(), 1);
        QCOMPARE(rows.value(1, u"iIDEmRece").toInt(), 2);
        QCOMPARE(rows.value(1, u"sEmRece").toString(), QStringLiteral("zhang"));
        QCOMPARE(rows.value(1, u"sMemo").toString(), rows.value(0, u"sMemo").toString());
        QVERIFY(rows.value(0, u"sNo").toString().startsWith(QStringLiteral("BQ")));
        QCOMPARE(rows.value(1, u"sNo").toString(), rows.value(0, u"sNo").toString());
        QCOMPARE(rows.value(1, u"iEmRead").toInt(), 0);
        QCOMPARE(c.dm().CountMemos(10), 1);
        QCOMPARE(c.dm().CountMemos(11), 2);
        // Mode -2 tells the receiver: first line, date and writer, hidden, no second note.
        QCOMPARE(c.sent->size(), 1);
        QCOMPARE(c.sent->at(0).text, u8("明天开会……") + QStringLiteral(" 26-05-15 09:30 admin"));
        QCOMPARE(c.sent->at(0).names, QStringLiteral("zhang"));
        QCOMPARE(c.sent->at(0).mode, -3);
    }

    void anUndeliveredMessageSavedInModeMinus3() {
        NoteClient c(*server);
        ui::DialogRecorder rec;
        // As the message window reports it: ids and names each followed by ",".
        QVERIFY(c.dm().dmNormal().SendMemoNote(QStringLiteral("3,2,"), QStringLiteral("Li,zhang,"),
                                               u8("[待审]呈批文件"), -3));
        const Dataset rows = c.rows();
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.value(0, u"sMemo").toString(), u8("[待审]呈批文件  (收件人：Li,zhang,)"));
        QCOMPARE((QList<int>{rows.value(1, u"iIDEmRece").toInt(), rows.value(2, u"iIDEmRece").toInt()}),
                 (QList<int>{3, 2}));
        QCOMPARE((QStringList{rows.value(1, u"sEmRece").toString(), rows.value(2, u"sEmRece").toString()}),
                 (QStringList{"Li", "zhang"}));
        QVERIFY(c.sent->isEmpty());
        QCOMPARE(rec.ids(), QStringList());
    }

    void aCopyThatCannotBeWrittenLeavesNoRow() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << QStringLiteral(
            "CREATE TRIGGER no_li BEFORE INSERT ON tMemos WHEN NEW.iIDEmRece=3 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        testkit::TestServer refusing(o);
        QVERIFY2(refusing.start(), qPrintable(refusing.error()));
        NoteClient c(refusing);
        ui::DialogRecorder rec;
        QVERIFY(!c.dm().dmNormal().SendMemoNote(QStringLiteral("2;3"), QStringLiteral("zhang;Li"),
                                                QStringLiteral("x"), -3));
        QCOMPARE(c.rows().rowCount(), 0);
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("notes.saveFailed")});
        QCOMPARE(rec.entries().last().text, u8("访问数据出现错误-保存便签20130515-01！"));
    }

    void aStoppedSaveAnswersFalse() {
        NoteClient c(*server);
        ui::DialogRecorder rec;
        QVERIFY(!c.dm().dmNormal().SendMemoNote(QStringLiteral("2"), QStringLiteral("zhang"),
                                                QStringLiteral("  "), -3));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("notes.needText")});
        c.grantNoteRights(QString(20, u'0'));
        QVERIFY(!c.dm().dmNormal().SendMemoNote(QStringLiteral("2"), QStringLiteral("zhang"),
                                                QStringLiteral("x"), -2));
        QCOMPARE(rec.ids().last(), QString::number(TdmNormal::RightsHintId));
        QCOMPARE(c.rows().rowCount(), 0);
        QVERIFY(c.sent->isEmpty());
    }

    void aPublicNoteIsOneRowWithoutCopies() {
        NoteClient c(*server);
        ui::DialogRecorder rec;
        bool saved = false;
        c.onModal = [&](TFmEditMemoNote& e) {
            QCOMPARE(e.windowTitle().left(3), u8("便签："));
            e.ReceiverIds = QStringLiteral("2,3");
            e.Edt_sEmRece->setEditText(QStringLiteral("zhang,Li"));
            e.CHb_Share->setChecked(true);
            e.Cbb_sMemo->setPlainText(u8("全员：周五大扫除"));
            e.Edt_sName->setText(u8("通知"));
            saved = e.SaveNote();
        };
        QVERIFY(c.dm().dmNormal().SendMemoNote(QString(), QString(), QString(), 0));
        QVERIFY(saved);
        QCOMPARE(rec.ids().count(QStringLiteral("notes.publicNoCopies")), 1);
        const Dataset rows = c.rows(QStringLiteral("iIDEmRece, sName, sEmRece"));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, u"iIDEmRece").toInt(), -100);
        QCOMPARE(rows.value(0, u"sName").toString(), u8("通知"));
    }

    void unpublishingGivesTheRowBackToTheWriter() {
        server->sql(
            QStringLiteral("INSERT INTO tMemos (iID, sSortNo, sSortName, sNo, sUser, iUserID, sEmRece, "
                           "iIDEmRece, iType, dDate, sMemo, sName) VALUES (70, '0001', '所有便签', 'BQ1', "
                           "'admin', 1, 'admin', -100, 0, 46150, '公告', '')"));
        NoteClient c(*server);
        ui::DialogRecorder rec;
        c.onModal = [&](TFmEditMemoNote& e) {
            QVERIFY(e.CHb_Share->isChecked());
            QVERIFY(e.CHb_Share->isEnabled());
            QVERIFY(!e.Sbtn_reply->isVisible());
            e.CHb_Share->setChecked(false);
            QVERIFY(e.SaveNote());
        };
        c.dm().dmNormal().EditMemoNote(false, false, 70, 0, 0);
        QCOMPARE(c.modals, 1);
        const Dataset rows = c.rows();
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, u"iIDEmRece").toInt(), 1);
        QCOMPARE(c.dm().CountMemos(10), 1);
        QCOMPARE(rec.ids(), QStringList());
    }

    void othersPublicNoteCannotBeSaved() {
        server->sql(
            QStringLiteral("INSERT INTO tMemos (iID, sSortNo, sSortName, sUser, iUserID, sEmRece, "
                           "iIDEmRece, dDate, sMemo) VALUES (71, '0001', '所有便签', 'zhang', 2, 'zhang', "
                           "-100, 46150, '公告')"));
        NoteClient c(*server);
        ui::DialogRecorder rec;
        c.onModal = [&](TFmEditMemoNote& e) {
            QVERIFY(!e.CHb_Share->isEnabled());
            e.Cbb_sMemo->setPlainText(u8("改了"));
            QVERIFY(!e.SaveNote());
        };
        c.dm().dmNormal().EditMemoNote(false, false, 71, 0, 0);
        // What was typed and not saved is given up only when asked, as in every record form.
        QCOMPARE(rec.ids(), QStringList({QStringLiteral("notes.othersPublic"),
                                         QStringLiteral("record.discardChanges")}));
        QCOMPARE(c.rows().value(0, u"sMemo").toString(), u8("公告"));
    }

    void openingANoteMarksItReadAndReplyGoesBack() {
        server->sql(
            QStringLiteral("INSERT INTO tMemos (iID, sSortNo, sSortName, sUser, iUserID, sEmRece, "
                           "iIDEmRece, dDate, sMemo) VALUES (72, '0001', '所有便签', 'admin', 1, 'admin', "
                           "1, 46150, '自己的'), (73, '0001', '所有便签', 'zhang', 2, 'admin', 1, 46150, "
                           "'给你的')"));
        NoteClient c(*server);
        ui::DialogRecorder rec;
        c.onModal = [&](TFmEditMemoNote& e) {
            QCOMPARE(e.windowTitle(), u8("便签：2026-05-08 00:00 admin"));
            QVERIFY(e.Sbtn_reply->isVisible());
        };
        c.dm().dmNormal().EditMemoNote(false, false, 72, 0, 0);
        QCOMPARE(c.rows().value(0, u"iEmRead").toInt(), 1);
        QCOMPARE(c.dm().CountMemos(-21), 1);

        // Through the record opener too; "回复" answers the writer with the shown text quoted.
        RecordOpener opener(c.dm(), c.dm().windows());
        opener.runForm = [&](RecordForm& form) {
            auto& e = static_cast<TFmEditMemoNote&>(form);
            form.show();
            QCOMPARE(e.Cbb_sMemo->toPlainText(), u8("给你的"));
            e.Sbtn_reply->click();
            QCOMPARE(e.ReceiverIds, QStringLiteral("2"));
            QCOMPARE(e.Edt_sEmRece->currentText(), QStringLiteral("zhang"));
            const QString reply = e.Cbb_sMemo->toPlainText();
            QVERIFY(reply.startsWith(u8("[admin]回复：")) && reply.endsWith(u8("---\n给你的")));
            QVERIFY(e.SaveNote());
        };
        QCOMPARE(opener.OpenRecordEditor(0, 1, QStringLiteral("admin"), 6075, 6075, 73, QString(),
                                         QString(20, u'1'), 0),
                 10);
        QCOMPARE(c.dm().CountMemos(-21), 0);
        // The reply: the writer's row and the copy for zhang (its id taken first), past the notes the
        // test wrote.
        const Dataset all = c.rows();
        QStringList rows;
        for (int r = 0; r < all.rowCount(); ++r)
            rows << all.value(r, u"iID").toString() + u'/' + all.value(r, u"iIDEmRece").toString();
        QCOMPARE(rows, (QStringList{"72/1", "75/1", "73/1", "74/2"}));
        QCOMPARE(rec.ids(), QStringList());
    }
};

ORDIX_TEST(TestEditMemoNote)
#include "test_tfmeditmemonote.moc"

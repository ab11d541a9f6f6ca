// The record-form base with a sample member against a real server: new, save, reopen, update; what
// another client wrote meanwhile kept, a delta figure adding the typed difference; the
// category, rights and required checks; failed inserts, loads and updates of vanished records;
// printing to a PDF; the attachment gate; a save whose answer was lost, found stored by the next.
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "holdatnextbatch.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "pdftext.h"
#include "query/connectionpool.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "recordclient.h"
#include "samplerecordform.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// The sample form whose next save holds the server (beforeSending) as its batch is about to leave.
// Its end of a save and of a load do what members do (ending), turn 保存 off or close the form.
class HeldSample : public sample::TFmEditSample {
public:
    using TFmEditSample::TFmEditSample;
    std::function<void()> beforeSending;
    QString ending;
    int ends = 0;
    // A record stored is final here: it loads with 保存 off, as a finished document does.
    bool lockedAsLoaded = false;

protected:
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override {
        TFmEditSample::extraStatements(batch, id, inserting);
        if (beforeSending) std::exchange(beforeSending, {})();
    }
    void afterLoad() override {
        if (lockedAsLoaded) SBtn_Save->setEnabled(false);
    }
    void afterSave() override {
        // The member's end of a save (a notice sent): once for each save.
        ++ends;
        if (ending.contains(u"保存 off")) SBtn_Save->setEnabled(false);
        if (ending.contains(u"accept"))
            accept();
        else if (ending.contains(u"close()"))
            close();
        else if (ending.contains(u"unasked"))
            closeWithoutAsking();
    }
};

// The sample form with a memo of the height asked for, a note its member put between the printed
// panel and the buttons (as the office forms put their attachments), and its design's size where
// one is given.
class SizedSample : public sample::TFmEditSample {
public:
    SizedSample(TDM& dm, const RecordOpen& open, int memoHeight, const QSize& ownSize)
        : TFmEditSample(dm, open) {
        findChild<QPlainTextEdit*>(QStringLiteral("Mem_sMemo"))->setMinimumHeight(memoHeight);
        auto* note = new QLabel(QStringLiteral("附注"), this);
        note->setObjectName(QStringLiteral("Lbl_Note"));
        if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, note);
        if (ownSize.isValid()) setOwnSize(ownSize);
    }
};

// A Server process and the sample form of a user of it, on a new record or a stored one, whose
// next save holds the server past the client's wait at its batch: that save cannot tell whether
// the record was stored (saveHeld()), and the server goes on once joined.
struct HeldSave {
    static constexpr int Wait = 1500;
    testkit::ServerProcess server{{.fixtureSql = sample::sql()}};
    std::unique_ptr<testkit::ClientFixture> setup;
    std::unique_ptr<HeldSample> form;
    std::unique_ptr<testkit::HeldLine> held;

    // Empty, or why the server did not start; `rows` are written before the form opens on `record`.
    QString start(qint64 record = 0, const QString& rows = {}) {
        if (const QString failed = server.start(); !failed.isEmpty()) return failed;
        if (!rows.isEmpty()) server.sql(rows);
        setup = std::make_unique<testkit::ClientFixture>(server.port(), server.login());
        pool().setTimeouts(5000, Wait);
        form = std::make_unique<HeldSample>(setup->dm(), sample::opening(record));
        form->show();
        held = std::make_unique<testkit::HeldLine>(server, pool());
        form->beforeSending = [this] { held->hold(3 * Wait); };
        return {};
    }
    ConnectionPool& pool() { return setup->dm().dmNormal().pool(); }
    // The name typed and saved, the answer lost: what the form said.
    QString saveHeld(const QString& name) {
        form->findChild<QLineEdit*>(QStringLiteral("Edt_sName"))->setText(name);
        ui::DialogRecorder recorder;
        form->Save();
        return recorder.lastId();
    }
    int stored() { return server.sql(QStringLiteral("SELECT Count(*) FROM tlsample")).value(0, 0).toInt(); }
};

}  // namespace

class TestRecordForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    std::unique_ptr<sample::TFmEditSample> form(const RecordOpen& open) {
        auto f = std::make_unique<sample::TFmEditSample>(m_setup->dm(), open);
        f->show();
        return f;
    }
    template <typename W>
    W* child(QWidget& w, const char* name) {
        return w.findChild<W*>(QString::fromLatin1(name));
    }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void newSaveReopenAndUpdate() {
        ui::DialogRecorder recorder;
        auto f = form(sample::opening());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}-000001$")).match(f->Edt_sNo->text()).hasMatch());
        QCOMPARE(f->Cbb_sSortName->currentText(), QStringLiteral("01|华东"));
        QCOMPARE(f->recordTag(), -1);
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("样品"));
        child<QLineEdit>(*f, "Edt_fMoney")->setText(QStringLiteral("12.5"));
        const QString number = f->Edt_sNo->text();
        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(recorder.ids(), QStringList());
        QVERIFY(f->Lbl_SaveHit->isVisible());
        QCOMPARE(f->recordTag(), 1);
        QCOMPARE(f->saveTag(), 10);
        const Dataset row = m_server->sql(QStringLiteral(
            "SELECT sNo, sSortNo, sSortName, sName, fMoney, typeof(dDate) FROM tlsample WHERE iID=1"));
        QCOMPARE(row.value(0, 0).toString(), number);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("01"));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("华东"));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("样品"));
        QCOMPARE(row.value(0, 4).toDouble(), 12.5);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsampleline WHERE iFK=1")).toInt(), 1);

        // A second save updates the same record.
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("样品二"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsample")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlsample WHERE iID=1")).toString(),
                 QStringLiteral("样品二"));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsampleline")).toInt(), 1);
    }

    void reopenShowsMoneyDateAndCategory() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sNo, sName, fMoney, dDate) VALUES "
            "(7, '0102', '江苏', 'N7', '旧的', 0, 46070), (8, '01', '华东', 'N8', '无日期', 3, 0)"));
        auto f = form(sample::opening(7));
        QCOMPARE(f->recordTag(), 7);
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("N7"));
        QCOMPARE(child<QLineEdit>(*f, "Edt_fMoney")->text(), QStringLiteral("0.00"));
        QCOMPARE(child<QDateEdit>(*f, "Dtp_dDate")->date(), QDate(2026, 2, 17));
        QCOMPARE(f->Cbb_sSortName->currentText(), QStringLiteral("0102|江苏"));
        QCOMPARE(f->Lbl_sSortNo->text(), QStringLiteral("0102"));
        auto g = form(sample::opening(8));
        QCOMPARE(child<QDateEdit>(*g, "Dtp_dDate")->text().trimmed(), QString());
        QCOMPARE(child<QLineEdit>(*g, "Edt_fMoney")->text(), QStringLiteral("3.00"));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no category") << sample::TableWithoutGrant << QString(25, u'1') << "x"
                                     << ui::messageId(client::msg::RecordNeedCategory);
        QTest::newRow("no right to add") << sample::Table << QStringLiteral("1111111111011") << "x"
                                         << QString::number(TdmNormal::RightsHintId);
        QTest::newRow("short rights string") << sample::Table << QStringLiteral("1111111111") << "x"
                                             << QString::number(TdmNormal::RightsHintId);
        QTest::newRow("required field")
            << sample::Table << QString(25, u'1') << "  " << ui::messageId(sample::NeedName);
    }
    void refusalsWriteNothing() {
        QFETCH(int, table);
        QFETCH(QString, rights);
        QFETCH(QString, name);
        QFETCH(QString, message);
        ui::DialogRecorder recorder;
        auto f = form(sample::opening(0, rights, table));
        child<QLineEdit>(*f, "Edt_sName")->setText(name);
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), message);
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsample")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(table)).toInt(),
                 0);
    }

    void noRightToEditAnExistingRecord() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sName) VALUES (3, '01', '华东', 'a')"));
        ui::DialogRecorder recorder;
        auto f = form(sample::opening(3, QStringLiteral("11111111111011")));
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("b"));
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), QString::number(TdmNormal::RightsHintId));
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlsample WHERE iID=3")).toString(),
                 QStringLiteral("a"));
    }

    void aFailedInsertKeepsNoIdAndNoSavedFlag() {
        ui::DialogRecorder recorder;
        auto f = form(sample::opening());
        f->Edt_sNo->clear();
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("fail"));
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordWriteFailed));
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(!f->Lbl_SaveHit->isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsampleline")).toInt(), 0);
        // The next save inserts again, with a fresh id and the number made from it.
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("ok"));
        QVERIFY(f->Save());
        QCOMPARE(f->recordTag(), 2);
        QVERIFY(scalar(QStringLiteral("SELECT sNo FROM tlsample WHERE iID=2"))
                    .toString()
                    .endsWith(QStringLiteral("-000002")));
    }

    void editsTurnedBackAfterAFailedSaveAreNotWritten() {
        ui::DialogRecorder recorder;
        auto f = form(sample::opening());
        auto* money = child<QLineEdit>(*f, "Edt_fMoney");
        const QString shownMoney = money->text();
        const QString shownNumber = f->Edt_sNo->text();
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("fail"));
        money->setText(QStringLiteral("99"));
        f->Edt_sNo->setText(QStringLiteral("X-1"));
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordWriteFailed));
        // The user takes the money and the number back to what the form showed, and saves again.
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("ok"));
        money->setText(shownMoney);
        f->Edt_sNo->setText(shownNumber);
        QVERIFY(f->Save());
        const Dataset row = m_server->sql(QStringLiteral("SELECT sNo, fMoney, sName FROM tlsample"));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toString(), shownNumber);
        QCOMPARE(row.value(0, 1).toDouble(), 0.0);
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("ok"));
    }

    void aFailedLoadDisablesSave() {
        ui::DialogRecorder recorder;
        RecordOpen open = sample::opening(5);
        open.Table = QStringLiteral("tlnosuchtable");
        auto f = form(open);
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordLoadFailed));
        QVERIFY(!f->SBtn_Save->isEnabled());
        QVERIFY(!f->Save());
    }

    // Opening a record with the server gone: the category list and the record both fail, and the user
    // is told once; the form closes instead of showing an empty record. With the server back on its
    // port the same client opens the record.
    void openingARecordWithTheServerGone() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sName) VALUES (4, '01', '华东', '有的')"));
        ui::DialogRecorder recorder;
        m_server->stop();
        auto f = form(sample::opening(4));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.lostConnection")});
        QVERIFY(!f->SBtn_Save->isEnabled());
        QTRY_VERIFY(!f->isVisible());

        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));
        recorder.clear();
        auto again = form(sample::opening(4));
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(child<QLineEdit>(*again, "Edt_sName")->text(), QStringLiteral("有的"));
        QTest::qWait(10);
        QVERIFY(again->isVisible());
        QVERIFY(again->SBtn_Save->isEnabled());
    }

    void aRecordDeletedMeanwhileIsNotSaved() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sName) VALUES (4, '01', '华东', 'a')"));
        ui::DialogRecorder recorder;
        auto f = form(sample::opening(4));
        m_server->sql(QStringLiteral("DELETE FROM tlsample WHERE iID=4"));
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordVanished));
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(!f->Lbl_SaveHit->isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsampleline")).toInt(), 0);
    }

    // A save whose answer was lost and could not be asked after either (the Server process held past
    // both waits): the form says it cannot tell and keeps what was typed; the next "保存", the server
    // back, finds the record stored, shows it as stored and stores no second copy. A memo typed
    // between the two stays in the form over the stored record, named, as work not yet saved, and
    // the save after stores it.
    void aLostSaveIsFoundStoredByTheNextSave_data() {
        QTest::addColumn<QString>("typedSince");
        QTest::newRow("nothing typed since") << "";
        QTest::newRow("a memo typed since") << "call first";
    }
    void aLostSaveIsFoundStoredByTheNextSave() {
        QFETCH(QString, typedSince);
        constexpr int Wait = 1500;
        testkit::ServerProcess server({.fixtureSql = sample::sql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        setup.dm().dmNormal().pool().setTimeouts(5000, Wait);
        HeldSample f(setup.dm(), sample::opening());
        f.show();
        testkit::HeldLine held(server, setup.dm().dmNormal().pool());
        f.beforeSending = [&] { held.hold(3 * Wait); };
        child<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("寄存"));
        const QString number = f.Edt_sNo->text();
        ui::DialogRecorder recorder;
        QVERIFY(!f.Save());
        QCOMPARE(recorder.lastId(), QStringLiteral("record.saveUnsettled"));
        QCOMPARE(f.recordTag(), 0);
        QCOMPARE(child<QLineEdit>(f, "Edt_sName")->text(), QStringLiteral("寄存"));
        auto* memo = child<QPlainTextEdit>(f, "Mem_sMemo");
        if (!typedSince.isEmpty()) {
            memo->setFocus();
            QTest::keyClicks(memo, typedSince);
        }
        held.join();

        QVERIFY(f.Save());
        QCOMPARE(recorder.lastId(), typedSince.isEmpty() ? QStringLiteral("record.savedEarlier")
                                                         : QStringLiteral("record.savedEarlierEditsKept"));
        QCOMPARE(f.recordTag(), 1);
        QCOMPARE(f.saveTag(), 10);
        QCOMPARE(f.Edt_sNo->text(), number);
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlsample")).value(0, 0).toInt(), 1);
        QCOMPARE(server.sql(QStringLiteral("SELECT sNo FROM tlsample WHERE iID=1")).value(0, 0).toString(),
                 number);
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlsampleline")).value(0, 0).toInt(), 1);
        QCOMPARE(memo->toPlainText(), typedSince);
        QCOMPARE(f.hasUnsavedChanges(), !typedSince.isEmpty());
        if (typedSince.isEmpty()) return;
        QVERIFY2(recorder.lastText().contains(QStringLiteral("备注")), qPrintable(recorder.lastText()));
        QCOMPARE(server.sql(QStringLiteral("SELECT sMemo FROM tlsample WHERE iID=1")).value(0, 0).toString(),
                 QString());
        QVERIFY(f.Save());
        QCOMPARE(server.sql(QStringLiteral("SELECT sMemo FROM tlsample WHERE iID=1")).value(0, 0).toString(),
                 typedSince);
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlsample")).value(0, 0).toInt(), 1);
        QVERIFY(!f.hasUnsavedChanges());
    }

    // The same, whatever the member's end of a save does (it turns 保存 off, closes the form, both):
    // the memo typed between the two presses stays, named by its caption, the form stays open over
    // it, 保存 takes it and stores it, and neither 关闭 nor 新增 drops it without the question. A
    // record that loads final (保存 off as it loads) keeps the memo shown, and the message asks
    // for no press the window cannot take.
    void workTypedAfterALostSaveIsKeptWhateverTheFormDoesAfterSaving_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("lockedAsLoaded");
        QTest::addColumn<QString>("then");  // after the message: "保存", "关闭" or "新增" (answered No)
        QTest::newRow("保存 off") << "保存 off" << false << "保存";
        QTest::newRow("accepts") << "accept" << false << "保存";
        QTest::newRow("保存 off, closes") << "保存 off close()" << false << "保存";
        QTest::newRow("closes unasked") << "unasked" << false << "保存";
        QTest::newRow("保存 off, accepts, then 关闭") << "保存 off accept" << false << "关闭";
        QTest::newRow("保存 off, then 新增") << "保存 off" << false << "新增";
        QTest::newRow("final as loaded") << "保存 off accept" << true << "关闭";
    }
    void workTypedAfterALostSaveIsKeptWhateverTheFormDoesAfterSaving() {
        QFETCH(QString, ending);
        QFETCH(bool, lockedAsLoaded);
        QFETCH(QString, then);
        constexpr int Wait = 1500;
        testkit::ServerProcess server({.fixtureSql = sample::sql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        setup.dm().dmNormal().pool().setTimeouts(5000, Wait);
        HeldSample f(setup.dm(), sample::opening());
        f.ending = ending;
        f.show();
        testkit::HeldLine held(server, setup.dm().dmNormal().pool());
        f.beforeSending = [&] { held.hold(3 * Wait); };
        child<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("寄存"));
        ui::DialogRecorder recorder;
        QVERIFY(!f.Save());
        QCOMPARE(recorder.lastId(), QStringLiteral("record.saveUnsettled"));
        const QString memoTyped = QStringLiteral("call first");
        auto* memo = child<QPlainTextEdit>(f, "Mem_sMemo");
        memo->setFocus();
        QTest::keyClicks(memo, memoTyped);
        held.join();
        f.lockedAsLoaded = lockedAsLoaded;

        QVERIFY(f.Save());
        QCOMPARE(recorder.lastId(), lockedAsLoaded
                                        ? ui::messageId(client::msg::RecordSavedEarlierEditsNotSaved)
                                        : ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QVERIFY2(recorder.lastText().contains(QStringLiteral("（备注）")), qPrintable(recorder.lastText()));
        QVERIFY(f.isVisible());
        QCOMPARE(memo->toPlainText(), memoTyped);
        QCOMPARE(f.SBtn_Save->isEnabled(), !lockedAsLoaded);
        QVERIFY(f.hasUnsavedChanges());
        QCOMPARE(f.saveTag(), RecordSession::SavedFlag);
        const auto storedMemo = [&server] {
            return server.sql(QStringLiteral("SELECT sMemo FROM tlsample WHERE iID=1"))
                .value(0, 0)
                .toString();
        };
        QCOMPARE(storedMemo(), QString());

        const qsizetype shown = recorder.entries().size();
        recorder.queueAnswers({false});
        if (then == u"保存") {
            QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
            QCOMPARE(storedMemo(), memoTyped);
            QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlsample")).value(0, 0).toInt(), 1);
            QVERIFY(!f.hasUnsavedChanges());
            // Now the member's end of a save ends it as it would.
            QCOMPARE(f.isVisible(), ending == u"保存 off");
            return;
        }
        (then == u"关闭" ? f.SBtn_Close : f.SBtn_New)->click();
        QCOMPARE(recorder.entries().size(), shown + 1);
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordDiscardChanges));
        QVERIFY(f.isVisible());
        QCOMPARE(memo->toPlainText(), memoTyped);
        QCOMPARE(f.recordTag(), 1);
    }

    // 新增 while a save's fate is not yet told asks before it clears what the window holds.
    void newAfterAnUntoldSaveAsksFirst() {
        HeldSave h;
        const QString started = h.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QCOMPARE(h.saveHeld(QStringLiteral("寄存")), QStringLiteral("record.saveUnsettled"));
        h.held->join();
        ui::DialogRecorder recorder;
        recorder.queueAnswers({false});
        h.form->SBtn_New->click();
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordNewWhileSaveUnsettled));
        QCOMPARE(child<QLineEdit>(*h.form, "Edt_sName")->text(), QStringLiteral("寄存"));
    }

    // 关闭, Esc and the window's close while a save's fate is not yet told do not call the record
    // unsaved: they say so and offer to find out. Found stored, the save ends as saves do (the
    // member's end, its notices, runs once) and the window closes, unless work typed since keeps
    // it open; Cancel stays; No closes without asking more.
    void closingWhileASavesFateIsUntoldOffersToFindOut_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("typedSince");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("ends");
        QTest::newRow("关闭, find out") << "关闭"
                                        << "find out" << false << true << 1;
        QTest::newRow("Esc, find out") << "Esc"
                                       << "find out" << false << true << 1;
        QTest::newRow("window close, find out") << "close"
                                                << "find out" << false << true << 1;
        QTest::newRow("关闭, find out, memo typed since") << "关闭"
                                                          << "find out" << true << false << 1;
        QTest::newRow("关闭, stay") << "关闭"
                                    << "stay" << false << false << 0;
        QTest::newRow("Esc, close without") << "Esc"
                                            << "close without" << true << true << 0;
    }
    void closingWhileASavesFateIsUntoldOffersToFindOut() {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QFETCH(bool, typedSince);
        QFETCH(bool, closed);
        QFETCH(int, ends);
        HeldSave h;
        const QString started = h.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        HeldSample& f = *h.form;
        QCOMPARE(h.saveHeld(QStringLiteral("派工")), QStringLiteral("record.saveUnsettled"));
        auto* memo = child<QPlainTextEdit>(f, "Mem_sMemo");
        if (typedSince) {
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("call first"));
        }
        h.held->join();
        ui::DialogRecorder recorder;
        // Yes finds out; No, then Yes of the second answer, closes without; No, No stays.
        if (answer == u"find out")
            recorder.queueAnswers({true});
        else
            recorder.queueAnswers({false, answer == u"close without"});
        if (way == u"关闭") {
            f.SBtn_Close->click();
        } else if (way == u"Esc") {
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_Escape);
        } else {
            f.close();
        }
        QVERIFY(!recorder.ids().isEmpty());
        QCOMPARE(recorder.ids().first(), ui::messageId(client::msg::RecordCloseWhileSaveUnsettled));
        QVERIFY(!recorder.ids().contains(ui::messageId(client::msg::RecordDiscardChanges)));
        QCOMPARE(!f.isVisible(), closed);
        QCOMPARE(f.ends, ends);
        // Stored once, whenever the server got to it.
        QTRY_COMPARE(h.stored(), 1);
        if (answer != u"find out") return;
        QCOMPARE(f.saveTag(), RecordSession::SavedFlag);
        if (!typedSince) return;
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QCOMPARE(memo->toPlainText(), QStringLiteral("call first"));
        // Closed now, it asks only about that work.
        recorder.clear();
        recorder.queueAnswers({true});
        f.SBtn_Close->click();
        QCOMPARE(recorder.ids(), QStringList{ui::messageId(client::msg::RecordDiscardChanges)});
        QVERIFY(!f.isVisible());
        QCOMPARE(f.ends, 1);
    }

    // A stored record whose save was held and the server restarted before the next press, the
    // save's receipt taken over by another client's batch, so nothing tells its fate: what it
    // holds now is shown for the user to check, and the memo typed since is kept over it and said
    // to be kept, named; the press after stores it.
    void afterARestartTheWorkTypedSinceIsSaidToBeKept() {
        HeldSave h;
        const QString started =
            h.start(7, QStringLiteral("INSERT INTO tlsample (iID, sSortNo, sSortName, sNo, sName) "
                                      "VALUES (7, '01', '华东', 'N7', '旧的')"));
        QVERIFY2(started.isEmpty(), qPrintable(started));
        HeldSample& f = *h.form;
        QCOMPARE(h.saveHeld(QStringLiteral("新的")), QStringLiteral("record.saveUnsettled"));
        auto* memo = child<QPlainTextEdit>(f, "Mem_sMemo");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("call first"));
        h.held->join();
        // Stored once the server goes on; then the server restarted and a new session of the
        // client's: the batch is no longer known.
        QTRY_COMPARE_WITH_TIMEOUT(
            h.server.sql(QStringLiteral("SELECT sName FROM tlsample WHERE iID=7")).value(0, 0).toString(),
            QStringLiteral("新的"), 15000);
        const QString again = h.server.restart();
        QVERIFY2(again.isEmpty(), qPrintable(again));
        h.pool().setToken(h.server.login());
        // A server started anew starts its statement workers anew: a client's whole wait.
        h.pool().setTimeouts(5000, 20000);
        h.server.sql(QStringLiteral("UPDATE tllBatchReceipt SET iBatch=iBatch+4294967296"));

        ui::DialogRecorder recorder;
        QVERIFY(!f.Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordSaveUnknownEditsKept));
        QVERIFY2(recorder.lastText().contains(QStringLiteral("（备注）")), qPrintable(recorder.lastText()));
        QCOMPARE(memo->toPlainText(), QStringLiteral("call first"));
        QCOMPARE(child<QLineEdit>(f, "Edt_sName")->text(), QStringLiteral("新的"));
        QVERIFY(f.hasUnsavedChanges());
        QVERIFY(f.Save());
        QCOMPARE(
            h.server.sql(QStringLiteral("SELECT sMemo FROM tlsample WHERE iID=7")).value(0, 0).toString(),
            QStringLiteral("call first"));
    }

    // Another user saved the number this form proposed between its opening and its save: the record
    // is stored under the next free number, with its lines, and the user is told. An existing record
    // given a number another holds is refused whole.
    void aNumberTakenMeanwhileIsReplacedAndTold() {
        ui::DialogRecorder recorder;
        auto f = form(sample::opening());
        const QString proposed = f->Edt_sNo->text();
        testkit::RecordClient other(*m_server);
        RecordSession theirs(other.services, sample::opening(), sample::Fields,
                             {.table = "tlsample", .uniqueNumber = "sNo"});
        theirs.newRecord();
        theirs.setValue(QStringLiteral("sName"), QStringLiteral("别人的"));
        QVERIFY(theirs.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(theirs.value(u"sNo").toString(), proposed);

        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("我的"));
        QVERIFY(f->Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordRenumbered));
        QVERIFY2(recorder.lastText().contains(proposed), qPrintable(recorder.lastText()));
        const QString stored =
            scalar(QStringLiteral("SELECT sNo FROM tlsample WHERE sName='我的'")).toString();
        QVERIFY(proposed.endsWith(QStringLiteral("-000001")) && stored.endsWith(QStringLiteral("-000002")));
        QCOMPARE(f->Edt_sNo->text(), stored);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsampleline WHERE iFK=%1").arg(f->recordTag()))
                     .toInt(),
                 1);

        f->Edt_sNo->setText(proposed);
        QVERIFY(!f->Save());
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordNumberTaken));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsample WHERE sNo='%1'").arg(proposed)).toInt(),
                 1);

        // The counter gives its last id, whose proposed number someone typed meanwhile: the fresh id
        // for another number is refused, and that is what the user is told; nothing is stored.
        m_server->sql(
            QStringLiteral("UPDATE TllMyTable_f SET iValue=2147483646 WHERE iSerNo=%1").arg(sample::Table));
        auto g = form(sample::opening());
        const QString last = g->Edt_sNo->text();
        m_server->sql(
            QStringLiteral("INSERT INTO tlsample (iID, sNo, sName) VALUES (900, '%1', '手工')").arg(last));
        const int records = scalar(QStringLiteral("SELECT Count(*) FROM tlsample")).toInt();
        child<QLineEdit>(*g, "Edt_sName")->setText(QStringLiteral("最后一个"));
        QVERIFY(!g->Save());
        QVERIFY2(
            recorder.lastText().startsWith(QStringLiteral("模块%1的记录编号已接近上限").arg(sample::Table)),
            qPrintable(recorder.lastText()));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsample")).toInt(), records);
        QCOMPARE(g->Edt_sNo->text(), last);
    }

    // Esc, the window's close button and "关闭": what the user typed, chose or stepped into the record,
    // or the program put there for him, is not closed away without a question, whose No keeps the
    // form as it was; untouched, filled again with what it held, or just saved, it closes at once.
    void closingAsksBeforeTypedWorkIsLost_data() {
        QTest::addColumn<qint64>("record");  // 0 a new one
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("closing");  // "esc" in the memo, the window's "close" button, "关闭"
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("untouched") << qint64(0) << ""
                                   << "esc" << false << false << true;
        // A pick or a "..." button fills the fields in code on the user's behalf: his work as well.
        QTest::newRow("filled on the user's behalf") << qint64(7) << "program"
                                                     << "esc" << false << true << false;
        QTest::newRow("filled with what it held") << qint64(7) << "same"
                                                  << "esc" << false << false << true;
        QTest::newRow("a name typed, No") << qint64(0) << "name"
                                          << "esc" << false << true << false;
        QTest::newRow("a name typed, Yes") << qint64(0) << "name"
                                           << "esc" << true << true << true;
        QTest::newRow("a stored amount typed over, close button") << qint64(7) << "money"
                                                                  << "close" << false << true << false;
        QTest::newRow("the memo typed") << qint64(7) << "memo"
                                        << "esc" << false << true << false;
        QTest::newRow("a category chosen") << qint64(7) << "category"
                                           << "esc" << false << true << false;
        QTest::newRow("a date stepped") << qint64(7) << "date"
                                        << "esc" << false << true << false;
        QTest::newRow("typed, then saved") << qint64(7) << "saved"
                                           << "esc" << false << false << true;
        QTest::newRow("a name typed, 关闭, No") << qint64(0) << "name"
                                                << "关闭" << false << true << false;
        QTest::newRow("a stored amount typed over, 关闭, Yes") << qint64(7) << "money"
                                                               << "关闭" << true << true << true;
        QTest::newRow("untouched, 关闭") << qint64(7) << ""
                                         << "关闭" << false << false << true;
        // Worked in and left as it was: nothing to store has changed.
        QTest::newRow("a name typed and erased") << qint64(7) << "name back"
                                                 << "关闭" << false << false << true;
        QTest::newRow("a category chosen and chosen back") << qint64(7) << "category back"
                                                           << "esc" << false << false << true;
    }
    void closingAsksBeforeTypedWorkIsLost() {
        QFETCH(qint64, record);
        QFETCH(QString, work);
        QFETCH(QString, closing);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sNo, sName, fMoney, dDate, sMemo) VALUES "
            "(7, '01', '华东', 'N7', '旧的', 5, 46070, '备注')"));
        ui::DialogRecorder boxes;
        boxes.queueAnswers({answer});
        auto f = form(sample::opening(record));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto* name = child<QLineEdit>(*f, "Edt_sName");
        auto* memo = child<QPlainTextEdit>(*f, "Mem_sMemo");
        if (work == u"program") {
            name->setText(QStringLiteral("程序填写"));
            f->setValue(u"fMoney", 9.0);
            memo->setPlainText(QStringLiteral("程序"));
        } else if (work == u"same") {
            name->setText(name->text());
            f->setValue(u"fMoney", 5.0);
            memo->setPlainText(memo->toPlainText());
        } else if (work == u"name" || work == u"saved") {
            QTest::keyClicks(name, QStringLiteral("B2"));
        } else if (work == u"money") {
            child<QLineEdit>(*f, "Edt_fMoney")->selectAll();
            QTest::keyClicks(child<QLineEdit>(*f, "Edt_fMoney"), QStringLiteral("8"));
        } else if (work == u"memo") {
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("x"));
        } else if (work == u"category" || work == u"category back") {
            f->Cbb_sSortName->setFocus();
            QTest::keyClick(f->Cbb_sSortName, Qt::Key_Down);
            if (work == u"category back") QTest::keyClick(f->Cbb_sSortName, Qt::Key_Up);
        } else if (work == u"name back") {
            name->setFocus();
            name->end(false);
            QTest::keyClicks(name, QStringLiteral("B2"));
            QTest::keyClick(name, Qt::Key_Backspace);
            QTest::keyClick(name, Qt::Key_Backspace);
        } else if (work == u"date") {
            auto* date = child<QDateEdit>(*f, "Dtp_dDate");
            date->setFocus();
            QTest::keyClick(date, Qt::Key_Up);
        }
        if (work == u"saved") QVERIFY(f->Save());
        const QString typed = name->text();
        if (closing == u"esc") {
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_Escape);
        } else if (closing == u"关闭") {
            f->SBtn_Close->click();
        } else {
            f->close();
        }
        QCOMPARE(boxes.ids(),
                 asked ? QStringList{ui::messageId(client::msg::RecordDiscardChanges)} : QStringList());
        QCOMPARE(!f->isVisible(), closed);
        if (!closed) QCOMPARE(name->text(), typed);
        QCOMPARE(f->hasUnsavedChanges(), asked);
    }

    // On any screen the form lies within the screen's available area with its buttons whole in view,
    // and shows its body whole as far as the screen has room: a form grows, at its showing and when
    // its body grows afterwards (a record loaded, a panel shown), past its own size too; only a body
    // taller than the screen scrolls, and what a member put beside the printed panel scrolls with it.
    void theFormFitsTheScreenWithItsButtonsInView_data() {
        QTest::addColumn<int>("memoHeight");
        QTest::addColumn<QSize>("ownSize");
        QTest::addColumn<QSize>("memoLater");  // the memo's least size once shown; invalid: unchanged
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a body that fits") << 80 << QSize() << QSize() << false;
        QTest::newRow("a body taller than the screen") << 1500 << QSize() << QSize() << true;
        QTest::newRow("a body within the form's own size") << 40 << QSize(520, 420) << QSize() << false;
        QTest::newRow("a body taller than the form's own size") << 300 << QSize(520, 300) << QSize() << false;
        QTest::newRow("a body grown once shown") << 80 << QSize() << QSize(700, 360) << false;
        QTest::newRow("a body grown once shown past the screen") << 80 << QSize() << QSize(700, 1500) << true;
    }
    void theFormFitsTheScreenWithItsButtonsInView() {
        QFETCH(int, memoHeight);
        QFETCH(QSize, ownSize);
        QFETCH(QSize, memoLater);
        QFETCH(bool, scrolls);
        SizedSample f(m_setup->dm(), sample::opening(), memoHeight, ownSize);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(0);
        auto* memo = f.findChild<QPlainTextEdit*>(QStringLiteral("Mem_sMemo"));
        auto* body = f.findChild<QScrollArea*>(QStringLiteral("Scr_Body"));
        QVERIFY(body);
        const QRect available = f.screen()->availableGeometry();
        if (memoLater.isValid()) {
            // The form grows when its body's layout has run, which a busy machine may take a while
            // to get to: waited for, up to the room the screen has.
            const int before = f.height();
            memo->setMinimumSize(memoLater);
            QTRY_VERIFY(f.height() > before);
            QTRY_COMPARE(body->verticalScrollBar()->maximum() > 0, scrolls);
            QTRY_VERIFY(available.contains(f.frameGeometry()));
        }
        QVERIFY2(available.contains(f.frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                       .arg(f.frameGeometry().width())
                                                                       .arg(f.frameGeometry().height())
                                                                       .arg(f.frameGeometry().x())
                                                                       .arg(f.frameGeometry().y())));
        if (ownSize.isValid()) {
            QCOMPARE(f.width(), ownSize.width());
            QVERIFY(f.height() >= ownSize.height());
            QCOMPARE(f.height() > ownSize.height(), memoHeight > ownSize.height() / 2);
        }
        for (QPushButton* b : {f.SBtn_New, f.SBtn_Save, f.Sbtn_Print, f.SBtn_Close}) {
            QVERIFY(b->isVisible());
            QVERIFY(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size())));
        }
        QVERIFY(body->isAncestorOf(f.Pnl_Print));
        QVERIFY(body->isAncestorOf(f.findChild<QLabel*>(QStringLiteral("Lbl_Note"))));
        QVERIFY(!body->isAncestorOf(f.SBtn_Save));
        QCOMPARE(body->verticalScrollBar()->maximum() > 0, scrolls);
        // Never across: the screen is wider than any of these bodies.
        QCOMPARE(body->horizontalScrollBar()->maximum(), 0);
    }

    // Enter in a line edit is typing: it presses no button of the form.
    void enterInALineEditPressesNoButton() {
        auto f = form(sample::opening());
        int clicks = 0;
        for (QPushButton* b : f->findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, f.get(), [&clicks] { ++clicks; });
        for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
            if (!e->isVisible()) continue;
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Return);
            QTest::keyClick(e, Qt::Key_Enter);
        }
        QCOMPARE(clicks, 0);
        QVERIFY(f->isVisible());
        QCOMPARE(f->recordTag(), -1);
    }

    // Money shows two decimals and a day-0 date shows blank: saved untouched, they keep the figure and
    // the day 0 they had, and the memo another client changed meanwhile keeps its text.
    void untouchedEditorsWriteNothingBack() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sNo, sName, fMoney, dDate, sMemo) VALUES "
            "(7, '01', '华东', 'N7', '旧的', 12.345, 0, '备注')"));
        auto f = form(sample::opening(7));
        QCOMPARE(child<QLineEdit>(*f, "Edt_fMoney")->text(), QStringLiteral("12.35"));
        m_server->sql(QStringLiteral("UPDATE tlsample SET sMemo='他们的' WHERE iID=7"));
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("新的"));
        QVERIFY(f->Save());
        const QString read =
            QStringLiteral("SELECT sName, fMoney, typeof(dDate), dDate, sMemo FROM tlsample WHERE iID=7");
        Dataset row = m_server->sql(read);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("新的"));
        QCOMPARE(row.value(0, 1).toDouble(), 12.345);
        // Still the integer 0 the row was made with: the date was not written at all.
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("integer"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("他们的"));

        // The form speaks in columns: value() is the session's while the editor is untouched, the
        // editor's once typed; setValue() shows the value and saves it exactly.
        QCOMPARE(f->value(u"fMoney").toDouble(), 12.345);
        child<QLineEdit>(*f, "Edt_fMoney")->setText(QStringLiteral("3"));
        QCOMPARE(f->value(u"fMoney").toDouble(), 3.0);
        f->setValue(u"sName", QStringLiteral("经由列"));
        QCOMPARE(child<QLineEdit>(*f, "Edt_sName")->text(), QStringLiteral("经由列"));
        QCOMPARE(f->editor(u"sName"), child<QLineEdit>(*f, "Edt_sName"));
        QVERIFY(f->Save());
        row = m_server->sql(read);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("经由列"));
        QCOMPARE(row.value(0, 1).toDouble(), 3.0);
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("他们的"));
    }

    // Two clients on one record: ours has the form open while theirs, on a connection of its own,
    // renames the record and books 5 into its stock. Saved with the name untouched, the record keeps
    // their name; the stock typed from 10 to 12 adds the 2 to their 15, and the form shows the 17.
    void aFormKeepsWhatAnotherClientWroteMeanwhile() {
        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sNo, sName, fMoney, fStock) VALUES "
            "(8, '01', '华东', 'N8', '旧的', 3, 10)"));
        auto f = form(sample::opening(8));
        testkit::RecordClient theirs(*m_server);
        TClientQuery q(theirs.pool);
        q.SQL = QStringLiteral("UPDATE tlsample SET sName='他们的', fStock=fStock+5 WHERE iID=8");
        q.ExecSQL();

        auto* stock = child<QLineEdit>(*f, "Edt_fStock");
        stock->setText(QStringLiteral("12"));
        child<QLineEdit>(*f, "Edt_fMoney")->setText(QStringLiteral("4"));
        QVERIFY(f->Save());
        const QString read = QStringLiteral("SELECT sName, fMoney, fStock FROM tlsample WHERE iID=8");
        Dataset row = m_server->sql(read);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("他们的"));
        QCOMPARE(row.value(0, 1).toDouble(), 4.0);
        QCOMPARE(row.value(0, 2).toDouble(), 17.0);
        QCOMPARE(stock->text().toDouble(), 17.0);

        // Saved again untouched: their next booking stays, and nothing is added twice.
        q.SQL = QStringLiteral("UPDATE tlsample SET fStock=fStock+1 WHERE iID=8");
        q.ExecSQL();
        QVERIFY(f->Save());
        row = m_server->sql(read);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("他们的"));
        QCOMPARE(row.value(0, 2).toDouble(), 18.0);
    }

    // The panel prints as its widgets draw, so a reader finds the fields' text: A4 with the page
    // footer by default; a landscape page of its own size without it; a panel taller than the page
    // cut into pages, each part once.
    void printWritesThePanelsTextToAPdf() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("print.pdf"));
        auto f = form(sample::opening());
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("打印样品甲"));
        QPageLayout layout;
        RecordForm::PanelPage paper;
        f->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            RecordForm::printPanel(printer, panel, paper);
            layout = printer.pageLayout();
        };
        f->Print();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(3.8, 3.8, 3.8, 3.8));
        QString text = testkit::pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("打印样品甲")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("第1页")));
        QCOMPARE(RecordForm::footerText(3), QStringLiteral("  第3页"));

        paper = {.size = {2400, 1400}, .margin = 38, .footer = false};
        f->Print();
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
        QVERIFY2(qAbs(mm.width() - 240) < 0.5 && qAbs(mm.height() - 140) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(mm.width()).arg(mm.height())));
        text = testkit::pdfText(path);
        QVERIFY(text.contains(QStringLiteral("打印样品甲")));
        QVERIFY(!text.contains(QStringLiteral("第1页")));

        child<QWidget>(*f, "Mem_sMemo")->setMinimumHeight(2400);
        child<QLineEdit>(*f, "Edt_fMoney")->setText(QStringLiteral("98765"));
        f->adjustSize();
        paper = {};
        f->Print();
        text = testkit::pdfText(path);
        QVERIFY2(text.split(u'\f', Qt::SkipEmptyParts).size() >= 2, qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("打印样品甲")), 1);
        QCOMPARE(text.count(QStringLiteral("98765")), 1);
    }

    // A panel as the company form and the contract lay theirs out: a name and an address above a memo
    // that takes the room left, and two values side by side in labels (the parties' addresses copied
    // onto the paper). With long texts, every character prints, in order, and at the size the panel
    // prints short ones: a memo that fits before the texts above it wrap keeps its lines after, and
    // labels wrap within the page instead of widening it.
    void longTextsPrintWholeAtTheirSize_data() {
        QTest::addColumn<bool>("labels");  // long values in the labels; else a memo with just its room
        QTest::newRow("a memo under a name and an address that wrap") << false;
        QTest::newRow("long values side by side in labels") << true;
    }
    void longTextsPrintWholeAtTheirSize() {
        QFETCH(bool, labels);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("long.pdf"));
        // Placed in a window as a form places its panel: a window of its own would widen itself.
        QWidget window;
        QWidget& panel = *new QWidget(&window);
        panel.setObjectName(QStringLiteral("Pnl_Print"));
        auto* column = new QVBoxLayout(&panel);
        auto* grid = new QGridLayout;
        const auto field = [&](int row, int at, const char* caption, QWidget* value, int span = 1) {
            grid->addWidget(new QLabel(QString::fromUtf8(caption), &panel), row, at);
            grid->addWidget(value, row, at + 1, 1, span);
        };
        auto* name = new QLineEdit(&panel);
        auto* address = new QLineEdit(&panel);
        // Narrow, as beside the company form's other fields: their texts take several lines on paper.
        for (QLineEdit* e : {name, address}) e->setMaximumWidth(220);
        auto* partyA = new QLabel(&panel);
        auto* partyB = new QLabel(&panel);
        field(0, 0, "名称：", name, 3);
        field(1, 0, "地址：", address, 3);
        if (labels) {
            field(2, 0, "甲方地址：", partyA);
            field(2, 2, "乙方地址：", partyB);
        } else {
            partyA->hide();
            partyB->hide();
        }
        for (QLabel* l : {partyA, partyB}) l->setTextFormat(Qt::PlainText);
        auto* memo = new QPlainTextEdit(&panel);
        column->addLayout(grid);
        column->addWidget(memo, 1);
        const QString company =
            QStringLiteral("十二轮华东区域食品原料进出口贸易集团股份有限公司上海浦东新区分公司");
        const QString place = QStringLiteral(
            "上海市浦东新区张江高科技园区碧波路六百九十号三号楼五层五百零一室至五百零八室"
            "华东区域食品原料进出口贸易集团股份有限公司上海浦东新区分公司仓储物流中心");
        QStringList paragraphs;
        for (int i = 1; i <= 12; ++i)
            paragraphs
                << QStringLiteral("第%1条：每月对账一次，货款于次月十日前付清。").arg(i, 2, 10, QChar(u'0'));
        const QString remark = paragraphs.join(u'\n');
        // Room for the memo's lines on paper and a little more, far less than the lines the name and
        // the address take on paper beyond their one line.
        const int memoLines =
            int(paragraphs.size()) * QFontMetrics(RecordForm::paperFont(memo->font())).lineSpacing();
        const int height = labels ? 420
                                  : column->contentsMargins().top() + column->contentsMargins().bottom() +
                                        grid->sizeHint().height() + column->spacing() + memoLines +
                                        2 * memo->frameWidth() + 8 + 30;
        panel.setGeometry(0, 0, 700, height);
        window.resize(panel.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto fill = [&](const QString& company, const QString& place, const QString& remark) {
            name->setText(company);
            address->setText(place);
            if (labels) {
                partyA->setText(place);
                partyB->setText(place);
            }
            memo->setPlainText(remark);
        };
        const auto print = [&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            RecordForm::printPanel(printer, panel, {});
            QList<double> heights;
            for (const testkit::PdfWord& w : testkit::pdfWords(path)) heights << w.box.height();
            std::sort(heights.begin(), heights.end());
            return heights.isEmpty() ? 0.0 : heights.at(heights.size() / 2);
        };
        fill(QStringLiteral("华东食品"), QStringLiteral("上海市浦东新区"), QStringLiteral("按月结算"));
        const double size = print();
        QVERIFY(size > 0);
        fill(company, place, remark);
        const QSize before = panel.size();
        const double longSize = print();
        QCOMPARE(panel.size(), before);
        QVERIFY2(longSize >= size * 0.97,
                 qPrintable(QStringLiteral("%1 pt, %2 pt with short texts").arg(longSize).arg(size)));
        const QString drawn = testkit::pdfText(path, testkit::PdfOrder::Drawn);
        for (const QString& text : {company, place, remark})
            QVERIFY2(testkit::notDrawnInOrder(drawn, text).isEmpty(),
                     qPrintable(testkit::notDrawnInOrder(drawn, text).left(40) + QStringLiteral(" not in\n") +
                                drawn));
        // The address in its editor and in each label.
        QCOMPARE(QString(drawn).remove(QRegularExpression(QStringLiteral("\\s"))).count(place),
                 labels ? 3 : 1);
        // Put back as they were for the screen.
        QVERIFY(!partyA->wordWrap() && !partyB->wordWrap());
        QVERIFY(memo->isVisible() && name->isVisible());
    }

    // A list or grid on a printed panel whose cell is cut on screen (wider than its column, or more
    // lines than its row shows) prints every character of it, wrapped in its column, its row and the
    // list grown for it; on screen each is put back as it was. A tree list, a table grid, and a grid
    // that wraps its cells already in rows too low for them.
    void cutCellsWrapOnPaper_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("tree list") << QStringLiteral("tree");
        QTest::newRow("table grid") << QStringLiteral("table");
        QTest::newRow("wrapping grid, rows too low") << QStringLiteral("wrapping");
    }
    void cutCellsWrapOnPaper() {
        QFETCH(QString, kind);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("cells.pdf"));
        const QString clause = QStringLiteral(
            "质保期为验收合格之日起十二个月，质保期内因产品质量问题造成的故障由乙方免费维修或更换，"
            "the warranty covers parts and labour on site, 质保期满后乙方提供终身有偿维护服务。");
        const QStringList rows{QStringLiteral("打印机"), clause, QStringLiteral("硒鼓")};
        QWidget window;
        QWidget& panel = *new QWidget(&window);
        auto* column = new QVBoxLayout(&panel);
        column->addWidget(new QLabel(QStringLiteral("合同明细"), &panel));
        QAbstractItemView* view = nullptr;
        if (kind == u"tree") {
            auto* tree = new QTreeWidget(&panel);
            tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("数量")});
            tree->setRootIsDecorated(false);
            tree->setWordWrap(false);
            for (const QString& r : rows) new QTreeWidgetItem(tree, {r, QStringLiteral("1")});
            tree->setColumnWidth(0, 220);
            view = tree;
        } else if (kind == u"table") {
            auto* table = new QTableWidget(int(rows.size()), 2, &panel);
            table->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("数量")});
            for (int r = 0; r < rows.size(); ++r) {
                table->setItem(r, 0, new QTableWidgetItem(rows.at(r)));
                table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("1")));
            }
            table->setWordWrap(false);
            table->setColumnWidth(0, 220);
            view = table;
        } else {
            auto* model = new QStandardItemModel(int(rows.size()), 2, &panel);
            for (int r = 0; r < rows.size(); ++r) {
                model->setItem(r, 0, new QStandardItem(rows.at(r)));
                model->setItem(r, 1, new QStandardItem(QStringLiteral("1")));
            }
            auto* table = new QTableView(&panel);
            table->setModel(model);
            table->setWordWrap(true);
            table->verticalHeader()->hide();
            table->setColumnWidth(0, 220);
            table->setRowHeight(1, 36);
            view = table;
        }
        view->setMaximumHeight(200);
        column->addWidget(view);
        column->addStretch(1);
        panel.setGeometry(0, 0, 420, 300);
        window.resize(panel.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto grid = qobject_cast<QTableView*>(view);
        QList<int> heights;
        if (grid)
            for (int r = 0; r < rows.size(); ++r) heights << grid->rowHeight(r);
        const bool wraps = grid ? grid->wordWrap() : static_cast<QTreeWidget*>(view)->wordWrap();
        const QSize least = view->minimumSize(), most = view->maximumSize();

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        RecordForm::printPanel(printer, panel, {});
        const QString drawn = testkit::pdfText(path, testkit::PdfOrder::Drawn);
        for (const QString& text : rows)
            QVERIFY2(testkit::notDrawnInOrder(drawn, text).isEmpty(),
                     qPrintable(testkit::notDrawnInOrder(drawn, text).left(40) + QStringLiteral(" not in\n") +
                                drawn));
        QVERIFY2(!drawn.contains(u'…'), qPrintable(drawn));

        QCOMPARE(view->minimumSize(), least);
        QCOMPARE(view->maximumSize(), most);
        QCOMPARE(grid ? grid->wordWrap() : static_cast<QTreeWidget*>(view)->wordWrap(), wraps);
        if (grid)
            for (int r = 0; r < rows.size(); ++r) QCOMPARE(grid->rowHeight(r), heights.at(r));
    }

    // A page of a panel print ends above the line of text or the list row it would cut; what is
    // higher than a page is cut where the page ends.
    void pagesBreakBetweenLinesAndRows() {
        QWidget panel;
        panel.resize(400, 300);
        for (int y = 0; y < 300; y += 40)
            (new QLabel(QStringLiteral("行"), &panel))->setGeometry(0, y, 200, 30);
        QCOMPARE(RecordForm::pageTops(panel, 100), (QList<int>{0, 80, 160, 240}));
        auto* tall = new QLabel(&panel);
        tall->setGeometry(210, 0, 100, 300);
        QCOMPARE(RecordForm::pageTops(panel, 100), (QList<int>{0, 80, 160, 240}));
        for (QLabel* l : panel.findChildren<QLabel*>()) l->setVisible(l == tall);
        QCOMPARE(RecordForm::pageTops(panel, 100), (QList<int>{0, 100, 200}));

        QWidget grid;
        auto* rows = new QTreeWidget(&grid);
        for (int r = 0; r < 60; ++r) new QTreeWidgetItem(rows, {QStringLiteral("第%1行").arg(r)});
        const int rowHeight = rows->visualItemRect(rows->topLevelItem(0)).height();
        rows->setGeometry(0, 0, 300, rowHeight * 62 + 40);
        grid.resize(300, rows->height());
        grid.show();
        const int slice = rowHeight * 7 + rowHeight / 2;
        const QList<int> tops = RecordForm::pageTops(grid, slice);
        QVERIFY(tops.size() > 8);
        for (int r = 0; r < 60; ++r) {
            const QRect at = rows->visualItemRect(rows->topLevelItem(r))
                                 .translated(rows->viewport()->mapTo(&grid, QPoint(0, 0)));
            for (int top : tops)
                QVERIFY2(top <= at.top() || top >= at.bottom() + 1, qPrintable(QString::number(r)));
        }
    }

    // A page never ends on what heads or opens something that goes on on the next one: a list's
    // captions go with its first row (the sale bill's 24X14 first page ended on the lines' captions
    // alone), and a box's top, a group box's title or a framed panel's edge, with its first line
    // (the stock-out voucher's first page ended on half an empty box). A page cut where the slice
    // would fall lies above them; further down the pages go on as before.
    void pagesNeverEndOnCaptionsOrABoxsTop_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("list captions") << QStringLiteral("list");
        QTest::newRow("group box") << QStringLiteral("group");
        QTest::newRow("framed panel") << QStringLiteral("frame");
    }
    void pagesNeverEndOnCaptionsOrABoxsTop() {
        QFETCH(QString, kind);
        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        column->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) column->addWidget(new QLabel(QStringLiteral("单据信息%1").arg(i)));
        QWidget* opening = nullptr;
        QWidget* firstInside = nullptr;
        if (kind == u"list") {
            auto* list = new QTreeWidget;
            list->setHeaderLabels({QStringLiteral("产品名称"), QStringLiteral("数量")});
            for (int r = 0; r < 8; ++r)
                new QTreeWidgetItem(list, {QStringLiteral("产品%1").arg(r), QStringLiteral("1")});
            list->setFixedHeight(240);
            opening = list;
        } else {
            QWidget* box = kind == u"group" ? static_cast<QWidget*>(new QGroupBox(QStringLiteral("收货信息")))
                                            : new QFrame;
            if (auto* frame = qobject_cast<QFrame*>(box)) frame->setFrameShape(QFrame::Box);
            auto* inside = new QVBoxLayout(box);
            for (int i = 0; i < 6; ++i) inside->addWidget(new QLabel(QStringLiteral("收货地址%1").arg(i)));
            firstInside = inside->itemAt(0)->widget();
            opening = box;
        }
        column->addWidget(opening);
        column->addStretch(1);
        panel.resize(400, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const int top = opening->mapTo(&panel, QPoint(0, 0)).y();
        // Where the slice falls: inside the first row under the captions, or the box's first line.
        int firstLine = 0;
        if (auto* list = qobject_cast<QTreeWidget*>(opening))
            firstLine =
                list->viewport()->mapTo(&panel, list->visualItemRect(list->topLevelItem(0)).center()).y();
        else
            firstLine = firstInside->mapTo(&panel, firstInside->rect().center()).y();
        QVERIFY(firstLine > top);
        const QList<int> tops = RecordForm::pageTops(panel, firstLine);
        QVERIFY2(tops.size() >= 2 && tops.at(1) <= top,
                 qPrintable(
                     QStringLiteral("page 2 from %1, the %2 from %3").arg(tops.value(1)).arg(kind).arg(top)));
        QVERIFY(tops.at(1) > 0);
    }

    // Print() lays the panel out on the form's own paper: a member that turns the footer off gets
    // pages without it, and the default keeps it.
    void printUsesTheFormsPaper() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("paper.pdf"));
        auto f = form(sample::opening());
        child<QLineEdit>(*f, "Edt_sName")->setText(QStringLiteral("无页脚样品"));
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            f->paintPrint(printer);
        };
        f->Print();
        QVERIFY(testkit::pdfText(path).contains(QStringLiteral("第1页")));
        f->printPage.footer = false;
        f->Print();
        const QString text = testkit::pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("无页脚样品")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("第1页")));
    }

    void printingNeedsThePrintRight() {
        const QString path = m_setup->folder().filePath(QStringLiteral("print.pdf"));
        ui::DialogRecorder recorder;
        auto g = form(sample::opening(0, QStringLiteral("1111111111111")));
        g->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            RecordForm::printPanel(printer, panel);
        };
        g->Print();
        QCOMPARE(recorder.lastId(), QString::number(TdmNormal::RightsHintId));
        QVERIFY(!QFile::exists(path));
    }

    void attachingBeforeTheFirstSaveIsRefused() {
        ui::DialogRecorder recorder;
        auto f = form(sample::opening());
        AttachmentList* list = f->attachments();
        list->chooseFile = [](int, const QString&) { return QStringLiteral("/nonexistent"); };
        QVERIFY(!list->AttachmentAction(1));
        QCOMPARE(recorder.lastId(), ui::messageId(client::msg::RecordAttachNeedsSave));
    }
};

ORDIX_TEST(TestRecordForm)
#include "test_recordform.moc"

// The record session without widgets and without the data modules, against a real server with two
// clients on connections of their own: an UPDATE sets only what changed, so what the other client
// wrote meanwhile stays; delta columns add the difference; a save with nothing changed still finds
// its record; rows without an editor are columns the member sets; a table without the category and
// number columns; a record's delete, its module's hook included, on the same services; a save whose
// answer a held Server process did not give in time, stored once and told as it went.
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "holdatnextbatch.h"
#include "jetdate.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "recordclient.h"
#include "registry/recorddelete.h"
#include "serverhost.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

constexpr int Table = 9911;

constexpr FieldSpec Fields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "fPaid", .widget = "Edt_fPaid", .kind = FieldKind::Money},
    {.column = "fStock", .widget = "Edt_fStock", .kind = FieldKind::Quantity, .delta = true},
    {.column = "dDate", .widget = "Dtp_dDate", .kind = FieldKind::Date, .zeroWhenEmpty = true},
    // No editor: the member sets it.
    {.column = "iFK6061", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

// A table without the category and number columns (a user's own notes), with a message of its own
// for a missing counter.
constexpr ui::MessageText NoNoteCounter{"test.noNoteCounter", ui::MessageKind::Error, ui::CaptionError,
                                        "没有便条计数"};
constexpr FieldSpec PlainFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "fPaid", .widget = "Edt_fPaid", .kind = FieldKind::Money},
};

// The request time-out of the clients of a held server: short, so the test waits seconds.
constexpr int Wait = 2000;

QByteArray told(const RecordOutcome& outcome) {
    return outcome.message ? QByteArray(outcome.message->id) : QByteArray();
}

QStringList fixtureSql() {
    return {
        QStringLiteral(
            "CREATE TABLE tlstock (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
            "sName TEXT, fPaid REAL DEFAULT 0, fStock REAL DEFAULT 0, dDate DATE, iFK6061 INTEGER)"),
        QStringLiteral(
            "INSERT INTO TllMyTable_f (iSerNo, iValue, sOwnerSortNo, ishow) VALUES (9911, 0, '99', 0)"),
        QStringLiteral(
            "INSERT INTO tlstock (iID, sSortNo, sNo, sSortName, sName, fPaid, fStock, dDate, iFK6061) "
            "VALUES (5, '01', 'N5', '华东', '旧名', 100, 10, 0, 7)"),
        QStringLiteral("CREATE TABLE tlplain (iID INTEGER PRIMARY KEY, sName TEXT, fPaid REAL DEFAULT 0)")};
}

// One client of the server, with a session over the fixture's stock table.
struct Client : testkit::RecordClient {
    using RecordClient::RecordClient;

    RecordSession session(qint64 id = 0) {
        RecordOpen o;
        o.TableCode = Table;
        o.Rights = QString(25, u'1');
        o.RecordId = id;
        return RecordSession(services, o, Fields, {.table = "tlstock", .documentNumbers = false});
    }
    RecordSession plainSession(int tableCode = Table) {
        RecordOpen o;
        o.TableCode = tableCode;
        o.Rights = QString(25, u'1');
        return RecordSession(
            services, o, PlainFields,
            {.table = "tlplain", .documentNumbers = false, .noCounter = &NoNoteCounter, .head = false});
    }
    void exec(const QString& sql) {
        TClientQuery q(pool);
        q.SQL = sql;
        q.ExecSQL();
    }
};

}  // namespace

class TestRecordSession : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<Client> m_ours, m_theirs;

    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_ours = std::make_unique<Client>(*m_server);
        m_theirs = std::make_unique<Client>(*m_server);
    }
    void cleanup() {
        m_ours.reset();
        m_theirs.reset();
        m_server.reset();
    }

    void anUntouchedColumnKeepsWhatAnotherClientWrote() {
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        m_theirs->exec(QStringLiteral("UPDATE tlstock SET fPaid=250 WHERE iID=5"));

        s.setValue(QStringLiteral("sName"), QStringLiteral("我们的"));
        QCOMPARE(s.changedColumns(), QStringList{QStringLiteral("sName")});
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT sName, fPaid, typeof(dDate), iFK6061 FROM tlstock"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("我们的"));
        QCOMPARE(row.value(0, 1).toDouble(), 250.0);
        // Still the fixture's integer 0: the date was not written at all.
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("integer"));
        QCOMPARE(row.value(0, 3).toInt(), 7);

        // What was written is the new base: a second save changes nothing of theirs either.
        m_theirs->exec(QStringLiteral("UPDATE tlstock SET sName='再改' WHERE iID=5"));
        QCOMPARE(s.changedColumns(), QStringList());
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlstock")).toString(), QStringLiteral("再改"));
    }

    // A column a save writes holds to what its session read: where the other client changed it
    // meanwhile, the save is refused whole with the one message and writes nothing; his change of
    // another column stays. Each row: the column the other client writes (SQL), the one we change.
    void aWrittenColumnHoldsToWhatWasRead_data() {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("ours");
        // What the record holds after a save that went through: theirs beside ours.
        QTest::addColumn<QString>("after");
        const QVariant name = QStringLiteral("我们的"), paid = 75.5, day = QDate(2026, 3, 1);
        QTest::newRow("text, the same") << "sName='他们的'"
                                        << "sName" << name << QString();
        QTest::newRow("text, another") << "fPaid=250"
                                       << "sName" << name << "fPaid=250 AND sName='我们的'";
        QTest::newRow("money, the same") << "fPaid=250"
                                         << "fPaid" << paid << QString();
        QTest::newRow("money, another") << "sName='他们的'"
                                        << "fPaid" << paid << "sName='他们的' AND fPaid=75.5";
        QTest::newRow("date, the same") << "dDate=#2026-02-01#"
                                        << "dDate" << day << QString();
        QTest::newRow("date, another") << "fPaid=250"
                                       << "dDate" << day << "fPaid=250 AND dDate=#2026-03-01#";
        QTest::newRow("integer, the same") << "iFK6061=8"
                                           << "iFK6061" << QVariant(9) << QString();
        QTest::newRow("number, the same") << "sNo='N6'"
                                          << "sNo" << QVariant(QStringLiteral("N7")) << QString();
        // A delta column adds its difference to whatever is stored.
        QTest::newRow("delta") << "fStock=fStock+5"
                               << "fStock" << QVariant(12.0) << "fStock=17";
    }
    void aWrittenColumnHoldsToWhatWasRead() {
        QFETCH(QString, theirs);
        QFETCH(QString, column);
        QFETCH(QVariant, ours);
        QFETCH(QString, after);
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        m_theirs->exec(QStringLiteral("UPDATE tlstock SET ") + theirs + QStringLiteral(" WHERE iID=5"));
        const QString stored =
            QStringLiteral("SELECT sNo, sName, fPaid, fStock, dDate, iFK6061 FROM tlstock");
        const Dataset before = m_server->sql(stored);
        s.setValue(column, ours);
        const RecordOutcome saved = s.save(QStringLiteral("01|华东"));
        QCOMPARE(saved.ok(), !after.isEmpty());
        if (after.isEmpty()) {
            QCOMPARE(saved.message, &client::msg::DocumentChanged);
            QCOMPARE(m_server->sql(stored).rows, before.rows);
        } else {
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlstock WHERE ") + after).toInt(), 1);
        }
    }

    // What a save wrote is what its next save holds to: a figure typed past its decimals, a text typed
    // with blanks around it, both stored as the kind keeps them.
    void theNextSaveHoldsToWhatThisOneStored() {
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        s.setValue(QStringLiteral("fPaid"), 12.345);
        s.setValue(QStringLiteral("sName"), QStringLiteral("  留空  "));
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        s.setValue(QStringLiteral("fPaid"), 13.0);
        s.setValue(QStringLiteral("sName"), QStringLiteral("再改"));
        const RecordOutcome again = s.save(QStringLiteral("01|华东"));
        QVERIFY2(again.ok(), again.message ? again.message->text : "");
        QCOMPARE(scalar(QStringLiteral("SELECT fPaid FROM tlstock")).toDouble(), 13.0);
    }

    // Values that read the same as parameters are no change; each row changes one column of record 5.
    void changedColumnsCompareAsParameters_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("changed");
        const QStringList none;
        QTest::newRow("text with spaces") << "sName" << QVariant(QStringLiteral(" 旧名 ")) << none;
        QTest::newRow("money as typed") << "fPaid" << QVariant(QStringLiteral("100.00")) << none;
        QTest::newRow("money changed") << "fPaid" << QVariant(100.5) << QStringList{QStringLiteral("fPaid")};
        QTest::newRow("blank date written as day 0") << "dDate" << QVariant(QDate()) << none;
        QTest::newRow("date") << "dDate" << QVariant(QDate(2026, 3, 5))
                              << QStringList{QStringLiteral("dDate")};
        QTest::newRow("column without editor")
            << "iFK6061" << QVariant(qint64(8)) << QStringList{QStringLiteral("iFK6061")};
        QTest::newRow("number") << "sNo" << QVariant(QStringLiteral("N6"))
                                << QStringList{QStringLiteral("sNo")};
    }
    void changedColumnsCompareAsParameters() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QStringList, changed);
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        s.setValue(column, value);
        QCOMPARE(s.changedColumns(), changed);
    }

    void aDeltaColumnAddsTheTypedDifference() {
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        QVERIFY(s.updateStatement().contains(QStringLiteral("SET iID=:aiID WHERE")));
        // Another window books 5 into stock while ours shows 10; ours is typed up to 12.
        m_theirs->exec(QStringLiteral("UPDATE tlstock SET fStock=fStock+5 WHERE iID=5"));
        s.setValue(QStringLiteral("fStock"), 12.0);
        QVERIFY(s.updateStatement().contains(QStringLiteral("fStock=Round(fStock+:afStock,4)")));
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT fStock FROM tlstock")).toDouble(), 17.0);
        // The session reads the figure again, so its next difference starts from it.
        QCOMPARE(s.value(u"fStock").toDouble(), 17.0);
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT fStock FROM tlstock")).toDouble(), 17.0);
        s.setValue(QStringLiteral("fStock"), 16.123456);
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT fStock FROM tlstock")).toDouble(), 16.1235);
    }

    // A new record has no figure to add to: the INSERT writes the value, the column without an
    // editor included; then the record counts as loaded.
    void aNewRecordWritesEveryColumn() {
        RecordSession s = m_ours->session();
        s.newRecord();
        QCOMPARE(s.value(u"iFK6061").toLongLong(), qint64(-1));
        s.setValue(QStringLiteral("sName"), QStringLiteral("新"));
        s.setValue(QStringLiteral("fStock"), 3.5);
        s.setValue(QStringLiteral("iFK6061"), qint64(42));
        s.setValue(QStringLiteral("dDate"), QDate());
        QVERIFY(s.save(QStringLiteral("02|华南")).ok());
        QCOMPARE(s.id(), qint64(1));
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT sName, fStock, iFK6061, dDate, sSortNo FROM tlstock WHERE iID=1"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("新"));
        QCOMPARE(row.value(0, 1).toDouble(), 3.5);
        QCOMPARE(row.value(0, 2).toInt(), 42);
        QCOMPARE(row.value(0, 3).toDateTime().date(), jetdate::epoch());
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("02"));
        QCOMPARE(s.changedColumns(), QStringList());
    }

    // Nothing typed, yet the record was deleted meanwhile: the save fails and the extras do not land.
    void aSaveWithNothingChangedStillNeedsItsRecord() {
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        m_theirs->exec(QStringLiteral("DELETE FROM tlstock WHERE iID=5"));
        const RecordOutcome outcome =
            s.save(QStringLiteral("01|华东"), [](ClientBatch& batch, qint64 id, bool) {
                batch.add(QStringLiteral(
                    "INSERT INTO tlstock (iID, sName) VALUES (:aiID + 100, 'extra')"))[u"aiID"] = id;
            });
        QCOMPARE(outcome.result, RecordOutcome::Result::Failed);
        QCOMPARE(outcome.message, &client::msg::RecordVanished);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlstock")).toInt(), 0);
    }

    // A guarded save whose batch stops at a statement that changed no row shows the text the member
    // gives for that statement, found by the index the server's answer carries: the guard's own for
    // the record, the member's step for a later statement; nothing of the batch lands.
    void aFailedBatchNamesItsStepByIndex_data() {
        QTest::addColumn<bool>("theyPaid");
        QTest::addColumn<qint64>("stepRowId");
        QTest::addColumn<qsizetype>("failedAt");
        QTest::newRow("the guard on the record") << true << qint64(5) << qsizetype(0);
        QTest::newRow("the member's second step") << false << qint64(99) << qsizetype(2);
    }
    void aFailedBatchNamesItsStepByIndex() {
        QFETCH(bool, theyPaid);
        QFETCH(qint64, stepRowId);
        QFETCH(qsizetype, failedAt);
        static constexpr ui::MessageText Guard{"test.guard", ui::MessageKind::Error, ui::CaptionError,
                                               "已付"};
        static constexpr ui::MessageText Step{"test.step", ui::MessageKind::Error, ui::CaptionError,
                                              "第二步"};
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        QList<qsizetype> asked;
        s.setWriteGuard({.condition = QStringLiteral("fPaid=:agPaid"),
                         .params = {{QStringLiteral("agPaid"), 100.0}},
                         .failureText = [&asked](qsizetype at) -> const ui::MessageText* {
                             asked << at;
                             return at == 0 ? &Guard : at == 2 ? &Step : nullptr;
                         }});
        if (theyPaid) m_theirs->exec(QStringLiteral("UPDATE tlstock SET fPaid=fPaid+1 WHERE iID=5"));
        s.setValue(QStringLiteral("sName"), QStringLiteral("我们的"));
        const RecordOutcome outcome =
            s.save(QStringLiteral("01|华东"), [&](ClientBatch& batch, qint64, bool) {
                batch.add(QStringLiteral("UPDATE tlstock SET fStock=fStock+1 WHERE iID=5"));
                batch.add(QStringLiteral("UPDATE tlstock SET fStock=fStock+1 WHERE iID=:aiID"),
                          ClientBatch::MustChangeRow)[u"aiID"] = stepRowId;
            });
        QCOMPARE(outcome.result, RecordOutcome::Result::Failed);
        QCOMPARE(asked, QList<qsizetype>{failedAt});
        QCOMPARE(outcome.message, failedAt == 0 ? &Guard : &Step);
        const Dataset row = m_server->sql(QStringLiteral("SELECT sName, fStock FROM tlstock WHERE iID=5"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("旧名"));
        QCOMPARE(row.value(0, 1).toDouble(), 10.0);
    }

    // A row that a data-version feature brought is read and written only where the database has
    // the feature: by its version, or for the column layout's features by the layout the login
    // switched on; the money documents' columns follow the version alone.
    void aColumnComesWithItsDataVersion_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("columns");
        // In the table's order, whatever the version.
        const QString name = QStringLiteral("sName"), barcode = QStringLiteral("sBarcode"),
                      paid = QStringLiteral("fPaid"), link = QStringLiteral("iFK6061");
        QTest::newRow("1003, fixed layout") << 1003 << 0 << QStringList{name, paid};
        QTest::newRow("1004, fixed layout") << 1004 << 0 << QStringList{name, paid, link};
        QTest::newRow("1003, column layout") << 1003 << 1 << QStringList{name, barcode, paid};
        QTest::newRow("1011, column layout") << 1011 << 1 << QStringList{name, barcode, paid, link};
    }
    void aColumnComesWithItsDataVersion() {
        QFETCH(int, version);
        QFETCH(int, layout);
        QFETCH(QStringList, columns);
        static constexpr FieldSpec Versioned[] = {
            {.column = "sName", .widget = "Edt_sName"},
            {.column = "sBarcode", .widget = "Edt_sBarcode", .since = dataversion::Feature::ColumnLayout},
            {.column = "fPaid", .widget = "Edt_fPaid", .kind = FieldKind::Money},
            {.column = "iFK6061",
             .kind = FieldKind::Integer,
             .since = dataversion::Feature::TransferDestination},
        };
        m_ours->run.DataVersion = version;
        m_ours->run.ColumnLayoutMode = layout;
        RecordOpen o;
        o.TableCode = Table;
        o.Rights = QString(25, u'1');
        RecordSession s(m_ours->services, o, Versioned, {.table = "tlstock", .documentNumbers = false});
        QStringList kept;
        for (const FieldSpec& f : s.fields()) kept << QString::fromUtf8(f.column);
        QCOMPARE(kept, columns);
        QCOMPARE(
            s.insertStatement(),
            QStringLiteral("INSERT INTO tlstock (iID,sSortNo,sNo,sSortName,%1) VALUES (:aiID,:asSortNo,:asNo,"
                           ":asSortName,:a%2)")
                .arg(columns.join(u','), columns.join(QStringLiteral(",:a"))));
        // The fixture's table has no sBarcode: where it is left out, the record loads and saves.
        if (columns.contains(QStringLiteral("sBarcode"))) return;
        QVERIFY(s.load(5).ok());
        s.setValue(QStringLiteral("sName"), QStringLiteral("新名"));
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlstock WHERE iID=5")).toString(),
                 QStringLiteral("新名"));
    }

    // A table that names no prefix numbers its records as the forms of its table code do; one that
    // names its own keeps it.
    void anEmptyPrefixIsTheTableCodesOwn() {
        RecordOpen o;
        o.TableCode = 6017;
        o.Rights = QString(25, u'1');
        const RecordSession plain(m_ours->services, o, Fields, {.table = "tlstock"});
        QVERIFY2(plain.previewNumber().startsWith(QStringLiteral("BJ-")), qPrintable(plain.previewNumber()));
        const RecordSession own(m_ours->services, o, Fields, {.table = "tlstock", .prefix = "Q-"});
        QVERIFY2(own.previewNumber().startsWith(QStringLiteral("Q-")), qPrintable(own.previewNumber()));
    }

    // A table without the head: no category asked, none of its columns read or written; a missing
    // counter gives the table's own message and writes nothing.
    void aTableWithoutTheHeadWritesItsFieldsAlone() {
        RecordSession s = m_ours->plainSession();
        s.newRecord();
        QCOMPARE(s.previewNumber(), QString());
        s.setValue(QStringLiteral("sName"), QStringLiteral("便条"));
        s.setValue(QStringLiteral("fPaid"), 12.5);
        QVERIFY(s.save(QString()).ok());
        const qint64 id = s.id();
        QVERIFY(id > 0);

        RecordSession again = m_ours->plainSession();
        QVERIFY(again.load(id).ok());
        QCOMPARE(again.value(u"sName").toString(), QStringLiteral("便条"));
        m_theirs->exec(QStringLiteral("UPDATE tlplain SET fPaid=40 WHERE iID=%1").arg(id));
        again.setValue(QStringLiteral("sName"), QStringLiteral("改过"));
        QCOMPARE(again.changedColumns(), QStringList{QStringLiteral("sName")});
        QVERIFY(again.save(QString()).ok());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT sName, fPaid FROM tlplain WHERE iID=%1").arg(id));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("改过"));
        QCOMPARE(row.value(0, 1).toDouble(), 40.0);

        RecordSession noCounter = m_ours->plainSession(9999);
        noCounter.newRecord();
        noCounter.setValue(QStringLiteral("sName"), QStringLiteral("无号"));
        const RecordOutcome refused = noCounter.save(QString());
        QCOMPARE(refused.result, RecordOutcome::Result::Failed);
        QCOMPARE(refused.message, &NoNoteCounter);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlplain")).toInt(), 1);
    }

    // A delete needs the record services alone: what goes before the record's statements lands with
    // them; a refusal sends nothing; a record the other client deleted meanwhile fails the whole batch.
    void aDeleteRunsOnTheRecordServices() {
        ui::DialogRecorder boxes;
        m_theirs->exec(QStringLiteral("INSERT INTO tlplain (iID, sName) VALUES (1, 'a')"));
        const RecordDeletion record{.baseCode = Table,
                                    .moduleCode = Table,
                                    .table = QStringLiteral("tlstock"),
                                    .keyColumn = QStringLiteral("iID"),
                                    .recordId = 5};
        auto noteFirst = [](ClientBatch& batch) {
            batch.add(QStringLiteral("UPDATE tlplain SET sName='reversed'"));
            return true;
        };
        QCOMPARE(
            recorddelete::deleteRecord(
                m_ours->services, [](ClientBatch&) { return false; }, record, client::msg::RecordWriteFailed),
            recorddelete::Outcome::Refused);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlstock")).toInt(), 1);

        m_theirs->exec(QStringLiteral("DELETE FROM tlstock WHERE iID=5"));
        QCOMPARE(
            recorddelete::deleteRecord(m_ours->services, noteFirst, record, client::msg::RecordWriteFailed),
            recorddelete::Outcome::Failed);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlplain")).toString(), QStringLiteral("a"));
        QCOMPARE(boxes.ids(), QStringList{"record.writeFailed"});

        m_theirs->exec(QStringLiteral("INSERT INTO tlstock (iID, sName) VALUES (5, 'back')"));
        QCOMPARE(
            recorddelete::deleteRecord(m_ours->services, noteFirst, record, client::msg::RecordWriteFailed),
            recorddelete::Outcome::Deleted);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlstock")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlplain")).toString(), QStringLiteral("reversed"));
    }

    // A module's hook, found by the record's base code, reads on the same services and adds to the
    // delete's own batch: no data modules on the way.
    void aRegisteredHookRunsOnTheServices() {
        m_theirs->exec(QStringLiteral("INSERT INTO tlplain (iID, sName) VALUES (1, 'a')"));
        WindowRegistry windows;
        const RecordServices* seen = nullptr;
        windows.addDeleteHook(Table, [&seen](const RecordServices& services, ClientBatch& batch,
                                             const RecordDeletion& r, QWidget*) {
            seen = &services;
            batch.add(QStringLiteral("UPDATE tlplain SET sName=:asName"))[u"asName"] =
                QString::number(r.recordId);
            return true;
        });
        const RecordDeletion record{.baseCode = Table,
                                    .moduleCode = Table,
                                    .table = QStringLiteral("tlstock"),
                                    .keyColumn = QStringLiteral("iID"),
                                    .recordId = 5};
        QCOMPARE(
            recorddelete::deleteRecord(m_ours->services, windows, record, client::msg::RecordWriteFailed),
            recorddelete::Outcome::Deleted);
        QCOMPARE(seen, &m_ours->services);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlplain")).toString(), QStringLiteral("5"));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlstock")).toInt(), 0);
    }

    // bindInsert binds what the session's own INSERT would, so a member writes copies of the record.
    void bindInsertWritesACopy() {
        RecordSession s = m_ours->session();
        QVERIFY(s.load(5).ok());
        s.setValue(QStringLiteral("dDate"), QDate());
        ClientBatch batch(m_ours->pool);
        s.bindInsert(batch.add(s.insertStatement()), 6);
        batch.Exec();
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT sName, fStock, iFK6061, dDate, sSortName FROM tlstock WHERE iID=6"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("旧名"));
        QCOMPARE(row.value(0, 1).toDouble(), 10.0);
        QCOMPARE(row.value(0, 2).toInt(), 7);
        QCOMPARE(row.value(0, 3).toDateTime().date(), jetdate::epoch());
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("华东"));
    }

    // The server's disk fills during a save: the server logs SQLite's reason with the file, the
    // form's message says the server's storage failed (not its own "write failed"), nothing is
    // written, and the same save goes through once there is space again.
    void aFullDiskIsNamedAndTheSaveWorksAgainWithSpace() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureSql();
        o.databaseMaxBytes = QFileInfo(testkit::TestServer::templateDatabase()).size() + 512 * 1024;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        Client client(server);
        // Past the limit, written where the limit does not hold: the disk is full.
        server.sql(QStringLiteral("CREATE TABLE filler (b BLOB)"));
        server.sql(QStringLiteral("INSERT INTO filler VALUES (zeroblob(2 * 1024 * 1024))"));

        RecordSession s = client.session();
        s.newRecord();
        s.setValue(QStringLiteral("sName"), QString(200000, u'满'));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("storage failure: .*full.*VXDB\\.db")));
        const RecordOutcome full = s.save(QStringLiteral("01|华东"));
        QCOMPARE(full.result, RecordOutcome::Result::Failed);
        QCOMPARE(full.message, &client::msg::ServerStorageFailed);
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tlstock")).value(0, 0).toInt(), 1);

        server.sql(QStringLiteral("DROP TABLE filler"));
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        QCOMPARE(server.sql(QStringLiteral("SELECT length(sName) FROM tlstock WHERE iID=%1").arg(s.id()))
                     .value(0, 0)
                     .toInt(),
                 200000);
    }

    // The server's state, not the form, is why a save fails: a restore ended the session (log in
    // again), a backup holds the database (wait). The typed values stay for the next try.
    void aSaveSaysWhenTheServerIsBackingUpOrTheSessionEnded() {
        RecordSession s = m_ours->session();
        s.newRecord();
        s.setValue(QStringLiteral("sName"), QStringLiteral("录入的"));
        ServerHost* host = m_server->host();
        QMetaObject::invokeMethod(
            host, [host] { host->beginMaintenance(); }, Qt::BlockingQueuedConnection);
        RecordOutcome out = s.save(QStringLiteral("01|华东"));
        QCOMPARE(out.message, &client::msg::ServerInMaintenance);
        bool started = false;
        QMetaObject::invokeMethod(
            host, [host, &started] { started = host->endMaintenance(); }, Qt::BlockingQueuedConnection);
        QVERIFY(started);

        // What a restore does to the sessions.
        QMetaObject::invokeMethod(
            host, [host] { host->endAllSessions(); }, Qt::BlockingQueuedConnection);
        out = s.save(QStringLiteral("01|华东"));
        QCOMPARE(out.message, &client::msg::SessionEnded);
        QCOMPARE(s.value(u"sName").toString(), QStringLiteral("录入的"));
        RecordSession other = m_ours->session();
        QCOMPARE(other.load(5).message, &client::msg::SessionEnded);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlstock")).toInt(), 1);
    }

    // A save whose answer does not come back in time: the Server process is stopped as the batch
    // leaves and let go after the client's wait ran out. The save tells what became of it (stored,
    // or not stored where the server gave up a batch it had not read yet), and the save after it
    // (what a user does on a lost connection) neither stores a second copy of a new record nor
    // books an update's figure twice. Let go only after the client's asking gave up as well, the
    // save cannot tell, and the next one finds out first and says so.
    void aSaveWhoseAnswerWasLostIsStoredOnce_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("pastTheAsking");
        QTest::newRow("new record, let go while the client asks") << false << false;
        QTest::newRow("new record, held past the asking too") << false << true;
        QTest::newRow("a record's booked figure, held past the asking too") << true << true;
    }
    void aSaveWhoseAnswerWasLostIsStoredOnce() {
        QFETCH(bool, update);
        QFETCH(bool, pastTheAsking);
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client client(server.port(), server.login(), Wait);
        RecordSession s = client.session();
        if (update)
            QVERIFY(s.load(5).ok());
        else
            s.newRecord();
        s.setValue(QStringLiteral("sName"), QStringLiteral("只存一次"));
        s.setValue(QStringLiteral("fStock"), 15.0);
        const QString stored = QStringLiteral("SELECT iID, fStock FROM tlstock WHERE sName='只存一次'");
        // Just before the batch leaves, after the reads of the save; the asking after a lost answer
        // waits one time-out more.
        testkit::HeldLine held(server, client.pool);
        const auto holdServer = [&](ClientBatch&, qint64, bool) {
            if (!held)
                held.hold(pastTheAsking ? 3 * Wait : 3 * Wait / 2,
                          pastTheAsking ? testkit::LetGo::AfterTheTime : testkit::LetGo::AtTheAsking);
        };
        const QByteArray first = told(s.save(QStringLiteral("01|华东"), holdServer));
        QVERIFY(held);
        held.join();
        if (pastTheAsking) {
            QCOMPARE(first, QByteArray("record.saveUnsettled"));
        } else if (first.isEmpty()) {
            QCOMPARE(server.sql(stored).value(0, 0).toLongLong(), s.id());
        } else {
            // Told not stored: it never is, the server running again.
            QCOMPARE(first, QByteArray(client::msg::LostConnection.id));
            QTest::qWait(Wait);
            QCOMPARE(server.sql(stored).rowCount(), 0);
        }
        const RecordOutcome second = s.save(QStringLiteral("01|华东"), holdServer);
        QVERIFY(second.ok());
        // Stored by the first save after all, or by this one.
        QVERIFY2(told(second).isEmpty() || (pastTheAsking && told(second) == "record.savedEarlier"),
                 told(second).constData());
        const Dataset rows = server.sql(stored);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, 0).toLongLong(), s.id());
        QCOMPARE(rows.value(0, 1).toDouble(), 15.0);
        QVERIFY(s.saved());
    }

    // A batch whose answer was lost and could not be asked after either (the server held past both
    // waits), sent from a place without a subject: the next batch from the same place asks first and,
    // the first found stored, is not sent, told stored when it sends the same, or that the earlier
    // one is stored and this one not when it sends other values; told once, the place sends again.
    // A batch from another place is not held back by it. After a new login the server tells what
    // the user's earlier session's batch became, whatever its receipt's slot holds; after a restart
    // of the server the batch's receipt tells, and where another client's batch took its slot over,
    // that it cannot be told is said, never taken for "not run".
    void theNextBatchFromWhereOneWasLostAsksFirst_data() {
        QTest::addColumn<QString>("session");  // "same", "new login", "server restarted"
        QTest::addColumn<bool>("receiptTakenOver");
        QTest::addColumn<int>("step");  // what the next press adds to the stock
        QTest::addColumn<int>("told");
        QTest::newRow("found stored") << "same" << false << 1 << int(WireError::Class::EarlierStored);
        QTest::newRow("found stored, other values")
            << "same" << false << 2 << int(WireError::Class::EarlierOtherStored);
        QTest::newRow("sent in an earlier session")
            << "new login" << false << 1 << int(WireError::Class::EarlierStored);
        QTest::newRow("sent in an earlier session, its receipt taken over")
            << "new login" << true << 1 << int(WireError::Class::EarlierStored);
        QTest::newRow("the server restarted since")
            << "server restarted" << false << 1 << int(WireError::Class::EarlierStored);
        QTest::newRow("the server restarted since, its receipt taken over")
            << "server restarted" << true << 1 << int(WireError::Class::EarlierUnknown);
    }
    void theNextBatchFromWhereOneWasLostAsksFirst() {
        QFETCH(QString, session);
        QFETCH(bool, receiptTakenOver);
        QFETCH(int, step);
        QFETCH(int, told);
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client client(server.port(), server.login(), Wait);
        const auto press = [&client](int by) {
            ClientBatch b(client.pool);
            b.add(QStringLiteral("UPDATE tlstock SET fStock=fStock+:aBy WHERE iID=5"))[u"aBy"] = by;
            b.Exec();
        };
        const auto stock = [&server] {
            return server.sql(QStringLiteral("SELECT fStock FROM tlstock WHERE iID=5"))
                .value(0, 0)
                .toDouble();
        };
        testkit::HoldAtNextBatch held(server, client.pool, 3 * Wait);
        try {
            press(1);
            QFAIL("told as answered");
        } catch (const WireError& e) {
            QVERIFY(e.unsettledBatch() != 0);
            QCOMPARE(QueryFailure::causeText(e), &client::msg::BatchUnsettled);
        }
        QVERIFY(held);
        held.join();
        // Run once the server goes on.
        QTRY_COMPARE(stock(), 11.0);

        ClientBatch elsewhere(client.pool);
        elsewhere.add(QStringLiteral("UPDATE tlstock SET fPaid=fPaid+1 WHERE iID=5"));
        QVERIFY(elsewhere.tryExec());
        if (session == u"server restarted") {
            const QString again = server.restart();
            QVERIFY2(again.isEmpty(), qPrintable(again));
            // A server started anew starts its statement workers anew: a client's whole wait.
            client.pool.setTimeouts(5000, 20000);
        }
        if (session != u"same") client.pool.setToken(server.login());
        // Another client's batches in every slot: their ids of another sequence.
        if (receiptTakenOver)
            server.sql(QStringLiteral("UPDATE tllBatchReceipt SET iBatch=iBatch+4294967296"));
        try {
            press(step);
            QFAIL("sent again");
        } catch (const WireError& e) {
            QCOMPARE(int(e.errorClass()), told);
        }
        QCOMPARE(stock(), 11.0);
        press(step);
        QCOMPARE(stock(), 11.0 + step);
    }

    // Every record form saves from one place. The first save of another record after an earlier
    // save's fate could not be told is not taken for that save: it stores what was typed in it, and
    // the earlier one is found stored by its own form's next save.
    void anotherRecordsSaveIsNotTakenForALostOne() {
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client client(server.port(), server.login(), Wait);
        RecordSession lost = client.session();
        lost.newRecord();
        lost.setValue(QStringLiteral("sName"), QStringLiteral("未收到应答"));
        RecordSession other = client.session();
        QVERIFY(other.load(5).ok());
        other.setValue(QStringLiteral("sName"), QStringLiteral("另一张"));
        testkit::HeldLine held(server, client.pool);
        const auto holdServer = [&](ClientBatch&, qint64, bool) {
            if (!held) held.hold(4 * Wait);
        };
        QCOMPARE(told(lost.save(QStringLiteral("01|华东"), holdServer)), QByteArray("record.saveUnsettled"));
        QVERIFY(held);
        held.join();

        // The other record first: its save is its own, whatever became of the lost one.
        const RecordOutcome again = other.save(QStringLiteral("01|华东"));
        QVERIFY2(again.ok() && told(again).isEmpty(), told(again).constData());
        QCOMPARE(told(lost.save(QStringLiteral("01|华东"))), QByteArray("record.savedEarlier"));
        QCOMPARE(server.sql(QStringLiteral("SELECT sName FROM tlstock ORDER BY iID")).rowCount(), 2);
        QCOMPARE(server.sql(QStringLiteral("SELECT sName FROM tlstock WHERE iID=5")).value(0, 0).toString(),
                 QStringLiteral("另一张"));
    }

    // "新增" while the server is down cannot show a number; the save, with the server back, makes
    // it by the table's rule from the new id instead of storing the bare id. A number the user
    // typed is kept.
    void aNumberThatCouldNotBeMadeIsMadeAtSave_data() {
        QTest::addColumn<bool>("documentNumbers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("numbered by id otherwise, as notices") << false << QString();
        QTest::newRow("numbered as documents") << true << QString();
        QTest::newRow("typed by the user") << false << QStringLiteral("GG-手工");
    }
    void aNumberThatCouldNotBeMadeIsMadeAtSave() {
        QFETCH(bool, documentNumbers);
        QFETCH(QString, typed);
        RecordOpen o;
        o.TableCode = Table;
        o.Rights = QString(25, u'1');
        RecordSession s(m_ours->services, o, Fields,
                        {.table = "tlstock", .documentNumbers = documentNumbers, .prefix = "GG"});
        m_server->stop();
        s.newRecord();
        QCOMPARE(s.value(u"sNo").toString(), QString());
        QVERIFY(m_server->restart());
        m_ours->pool.setServer(QStringLiteral("127.0.0.1"), m_server->port());
        s.setValue(QStringLiteral("sNo"), typed);
        s.setValue(QStringLiteral("sName"), QStringLiteral("通知"));
        QVERIFY(s.save(QStringLiteral("01|华东")).ok());
        const QString expected = typed.isEmpty()
                                     ? QStringLiteral("GG%1-%2")
                                           .arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")))
                                           .arg(s.id(), 6, 10, QLatin1Char('0'))
                                     : typed;
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tlstock WHERE iID=%1").arg(s.id())).toString(),
                 expected);
    }
};

ORDIX_TEST(TestRecordSession)
#include "test_recordsession.moc"

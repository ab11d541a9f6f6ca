// Lost answers against a Server process held past the client's wait, the line to it held as a stalled network
// holds it. The batch receipt and the batch invoice pressed twice through the form's own button: the first
// press cannot tell whether its batch was stored and says so; the second, the server running again, finds it
// stored, stores nothing more and ends the form as a stored batch does. A save or an import block that cannot
// be told is never taken for the first press of another thing (a new transfer in the same form, another form,
// another workbook's rows): each stores its own. What is stored is read back: one set of documents, each
// bill's figure and the account moved once.
//
// Fixture: account 1 "基本户" (1000.00), account 2 "一般户" (200.00); bills 11 and 12 of customer
// 32, open 100 and 1000, oldest first, so 300 typed books 100 on bill 11 and 200 on bill 12, and a
// second booking would find bill 12 still open.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "approvedexpenses.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "financefixture.h"
#include "holdatnextbatch.h"
#include "import/excelimport.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlledgerzz.h"
#include "tfmeditlsalgmoney.h"

namespace {

constexpr int LostBatchGroup = 7;
// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int AnswerWait = 1500;
// The client's wait once the server was restarted, which starts its statement workers anew.
constexpr int RestartedWait = 20000;

QStringList lostBatchFixture() {
    return QStringList{financetest::accounts(true), financetest::saleBills(false)} +
           financetest::rightsRows(LostBatchGroup, {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module,
                                                    TFmEditlledgerzz::Module}) +
           QStringList{
               // The customers' import into the seeded root category, ids clear of the fixture's.
               QStringLiteral(
                   "UPDATE tllSysUserLicense SET iReserve2 = 1 WHERE iUserGroupNo = 0 AND iSerNo = 6061"),
           };
}

}  // namespace

class TestLostBatchAnswer : public QObject {
    Q_OBJECT

    // Presses the batch button twice, the server held past both waits at the first batch; what each
    // press said, and whether the form then stood closed as stored.
    struct Presses {
        QString first, second;
        bool closedAsStored = false;
    };
    template <class Form>
    static Presses pressTwice(testkit::ServerProcess& server, TDM& dm, const char* amountField) {
        auto f = financetest::batchPage<Form>(dm, amountField, 11);
        if (!f || f->LV_Left->topLevelItemCount() != 2) return {};
        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * AnswerWait);
        ui::DialogRecorder boxes;
        f->SBtn_SaveAll->click();
        Presses p{.first = boxes.lastId()};
        if (!held || !f->isVisible()) return p;
        held.join();
        // The user presses again a while after the server went on.
        QTest::qWait(AnswerWait);
        f->SBtn_SaveAll->click();
        p.second = boxes.lastId();
        p.closedAsStored = !f->isVisible() && f->saveTag() == RecordSession::SavedFlag;
        return p;
    }

    // The client of a held server, logged in with the money windows.
    static void setUp(TDM& dm) {
        dm.dmNormal().pool().setTimeouts(5000, AnswerWait);
        financetest::logIn(dm, LostBatchGroup,
                           {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module, TFmEditlledgerzz::Module});
    }
    // The account and the invoicing company the batch pages start from, as the user last chose them.
    static void chooseDefaults(TDM& dm) {
        dm.WriteRegString(QStringLiteral("xssk_id"), QStringLiteral("1"));
        dm.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
        dm.WriteRegString(QStringLiteral("xssk_zh"), QStringLiteral("ZH1"));
        dm.WriteRegString(QStringLiteral("xskp_dw"), QStringLiteral("本公司"));
        dm.WriteRegString(QStringLiteral("xskp_id"), QStringLiteral("5"));
    }
    // What the batches stored, read back: the documents (amount@bill, in order), then the two bills'
    // figure they move and account 1's remainder.
    static QString storedBatch(const testkit::ServerProcess& server, bool receipt) {
        const Dataset stored =
            server.sql(receipt ? QStringLiteral("SELECT fmoney, iFK6025 FROM tlsalgmoney ORDER BY iID")
                               : QStringLiteral("SELECT fmoneycou, iFK6025 FROM tlExinvoice ORDER BY iID"));
        QStringList found;
        for (qsizetype r = 0; r < stored.rowCount(); ++r)
            found << QStringLiteral("%1@%2")
                         .arg(stored.value(r, 0).toDouble())
                         .arg(stored.value(r, 1).toLongLong());
        const QString figure = receipt ? QStringLiteral("fgetmoney") : QStringLiteral("fwritinvo");
        const Dataset bills =
            server.sql(QStringLiteral("SELECT %1 FROM tlsalebill ORDER BY iID").arg(figure));
        const Dataset account = server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1"));
        return found.join(u' ') + QStringLiteral(" | %1 %2 %3")
                                      .arg(bills.value(0, 0).toDouble())
                                      .arg(bills.value(1, 0).toDouble())
                                      .arg(account.value(0, 0).toDouble());
    }

    // The customers' import of a workbook of the named companies, in blocks of two rows.
    static std::unique_ptr<ExcelImport> customerImport(TDM& dm) {
        auto e = std::make_unique<ExcelImport>(
            dm.recordServices(),
            ExcelImport::Setup{QStringLiteral("tlcustomercom"), QStringLiteral("客户单位"), 6061, 6061, 6511},
            [&dm] { return dm.lookups().readGrant(6061, -7); });
        e->blockSize = 2;
        e->targetSortNo = QStringLiteral("0001");
        if (!e->loadColumns()) return nullptr;
        QList<ImportColumn> kept;
        for (const char* name : {"sName", "sPhone"})
            if (const int i = e->columnIndex(QString::fromLatin1(name)); i >= 0) kept << e->columns.at(i);
        e->columns = kept;
        return e;
    }
    static sheets::SheetTable workbook(const ExcelImport& e, const QStringList& companies) {
        sheets::SheetTable t;
        t.columnCount = int(e.columns.size());
        QStringList header;
        for (const ImportColumn& c : e.columns) header << c.caption;
        t.rows << header;
        for (const QString& c : companies) t.rows << QStringList{c, QStringLiteral("555")};
        return t;
    }

private Q_SLOTS:
    // A save or an import block whose fate cannot be told (the server held past the client's wait
    // and its asking), then, the server let go, the first press of another thing: a new transfer
    // after "新增" in the same form, a transfer in another form, another workbook's rows. Each
    // stores its own, once, without a word of an earlier save; the held one is stored once as well.
    void anotherThingsFirstPressIsNotTakenForALostOne_data() {
        QTest::addColumn<QString>("lost");  // what was held: "transfer" or "import"
        QTest::addColumn<QString>("next");  // the next press: "same form", "another form", "another file"
        QTest::newRow("transfer, then 新增 in its form") << "transfer"
                                                         << "same form";
        QTest::newRow("transfer, then another form") << "transfer"
                                                     << "another form";
        QTest::newRow("transfer, then an import") << "transfer"
                                                  << "another file";
        QTest::newRow("import, then a transfer") << "import"
                                                 << "another form";
        QTest::newRow("import, then another file") << "import"
                                                   << "another file";
    }
    void anotherThingsFirstPressIsNotTakenForALostOne() {
        QFETCH(QString, lost);
        QFETCH(QString, next);
        testkit::ServerProcess server({.fixtureSql = lostBatchFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        TDM& dm = setup.dm();
        setUp(dm);
        ui::DialogRecorder boxes;
        QStringList memo;

        std::unique_ptr<TFmEditlledgerzz> form;
        std::unique_ptr<ExcelImport> import = customerImport(dm);
        QVERIFY(import);
        import->log = [&memo](const QString& line) { memo << line;
    };
    {
        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * AnswerWait);
        if (lost == u"transfer") {
            form = financetest::newTransfer(dm);
            QVERIFY(form);
            financetest::typeTransfer(dm, *form, QStringLiteral("200"));
            QVERIFY(!form->Save());
            QCOMPARE(boxes.lastId(), QStringLiteral("record.saveUnsettled"));
        } else {
            const ExcelImport::Outcome o =
                import->run(workbook(*import, {QStringLiteral("甲商行"), QStringLiteral("乙商行")}));
            QCOMPARE(o.imported, 0);
            QCOMPARE(o.unknown, 2);
            QCOMPARE(boxes.lastId(), QString::fromLatin1(client::msg::BatchUnsettled.id));
        }
        QVERIFY(held);
        held.join();
    }
    // The held one runs once the server goes on.
    QTest::qWait(AnswerWait);
    boxes.clear();

    std::unique_ptr<TFmEditlledgerzz> other;
    if (next == u"same form") {
        // 新增 asks first, the earlier save's fate not yet told; the user goes on.
        boxes.queueAnswers({true});
        form->SBtn_New->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordNewWhileSaveUnsettled)});
        boxes.clear();
        financetest::typeTransfer(dm, *form, QStringLiteral("300"));
        QVERIFY(form->Save());
    } else if (next == u"another form") {
        other = financetest::newTransfer(dm);
        financetest::typeTransfer(dm, *other, QStringLiteral("300"));
        QVERIFY(other->Save());
    } else {
        memo.clear();
        const ExcelImport::Outcome o =
            import->run(workbook(*import, {QStringLiteral("丙商行"), QStringLiteral("丁商行")}));
        QCOMPARE(o.imported, 2);
        QCOMPARE(o.unknown, 0);
    }
    QCOMPARE(boxes.ids(), QStringList());

    QStringList transfers;
    const Dataset t = server.sql(QStringLiteral("SELECT fMoney FROM tlledgerzz ORDER BY fMoney"));
    for (qsizetype r = 0; r < t.rowCount(); ++r) transfers << QString::number(t.value(r, 0).toDouble());
    QStringList customers;
    const Dataset c = server.sql(QStringLiteral("SELECT sName FROM tlcustomercom ORDER BY sName"));
    for (qsizetype r = 0; r < c.rowCount(); ++r) customers << c.value(r, 0).toString();
    customers.sort();
    QStringList wantTransfers, wantCustomers;
    if (lost == u"transfer") wantTransfers << QStringLiteral("200");
    if (next != u"another file") wantTransfers << QStringLiteral("300");
    if (lost == u"import") wantCustomers << QStringLiteral("甲商行") << QStringLiteral("乙商行");
    if (next == u"another file") wantCustomers << QStringLiteral("丙商行") << QStringLiteral("丁商行");
    wantCustomers.sort();
    QCOMPARE(transfers, wantTransfers);
    QCOMPARE(customers, wantCustomers);
    // Each transfer moved both accounts once.
    double moved = 0;
    for (const QString& a : wantTransfers) moved += a.toDouble();
    const Dataset accounts = server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage ORDER BY iID"));
    QCOMPARE(accounts.value(0, 0).toDouble(), 1000 - moved);
    QCOMPARE(accounts.value(1, 0).toDouble(), 200 + moved);
}

    // An import whose block's answer was lost tells each row of it as it went: stored, found so by
    // the asking; or, held past the asking too, that it cannot be told, with no other reason; the
    // same rows imported again then find that block stored, store nothing twice and are told so:
    // not counted as imported by the press that stored nothing. Through both doors that insert: the
    // import's own blocks, and the duplicate page's 新建记录 of the rows it held back.
    void anImportBlockWhoseAnswerWasLostIsToldAsItWent_data() {
    QTest::addColumn<bool>("heldBack");
    QTest::addColumn<bool>("pastTheAsking");
    QTest::newRow("let go while the client asks") << false << false;
    QTest::newRow("held past the asking too") << false << true;
    QTest::newRow("held-back rows, let go while the client asks") << true << false;
    QTest::newRow("held-back rows, held past the asking too") << true << true;
}
void anImportBlockWhoseAnswerWasLostIsToldAsItWent() {
    QFETCH(bool, heldBack);
    QFETCH(bool, pastTheAsking);
    QStringList fixture = lostBatchFixture();
    // Customers of the workbook's names, so that the import holds its rows back by name.
    if (heldBack)
        fixture << QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sPhone) VALUES "
            "(501, '0001', '所有类别', '甲商行', '1'), (502, '0001', '所有类别', '乙商行', '2')");
    testkit::ServerProcess server({.fixtureSql = fixture});
    const QString started = server.start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    testkit::ClientFixture setup(server.port(), server.login());
    TDM& dm = setup.dm();
    setUp(dm);
    ui::DialogRecorder boxes;
    std::unique_ptr<ExcelImport> import = customerImport(dm);
    QVERIFY(import);
    QStringList memo;
    import->log = [&memo](const QString& line) { memo << line;
};
const sheets::SheetTable rows = workbook(*import, {QStringLiteral("甲商行"), QStringLiteral("乙商行")});
const auto untrue = [&memo] {
    return memo.filter(QStringLiteral("保存数据出现错误")) + memo.filter(QStringLiteral("第一列必须有数据"));
};
// One press: the import, or the import that holds the rows back and the duplicate page's 新建记录
// of them; the rows it told inserted.
const auto press = [&]() -> int {
    const ExcelImport::Outcome o = import->run(rows);
    if (!heldBack) return o.imported;
    if (o.imported != 0 || import->duplicates.size() != 2) return -1;
    return import->insertRows(import->duplicates);
};
int first = 0;
{
    testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(),
                                  pastTheAsking ? 3 * AnswerWait : 3 * AnswerWait / 2,
                                  pastTheAsking ? testkit::LetGo::AfterTheTime : testkit::LetGo::AtTheAsking);
    first = press();
    QVERIFY(held);
    held.join();
}
QCOMPARE(untrue(), QStringList());
const int customers = heldBack ? 4 : 2;
if (!pastTheAsking) {
    QCOMPARE(first, 2);
    QCOMPARE(import->written, 2);
    QCOMPARE(memo.filter(QStringLiteral("已导入记录：2 行")).size(), heldBack ? 0 : 1);
    QCOMPARE(boxes.ids(), QStringList());
} else {
    QCOMPARE(first, 0);
    QCOMPARE(import->written, 0);
    QCOMPARE(memo.filter(QStringLiteral("不能确定是否已导入")).size(), heldBack ? 2 : 3);
    QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::BatchUnsettled.id)});
    // The same workbook again, the server gone on: the import testing no column for duplicates
    // (its number is not imported), or holding the rows back again by their names.
    QTest::qWait(AnswerWait);
    memo.clear();
    boxes.clear();
    if (!heldBack) import->testIndex = 0;
    QCOMPARE(press(), 0);
    QCOMPARE(import->written, 0);
    QCOMPARE(untrue(), QStringList());
    QCOMPARE(memo.filter(QStringLiteral("上次未收到应答的导入已经保存，这次未再导入")).size(), 2);
    if (!heldBack) {
        QCOMPARE(memo.filter(QStringLiteral("已导入记录：0 行")).size(), 1);
        QCOMPARE(memo.filter(QStringLiteral("已经保存、这次未再导入：2 行")).size(), 1);
    }
    QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::EarlierBatchStored.id)});
}
QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).value(0, 0).toInt(), customers);
}

// A status written by one statement (拨款完毕 of an approved expense) whose answer was lost is
// asked after as a batch is: found stored, it is done, with no word; not to be told, that is
// said, not the lost connection alone, and the press after it finds it stored and says so.
void aStatusWriteWhoseAnswerWasLostIsAskedAfter_data() {
    QTest::addColumn<bool>("pastTheAsking");
    QTest::newRow("let go while the client asks") << false;
    QTest::newRow("held past the asking too") << true;
}
void aStatusWriteWhoseAnswerWasLostIsAskedAfter() {
    QFETCH(bool, pastTheAsking);
    QStringList fixture = lostBatchFixture();
    fixture << QStringLiteral(
        "INSERT INTO tloffercondoc (iID, sSortNo, sNo, sReserve1) VALUES (41, '0001', 'CP-41', '同意拨款')");
    testkit::ServerProcess server({.fixtureSql = fixture});
    const QString started = server.start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    testkit::ClientFixture setup(server.port(), server.login());
    TDM& dm = setup.dm();
    setUp(dm);
    ui::DialogRecorder boxes;
    ConnectionPool& pool = dm.dmNormal().pool();
    const auto press = [&pool] { return approvedexpenses::markPaidOut(pool, 41, nullptr); };
    bool done = false;
    {
        testkit::HoldAtNextBatch held(
            server, pool, pastTheAsking ? 3 * AnswerWait : 3 * AnswerWait / 2,
            pastTheAsking ? testkit::LetGo::AfterTheTime : testkit::LetGo::AtTheAsking);
        done = press();
        QVERIFY(held);
        held.join();
    }
    const auto status = [&server] {
        return server.sql(QStringLiteral("SELECT sReserve1 FROM tloffercondoc WHERE iID=41"))
            .value(0, 0)
            .toString();
    };
    if (!pastTheAsking) {
        QVERIFY(done);
        QCOMPARE(boxes.ids(), QStringList());
    } else {
        QVERIFY(!done);
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::BatchUnsettled.id)});
        QTRY_COMPARE(status(), QStringLiteral("拨款完毕"));
        // Another user puts it back meanwhile: the press after finds its own stored and sends nothing.
        server.sql(QStringLiteral("UPDATE tloffercondoc SET sReserve1='同意拨款' WHERE iID=41"));
        boxes.clear();
        QVERIFY(!press());
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::EarlierBatchStored.id)});
        QCOMPARE(status(), QStringLiteral("同意拨款"));
        server.sql(QStringLiteral("UPDATE tloffercondoc SET sReserve1='拨款完毕' WHERE iID=41"));
    }
    QCOMPARE(status(), QStringLiteral("拨款完毕"));
}

void aBatchPressedAgainAfterItsAnswerWasLostIsStoredOnce_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("documents");  // the stored documents: amount@bill, in order
    QTest::addColumn<QString>("bills");      // the bills' figure moved, then the account
    QTest::newRow("batch receipt") << int(TFmEditlsalgmoney::Module) << "100@11 200@12"
                                   << "100 200 1300";
    QTest::newRow("batch invoice") << int(TFmEditlExinvoice::Module) << "100@11 200@12"
                                   << "100 200 1000";
}
void aBatchPressedAgainAfterItsAnswerWasLostIsStoredOnce() {
    QFETCH(int, module);
    QFETCH(QString, documents);
    QFETCH(QString, bills);
    testkit::ServerProcess server({.fixtureSql = lostBatchFixture()});
    const QString started = server.start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    testkit::ClientFixture setup(server.port(), server.login());
    TDM& dm = setup.dm();
    setUp(dm);
    chooseDefaults(dm);

    const bool receipt = module == TFmEditlsalgmoney::Module;
    const Presses presses = receipt ? pressTwice<TFmEditlsalgmoney>(server, dm, "Edt_fmoney")
                                    : pressTwice<TFmEditlExinvoice>(server, dm, "Edt_fmoneycou");
    // The stored batch runs once the server goes on, whatever the presses said.
    QTest::qWait(AnswerWait);

    QCOMPARE(storedBatch(server, receipt), documents + QStringLiteral(" | ") + bills);
    QCOMPARE(presses.first, QString::fromLatin1(client::msg::BatchUnsettled.id));
    QCOMPARE(presses.second, QString::fromLatin1(client::msg::EarlierBatchStored.id));
    QVERIFY(presses.closedAsStored);
}

// The same press across a restart of the server, which then knows nothing of the batch: held past
// the client's wait and its asking ("不能确定"), the server either ran the batch and was restarted
// after, or was killed while held, before it ran. The press again finds the batch's first document
// by the id drawn for it: stored, it says so and sends nothing (never "未能查明", never a second
// booking); never run, it books once. Either way the bills and the account move once.
void aBatchPressedAgainAcrossARestartIsStoredOnce_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("ranBeforeTheRestart");
    for (const bool ran : {true, false}) {
        const char* when = ran ? "ran, then restarted" : "killed while held";
        QTest::newRow(qPrintable(QStringLiteral("batch receipt, %1").arg(QLatin1String(when))))
            << int(TFmEditlsalgmoney::Module) << ran;
        QTest::newRow(qPrintable(QStringLiteral("batch invoice, %1").arg(QLatin1String(when))))
            << int(TFmEditlExinvoice::Module) << ran;
    }
}
void aBatchPressedAgainAcrossARestartIsStoredOnce() {
    QFETCH(int, module);
    QFETCH(bool, ranBeforeTheRestart);
    testkit::ServerProcess server({.fixtureSql = lostBatchFixture()});
    const QString started = server.start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    testkit::ClientFixture setup(server.port(), server.login());
    TDM& dm = setup.dm();
    setUp(dm);
    chooseDefaults(dm);
    const bool receipt = module == TFmEditlsalgmoney::Module;
    const QString documents = receipt
                                  ? QStringLiteral("SELECT fmoney, iFK6025 FROM tlsalgmoney ORDER BY iID")
                                  : QStringLiteral("SELECT fmoneycou, iFK6025 FROM tlExinvoice ORDER BY iID");
    std::unique_ptr<RecordForm> form;
    if (receipt)
        form = financetest::batchPage<TFmEditlsalgmoney>(dm, "Edt_fmoney", 11);
    else
        form = financetest::batchPage<TFmEditlExinvoice>(dm, "Edt_fmoneycou", 11);
    QVERIFY(form);
    auto* saveAll = form->findChild<QPushButton*>(QStringLiteral("SBtn_SaveAll"));
    QVERIFY(saveAll);
    ui::DialogRecorder boxes;
    {
        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * AnswerWait);
        saveAll->click();
        QVERIFY(held);
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::BatchUnsettled.id)});
        if (ranBeforeTheRestart) {
            held.join();
            QTRY_COMPARE(server.sql(documents).rowCount(), 2);
        }
        const QString again = server.restart();
        QVERIFY2(again.isEmpty(), qPrintable(again));
    }
    QCOMPARE(server.sql(documents).rowCount(), ranBeforeTheRestart ? 2 : 0);
    // The client logs in again to the restarted server, which starts its statement workers anew: the
    // press after is given a client's whole wait.
    dm.dmNormal().pool().setServer(QStringLiteral("127.0.0.1"), server.port());
    dm.dmNormal().pool().setToken(server.login());
    dm.dmNormal().pool().setTimeouts(5000, RestartedWait);
    boxes.clear();
    QVERIFY(form->isVisible());
    saveAll->click();
    QCOMPARE(boxes.ids(), ranBeforeTheRestart
                              ? QStringList{QString::fromLatin1(client::msg::EarlierBatchStored.id)}
                              : QStringList());
    QVERIFY(!form->isVisible());
    QCOMPARE(form->saveTag(), RecordSession::SavedFlag);

    QCOMPARE(storedBatch(server, receipt), receipt ? QStringLiteral("100@11 200@12 | 100 200 1300")
                                                   : QStringLiteral("100@11 200@12 | 100 200 1000"));
}

// The duplicate page's 追加为联系人 and 覆盖, the server held past the client's wait and its asking
// at the first row's write: that row is told it cannot be known, the rest not written, nothing
// told failed. The server let go, or restarted meanwhile (the client then logs in again), the same
// rows again: the first is found stored (the contact by its name, the overwrite by what its lost
// write left), the second is written, never taken for the first; each row is stored once.
void theDuplicatePagesRowsWhoseAnswerWasLostAreToldAndEachGoesAlone_data() {
    QTest::addColumn<bool>("contacts");
    QTest::addColumn<bool>("restart");
    for (const bool restart : {false, true}) {
        const char* when = restart ? "the server restarted" : "the server running on";
        QTest::addRow("追加为联系人, %s", when) << true << restart;
        QTest::addRow("覆盖, %s", when) << false << restart;
    }
}
void theDuplicatePagesRowsWhoseAnswerWasLostAreToldAndEachGoesAlone() {
    QFETCH(bool, contacts);
    QFETCH(bool, restart);
    QStringList fixture = lostBatchFixture();
    fixture << QStringLiteral(
        "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sPhone) VALUES "
        "(501, '0001', '所有类别', '甲商行', '1'), (502, '0001', '所有类别', '乙商行', '2')");
    testkit::ServerProcess server({.fixtureSql = fixture});
    const QString started = server.start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    testkit::ClientFixture setup(server.port(), server.login());
    TDM& dm = setup.dm();
    setUp(dm);
    ui::DialogRecorder boxes;
    std::unique_ptr<ExcelImport> import = customerImport(dm);
    QVERIFY(import);
    {
        // The workbook's contact column beside the name and the phone.
        std::unique_ptr<ExcelImport> all = customerImport(dm);
        QVERIFY(all && all->loadColumns());
        const int at = all->columnIndex(QStringLiteral("sMainlm"));
        QVERIFY(at >= 0);
        import->columns << all->columns.at(at);
    }
    QStringList memo;
    import->log = [&memo](const QString& line) { memo << line;
};
sheets::SheetTable rows;
rows.columnCount = int(import->columns.size());
QStringList header;
for (const ImportColumn& c : import->columns) header << c.caption;
rows.rows << header << QStringList{QStringLiteral("甲商行"), QStringLiteral("777"), QStringLiteral("张甲")}
          << QStringList{QStringLiteral("乙商行"), QStringLiteral("777"), QStringLiteral("李乙")};
QCOMPARE(import->run(rows).imported, 0);
const QList<ImportRow> held = import->duplicates;
QCOMPARE(held.size(), 2);
const auto press = [&] { return contacts ? import->addContacts(held) : import->overwriteRows(held); };
const auto stored = [&server, contacts] {
    return server
        .sql(contacts ? QStringLiteral("SELECT Count(*) FROM tlcustlm WHERE sName IN ('张甲','李乙')")
                      : QStringLiteral("SELECT Count(*) FROM tlcustomercom WHERE sPhone='777'"))
        .value(0, 0)
        .toInt();
};
const auto untrue = [&memo] {
    return memo.filter(QStringLiteral("导入失败")) + memo.filter(QStringLiteral("保存数据出现错误")) +
           memo.filter(QStringLiteral("未导入："));
};
memo.clear();
{
    testkit::HoldAtNextBatch hold(server, dm.dmNormal().pool(), 3 * AnswerWait);
    QCOMPARE(press(), 0);
    QVERIFY(hold);
    hold.join();
}
QCOMPARE(untrue(), QStringList());
QCOMPARE(memo.filter(QStringLiteral("第2行未收到服务器的应答，不能确定是否已导入")).size(), 1);
QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::BatchUnsettled.id)});
// The held row is stored once the server goes on.
QTRY_COMPARE(stored(), 1);
if (restart) {
    const QString again = server.restart();
    QVERIFY2(again.isEmpty(), qPrintable(again));
    dm.dmNormal().setSessionToken(server.login());
    dm.dmNormal().pool().setTimeouts(5000, RestartedWait);
}
memo.clear();
boxes.clear();
QCOMPARE(press(), 1);
QCOMPARE(untrue(), QStringList());
QCOMPARE(stored(), 2);
if (contacts) {
    QCOMPARE(memo.filter(QStringLiteral("已经有 张甲 甲商行 记录了")).size(), 1);
    QCOMPARE(boxes.ids(), QStringList());
    QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlcustlm")).value(0, 0).toInt(), 2);
} else {
    QCOMPARE(memo.filter(QStringLiteral("第2行上次未收到应答的导入已经保存，这次未再导入")).size(), 1);
    QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::EarlierBatchStored.id)});
}
}
}
;

ORDIX_TEST(TestLostBatchAnswer)
#include "test_lostbatchanswer.moc"

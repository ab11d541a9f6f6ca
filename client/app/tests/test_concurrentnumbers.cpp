// Two users numbering new documents at the same moment: two client processes, each saving new
// documents (or companies with their main contacts) one after the other through the business form, against
// one Server program on a demo database (this process only starts the three and waits). Each form shows the
// number the next id would give when it opens, so the two forms keep proposing the same number; whatever the
// timing, no number is stored twice.
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demodocuments.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmeditlsalgmoney.h"
#include "tfmedittlexpopromang.h"

namespace {

constexpr int Saves = 100;
// Demo rows: sale bill 12 and the bank account 2 its receipts go to.
constexpr qint64 ReceiptBill = 12;
constexpr qint64 ReceiptAccount = 2;

// The category the user picks where the form offers none.
void pickCategory(RecordForm& f) {
    if (!f.Cbb_sSortName->currentText().isEmpty()) return;
    f.Cbb_sSortName->addItem(QStringLiteral("0001|所有单据"));
    f.Cbb_sSortName->setCurrentIndex(f.Cbb_sSortName->count() - 1);
}

// A stock-out voucher of one box of the demo's CP0005, as the user fills in a new one.
bool saveVoucher(TDM& dm) {
    RecordOpen o;
    o.TableCode = TFmEdittlExpoPromang::StockOut;
    o.TreeTypeId = 6541;
    o.Rights = apptest::AllRights;
    TFmEdittlExpoPromang f(dm, o);
    f.closeStepMs = 0;
    f.show();
    apptest::addPaperLine(f.FramEditSelPro1->model(), 1);
    pickCategory(f);
    return f.Save();
}

bool saveReceipt(TDM& dm) {
    const auto f = apptest::newReceiptOf(dm, ReceiptBill);
    if (!f) return false;
    pickCategory(*f);
    return f->Save();
}

// A new company with its main contact, as the user types one in: the contact is stored with the
// company and numbered in the contacts' table.
bool saveCompany(TDM& dm, int i) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(6061);
    if (!entry) return false;
    RecordOpen o;
    o.TableCode = o.ViewCode = 6061;
    o.TreeTypeId = entry->treeTypeId;
    o.Rights = apptest::AllRights;
    std::unique_ptr<RecordForm> f = entry->make(dm, o, nullptr);
    f->closeStepMs = 0;
    f->show();
    pickCategory(*f);
    f->setValue(QStringLiteral("sName"),
                QStringLiteral("并发公司%1-%2").arg(QCoreApplication::applicationPid()).arg(i));
    f->setValue(QStringLiteral("sMainlm"), QStringLiteral("联系人%1").arg(i));
    return f->Save();
}

// The second client: arguments kind ("voucher", "receipt" or "company"), port, token in hex (its raw bytes
// may hold a NUL, which no command line carries), count. Writes the ids of the boxes it was shown, one line
// per save that failed; exits 0 when every save went through.
int saveDocuments(const QStringList& args) {
    if (args.size() < 4) return 2;
    testkit::ClientFixture client(quint16(args.at(1).toUInt()), QByteArray::fromHex(args.at(2).toLatin1()));
    TDM& dm = client.dm();
    if (!registerClientModules(dm).isEmpty()) return 2;
    dm.CurrentUserName = QStringLiteral("admin");
    dm.WriteRegString(QStringLiteral("ckcomna"), QStringLiteral("上海启航商贸有限公司"));
    dm.WriteRegString(QStringLiteral("ckcomad"), QStringLiteral("上海市闵行区莘庄工业区12号"));
    dm.WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("1"));
    dm.WriteRegString(QStringLiteral("xssk_id"), QString::number(ReceiptAccount));
    dm.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
    const QString kind = args.at(0);
    int failed = 0;
    for (int i = 0, n = args.at(3).toInt(); i < n; ++i) {
        ui::DialogRecorder boxes;
        const bool saved = kind == u"voucher"   ? saveVoucher(dm)
                           : kind == u"company" ? saveCompany(dm, i)
                                                : saveReceipt(dm);
        if (!saved) {
            ++failed;
            std::fprintf(stderr, "save %d failed: %s\n", i, qPrintable(boxes.ids().join(u',')));
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

ORDIX_TEST_CHILD("saveDocuments", saveDocuments)

class TestConcurrentNumbers : public QObject {
    Q_OBJECT

    // Runs two client processes saving Saves documents of the kind each; their failures.
    QString twoClientsSave(const testkit::ServerProcess& server, const QString& kind) {
        QProcess clients[2];
        for (QProcess& p : clients) {
            // Each client a session of its own, as two logins give.
            const QByteArray token = server.login();
            if (token.isEmpty()) return QStringLiteral("no session");
            const QStringList command = testkit::childCommand(
                "saveDocuments", {kind, QString::number(server.port()), QString::fromLatin1(token.toHex()),
                                  QString::number(Saves)});
            // Both write straight to the test's output: a pipe nobody drains would stall one of them
            // and they would no longer save at the same moment.
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=false;*.debug=false"));
            p.setProcessEnvironment(env);
            p.start(command.first(), command.mid(1));
        }
        QString errors;
        for (QProcess& p : clients) {
            if (!p.waitForFinished(240000)) p.kill();
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                errors += QStringLiteral("a client ended with %1 (its failures above)\n").arg(p.exitCode());
        }
        return errors;
    }

private Q_SLOTS:
    // Two processes each saving 100 new documents of a kind at once store 200 documents under 200
    // numbers; a form whose proposed number the other took meanwhile stores the next free one.
    void twoClientsStoreEveryNumberOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("stock-out vouchers") << "voucher"
                                            << "tlExpoProMang"
                                            << "CK-";
        QTest::newRow("receipts") << "receipt"
                                  << "tlsalgmoney"
                                  << "SK-";
        // Each company's main contact, numbered as the company is stored.
        QTest::newRow("companies' main contacts") << "company"
                                                  << "tlcustlm"
                                                  << "KU-";
    }
    void twoClientsStoreEveryNumberOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        testkit::ServerProcess server({.demo = true});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const qint64 before =
            server.sql(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM ") + table).value(0, 0).toLongLong();
        QCOMPARE(twoClientsSave(server, kind), QString());
        const QString since = QStringLiteral(" FROM %1 WHERE iID>%2").arg(table).arg(before);
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*)") + since).value(0, 0).toInt(), 2 * Saves);
        const Dataset taken = server.sql(
            QStringLiteral("SELECT sNo FROM %1 WHERE sNo IN (SELECT sNo%2) GROUP BY sNo HAVING COUNT(*)>1")
                .arg(table, since));
        QStringList twice;
        for (int r = 0; r < taken.rowCount(); ++r) twice << taken.value(r, 0).toString();
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u' ')));
        QCOMPARE(server
                     .sql(QStringLiteral("SELECT COUNT(*)") + since + QStringLiteral(" AND sNo LIKE '") +
                          prefix + QStringLiteral("%'"))
                     .value(0, 0)
                     .toInt(),
                 2 * Saves);
    }
};

ORDIX_TEST(TestConcurrentNumbers)
#include "test_concurrentnumbers.moc"

// The batch pages of the receipts and the invoices write one document per open bill, all under one
// number. Two users open the page at once and both are shown the counter's next number; each
// presses. Each batch's documents share a number of their own: the number of the batch's first
// id, so the second batch does not store the first one's.
//
// Fixture: bills 11 and 12 of customer 32, open 100 and 1000, so 300 typed books on both; bill 13
// of customer 33, open 1000, which 300 typed books alone; account 1 "基本户".
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "financefixture.h"
#include "pickers/tfrmselperson.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlsalgmoney.h"

namespace {

constexpr int BlockGroup = 7;

QStringList blockFixture() {
    return QStringList{financetest::accounts(false), financetest::saleBills(true)} +
           financetest::rightsRows(BlockGroup, {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module});
}

void blockSetUp(TDM& dm) {
    financetest::logIn(dm, BlockGroup, {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module});
    // The receipt's account picker answers with account 1.
    dm.dmNormal().runPicker = [](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.ChosenIds = QStringLiteral("1");
        p.ChosenTexts = QStringLiteral("ZH1,基本户");
        p.ChosenColumns = {{QStringLiteral("ZH1"), QStringLiteral("基本户")}};
        return int(QDialog::Accepted);
    };
}

}  // namespace

class TestBlockNumbers : public QObject {
    Q_OBJECT

    // Both pages opened, then pressed one after the other: what the documents store.
    template <class Form>
    static void twoUsersPress(const char* table, const char* amountField) {
        testkit::ServerProcess server({.fixtureSql = blockFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture first(server.port(), server.login()), second(server.port(), server.login());
        blockSetUp(first.dm());
        blockSetUp(second.dm());
        ui::DialogRecorder boxes;
        auto a = financetest::batchPage<Form>(first.dm(), amountField, 11);
        auto b = financetest::batchPage<Form>(second.dm(), amountField, 13);
        QVERIFY(a && b);
        const QString shown = a->Edt_sNo->text();
        QCOMPARE(b->Edt_sNo->text(), shown);
        QVERIFY(!shown.isEmpty());
        a->SBtn_SaveAll->click();
        QVERIFY2(!a->isVisible(), qPrintable(boxes.ids().join(u',')));
        b->SBtn_SaveAll->click();
        QVERIFY2(!b->isVisible(), qPrintable(boxes.ids().join(u',')));

        const Dataset rows =
            server.sql(QStringLiteral("SELECT iID, sNo FROM %1 ORDER BY iID").arg(QLatin1String(table)));
        QCOMPARE(rows.rowCount(), 3);
        const qint64 firstId = rows.value(0, 0).toLongLong();
        const auto numberOf = [&shown](qint64 id) -> QString {
            return shown.section(u'-', 0, 1) + u'-' + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        };
        // The first press's two documents under the number shown (its first id's), the second's
        // one under its own first id's.
        QCOMPARE(rows.value(0, 1).toString(), shown);
        QCOMPARE(rows.value(1, 1).toString(), shown);
        QCOMPARE(rows.value(2, 0).toLongLong(), firstId + 2);
        QCOMPARE(rows.value(2, 1).toString(), numberOf(firstId + 2));
        QVERIFY(boxes.ids().contains(QStringLiteral("record.renumbered")));
    }

private Q_SLOTS:
    void receiptBatchesOfTwoUsersStoreTwoNumbers() {
        twoUsersPress<TFmEditlsalgmoney>("tlsalgmoney", "Edt_fmoney");
    }
    void invoiceBatchesOfTwoUsersStoreTwoNumbers() {
        twoUsersPress<TFmEditlExinvoice>("tlexinvoice", "Edt_fmoneycou");
    }
};

ORDIX_TEST(TestBlockNumbers)
#include "test_blocknumbers.moc"

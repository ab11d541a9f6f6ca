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
#include "finance.h"
#include "pickers/tfrmselperson.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlsalgmoney.h"

namespace {

constexpr int BlockGroup = 7;

QStringList blockFixture() {
    const QString rights = QString(25, u'1');
    return {
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES (1, '0001', '所有类别', 'ZH1', '基本户', '基本户', "
            "'使用中', 1000, 0, -1, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sComInvo, sTypeinvo, sEmSale, "
            "sHabitus, sAlInvo, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, iFK6061, iFK6066, dDate) "
            "VALUES "
            "(11, 'XS-11', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "100, 0, 100, 0, 32, -1, 46001), "
            "(12, 'XS-12', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "1000, 0, 1000, 0, 32, -1, 46002), "
            "(13, 'XS-13', '0001', '所有销售单据', '丙公司', '丙公司开票', '', '王五', '进行中', '同意开票', "
            "1000, 0, 1000, 0, 33, -1, 46003)"),
        listtest::rightsRow(BlockGroup, TFmEditlsalgmoney::Module, rights),
        listtest::rightsRow(BlockGroup, TFmEditlExinvoice::Module, rights),
    };
}

void blockSetUp(TDM& dm) {
    listtest::loginAs(dm, QStringLiteral("admin"), BlockGroup);
    dm.DataVersion = 1013;
    dm.ModuleTreeCodes = {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module};
    dm.ModuleRightsList = {QString(25, u'1'), QString(25, u'1')};
    finance::registerWindows(dm.windows());
    // The receipt's account picker answers with account 1.
    dm.dmNormal().runPicker = [](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.ChosenIds = QStringLiteral("1");
        p.ChosenTexts = QStringLiteral("ZH1,基本户");
        p.ChosenColumns = {{QStringLiteral("ZH1"), QStringLiteral("基本户")}};
        return int(QDialog::Accepted);
    };
}

// The batch page of a new document of the module from a bill, 300 typed as its amount.
template <class Form>
std::unique_ptr<Form> blockForm(TDM& dm, const char* amountField, qint64 bill) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(Form::Module);
    if (!entry) return nullptr;
    RecordOpen o;
    o.TableCode = o.ViewCode = Form::Module;
    o.TreeTypeId = entry->treeTypeId;
    o.Rights = QString(25, u'1');
    o.LinkedIds.insert(modulecode::SaleBill, bill);
    std::unique_ptr<Form> f(static_cast<Form*>(entry->make(dm, o, nullptr).release()));
    f->closeStepMs = 0;
    f->show();
    f->PCtl_Left->setCurrentIndex(1);
    auto* amount = qobject_cast<QLineEdit*>(f->field(amountField));
    if (!amount) return nullptr;
    amount->setText(QStringLiteral("300"));
    return f;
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
        auto a = blockForm<Form>(first.dm(), amountField, 11);
        auto b = blockForm<Form>(second.dm(), amountField, 13);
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

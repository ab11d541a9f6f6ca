// The batch receipt and the batch invoice against a Server process held past the client's wait, as
// an administrator's SIGSTOP holds it, pressed twice through the form's own button: the first press
// cannot tell whether its batch was stored and says so; the second, the server running again, finds
// it stored, stores nothing more and ends the form as a stored batch does. What is stored is read
// back: one set of documents, each bill's figure and the account moved once.
//
// Fixture: account 1 "基本户" (1000.00); bills 11 and 12 of customer 32, open 100 and 1000, oldest
// first, so 300 typed books 100 on bill 11 and 200 on bill 12, and a second booking would find bill
// 12 still open.
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "finance.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlsalgmoney.h"

namespace {

constexpr int LostBatchGroup = 7;
// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int AnswerWait = 1500;

QStringList lostBatchFixture() {
    const QString rights = QString(25, u'1');
    return {
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES (1, '0001', '所有类别', 'ZH1', '基本户', '基本户', "
            "'使用中', "
            "1000, 0, -1, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sComInvo, sTypeinvo, sEmSale, "
            "sHabitus, sAlInvo, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, iFK6061, iFK6066, dDate) "
            "VALUES "
            "(11, 'XS-11', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "100, 0, 100, 0, 32, -1, 46001), "
            "(12, 'XS-12', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "1000, 0, 1000, 0, 32, -1, 46002)"),
        listtest::rightsRow(LostBatchGroup, TFmEditlsalgmoney::Module, rights),
        listtest::rightsRow(LostBatchGroup, TFmEditlExinvoice::Module, rights),
    };
}

}  // namespace

class TestLostBatchAnswer : public QObject {
    Q_OBJECT

    // The batch page of a new document of the module from bill 11, 300 typed as its amount.
    template <class Form>
    static std::unique_ptr<Form> batchForm(TDM& dm, const char* amountField) {
        const RecordEditorEntry* entry = dm.windows().recordEditor(Form::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = Form::Module;
        o.TreeTypeId = entry->treeTypeId;
        o.Rights = QString(25, u'1');
        o.LinkedIds.insert(modulecode::SaleBill, 11);
        std::unique_ptr<Form> f(static_cast<Form*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        f->PCtl_Left->setCurrentIndex(1);
        auto* amount = qobject_cast<QLineEdit*>(f->field(amountField));
        if (!amount) return nullptr;
        amount->setText(QStringLiteral("300"));
        return f;
    }

    // Presses the batch button twice, the server held past both waits at the first batch; what each
    // press said, and whether the form then stood closed as stored.
    struct Presses {
        QString first, second;
        bool closedAsStored = false;
    };
    template <class Form>
    static Presses pressTwice(testkit::ServerProcess& server, TDM& dm, const char* amountField) {
        auto f = batchForm<Form>(dm, amountField);
        if (!f || f->LV_Left->topLevelItemCount() != 2) return {};
        std::unique_ptr<testkit::ServerProcess::Hold> held;
        ConnectionPool& pool = dm.dmNormal().pool();
        pool.setBeforeBatch([&] {
            if (!held) held = server.hold(3 * AnswerWait);
        });
        const auto unhook = qScopeGuard([&pool] { pool.setBeforeBatch({}); });
        ui::DialogRecorder boxes;
        f->SBtn_SaveAll->click();
        Presses p{.first = boxes.lastId()};
        if (!held || !f->isVisible()) return p;
        held->join();
        // The user presses again a while after the server went on.
        QTest::qWait(AnswerWait);
        f->SBtn_SaveAll->click();
        p.second = boxes.lastId();
        p.closedAsStored = !f->isVisible() && f->saveTag() == RecordSession::SavedFlag;
        return p;
    }

private Q_SLOTS:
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
        dm.dmNormal().pool().setTimeouts(5000, AnswerWait);
        listtest::loginAs(dm, QStringLiteral("admin"), LostBatchGroup);
        dm.DataVersion = 1013;
        dm.ModuleTreeCodes = {TFmEditlsalgmoney::Module, TFmEditlExinvoice::Module};
        dm.ModuleRightsList = {QString(25, u'1'), QString(25, u'1')};
        finance::registerWindows(dm.windows());
        dm.WriteRegString(QStringLiteral("xssk_id"), QStringLiteral("1"));
        dm.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
        dm.WriteRegString(QStringLiteral("xssk_zh"), QStringLiteral("ZH1"));
        dm.WriteRegString(QStringLiteral("xskp_dw"), QStringLiteral("本公司"));
        dm.WriteRegString(QStringLiteral("xskp_id"), QStringLiteral("5"));

        const bool receipt = module == TFmEditlsalgmoney::Module;
        const Presses presses = receipt ? pressTwice<TFmEditlsalgmoney>(server, dm, "Edt_fmoney")
                                        : pressTwice<TFmEditlExinvoice>(server, dm, "Edt_fmoneycou");
        // The stored batch runs once the server goes on, whatever the presses said.
        QTest::qWait(AnswerWait);

        const Dataset stored =
            server.sql(receipt ? QStringLiteral("SELECT fmoney, iFK6025 FROM tlsalgmoney ORDER BY iID")
                               : QStringLiteral("SELECT fmoneycou, iFK6025 FROM tlExinvoice ORDER BY iID"));
        QStringList found;
        for (qsizetype r = 0; r < stored.rowCount(); ++r)
            found << QStringLiteral("%1@%2")
                         .arg(stored.value(r, 0).toDouble())
                         .arg(stored.value(r, 1).toLongLong());
        QCOMPARE(found.join(u' '), documents);
        const QString figure = receipt ? QStringLiteral("fgetmoney") : QStringLiteral("fwritinvo");
        const Dataset billRows =
            server.sql(QStringLiteral("SELECT %1 FROM tlsalebill ORDER BY iID").arg(figure));
        const Dataset account = server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1"));
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(billRows.value(0, 0).toDouble())
                     .arg(billRows.value(1, 0).toDouble())
                     .arg(account.value(0, 0).toDouble()),
                 bills);
        QCOMPARE(presses.first, QString::fromLatin1(client::msg::BatchUnsettled.id));
        QCOMPARE(presses.second, QString::fromLatin1(client::msg::EarlierBatchStored.id));
        QVERIFY(presses.closedAsStored);
    }
};

ORDIX_TEST(TestLostBatchAnswer)
#include "test_lostbatchanswer.moc"

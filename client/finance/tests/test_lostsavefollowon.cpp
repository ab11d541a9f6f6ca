// Money forms whose end of a save closes them, against a Server process held past the client's wait
// at their save's batch, the line to it held as a stalled network holds it: the first 保存 cannot tell
// whether the record was stored; a memo typed then stays in the form when the next 保存 finds the record
// stored, and the 保存 after stores it. What follows from the save (a stock-in voucher paid in full
// marked "付款完成", a sale bill received in full "已完成") is stored with the record, not left to
// the window that opened the form.
//
// Fixture: account 1 "基本户" (1000.00); stock-in voucher 72 of "乙供应商" over 900.00, payment
// agreed, nothing paid; sale bill 11 of "乙公司" over 100.00, nothing received, nothing to invoice
// or ship.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "finance.h"
#include "financefixture.h"
#include "holdatnextbatch.h"
#include "pickers/tfrmselperson.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "tfmeditlledmielit.h"
#include "tfmeditlsalgmoney.h"

namespace {

constexpr int FollowOnGroup = 7;
// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int FollowOnWait = 1500;
const QString FollowOnRights = QString(25, u'1');

QStringList followOnFixture() {
    return {
        financetest::accounts(false),
        QString::fromUtf8("INSERT INTO tlInpoProMang (iID, sNo, sInProCom, fMoney, sAlPay, shabitus) VALUES "
                          "(72, 'RK-72', '乙供应商', 900, '同意付款', '已入库')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sEmSale, sHabitus, sAlInvo, "
            "fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, fprocount, fExpoprocou, iFK6061, iFK6066, "
            "dDate) VALUES (11, 'XS-11', '0001', '所有销售单据', '乙公司', '王五', '进行中', '不可开票', "
            "100, "
            "0, 100, 0, 0, 0, 32, -1, 46001)"),
        listtest::rightsRow(FollowOnGroup, TFmEditlledmielit::Module, FollowOnRights),
        listtest::rightsRow(FollowOnGroup, TFmEditlledmielit::PaymentView, FollowOnRights),
        listtest::rightsRow(FollowOnGroup, modulecode::StockIn, FollowOnRights),
        listtest::rightsRow(FollowOnGroup, TFmEditlsalgmoney::Module, FollowOnRights),
    };
}

}  // namespace

class TestLostSaveFollowOn : public QObject {
    Q_OBJECT

    // A payment of voucher 72 in full, as 入库应支付 opens it.
    static std::unique_ptr<RecordForm> voucherPayment(TDM& dm) {
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlledmielit::Module);
        RecordOpen o;
        if (!entry ||
            !dm.recordOpener().prepare(*entry, 0, TFmEditlledmielit::Module, TFmEditlledmielit::PaymentView,
                                       0, QString(), FollowOnRights, 0, o))
            return nullptr;
        std::unique_ptr<TFmEditlledmielit> f(
            static_cast<TFmEditlledmielit*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        dm.dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.ChosenTexts = QStringLiteral("乙供应商,RK-72");
            p.ChosenIds = QStringLiteral("72");
            p.ChosenColumns = {{QStringLiteral("乙供应商"), QStringLiteral("RK-72")}};
            return int(QDialog::Accepted);
        };
        f->CHB_InProPay->click();
        dm.dmNormal().runPicker = nullptr;
        if (f->Edt_fexmoney->text() != QStringLiteral("900.00")) return nullptr;
        return f;
    }
    // A receipt of bill 11 in full, as 销售应收与开票 opens it.
    static std::unique_ptr<RecordForm> billReceipt(TDM& dm) {
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlsalgmoney::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEditlsalgmoney::Module;
        o.TreeTypeId = entry->treeTypeId;
        o.Rights = FollowOnRights;
        o.LinkedIds.insert(modulecode::SaleBill, 11);
        std::unique_ptr<RecordForm> f(entry->make(dm, o, nullptr).release());
        f->closeStepMs = 0;
        f->show();
        auto* amount = qobject_cast<QLineEdit*>(f->field("Edt_fmoney"));
        if (!amount || amount->text() != QStringLiteral("100.00")) return nullptr;
        return f;
    }
    // Types into a memo as a user does, whichever editor it is.
    static void typeInto(QWidget* memo, const QString& text) {
        if (auto* c = qobject_cast<QComboBox*>(memo)) memo = c->lineEdit();
        memo->setFocus();
        QTest::keyClicks(memo, text);
    }

private Q_SLOTS:
    void theFirstSaveHeldThenAMemoTypedThenSavedTwice_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("followOn");  // read from the server: what the save settles
        QTest::addColumn<QString>("settled");
        QTest::addColumn<double>("balance");  // account 1 after the record, booked once
        QTest::newRow("其它收支 pays voucher 72 in full") << int(TFmEditlledmielit::Module) << "tlledmielit"
                                                          << "SELECT sAlPay FROM tlInpoProMang WHERE iID=72"
                                                          << "付款完成" << 100.0;
        QTest::newRow("销售收款 receives bill 11 in full") << int(TFmEditlsalgmoney::Module) << "tlsalgmoney"
                                                           << "SELECT sHabitus FROM tlsalebill WHERE iID=11"
                                                           << "已完成" << 1100.0;
    }
    void theFirstSaveHeldThenAMemoTypedThenSavedTwice() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QString, followOn);
        QFETCH(QString, settled);
        QFETCH(double, balance);
        testkit::ServerProcess server({.fixtureSql = followOnFixture()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture setup(server.port(), server.login());
        TDM& dm = setup.dm();
        dm.dmNormal().pool().setTimeouts(5000, FollowOnWait);
        listtest::loginAs(dm, QStringLiteral("admin"), FollowOnGroup);
        dm.LoggedIn = true;
        dm.DataVersion = 1013;
        dm.ModuleTreeCodes = {TFmEditlledmielit::Module, TFmEditlledmielit::PaymentView, modulecode::StockIn,
                              TFmEditlsalgmoney::Module};
        dm.ModuleRightsList = {FollowOnRights, FollowOnRights, FollowOnRights, FollowOnRights};
        finance::registerWindows(dm.windows());
        for (const char* prefix : {"qtsk_", "xssk_"}) {
            dm.WriteRegString(QLatin1String(prefix) + QStringLiteral("id"), QStringLiteral("1"));
            dm.WriteRegString(QLatin1String(prefix) + QStringLiteral("mc"), QStringLiteral("基本户"));
            dm.WriteRegString(QLatin1String(prefix) + QStringLiteral("zh"), QStringLiteral("ZH1"));
        }
        std::unique_ptr<RecordForm> f =
            module == TFmEditlledmielit::Module ? voucherPayment(dm) : billReceipt(dm);
        QVERIFY(f);

        testkit::HoldAtNextBatch held(server, dm.dmNormal().pool(), 3 * FollowOnWait);
        ui::DialogRecorder boxes;
        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
        // The press it asks for is of the button this form saves with (确定, 确定收款).
        const QString pressAgain = QStringLiteral("“%1”").arg(f->SBtn_Save->text());
        QVERIFY2(boxes.lastText().contains(pressAgain), qPrintable(boxes.lastText()));
        QVERIFY(held);
        const QString memo = QStringLiteral("invoice follows");
        typeInto(f->editor(u"sMemo"), memo);
        held.join();
        // The user presses again a while after the server went on.
        QTest::qWait(FollowOnWait);

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        QVERIFY2(
            boxes.lastText().contains(QStringLiteral("（备注）")) && boxes.lastText().contains(pressAgain),
            qPrintable(boxes.lastText()));
        QCOMPARE(server.sql(followOn).value(0, 0).toString(), settled);
        QVERIFY(f->isVisible());
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(f->value(u"sMemo").toString(), memo);
        const QString count = QStringLiteral("SELECT Count(*), Max(sMemo) FROM %1").arg(table);
        QCOMPARE(server.sql(count).value(0, 0).toInt(), 1);
        QCOMPARE(server.sql(count).value(0, 1).toString(), QString());

        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(server.sql(count).value(0, 0).toInt(), 1);
        QCOMPARE(server.sql(count).value(0, 1).toString(), memo);
        QCOMPARE(server.sql(followOn).value(0, 0).toString(), settled);
        QCOMPARE(server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1"))
                     .value(0, 0)
                     .toDouble(),
                 balance);
        // Saved, the form ends as it does after a save: closed.
        QVERIFY(!f->isVisible());
    }
};

ORDIX_TEST(TestLostSaveFollowOn)
#include "test_lostsavefollowon.moc"

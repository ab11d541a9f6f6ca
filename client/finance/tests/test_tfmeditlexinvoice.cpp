// The invoice form against a real server, offscreen: what an invoice books on its sale bill's
// invoiced amount, the questions of the save, a failed save and its retry, two users on one
// invoice, the batch over a customer's open bills, the list's delete that takes an invoice back, and
// what a new invoice remembers.
//
// Fixture: category 0001 of tree 6410 from the seed. Sale bill 1 of customer 31 ("甲公司", invoice
// name "甲公司开票"), 1000.00 due, 1000.00 received, 300.00 invoiced. Bills 11, 12 and 13 of customer
// 32, uninvoiced 100, 200 and 300, oldest first; bills 21 (customer 32 and dealer 41) and 22 (dealer
// 41, a category under 0001 outside the user's list), 40 each. Bill 1's invoiced amount refuses to move while
// tlfailswitch holds 1, bill 12's while it holds 2; tlbillwrites counts every write of tlsalebill.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "booking/bookingmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "invoicemessages.h"
#include "listactionmessages.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlexinvoice.h"
#include "tfmmyformmodal_f2.h"

namespace {

using InvoiceForm = TFmEditlExinvoice;
constexpr int InvoiceGroup = 7;
const QString InvoiceRights = QString(25, u'1');

QStringList invoiceFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sComInvo, sTypeinvo, sEmSale, "
            "sHabitus, sAlInvo, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, iFK6061, iFK6066, dDate) "
            "VALUES "
            "(1, 'XS-1', '0001', '所有销售单据', '甲公司', '甲公司开票', '普通发票', '王五', '进行中', "
            "'同意开票', "
            "1000, 1000, 0, 300, 31, -1, 46000), "
            "(11, 'XS-11', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "100, 0, 100, 0, 32, -1, 46001), "
            "(12, 'XS-12', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "200, 0, 200, 0, 32, -1, 46002), "
            "(13, 'XS-13', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', '同意开票', "
            "300, 0, 300, 0, 32, -1, 46003), "
            "(21, 'XS-21', '0001', '所有销售单据', '丁经销', '丁经销开票', '', '王五', '进行中', '同意开票', "
            "40, 0, 40, 0, 32, 41, 46004), "
            "(22, 'XS-22', '00019999', '别组类别', '丁经销', '丁经销开票', '', '王五', '进行中', '同意开票', "
            "40, 0, 40, 0, -1, 41, 46005)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral(
            "CREATE TRIGGER refuse_invoiced BEFORE UPDATE OF fwritinvo ON tlsalebill WHEN (OLD.iID=1 AND "
            "EXISTS (SELECT 1 FROM tlfailswitch WHERE i=1)) OR (OLD.iID=12 AND EXISTS (SELECT 1 FROM "
            "tlfailswitch WHERE i=2)) BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TABLE tlbillwrites (i INTEGER)"),
        QStringLiteral(
            "CREATE TRIGGER count_bill_writes AFTER UPDATE ON tlsalebill BEGIN INSERT INTO tlbillwrites "
            "VALUES (NEW.iID); END"),
        listtest::rightsRow(InvoiceGroup, InvoiceForm::Module, InvoiceRights),
    };
}

QString invoiceFigure(double v) {
    return QString::number(v, 'f', 2);
}

// An issued invoice of a bill, as stored.
QString storedInvoice(qint64 id, qint64 bill, double amount) {
    return QString::fromUtf8(
               "INSERT INTO tlExinvoice (iID, sSortNo, sSortName, sNo, sCustCom, fmoneycou, shabitus, sName, "
               "sWriCom, iFK6025, iFK6061, iFK6063, iFK6066, dDate, dinvo) VALUES (%1, '0001', "
               "'所有销售单据', "
               "'KP-%1', '甲公司开票', %3, '已开票', 'XS-%2', '本公司', %2, 31, 5, -1, 46000, 0)")
        .arg(id)
        .arg(bill)
        .arg(amount);
}

}  // namespace

class TestInvoices : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString invoicedOn(qint64 bill) {
        return invoiceFigure(
            scalar(QStringLiteral("SELECT fwritinvo FROM tlsalebill WHERE iID=%1").arg(bill)).toDouble());
    }
    qint64 invoices() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlExinvoice")).toLongLong(); }
    qint64 billWrites() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlbillwrites")).toLongLong(); }

    void start(const QStringList& more = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << invoiceFixture() << more;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), InvoiceGroup);
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {InvoiceForm::Module};
        dm().ModuleRightsList = {InvoiceRights};
        finance::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("xskp_dw"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("xskp_id"), QStringLiteral("5"));
    }
    // As the record opener makes it from a sale bill (or nothing) through the registry.
    std::unique_ptr<InvoiceForm> open(qint64 id = 0, qint64 bill = -1) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(InvoiceForm::Module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = InvoiceForm::Module;
        o.TreeTypeId = entry->treeTypeId;
        o.RecordId = id;
        o.Rights = InvoiceRights;
        if (bill > 0) o.LinkedIds.insert(modulecode::SaleBill, bill);
        std::unique_ptr<InvoiceForm> f(static_cast<InvoiceForm*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    QLineEdit* edit(InvoiceForm& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    void setAmount(InvoiceForm& f, const QString& a) { edit(f, "Edt_fmoneycou")->setText(a); }
    // The batch page of a new invoice from that bill, its amount typed.
    std::unique_ptr<InvoiceForm> batchFrom(qint64 bill, const QString& amount) {
        auto f = open(0, bill);
        f->PCtl_Left->setCurrentIndex(1);
        if (!amount.isEmpty()) setAmount(*f, amount);
        return f;
    }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void registeredWithTheBillLinkAndTheDelete() {
        start();
        const RecordEditorEntry* entry = dm().windows().recordEditor(InvoiceForm::Module);
        QVERIFY(entry);
        QCOMPARE(entry->treeTypeId, 6410);
        QCOMPARE(entry->linked, QList<int>{modulecode::SaleBill});
        QVERIFY(dm().windows().deleteHook(InvoiceForm::Module));
    }

    void theNextInvoiceNumber_data() {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("next");
        QTest::newRow("counted on") << "12340099"
                                    << "12340100";
        QTest::newRow("9999 rolls over") << "12349999"
                                         << "12340000";
        QTest::newRow("letters at the end") << "1234009A"
                                            << "";
        QTest::newRow("nine characters drop the fifth") << "123456789"
                                                        << "12346790";
        QTest::newRow("no earlier invoice") << ""
                                            << "";
    }
    void theNextInvoiceNumber() {
        QFETCH(QString, newest);
        QFETCH(QString, next);
        QCOMPARE(InvoiceForm::nextInvoiceNumber(newest), next);
    }

    // Bill 1 (1000.00 due and received, 300.00 invoiced): what the save asks and what it books.
    void theBillFollowsTheInvoice_data() {
        QTest::addColumn<qint64>("bill");
        QTest::addColumn<QString>("amount");  // empty: the proposed one
        QTest::addColumn<bool>("answer");     // to every question
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("invoiced");  // bill 1's fwritinvo after the save; empty: nothing saved
        QTest::addColumn<QString>("edited");    // the amount of a second save of the stored invoice
        QTest::addColumn<QString>("afterEdit");
        QTest::newRow("700.00 proposed, then edited to 650.00")
            << qint64(1) << QString() << true << QStringList{} << "1000.00"
            << "650"
            << "950.00";
        const QString above = messageId(finance::msg::InvoiceAboveReceived);
        QTest::newRow("above the received amount, No")
            << qint64(1) << "1200" << false << QStringList{above, messageId(finance::msg::InvoiceSaveFailed)}
            << QString() << QString() << QString();
        QTest::newRow("above the received amount, Yes")
            << qint64(1) << "1200" << true << QStringList{above} << "1500.00" << QString() << QString();
        // Nothing received without a bill: the question comes, and the bill is never written.
        QTest::newRow("without a bill") << qint64(-1) << "200" << true << QStringList{above} << "300.00"
                                        << "150"
                                        << "300.00";
        // An invoice counts on the bill one way only: nothing or less is refused, naming the field.
        const QStringList notAboveZero{messageId(client::msg::BookingAmountNotAboveZero)};
        QTest::newRow("below zero") << qint64(1) << "-100" << true << notAboveZero << QString() << QString()
                                    << QString();
        QTest::newRow("nothing") << qint64(1) << "0" << true << notAboveZero << QString() << QString()
                                 << QString();
    }
    void theBillFollowsTheInvoice() {
        QFETCH(qint64, bill);
        QFETCH(QString, amount);
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, invoiced);
        QFETCH(QString, edited);
        QFETCH(QString, afterEdit);
        start();
        ui::DialogRecorder recorder;
        auto f = open(0, bill);
        QVERIFY(f);
        if (bill > 0) {
            QCOMPARE(edit(*f, "Edt_fmoneycou")->text(), QStringLiteral("700.00"));
            QCOMPARE(f->Edt_Unfwritinvo->text(), QStringLiteral("700.00"));
            QCOMPARE(edit(*f, "Edt_sCustCom")->text(), QStringLiteral("甲公司开票"));
            QCOMPARE(edit(*f, "Edt_sName")->text(), QStringLiteral("XS-1"));
            QCOMPARE(f->Cbb_sTypeinvo->currentText(), QStringLiteral("普通发票"));
            QVERIFY(f->SBtn_ViewSalesBill->isVisibleTo(f.get()));
        }
        if (!amount.isEmpty()) setAmount(*f, amount);
        recorder.defaultAnswer = answer;
        QCOMPARE(f->Save(), !invoiced.isEmpty());
        QCOMPARE(recorder.ids(), boxes);
        if (invoiced.isEmpty()) {
            QCOMPARE(invoices(), qint64(0));
            QCOMPARE(invoicedOn(1), QStringLiteral("300.00"));
            QVERIFY(f->isVisible());
            return;
        }
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QCOMPARE(invoicedOn(1), invoiced);
        const qint64 id = f->recordTag();
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT iFK6025, iFK6063, sWriCom, sbigmoney, sNo FROM tlExinvoice WHERE iID=%1")
                .arg(id));
        QCOMPARE(row.value(0, 0).toLongLong(), bill);
        QCOMPARE(row.value(0, 1).toLongLong(), 5);
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("本公司"));
        QCOMPARE(row.value(0, 3).toString(),
                 TDM::AmountToChineseUpper(amount.isEmpty() ? 700 : amount.toDouble()));
        QVERIFY(row.value(0, 4).toString().startsWith(u"KP-"));
        if (bill < 0) QCOMPARE(billWrites(), qint64(0));
        if (edited.isEmpty()) return;

        auto again = open(id);
        QCOMPARE(again->Sbtn_sCustCom->isEnabled(), false);
        QCOMPARE(again->SBtn_sNoSale->isEnabled(), false);
        QCOMPARE(again->previousAmount(), amount.isEmpty() ? 700.0 : amount.toDouble());
        setAmount(*again, edited);
        QVERIFY(again->Save());
        QCOMPARE(invoicedOn(1), afterEdit);
        QCOMPARE(invoices(), qint64(1));
        if (bill < 0) QCOMPARE(billWrites(), qint64(0));
    }

    // A loaded invoice stored as "未开票" with its bill: offered again with the bill's uninvoiced
    // amount, and saved without touching the bill while it keeps that status.
    void anInvoiceNotYetIssuedLeavesTheBill() {
        start({storedInvoice(501, 1, 100), QStringLiteral("UPDATE tlExinvoice SET shabitus='未开票'")});
        ui::DialogRecorder recorder;
        auto f = open(501);
        QCOMPARE(edit(*f, "Edt_fmoneycou")->text(), QStringLiteral("700.00"));
        QCOMPARE(f->previousAmount(), 0.0);
        QVERIFY(f->Save());
        QCOMPARE(billWrites(), qint64(0));
        QCOMPARE(scalar(QStringLiteral("SELECT fmoneycou FROM tlExinvoice")).toDouble(), 700.0);
    }

    // The bill's booking fails: no invoice is written and the form stays; the retry books once.
    void aFailedSaveWritesNothingAndItsRetryBooksOnce() {
        start({QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")});
        ui::DialogRecorder recorder;
        auto f = open(0, 1);
        QVERIFY(!f->Save());
        QCOMPARE(recorder.ids(), QStringList{messageId(finance::msg::InvoiceWriteFailed)});
        QCOMPARE(invoices(), qint64(0));
        QCOMPARE(invoicedOn(1), QStringLiteral("300.00"));
        QVERIFY(f->isVisible());
        QVERIFY(f->SBtn_Save->isEnabled());
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(invoices(), qint64(1));
        QCOMPARE(invoicedOn(1), QStringLiteral("1000.00"));
        QCOMPARE(f->Edt_fwritinvo->text(), QStringLiteral("1000.00"));
    }

    // Two users change one issued invoice: the second is refused, and the bill moved once.
    void twoUsersOnOneInvoice() {
        start(
            {storedInvoice(501, 1, 200), QStringLiteral("UPDATE tlsalebill SET fwritinvo=500 WHERE iID=1")});
        ui::DialogRecorder recorder;
        auto first = open(501);
        auto second = open(501);
        setAmount(*first, QStringLiteral("250"));
        setAmount(*second, QStringLiteral("300"));
        QVERIFY(first->Save());
        QVERIFY(!second->Save());
        QCOMPARE(recorder.lastId(), messageId(client::msg::BookingConflict));
        QCOMPARE(invoicedOn(1), QStringLiteral("550.00"));
        QCOMPARE(scalar(QStringLiteral("SELECT fmoneycou FROM tlExinvoice WHERE iID=501")).toDouble(), 250.0);
    }

    // The batch spreads the amount over the ticked bills, oldest first, one invoice per bill under one
    // number, invoice code and invoice number, in one batch.
    void theBatchSpreadsOverTheTickedBills() {
        start({QStringLiteral(
            "INSERT INTO tlExinvoice (iID, sNo, sInvoCode, sInvoNo, fmoneycou, shabitus, iFK6025) "
            "VALUES (400, 'KP-400', '0330', '12340099', 0, '未开票', -1)")});
        ui::DialogRecorder recorder;
        auto f = batchFrom(11, QString());
        QCOMPARE(f->LV_Left->topLevelItemCount(), 4);
        QCOMPARE(edit(*f, "Edt_fmoneycou")->text(), QStringLiteral("640.00"));
        QVERIFY(!f->SBtn_Save->isVisibleTo(f.get()));
        f->LV_Left->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
        f->Sbtn_SumSelect->click();
        QCOMPARE(edit(*f, "Edt_fmoneycou")->text(), QStringLiteral("600.00"));
        setAmount(*f, QStringLiteral("250"));
        QVERIFY(f->SaveAll());
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QCOMPARE(recorder.ids(), QStringList());
        const Dataset rows = m_server->sql(QStringLiteral(
            "SELECT fmoneycou, iFK6025, sNo, sInvoCode, sInvoNo, shabitus, sCustCom, sSortNo, dinvo, iFK6063 "
            "FROM tlExinvoice WHERE iID<>400 ORDER BY iID"));
        QCOMPARE(rows.rowCount(), qsizetype(2));
        QCOMPARE(rows.value(0, 0).toDouble(), 100.0);
        QCOMPARE(rows.value(1, 0).toDouble(), 150.0);
        QCOMPARE(rows.value(0, 1).toLongLong(), 11);
        QCOMPARE(rows.value(1, 1).toLongLong(), 12);
        for (int c : {2, 3, 4}) QCOMPARE(rows.value(0, c).toString(), rows.value(1, c).toString());
        QVERIFY(rows.value(0, 2).toString().startsWith(u"KP-"));
        QCOMPARE(rows.value(0, 3).toString(), QStringLiteral("0330"));
        QCOMPARE(rows.value(0, 4).toString(), QStringLiteral("12340100"));
        QCOMPARE(rows.value(1, 5).toString(), InvoiceForm::Invoiced);
        QCOMPARE(rows.value(1, 6).toString(), QStringLiteral("乙公司开票"));
        QCOMPARE(rows.value(1, 7).toString(), QStringLiteral("0001"));
        // Not sent: the zero date.
        QVERIFY(!rows.value(0, 8).isNull());
        QCOMPARE(rows.value(0, 8).toDouble(), 0.0);
        QCOMPARE(rows.value(1, 9).toLongLong(), 5);
        QCOMPARE(invoicedOn(11) + u' ' + invoicedOn(12) + u' ' + invoicedOn(13),
                 QStringLiteral("100.00 150.00 0.00"));
    }

    void aBatchThatCannotBookAllWritesNothing_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("untickAll");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");
        QTest::newRow("the second bill's booking fails")
            << "INSERT INTO tlfailswitch VALUES (2)" << false << messageId(finance::msg::InvoiceWriteFailed)
            << "250";
        QTest::newRow("the second bill invoiced inside the save")
            << "CREATE TRIGGER other_client AFTER INSERT ON tlExinvoice BEGIN UPDATE tlsalebill SET "
               "fwritinvo=200 WHERE iID=12; END"
            << false << messageId(finance::msg::InvoiceBatchBillMoved) << "250";
        QTest::newRow("no row ticked")
            << "" << true << messageId(finance::msg::InvoiceBatchNoneTicked) << "250";
        QTest::newRow("an amount below zero")
            << "" << false << messageId(client::msg::BookingAmountNotAboveZero) << "-250";
    }
    void aBatchThatCannotBookAllWritesNothing() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, untickAll);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        start(meanwhile.isEmpty() ? QStringList() : QStringList{meanwhile});
        ui::DialogRecorder recorder;
        auto f = batchFrom(11, amount);
        if (untickAll)
            for (int i = 0; i < f->LV_Left->topLevelItemCount(); ++i)
                f->LV_Left->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        QVERIFY(!f->SaveAll());
        QCOMPARE(recorder.lastId(), message);
        QVERIFY(f->isVisible());
        QCOMPARE(invoices(), qint64(0));
        QCOMPARE(invoicedOn(11) + u' ' + invoicedOn(12), QStringLiteral("0.00 0.00"));
    }

    // The batch list is the dealer's when the bill names both; without a customer or dealer there
    // is nothing to spread. A bill outside the user's categories is invoiced without a category.
    void theBatchListsTheDealerOrNothing() {
        start();
        ui::DialogRecorder recorder;
        auto f = batchFrom(21, QString());
        QCOMPARE(f->dealerId(), qint64(41));
        QCOMPARE(f->customerId(), qint64(32));
        QCOMPARE(f->LV_Left->topLevelItemCount(), 2);
        QVERIFY(f->SaveAll());
        QCOMPARE(m_server->sql(QStringLiteral("SELECT sSortNo FROM tlExinvoice WHERE iFK6025=22"))
                     .value(0, 0)
                     .toString(),
                 QString());
        QCOMPARE(invoicedOn(21) + u' ' + invoicedOn(22), QStringLiteral("40.00 40.00"));

        auto none = batchFrom(-1, QString());
        QCOMPARE(none->LV_Left->topLevelItemCount(), 0);
        QCOMPARE(edit(*none, "Edt_fmoneycou")->text(), QStringLiteral("0.00"));
        QVERIFY(!none->SaveAll());
        QCOMPARE(recorder.lastId(), messageId(finance::msg::InvoiceBatchEmpty));
    }

    // A bill outside the user's categories leaves the single invoice without one: the save asks for it.
    void aBillOutsideTheCategoriesAsksForOne() {
        start();
        ui::DialogRecorder recorder;
        auto f = open(0, 22);
        QCOMPARE(f->Cbb_sSortName->currentText(), QString());
        QVERIFY(!f->Save());
        QCOMPARE(recorder.ids(), QStringList{messageId(finance::msg::InvoiceNeedCategory)});
    }

    // The list's delete takes an issued invoice back off its bill.
    void theListDeleteTakesTheInvoiceBack() {
        start(
            {storedInvoice(601, 1, 700), QStringLiteral("UPDATE tlsalebill SET fwritinvo=1000 WHERE iID=1")});
        auto w = listtest::openWindow(dm(), InvoiceForm::Module);
        QVERIFY(w);
        w->show();
        w->Nb_Main->setCurrentIndex(2);
        w->LV_Main->clear();
        auto* item = new QTreeWidgetItem(w->LV_Main, {QStringLiteral("601")});
        item->setData(0, Qt::UserRole, qint64(601));
        item->setSelected(true);
        ui::DialogRecorder recorder;
        recorder.queueAnswers({true, true});
        w->DeleteSelected(true);
        // Warned first that the delete books the money back.
        QVERIFY(recorder.ids().contains(QStringLiteral("list.delete.cashReverse")));
        QCOMPARE(invoices(), qint64(0));
        QCOMPARE(invoicedOn(1), QStringLiteral("300.00"));
    }

    // The issuing company chosen (or kept by a cancelled picker) and the invoice type come back in
    // the next new invoice, with the invoice code and number that follow the newest invoice's.
    void aNewInvoiceRemembers_data() {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("company");
        QTest::addColumn<qint64>("companyId");
        QTest::newRow("picked") << true << "第二分公司" << qint64(8);
        QTest::newRow("cancelled") << false << "本公司" << qint64(5);
    }
    void aNewInvoiceRemembers() {
        QFETCH(bool, picked);
        QFETCH(QString, company);
        QFETCH(qint64, companyId);
        start({QStringLiteral(
            "INSERT INTO tlExinvoice (iID, sNo, sInvoCode, sInvoNo, fmoneycou, shabitus, iFK6025) "
            "VALUES (400, 'KP-400', '0330', '12349999', 0, '未开票', -1)")});
        ui::DialogRecorder recorder;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            if (!picked) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.ChosenTexts = company;
            p.ChosenIds = QString::number(companyId);
            p.ChosenColumns = {{company}};
            return int(QDialog::Accepted);
        };
        auto f = open();
        QCOMPARE(edit(*f, "Edt_sWriCom")->text(), QStringLiteral("本公司"));
        QCOMPARE(f->issuerId(), qint64(5));
        QCOMPARE(edit(*f, "Edt_sInvoCode")->text(), QStringLiteral("0330"));
        QCOMPARE(edit(*f, "Edt_sInvoNo")->text(), QStringLiteral("12340000"));
        f->picker(u"sWriCom")->click();
        f->Cbb_sTypeinvo->setCurrentText(QStringLiteral("增值税专用发票"));
        dm().dmNormal().runPicker = nullptr;
        f.reset();

        auto next = open();
        QCOMPARE(edit(*next, "Edt_sWriCom")->text(), company);
        QCOMPARE(next->issuerId(), companyId);
        QCOMPARE(next->Cbb_sTypeinvo->currentText(), QStringLiteral("增值税专用发票"));
    }
};

ORDIX_TEST(TestInvoices)
#include "test_tfmeditlexinvoice.moc"

// Two logged-in clients against one real server on the demo database, each booking onto one
// record that neither window opened as its own, from what its window read before the other saved:
// a bill's unpaid and uninvoiced sums, an approval still waiting, a bill line's unshipped quantity,
// a bill cleared for shipping, a company's salesperson, a warehouse's stock. The first booking
// goes; the second is refused with its text naming the figure now stored, and the record holds the
// first booking alone. Where the window takes the figure again, the next press asks over it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "query/tclientquery.h"
#include "record/recordform.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlledmielit.h"
#include "tfmeditlsalgmoney.h"
#include "tfmedittlexpopromang.h"
#include "tfmemsalechange.h"
#include "tfmproducttransfer.h"

namespace bookingholds {

const QString HoldRights = QString(25, u'1');

// A user's client of its own: its session, settings and windows.
struct Client {
    explicit Client(testkit::TestServer& server) : fixture(server) {
        TDM& d = fixture.dm();
        registerClientModules(d);
        d.CurrentUserName = QStringLiteral("admin");
        // The finance window opens "支付拨款" with what the group has of other income and expense.
        d.ModuleTreeCodes = {TFmEditlledmielit::Module};
        d.ModuleRightsList = {HoldRights};
        d.setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
        // The receiving and paying account and the own company a stock-out ships from, as chosen
        // before.
        for (const char* key : {"xssk", "qtsk"}) {
            d.WriteRegString(QLatin1String(key) + QStringLiteral("_id"), QStringLiteral("2"));
            d.WriteRegString(QLatin1String(key) + QStringLiteral("_mc"), QStringLiteral("基本户"));
        }
        d.WriteRegString(QStringLiteral("ckcomna"), QStringLiteral("上海启航商贸有限公司"));
        d.WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("1"));
    }
    TDM& dm() { return fixture.dm(); }

    template <class Form>
    std::shared_ptr<Form> record(int module, int linkedCode = 0, qint64 linked = 0, int view = 0) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = module;
        o.ViewCode = view ? view : module;
        o.TreeTypeId = entry->treeTypeId;
        o.Rights = HoldRights;
        if (linked > 0) o.LinkedIds.insert(linkedCode, linked);
        std::shared_ptr<Form> f(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    testkit::ClientFixture fixture;
};

void ensureCategory(QComboBox& box, const char* item) {
    if (!box.currentText().isEmpty()) return;
    box.addItem(QString::fromUtf8(item));
    box.setCurrentIndex(box.count() - 1);
}

// A window of one client, read and ready; press() books what it read, true when it was stored.
using Press = std::function<bool()>;
using Open = std::function<Press(Client&)>;

struct Member {
    const char* name;
    QStringList fixture;
    Open first, second;
    // The second press's refusal, and its figure now stored as the text names it.
    const char* refusal;
    const char* figureNamed;
    // What the target holds after both: a query and its answer.
    const char* stored;
    const char* expected;
};

Press receiptOfAll(Client& c) {
    auto f = c.record<TFmEditlsalgmoney>(TFmEditlsalgmoney::Module, modulecode::SaleBill, 24);
    f->Cbb_shabitus->setCurrentText(TFmEditlsalgmoney::Arrived);
    qobject_cast<QLineEdit*>(f->field("Edt_fmoney"))->setText(QStringLiteral("14114"));
    return [f] { return f->Save(); };
}

Press invoiceOfRest(Client& c) {
    auto f = c.record<TFmEditlExinvoice>(TFmEditlExinvoice::Module, modulecode::SaleBill, 9);
    f->Cbb_shabitus->setCurrentText(TFmEditlExinvoice::Invoiced);
    ensureCategory(*f->Cbb_sSortName, "0001|销售开票");
    qobject_cast<QLineEdit*>(f->field("Edt_fmoneycou"))->setText(QStringLiteral("6940"));
    qobject_cast<QLineEdit*>(f->field("Edt_sWriCom"))->setText(QStringLiteral("上海启航商贸有限公司"));
    return [f] { return f->Save(); };
}

// As "支付拨款" opens it: the approval's number and what is left of it.
Press disbursement(Client& c) {
    RecordOpen o;
    if (!TFmEditlledmielit::prepareDirect(
            c.dm(), TFmEditlledmielit::ExpenseMode, HoldRights,
            {{QStringLiteral("Edt_fexmoney"), QStringLiteral("3000.00")},
             {QStringLiteral("Edit_sReserve1"), QStringLiteral("CP-261217-000001")}},
            o))
        return [] { return false; };
    std::shared_ptr<TFmEditlledmielit> f(static_cast<TFmEditlledmielit*>(
        c.dm().windows().recordEditor(TFmEditlledmielit::Module)->make(c.dm(), o, nullptr).release()));
    f->closeStepMs = 0;
    f->show();
    f->Cbb_shabitus->setCurrentText(TFmEditlledmielit::Paid);
    ensureCategory(*f->Cbb_sSortName, "0001|其它支出");
    return [f] { return f->Save(); };
}

// A completed stock-out voucher opened on the bill: its unshipped lines imported.
std::shared_ptr<TFmEdittlExpoPromang> shipping(Client& c, qint64 bill) {
    auto f = c.record<TFmEdittlExpoPromang>(TFmEdittlExpoPromang::StockOut, modulecode::SaleBill, bill);
    f->Cbb_shabitus->setCurrentText(f->completedStatus());
    ensureCategory(*f->Cbb_sSortName, "0001|所有出库单");
    return f;
}

Press shipsBill6(Client& c) {
    auto f = shipping(c, 6);
    return [f] { return f->Save(); };
}

Press shipsBill3(Client& c) {
    auto f = shipping(c, 3);
    return [f] { return f->Save(); };
}

// Another user withdraws the bill's clearance, as the shipping dashboards write it.
Press withdrawsBill3(Client& c) {
    return [&c] {
        TClientQuery q(c.dm().dmNormal().pool());
        q.SQL = QStringLiteral("UPDATE tlsalebill SET sAlProd='不可发货' WHERE iID=3");
        q.ExecSQL();
        return q.RowsAffected() == 1;
    };
}

Press reassigns(Client& c, const QString& to) {
    std::shared_ptr<TFMEmsalechange> w(new TFMEmsalechange(
        c.dm(), TdmNormal::companiesContext({{2, QStringLiteral("武汉华信食品有限责任公司")}}, 6061, 0)));
    w->show();
    return [w, to] {
        w->Edt_Em->setText(to);
        w->CHb_ChangeEm->setChecked(true);
        w->SaveChanges();
        return w->LV_Cust->topLevelItemCount() == 0;
    };
}

Press transfersAll(Client& c) {
    auto w = std::make_shared<TFmproducttransfer>(c.dm(), -1);
    w->show();
    if (!w->loadSource(1)) return [] { return false; };
    w->Cbb_sSortName->setCurrentIndex(w->Cbb_sSortName->findText(QStringLiteral("000102|门市仓库")));
    w->targetChosen();
    w->Edit_Count_DR->setText(QStringLiteral("60"));
    return [w] { return w->SBtn_SaveClick(); };
}

const QList<Member>& members() {
    // Each row's last column: what the target holds after both presses, its columns joined by "/".
    static const QList<Member> rows{
        {"销售收款",
         {},
         receiptOfAll,
         receiptOfAll,
         "booking.unpaidMoved",
         "0.00",
         "SELECT fgetmoney, fungetmoney, (SELECT fremain FROM tlledgermanage WHERE iID=2) FROM tlsalebill "
         "WHERE iID=24",
         "14114/0/50645"},
        {"销售开票",
         {},
         invoiceOfRest,
         invoiceOfRest,
         "invoice.uninvoicedMoved",
         "0.00",
         "SELECT fwritinvo FROM tlsalebill WHERE iID=9",
         "14940"},
        {"支付拨款",
         {QStringLiteral(
             "UPDATE tloffercondoc SET fconmoney=3000, sReserve1='等待拨款' WHERE sNo='CP-261217-000001'")},
         disbursement,
         disbursement,
         "otherMoney.approvalPaid",
         "3000.00",
         "SELECT SUM(fexmoney), (SELECT fremain FROM tlledgermanage WHERE iID=2) FROM tlledmielit "
         "WHERE sReserve1='CP-261217-000001' AND shabitus='已支出'",
         "3000/33531"},
        // The bill's one unit of CP0025 (114 in stock) ships once.
        {"出库单(未发货)",
         {},
         shipsBill6,
         shipsBill6,
         "booking.unshippedMoved",
         "0.0000",
         "SELECT funProCout, (SELECT COUNT(*) FROM tlExpoProMang WHERE iFK6025=6), (SELECT fExpoprocou FROM "
         "tlsalebill WHERE iID=6), (SELECT fwhnow FROM qdhproductinfo WHERE iID=30) FROM tlsaleprolit "
         "WHERE iID=12",
         "0/1/1/113"},
        {"出库单(可发货)",
         {},
         withdrawsBill3,
         shipsBill3,
         "voucher.billNotReleased",
         "不可发货",
         "SELECT (SELECT COUNT(*) FROM tlExpoProMang WHERE iFK6025=3), SUM(funProCout) FROM tlsaleprolit "
         "WHERE iFK6025=3",
         "0/9"},
        {"业务员变更",
         {},
         [](Client& c) { return reassigns(c, QStringLiteral("王磊")); },
         [](Client& c) { return reassigns(c, QStringLiteral("周明")); },
         "ems.reassignMoved",
         "王磊",
         "SELECT (SELECT COUNT(*) FROM tlcustomercom WHERE iID=2 AND sResponPeople='王磊')",
         "1"},
        {"产品调拨",
         {},
         transfersAll,
         transfersAll,
         "transfer.tool.stockMoved",
         "0.0000",
         "SELECT fwhnow, (SELECT fwhnow FROM qdhproductinfo WHERE iID=2) FROM qdhproductinfo WHERE iID=1",
         "0/157"},
    };
    return rows;
}
}  // namespace bookingholds

class TestBookingHolds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSecondBookingIsRefused_data() {
        using bookingholds::members;
        QTest::addColumn<int>("member");
        for (int i = 0; i < members().size(); ++i) QTest::newRow(members().at(i).name) << i;
    }
    void theSecondBookingIsRefused() {
        using namespace bookingholds;
        QFETCH(int, member);
        const Member& m = members().at(member);
        testkit::TestServer::Options options;
        options.demo = true;
        options.fixtureSql = m.fixture;
        testkit::TestServer server(options);
        QVERIFY2(server.start(), qPrintable(server.error()));
        Client one(server), two(server);
        ui::DialogRecorder boxes;
        // Both windows read before either books.
        const Press first = m.first(one);
        const Press second = m.second(two);
        QVERIFY2(first(), qPrintable(boxes.ids().join(u',')));
        boxes.clear();
        QVERIFY(!second());
        QVERIFY2(boxes.ids().contains(QLatin1String(m.refusal)), qPrintable(boxes.ids().join(u',')));
        QVERIFY2(boxes.lastText().contains(QString::fromUtf8(m.figureNamed)), qPrintable(boxes.lastText()));
        const Dataset d = server.sql(QString::fromUtf8(m.stored));
        QStringList got;
        for (int c = 0; c < int(d.columns.size()); ++c) got << QString::number(d.value(0, c).toDouble());
        QCOMPARE(got.join(u'/'), QString::fromUtf8(m.expected));
    }

    // The receipt refused shows the bill as stored, and its next press asks over that figure.
    void aRefusedReceiptAsksAgainOverTheStoredFigure() {
        using namespace bookingholds;
        testkit::TestServer::Options options;
        options.demo = true;
        testkit::TestServer server(options);
        QVERIFY2(server.start(), qPrintable(server.error()));
        Client one(server), two(server);
        ui::DialogRecorder boxes;
        auto f = two.record<TFmEditlsalgmoney>(TFmEditlsalgmoney::Module, modulecode::SaleBill, 24);
        f->Cbb_shabitus->setCurrentText(TFmEditlsalgmoney::Arrived);
        qobject_cast<QLineEdit*>(f->field("Edt_fmoney"))->setText(QStringLiteral("10000"));
        auto g = one.record<TFmEditlsalgmoney>(TFmEditlsalgmoney::Module, modulecode::SaleBill, 24);
        g->Cbb_shabitus->setCurrentText(TFmEditlsalgmoney::Arrived);
        qobject_cast<QLineEdit*>(g->field("Edt_fmoney"))->setText(QStringLiteral("10000"));
        QVERIFY(g->Save());
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), QStringLiteral("booking.unpaidMoved"));
        QVERIFY(boxes.lastText().contains(QStringLiteral("4114.00")));
        QCOMPARE(f->Edt_fMoneyNow->text(), QStringLiteral("4114.00"));
        // Asked over the 4114.00 now unpaid, and declined: still nothing of it stored.
        boxes.clear();
        boxes.queueAnswers({false});
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids().first(), QStringLiteral("receipt.aboveUnpaid"));
        QCOMPARE(server.sql(QStringLiteral("SELECT fungetmoney FROM tlsalebill WHERE iID=24"))
                     .value(0, 0)
                     .toDouble(),
                 4114.0);
        // Agreed, it books what the user agreed to: the bill 5886.00 over.
        boxes.clear();
        boxes.defaultAnswer = true;
        QVERIFY(f->Save());
        QCOMPARE(server.sql(QStringLiteral("SELECT fungetmoney FROM tlsalebill WHERE iID=24"))
                     .value(0, 0)
                     .toDouble(),
                 -5886.0);
    }
};

ORDIX_TEST(TestBookingHolds)
#include "test_bookingholds.moc"

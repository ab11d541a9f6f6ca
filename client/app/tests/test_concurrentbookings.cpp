// Two users booking on one record at the same moment, against a real server on the demo database:
// one saves through the business form itself, the other, on a connection and thread of its own,
// through the same record session, line store and money booking the forms save with. Every booking
// of both counts: a product's stock falls by every voucher shipped, a bill's received and unpaid
// figures and the account move by every receipt, and the stored figures still agree with the
// documents they are made of; a sale bill saved through its form while receipts are posted on it
// keeps every receipt in its collected and outstanding figures.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <thread>

#include "booking/moneybooking.h"
#include "clientfixture.h"
#include "clientmodules.h"
#include "demodocuments.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "lookup/categorycombo.h"
#include "record/recordform.h"
#include "record/recordsession.h"
#include "recordclient.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlsalgmoney.h"
#include "tfmedittlexpopromang.h"

namespace {

// Demo rows: product row 6 (CP0005 复印纸 in 总仓库), sale bill 12 (7680.00, half of it received) and
// the bank account 2 its receipts go to.
constexpr qint64 ProductRow = 6;
constexpr qint64 Bill = 12;
constexpr qint64 Account = 2;
constexpr int Times = 20;

using apptest::addPaperLine;
using apptest::AllRights;

constexpr FieldSpec VoucherFields[] = {
    {.column = "shabitus"},
    {.column = "sInProCom"},
    {.column = "fprocount", .kind = FieldKind::Quantity},
};

// One completed stock-out voucher of one box, saved as the voucher form saves it: the record, its
// line and the stock booking in one batch. Empty on success, else what failed.
QString shipOneBox(testkit::RecordClient& c) {
    RecordOpen o;
    o.TableCode = TFmEdittlExpoPromang::StockOut;
    o.Rights = AllRights;
    RecordSession session(c.services, o, VoucherFields, {.table = "tlExpoProMang"});
    session.newRecord();
    session.setValue(QStringLiteral("shabitus"), QStringLiteral("已出库"));
    session.setValue(QStringLiteral("sInProCom"), QStringLiteral("门市零售"));
    session.setValue(QStringLiteral("fprocount"), 1.0);
    lines::LineGridModel model(c.run);
    model.setHost(TFmEdittlExpoPromang::StockOut);
    addPaperLine(model, 1);
    lines::LineSave save(c.pool, c.ids, model,
                         {.hostCode = TFmEdittlExpoPromang::StockOut,
                          .categoryCode = QStringLiteral("0001"),
                          .categoryName = QStringLiteral("所有出库单"),
                          .date = QDate(2026, 12, 15)});
    lines::LineOutcome l = save.SaveLinesByColumns();
    if (l.ok()) l = save.UpdateStockByWarehouse(1);
    if (!l.ok()) return QString::fromLatin1(l.message->id);
    const RecordOutcome r = session.save(QStringLiteral("0001|所有出库单"),
                                         [&](ClientBatch& b, qint64 id, bool) { save.addStatements(b, id); });
    if (!r.ok()) return QString::fromLatin1(r.message->id);
    save.committed();
    return QString();
}

constexpr FieldSpec ReceiptFields[] = {
    {.column = "shabitus"},
    {.column = "fmoney", .kind = FieldKind::Money},
    {.column = "sPayCom"},
    {.column = "iFK6025", .kind = FieldKind::Integer},
    {.column = "iFK6028", .kind = FieldKind::Integer},
};

// One arrived receipt of 1.00 on the bill and the account, booked through the receipts' money
// document as the receipt form books it.
QString receiveOneYuan(testkit::RecordClient& c) {
    RecordOpen o;
    o.TableCode = TFmEditlsalgmoney::Module;
    o.Rights = AllRights;
    RecordSession session(c.services, o, ReceiptFields, {.table = "tlsalgmoney"});
    booking::DocumentBooking booking(session, TFmEditlsalgmoney::receiptDocument(false));
    session.newRecord();
    session.setValue(QStringLiteral("shabitus"), TFmEditlsalgmoney::Arrived);
    session.setValue(QStringLiteral("fmoney"), 1.0);
    session.setValue(QStringLiteral("sPayCom"), QStringLiteral("苏州广源软件有限公司"));
    session.setValue(QStringLiteral("iFK6025"), Bill);
    session.setValue(QStringLiteral("iFK6028"), Account);
    booking.prepare();
    const RecordOutcome r = session.save(QStringLiteral("0001|销售收款"),
                                         [&](ClientBatch& b, qint64, bool) { booking.addTo(b); });
    return r.ok() ? QString() : QString::fromLatin1(r.message->id);
}

}  // namespace

class TestConcurrentBookings : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double stock() {
        return scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(ProductRow))
            .toDouble();
    }
    QString money(const QString& sql) { return QString::number(scalar(sql).toDouble(), 'f', 2); }

    // Runs `theirs` Times on a client of its own in a thread while `ours` runs Times here; the
    // errors of both, empty when every save went through.
    QStringList together(const std::function<QString(testkit::RecordClient&)>& theirs,
                         const std::function<QString()>& ours) {
        std::atomic<bool> go{false};
        QStringList theirErrors, ourErrors;
        std::thread other([&] {
            testkit::RecordClient client(*m_server);
            while (!go) std::this_thread::yield();
            for (int i = 0; i < Times; ++i)
                if (const QString e = theirs(client); !e.isEmpty()) theirErrors << e;
        });
        go = true;
        for (int i = 0; i < Times; ++i)
            if (const QString e = ours(); !e.isEmpty()) ourErrors << e;
        other.join();
        return ourErrors + theirErrors;
    }

private Q_SLOTS:
    void init() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        dm().CurrentUserName = QStringLiteral("admin");
        // The own company a stock-out voucher ships from, as the user chose it before.
        dm().WriteRegString(QStringLiteral("ckcomna"), QStringLiteral("上海启航商贸有限公司"));
        dm().WriteRegString(QStringLiteral("ckcomad"), QStringLiteral("上海市闵行区莘庄工业区12号"));
        dm().WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("1"));
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void twoUsersShippingOneProductBothCount() {
        const double before = stock();
        const qint64 lines = scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit")).toLongLong();
        ui::DialogRecorder boxes;
        const QStringList errors = together(shipOneBox, [this, &boxes]() -> QString {
            RecordOpen o;
            o.TableCode = TFmEdittlExpoPromang::StockOut;
            o.TreeTypeId = 6541;
            o.Rights = AllRights;
            TFmEdittlExpoPromang f(dm(), o);
            f.closeStepMs = 0;
            f.show();
            addPaperLine(f.FramEditSelPro1->model(), 1);
            f.Cbb_shabitus->setCurrentText(f.completedStatus());
            return f.Save() ? QString() : QStringLiteral("form: ") + boxes.ids().join(u',');
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit")).toLongLong(), lines + 2 * Times);
        QCOMPARE(stock(), before - 2 * Times);
        // The row still holds what its lines booked.
        QCOMPARE(stock(),
                 scalar(QStringLiteral("SELECT (SELECT SUM(iNumber) FROM tjInpoProLit WHERE sNo='CP0005' "
                                       "AND swarehouse='总仓库')-(SELECT SUM(iNumber) FROM tjExpoProLit "
                                       "WHERE sNo='CP0005' AND swarehouse='总仓库')"))
                     .toDouble());
    }

    void twoUsersReceivingOnOneBillBothCount() {
        const QString account =
            QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(Account);
        const QString bill = QStringLiteral("SELECT %2 FROM tlsalebill WHERE iID=%1").arg(Bill);
        const double accountBefore = scalar(account).toDouble();
        const double receivedBefore = scalar(bill.arg(QStringLiteral("fgetmoney"))).toDouble();
        const double unpaidBefore = scalar(bill.arg(QStringLiteral("fungetmoney"))).toDouble();
        const int receiptsBefore =
            scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney WHERE iFK6025=%1").arg(Bill)).toInt();
        dm().WriteRegString(QStringLiteral("xssk_id"), QString::number(Account));
        dm().WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
        ui::DialogRecorder boxes;
        QVERIFY(dm().windows().recordEditor(TFmEditlsalgmoney::Module));
        const QStringList errors = together(receiveOneYuan, [&]() -> QString {
            const auto f = apptest::newReceiptOf(dm(), Bill);
            return f->Save() ? QString() : QStringLiteral("form: ") + boxes.ids().join(u',');
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(money(bill.arg(QStringLiteral("fgetmoney"))),
                 QString::number(receivedBefore + 2 * Times, 'f', 2));
        QCOMPARE(money(bill.arg(QStringLiteral("fungetmoney"))),
                 QString::number(unpaidBefore - 2 * Times, 'f', 2));
        QCOMPARE(money(account), QString::number(accountBefore + 2 * Times, 'f', 2));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney WHERE iFK6025=%1").arg(Bill)).toInt(),
            receiptsBefore + 2 * Times);
    }

    // The bill form books the outstanding amount as its own change: receipts posted while the form
    // was open and saving stay in the collected and outstanding figures, whatever the bill's save
    // changes of its total.
    void aBillSavedWhileReceiptsArePostedKeepsThem() {
        const QString bill = QStringLiteral("SELECT %2 FROM tlsalebill WHERE iID=%1").arg(Bill);
        const auto figure = [&](const char* column) {
            return scalar(bill.arg(QLatin1String(column))).toDouble();
        };
        const double received = figure("fgetmoney"), unpaid = figure("fungetmoney"),
                     total = figure("fRealTotalMoney");
        const QString account =
            QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=%1").arg(Account);
        const double accountBefore = scalar(account).toDouble();
        ui::DialogRecorder boxes;
        const RecordEditorEntry* entry = dm().windows().recordEditor(modulecode::SaleBill);
        QVERIFY(entry);
        int saves = 0;
        const QStringList errors = together(receiveOneYuan, [&]() -> QString {
            RecordOpen o;
            o.TableCode = o.ViewCode = modulecode::SaleBill;
            o.TreeTypeId = entry->treeTypeId;
            o.RecordId = Bill;
            o.Rights = AllRights;
            std::unique_ptr<RecordForm> f(entry->make(dm(), o, nullptr).release());
            f->closeStepMs = 0;
            f->show();
            if (f->Cbb_sSortName->currentText().isEmpty()) {
                f->Cbb_sSortName->addItem(QStringLiteral("0001|销售单"));
                f->Cbb_sSortName->setCurrentIndex(f->Cbb_sSortName->count() - 1);
            }
            f->setValue(u"sMemo", QStringLiteral("第%1次保存").arg(++saves));
            return f->Save() ? QString() : QStringLiteral("bill: ") + boxes.ids().join(u',');
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(money(bill.arg(QStringLiteral("fgetmoney"))), QString::number(received + Times, 'f', 2));
        QCOMPARE(money(bill.arg(QStringLiteral("fungetmoney"))),
                 QString::number(unpaid + (figure("fRealTotalMoney") - total) - Times, 'f', 2));
        QCOMPARE(money(account), QString::number(accountBefore + Times, 'f', 2));
        QCOMPARE(scalar(bill.arg(QStringLiteral("sMemo"))).toString(),
                 QStringLiteral("第%1次保存").arg(Times));
    }
};

ORDIX_TEST(TestConcurrentBookings)
#include "test_concurrentbookings.moc"

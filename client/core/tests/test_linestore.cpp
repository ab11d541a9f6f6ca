// A document's lines loaded, saved and booked through a real server, the way a host on the
// record-form base saves them: its session writes the record and the lines' statements go into the
// same batch. The host here is a widget-free stand-in over a fixture document table; the line
// tables, the stock rows and the counters are the real schema's.
//
// Stock fixture (qdhproductinfo): P1 in 主仓 100 (and a later row of P1 in 主仓 that must never
// move), P2 in 主仓 50, P2 in 分仓 0. P3 has no stock row anywhere.
#include <QTest>

#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "recordclient.h"
#include "testregistry.h"
#include "testserver.h"

using namespace lines;

namespace {

const QString Main = QString::fromUtf8("主仓");
const QString Branch = QString::fromUtf8("分仓");

QStringList stockFixtureSql() {
    return {QStringLiteral("CREATE TABLE tldocument (iID INTEGER, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
                           "shabitus TEXT)"),
            QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
            // The third line of a stock-in voucher fails while the switch is on.
            QStringLiteral("CREATE TRIGGER fail_third_line BEFORE INSERT ON tjInpoProLit "
                           "WHEN NEW.iRowNo=3 AND EXISTS (SELECT 1 FROM tlfailswitch) "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            QString::fromUtf8("INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) VALUES "
                              "(1, 'P1', '甲', '主仓', 100), (2, 'P2', '乙', '主仓', 50), "
                              "(3, 'P2', '乙', '分仓', 0), (4, 'P1', '甲', '主仓', 7)")};
}

const FieldSpec DocumentFields[] = {{.column = "shabitus"}};

using StockClient = testkit::RecordClient;

// A document of one host module with its lines, saved as a record form saves it.
struct Document {
    Document(StockClient& c, int host)
        : c(c),
          host(host),
          session(c.services, open(host), DocumentFields, {.table = "tldocument", .documentNumbers = false}),
          model(c.run) {
        model.setHost(host);
        session.newRecord();
    }
    static RecordOpen open(int host) {
        RecordOpen o;
        o.TableCode = host;
        o.Rights = QString(25, u'1');
        return o;
    }
    QString table() const { return lineTableOf(host)->name(); }

    // A line of product `no` in `warehouse`, as the picker adds it: cost 12.5, price 20.
    int add(const char* no, double quantity, const QString& warehouse = Main) {
        const int r = model.addProduct([&](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return QString::fromLatin1(no);
            if (key == u"SWAREHOUSE") return warehouse;
            if (key == u"FRESERVE1") return 12.5;
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 20.0;
            return {};
        });
        setQuantity(r, quantity);
        return r;
    }
    void setQuantity(int row, const QVariant& quantity) {
        model.setValue(row, model.column(u"INUMBER"), quantity);
        model.RecalcLineTotals(0, row);
    }

    // Saves the record and its lines; a completed stock document books them (a stock-out voucher
    // against `saleBill`). Empty on success, else the id of the message shown.
    QString save(bool completed = true, qint64 saleBill = 0, const std::function<void()>& beforeBatch = {}) {
        session.setValue(QStringLiteral("shabitus"),
                         completed ? QStringLiteral("done") : QStringLiteral("pending"));
        LineSave lines(c.pool, c.ids, model,
                       {.hostCode = host,
                        .number = number,
                        .categoryCode = QStringLiteral("01"),
                        .categoryName = QString::fromUtf8("默认"),
                        .date = QDate(2026, 12, 1)});
        LineOutcome o = lines.SaveLinesByColumns();
        if (o.ok() && completed && host == 6072) o = lines.UpdateSalesBillUnshipped(saleBill, 2);
        if (o.ok() && completed && isStockVoucher(host))
            o = lines.UpdateStockByWarehouse(host == 6071 ? 0 : 1);
        if (!o.ok()) return QString::fromLatin1(o.message->id);
        if (beforeBatch) beforeBatch();
        const RecordOutcome r =
            session.save(QString::fromUtf8("01|默认"),
                         [&](ClientBatch& b, qint64 id, bool) { lines.addStatements(b, id); });
        if (!r.ok()) return QString::fromLatin1(r.message->id);
        lines.committed();
        return QString();
    }
    // Opens the stored document again: its own lines; a pending voucher books them whole next time.
    void reopen() {
        const qint64 id = session.id();
        QVERIFY(session.load(id).ok());
        model.setHost(host);
        QVERIFY(LoadLinesByColumns(c.pool, model, id, host, table(), 1, 0).ok());
        if (isStockVoucher(host) && session.value(u"shabitus").toString() != u"done")
            model.ZeroColumn(BookedColumn);
    }

    StockClient& c;
    int host;
    RecordSession session;
    LineGridModel model;
    // The number the lines carry.
    QString number = QStringLiteral("D-1");
};

}  // namespace

class TestLineStore : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<StockClient> m_ours, m_theirs;

    Dataset sql(const QString& s) const { return m_server->sql(s); }
    double scalar(const QString& s) const { return sql(s).value(0, 0).toDouble(); }
    double stock(int id) const {
        return scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(id));
    }
    qint64 count(const QString& table) const {
        return sql(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0, 0).toLongLong();
    }

    // A sale bill of the given lines (product P1 each), saved; its line ids in order.
    QList<qint64> saleBill(Document& bill, std::initializer_list<double> quantities) {
        for (double q : quantities) bill.add("P1", q);
        if (!bill.save().isEmpty()) return {};
        QList<qint64> ids;
        for (const LineRow& r : bill.model.rows()) ids << r.id;
        return ids;
    }
    // A completed stock-out voucher shipping `quantity` of the bill's first unshipped line.
    QString ship(StockClient& c, qint64 billId, double quantity) {
        Document v(c, 6072);
        if (!LoadLinesByColumns(c.pool, v.model, billId, 6025, QStringLiteral("tlsaleprolit"), 1, 2).ok())
            return QStringLiteral("load");
        v.model.trimAfterLines();
        while (v.model.rowCount() > 1) v.model.removeRows(1, 1);
        v.setQuantity(0, quantity);
        return v.save(true, billId);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = stockFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_ours = std::make_unique<StockClient>(*m_server);
        m_theirs = std::make_unique<StockClient>(*m_server);
    }
    void cleanup() {
        m_ours.reset();
        m_theirs.reset();
        m_server.reset();
    }

    // Steps: a quantity saved "c"ompleted or "p"ending; "r" first opens the document again.
    void eachSaveBooksTheChangeOnly_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("quantityFormat");
        QTest::addColumn<double>("booked");
        QTest::addColumn<double>("storedCost");
        QTest::newRow("stock-in: new 5 books 5") << 6071 << "5c"
                                                 << "0" << 5.0 << 0.0;
        QTest::newRow("stock-out: new 5 books 5") << 6072 << "5c"
                                                  << "0" << -5.0 << 12.5;
        QTest::newRow("a resave books nothing") << 6071 << "5c 5c"
                                                << "0" << 5.0 << 0.0;
        QTest::newRow("reopened and resaved books nothing") << 6072 << "5c r5c"
                                                            << "0" << -5.0 << 12.5;
        QTest::newRow("5 then 7 books 2 more") << 6071 << "5c 7c"
                                               << "0" << 7.0 << 0.0;
        QTest::newRow("reopened, 5 then 7 books 2 more") << 6072 << "5c r7c"
                                                         << "0" << -7.0 << 12.5;
        QTest::newRow("pending, then completed, books once") << 6071 << "5p 5c 5c"
                                                             << "0" << 5.0 << 0.0;
        QTest::newRow("pending, reopened, completed books whole") << 6072 << "5p r5c r5c"
                                                                  << "0" << -5.0 << 12.5;
        QTest::newRow("2.5 under the format 0 books 2.5") << 6071 << "2.5c"
                                                          << "0" << 2.5 << 0.0;
        QTest::newRow("a quote books nothing and keeps its cost") << 6017 << "5c 7c"
                                                                  << "0" << 0.0 << 12.5;
        QTest::newRow("returns store no cost") << 6023 << "5c"
                                               << "0" << 0.0 << 0.0;
        QTest::newRow("purchase contracts store no cost") << 7015 << "5c"
                                                          << "0.00" << 0.0 << 0.0;
    }
    void eachSaveBooksTheChangeOnly() {
        QFETCH(int, host);
        QFETCH(QString, steps);
        QFETCH(QString, quantityFormat);
        QFETCH(double, booked);
        QFETCH(double, storedCost);
        m_ours->run.QuantityFormat = quantityFormat;
        Document d(*m_ours, host);
        const int row = d.add("P1", 0);
        for (QString step : steps.split(u' ')) {
            if (step.startsWith(u'r')) {
                d.reopen();
                step.remove(0, 1);
            }
            d.setQuantity(row, step.chopped(1).toDouble());
            QCOMPARE(d.save(step.endsWith(u'c')), QString());
        }
        QCOMPARE(stock(1), 100 + booked);
        QCOMPARE(stock(4), 7.0);
        const Dataset lines =
            sql(QStringLiteral("SELECT iNumber, fReserve1, iRowNo, sSortInfo FROM ") + d.table());
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(0, 1).toDouble(), storedCost);
        QCOMPARE(lines.value(0, 2).toInt(), 1);
        QCOMPARE(lines.value(0, 3).toString(), QStringLiteral("D-1"));
        QCOMPARE(d.model.rowCount(), 1);
    }

    // A save writes no stored line its user left alone, so another user's change of it stays; what
    // the lines carry of the document goes to all of them once it changed, that user's lines too.
    void aSaveWritesTheLinesItsUserChanged() {
        Document d(*m_ours, 6017);
        d.add("P1", 1);
        d.add("P2", 2);
        QCOMPARE(d.save(), QString());
        d.reopen();
        const QString table = d.table();
        sql(QStringLiteral("UPDATE %1 SET sMemo='theirs' WHERE iRowNo=2").arg(table));
        sql(QStringLiteral("INSERT INTO %1 (iID, iRowNo, iFK6017, sNo, iNumber, sSortInfo) VALUES "
                           "(900, 3, %2, 'P3', 1, 'D-1')")
                .arg(table)
                .arg(d.session.id()));
        d.setQuantity(0, 5);
        d.number = QStringLiteral("D-2");
        QCOMPARE(d.save(), QString());
        const auto column = [&](const char* c) {
            QStringList out;
            const Dataset l =
                sql(QStringLiteral("SELECT %1 FROM %2 ORDER BY iRowNo").arg(QLatin1String(c), table));
            for (int r = 0; r < l.rowCount(); ++r) out << l.value(r, 0).toString();
            return out.join(u',');
        };
        QCOMPARE(column("iNumber"), QStringLiteral("5,2,1"));
        QCOMPARE(column("sMemo"), QStringLiteral(",theirs,"));
        QCOMPARE(column("sSortInfo"), QStringLiteral("D-2,D-2,D-2"));
        // The line the other user changed, changed here too: refused whole, nothing written.
        d.setQuantity(1, 4);
        d.setQuantity(0, 6);
        QVERIFY(!d.save().isEmpty());
        QCOMPARE(column("iNumber"), QStringLiteral("5,2,1"));
    }

    void aBookingWithoutAStockRowIsRefusedBeforeAnyWrite() {
        Document d(*m_ours, 6072);
        d.add("P1", 1);
        d.add("P3", 2);
        d.add("P1", 3, Branch);
        QCOMPARE(d.save(), QString::fromLatin1(client::msg::NoStockRow.id));
        QCOMPARE(count(QStringLiteral("tldocument")), 0);
        QCOMPARE(count(QStringLiteral("tjExpoProLit")), 0);
        QCOMPARE(stock(1), 100.0);
        QCOMPARE(d.model.row(0).id, 0);
        QCOMPARE(d.model.row(0).booked, 0.0);

        // One message names every line that cannot be booked.
        LineSave lines(m_ours->pool, m_ours->ids, d.model, {.hostCode = 6072});
        QVERIFY(lines.SaveLinesByColumns().ok());
        const LineOutcome o = lines.UpdateStockByWarehouse(1);
        QCOMPARE(o.args.value(0).count(u'\n'), 1);
        QVERIFY(o.args.value(0).contains(QStringLiteral("P3")));
        QVERIFY(o.args.value(0).contains(Branch));

        // A pending voucher books nothing and is not checked.
        QCOMPARE(d.save(false), QString());
        QCOMPARE(count(QStringLiteral("tjExpoProLit")), 3);
    }

    void unshippedQuantitiesMoveByWhatIsShipped() {
        Document bill(*m_ours, 6025);
        const QList<qint64> ids = saleBill(bill, {5, 5});
        QCOMPARE(ids.size(), 2);
        const auto unshipped = [&](qint64 id) {
            return scalar(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=%1").arg(id));
        };
        QCOMPARE(unshipped(ids[0]), 5.0);

        // Another client ships 3 of the first line while the bill is open here.
        QCOMPARE(ship(*m_theirs, bill.session.id(), 3), QString());
        QCOMPARE(unshipped(ids[0]), 2.0);
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6026 FROM tjExpoProLit")), double(ids[0]));
        QCOMPARE(stock(1), 97.0);

        // Both raised to 7: the shipped line keeps its shipment, the other has nothing shipped.
        bill.setQuantity(0, 7);
        bill.setQuantity(1, 7);
        QCOMPARE(bill.save(), QString());
        QCOMPARE(unshipped(ids[0]), 4.0);
        QCOMPARE(unshipped(ids[1]), 7.0);
    }

    void tenthsShippedAgainstTheirSumLeaveExactlyNothing() {
        Document bill(*m_ours, 6025);
        const QList<qint64> ids = saleBill(bill, {0.3});
        for (int i = 0; i < 3; ++i) QCOMPARE(ship(*m_ours, bill.session.id(), 0.1), QString());
        QCOMPARE(sql(QStringLiteral("SELECT funProCout FROM tlsaleprolit")).value(0, 0), QVariant(0.0));
        // Nothing is left to import into a further voucher.
        Document v(*m_ours, 6072);
        QVERIFY(LoadLinesByColumns(m_ours->pool, v.model, bill.session.id(), 6025,
                                   QStringLiteral("tlsaleprolit"), 1, 2)
                    .ok());
        QVERIFY(!v.model.row(0).isLine());
    }

    void aLineWithoutLinkShipsTheFirstOpenLineOfItsProduct() {
        Document bill(*m_ours, 6025);
        const QList<qint64> ids = saleBill(bill, {2, 3});
        QCOMPARE(ship(*m_ours, bill.session.id(), 2), QString());
        // A voucher line added by product, not imported: linked at the save to the second line.
        Document v(*m_ours, 6072);
        v.add("P1", 1);
        QCOMPARE(v.save(true, bill.session.id()), QString());
        QCOMPARE(
            scalar(QStringLiteral("SELECT iFK6026 FROM tjExpoProLit WHERE iFK6072=%1").arg(v.session.id())),
            double(ids[1]));
        QCOMPARE(v.model.row(0).sourceId, ids[1]);
        const Dataset left = sql(QStringLiteral("SELECT funProCout FROM tlsaleprolit ORDER BY iRowNo"));
        QCOMPARE(left.value(0, 0).toDouble(), 0.0);
        QCOMPARE(left.value(1, 0).toDouble(), 2.0);
    }

    void aFailedSaveLeavesNothingAndARetryInsertsOnce() {
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"));
        Document d(*m_ours, 6071);
        d.add("P1", 1);
        d.add("P2", 2);
        d.add("P2", 3);
        QCOMPARE(d.save(), QString::fromLatin1(client::msg::RecordWriteFailed.id));
        QCOMPARE(count(QStringLiteral("tldocument")), 0);
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 0);
        QCOMPARE(stock(1), 100.0);
        QCOMPARE(stock(2), 50.0);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(d.model.row(r).id, 0);
            QCOMPARE(d.model.row(r).booked, 0.0);
        }

        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QCOMPARE(d.save(), QString());
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 3);
        QCOMPARE(stock(1), 101.0);
        QCOMPARE(stock(2), 55.0);
        QVERIFY(d.model.row(2).id > 0);
    }

    void aStockRowDeletedAfterTheReadFailsTheSave() {
        Document d(*m_ours, 6071);
        d.add("P2", 4);
        const QString outcome =
            d.save(true, 0, [&] { m_server->sql(QStringLiteral("DELETE FROM qdhproductinfo WHERE iID=2")); });
        QCOMPARE(outcome, QString::fromLatin1(client::msg::RecordWriteFailed.id));
        QCOMPARE(count(QStringLiteral("tldocument")), 0);
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 0);
        QCOMPARE(d.model.row(0).id, 0);
    }

    void importedLinesReplaceTheStoredOnesAtTheNextSave() {
        Document source(*m_ours, 6071);
        source.add("P2", 9);
        QCOMPARE(source.save(false), QString());

        Document d(*m_ours, 6071);
        d.add("P1", 1);
        d.add("P1", 2);
        QCOMPARE(d.save(false), QString());
        d.reopen();
        QVERIFY(LoadLinesByColumns(m_ours->pool, d.model, source.session.id(), 6071, d.table(), 1, 1).ok());
        QCOMPARE(d.model.replacedLines().size(), 2);

        // Unsaved, the stored lines are all still there.
        Document again(*m_ours, 6071);
        again.session.load(d.session.id());
        again.reopen();
        QCOMPARE(again.model.rowCount(), 2);

        QCOMPARE(d.save(false), QString());
        d.reopen();
        QCOMPARE(d.model.rowCount(), 1);
        QCOMPARE(d.model.displayText(0, ProductNoColumn), QStringLiteral("P2"));
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 2);
        QVERIFY(d.model.replacedLines().isEmpty());
    }

    void anImportOverALineThatMayNotGoIsRefused_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a partly shipped bill line")
            << 6025 << QString::fromLatin1(client::msg::LineShipped.id);
        QTest::newRow("a booked voucher line") << 6071 << QString::fromLatin1(client::msg::LineBooked.id);
    }
    void anImportOverALineThatMayNotGoIsRefused() {
        QFETCH(int, host);
        QFETCH(QString, refusal);
        Document quote(*m_ours, 6017);
        quote.add("P2", 1);
        QCOMPARE(quote.save(), QString());

        Document d(*m_ours, host);
        d.add("P1", 5);
        QCOMPARE(d.save(), QString());
        if (host == 6025) QCOMPARE(ship(*m_ours, d.session.id(), 3), QString());
        d.reopen();
        const LineOutcome o = LoadLinesByColumns(m_ours->pool, d.model, quote.session.id(), 6017,
                                                 QStringLiteral("tlsalchprolit"), 1, 1);
        QCOMPARE(o.ok() ? QString() : QString::fromLatin1(o.message->id), refusal);
        QCOMPARE(d.model.rowCount(), 1);
        QCOMPARE(d.model.displayText(0, ProductNoColumn), QStringLiteral("P1"));
        QVERIFY(d.model.replacedLines().isEmpty());
    }

    void aCellThatIsNoNumberStopsTheSaveNamingItsLine() {
        Document d(*m_ours, 6071);
        d.add("P1", 1);
        d.add("P2", 2);
        d.setQuantity(1, QStringLiteral("5-"));
        QCOMPARE(d.save(), QString::fromLatin1(client::msg::BadNumber.id));
        LineSave lines(m_ours->pool, m_ours->ids, d.model, {.hostCode = 6071});
        QCOMPARE(lines.SaveLinesByColumns().args,
                 (QStringList{QStringLiteral("2"), QString::fromUtf8("数量"), QStringLiteral("5-")}));
        QCOMPARE(count(QStringLiteral("tldocument")), 0);
        QCOMPARE(count(QStringLiteral("tjInpoProLit")), 0);
        QCOMPARE(stock(1), 100.0);
    }

    // A figure the store cannot hold to the decimals the settings give (quantities whole here,
    // money to the cent: 15 significant digits) stops the save naming its line and field, before
    // anything is written; the largest one it holds is stored as typed.
    void aFigureTheStoreCannotHoldStopsTheSaveNamingLineAndField_data() {
        QTest::addColumn<QList<double>>("quantities");  // lines of P1 at price 20, cost 12.5
        QTest::addColumn<QString>("field");             // the FieldSpec of the figure set on the last line
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refused");  // message id; empty: saved
        QTest::addColumn<QStringList>("args");
        const QString figure = QString::fromLatin1(client::msg::FigureTooLarge.id);
        const QString sum = QString::fromLatin1(client::msg::SumTooLarge.id);
        QTest::newRow("a quantity of 16 digits")
            << QList<double>{1, 2} << QStringLiteral("INUMBER") << 1e15 << figure
            << QStringList{QStringLiteral("2"), QString::fromUtf8("数量"),
                           QStringLiteral("1000000000000000")};
        QTest::newRow("a price of 14 digits")
            << QList<double>{1} << QStringLiteral("FEACHPRICE") << 1e13 << figure
            << QStringList{QStringLiteral("1"), QString::fromUtf8("单价"),
                           QStringLiteral("10000000000000.00")};
        QTest::newRow("a line total past the cent")
            << QList<double>{1} << QStringLiteral("INUMBER") << 1e12 << figure
            << QStringList{QStringLiteral("1"), QString::fromUtf8("总额"),
                           QStringLiteral("20000000000000.00")};
        QTest::newRow("a cost total past the cent")
            << QList<double>{3} << QStringLiteral("FRESERVE1") << 1e13 / 2 << figure
            << QStringList{QStringLiteral("1"), QString::fromUtf8("成本单价"),
                           QStringLiteral("15000000000000.00")};
        QTest::newRow("the document's total past the cent")
            << QList<double>{3e11, 1} << QStringLiteral("INUMBER") << 3e11 << sum
            << QStringList{QStringLiteral("2"), QString::fromUtf8("总额"),
                           QStringLiteral("12000000000000.00")};
        QTest::newRow("the largest price held") << QList<double>{1} << QStringLiteral("FEACHPRICE")
                                                << 9999999999999.99 << QString() << QStringList{};
    }
    void aFigureTheStoreCannotHoldStopsTheSaveNamingLineAndField() {
        QFETCH(QList<double>, quantities);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, refused);
        QFETCH(QStringList, args);
        Document d(*m_ours, 6025);
        for (double q : quantities) d.add("P1", q);
        const int last = int(quantities.size()) - 1;
        d.model.setValue(last, d.model.column(field), value);
        if (field == u"FRESERVE1") d.model.setValue(last, d.model.column(u"FEACHPRICE"), 0.0);
        d.model.RecalcLineTotals(1);
        QCOMPARE(d.save(), refused);
        if (refused.isEmpty()) {
            QCOMPARE(scalar(QStringLiteral("SELECT fEachPrice FROM tlsaleprolit")), value);
            QCOMPARE(scalar(QStringLiteral("SELECT fTotalPrice FROM tlsaleprolit")), value);
            return;
        }
        LineSave lines(m_ours->pool, m_ours->ids, d.model, {.hostCode = 6025});
        QCOMPARE(lines.SaveLinesByColumns().args, args);
        QCOMPARE(count(QStringLiteral("tldocument")), 0);
        QCOMPARE(count(QStringLiteral("tlsaleprolit")), 0);
    }

    // A stored sale bill of two lines (P1 x 2 priced 20 at cost 12.5, P1 x 3), loaded by mode.
    void loadsPutEachModesLinesInPlace_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("ownIds");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<double>("booked");
        QTest::addColumn<double>("price");
        QTest::newRow("own lines from row 1: one row per line")
            << 6025 << 0 << 1 << 2 << true << false << 2.0 << 20.0;
        QTest::newRow("-1 appends after the last row")
            << 6025 << 0 << -1 << 7 << true << false << 2.0 << 20.0;
        QTest::newRow("copies are new lines") << 6017 << 1 << 1 << 2 << false << false << 0.0 << 20.0;
        QTest::newRow("the unshipped rest is linked, nothing booked")
            << 6072 << 2 << 1 << 1 << false << true << 0.0 << 20.0;
        QTest::newRow("copied at cost") << 7015 << 6025 << 1 << 2 << false << false << 0.0 << 12.5;
    }
    void loadsPutEachModesLinesInPlace() {
        QFETCH(int, host);
        QFETCH(int, mode);
        QFETCH(int, startRow);
        QFETCH(int, rows);
        QFETCH(bool, ownIds);
        QFETCH(bool, linked);
        QFETCH(double, booked);
        QFETCH(double, price);
        Document bill(*m_ours, 6025);
        const QList<qint64> ids = saleBill(bill, {2, 3});
        QCOMPARE(ship(*m_ours, bill.session.id(), 2), QString());

        Document d(*m_ours, host);
        d.add("P2", 1);
        d.model.setValue(4, NameColumn, QStringLiteral("below"));
        const int first = startRow < 0 ? 5 : 0;
        QVERIFY(LoadLinesByColumns(m_ours->pool, d.model, bill.session.id(), 6025,
                                   QStringLiteral("tlsaleprolit"), startRow, mode)
                    .ok());
        QCOMPARE(d.model.rowCount(), rows);
        if (startRow < 0) {
            QCOMPARE(d.model.displayText(0, ProductNoColumn), QStringLiteral("P2"));
            QCOMPARE(d.model.displayText(4, NameColumn), QStringLiteral("below"));
        }
        const LineRow& r = d.model.row(first);
        const qint64 from = mode == 2 ? ids[1] : ids[0];
        QCOMPARE(r.id, ownIds ? from : 0);
        QCOMPARE(r.rowNo, first + 1);
        QCOMPARE(r.sourceId, linked ? from : 0);
        QCOMPARE(r.booked, booked);
        QCOMPARE(d.model.number(first, d.model.column(u"INUMBER")), mode == 2 ? 3.0 : 2.0);
        QCOMPARE(d.model.number(first, d.model.column(u"FEACHPRICE")), price);
        QCOMPARE(d.model.number(first, d.model.column(u"FDISPRICE")), price);
        QCOMPARE(d.model.totals().quantity, mode == 2 ? 3.0 : (startRow < 0 ? 6.0 : 5.0));
    }

    void aStockOutVoucherKeepsItsSaleBillLinesWhenLoaded() {
        Document bill(*m_ours, 6025);
        const QList<qint64> ids = saleBill(bill, {2, 3});
        QCOMPARE(ship(*m_ours, bill.session.id(), 1), QString());
        Document v(*m_ours, 6072);
        QVERIFY(LoadLinesByColumns(m_ours->pool, v.model, bill.session.id(), 6025,
                                   QStringLiteral("tlsaleprolit"), 1, 2)
                    .ok());
        QCOMPARE(v.model.row(0).sourceId, ids[0]);
        QCOMPARE(v.save(false), QString());
        v.reopen();
        QCOMPARE(v.model.row(0).sourceId, ids[0]);
        QCOMPARE(v.model.row(1).sourceId, ids[1]);
        QCOMPARE(v.model.row(0).booked, 0.0);  // pending: zeroed to book whole
    }

    void aFailedLoadChangesNothing() {
        Document d(*m_ours, 6071);
        d.add("P1", 1);
        for (const QString& table :
             {QStringLiteral("tlsalebill"), QStringLiteral("tjInpoProLit; DROP TABLE x")}) {
            const LineOutcome o = LoadLinesByColumns(m_ours->pool, d.model, 1, 6071, table, 1, 0);
            QCOMPARE(o.message, &client::msg::LoadFailed);
        }
        // A key that is no column of the table fails on the server.
        QCOMPARE(LoadLinesByColumns(m_ours->pool, d.model, 1, 9999, d.table(), 1, 0).message,
                 &client::msg::LoadFailed);
        QCOMPARE(d.model.rowCount(), 5);
        QCOMPARE(d.model.displayText(0, ProductNoColumn), QStringLiteral("P1"));
    }

    // The sale bill that ships at once: its lines and the voucher lines made from them, in one batch.
    void aBillShipsItsNewLinesInTheSameBatch() {
        Document bill(*m_ours, 6025);
        bill.add("P1", 2);
        bill.add("P2", 3);
        const qint64 voucherId = m_ours->ids.NextRecordId(6072);
        LineSave billLines(m_ours->pool, m_ours->ids, bill.model, {.hostCode = 6025});
        QVERIFY(billLines.SaveLinesByColumns().ok());
        LineGridModel voucherModel(m_ours->run);
        voucherModel.setHost(6072);
        voucherModel.setRows(billLinesAsVoucherLines(billLines.plannedRows()));
        LineSave voucherLines(m_ours->pool, m_ours->ids, voucherModel, {.hostCode = 6072});
        QVERIFY(voucherLines.SaveLinesByColumns().ok());
        QVERIFY(voucherLines.UpdateSalesBillUnshipped(0, 2).ok());
        QVERIFY(voucherLines.UpdateStockByWarehouse(1).ok());
        const RecordOutcome r =
            bill.session.save(QString::fromUtf8("01|默认"), [&](ClientBatch& b, qint64 id, bool) {
                billLines.addStatements(b, id);
                voucherLines.addStatements(b, voucherId);
            });
        QVERIFY(r.ok());
        billLines.committed();

        const Dataset shipped = sql(QStringLiteral(
            "SELECT e.iFK6026, s.iID, s.funProCout, e.iNumber FROM tjExpoProLit e JOIN tlsaleprolit s "
            "ON s.iID=e.iFK6026 ORDER BY s.iRowNo"));
        QCOMPARE(shipped.rowCount(), 2);
        QCOMPARE(shipped.value(0, 0).toLongLong(), bill.model.row(0).id);
        QCOMPARE(shipped.value(1, 0).toLongLong(), bill.model.row(1).id);
        QCOMPARE(shipped.value(0, 2).toDouble(), 0.0);
        QCOMPARE(shipped.value(1, 2).toDouble(), 0.0);
        QCOMPARE(stock(1), 98.0);
        QCOMPARE(stock(2), 47.0);
        QCOMPARE(bill.model.row(0).booked, 2.0);
    }
};

ORDIX_TEST(TestLineStore)
#include "test_linestore.moc"

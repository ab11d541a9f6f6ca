// Payloads of requests and answers: what a peer sends that is not of the protocol's shape is refused,
// what cannot travel is refused before it leaves, and date-times keep their wall clock.
#include <QCborArray>
#include <QCborMap>
#include <QTest>
#include <QTime>
#include <cmath>
#include <functional>

#include "datasetcells.h"
#include "testregistry.h"
#include "wireanswer.h"
#include "wireframe.h"
#include "wirerequest.h"
#include "wirevalue.h"

namespace {

QByteArray cbor(const QCborMap& m) {
    return m.toCborValue().toCbor();
}

// An array of one item: braces around a single QCborArray would copy it instead of nesting it.
QCborArray one(const QCborValue& item) {
    QCborArray a;
    a.append(item);
    return a;
}

QCborMap queryMap() {
    return {{QStringLiteral("id"), 1},
            {QStringLiteral("kind"), 1},
            {QStringLiteral("service"), QStringLiteral("RAVUDO_KBM_DB")},
            {QStringLiteral("version"), QStringLiteral("kbmMW_1.0")},
            {QStringLiteral("sql"), QStringLiteral("SELECT 1")}};
}

QCborMap with(QCborMap m, const QString& key, const QCborValue& value) {
    if (value.isInvalid())
        m.remove(key);
    else
        m.insert(key, value);
    return m;
}

QCborMap functionWithArg(const QCborValue& arg) {
    QCborMap m = with(queryMap(), QStringLiteral("kind"), 4);
    m.remove(QStringLiteral("sql"));
    m.insert(QStringLiteral("name"), QStringLiteral("f"));
    m.insert(QStringLiteral("args"), one(arg));
    return m;
}

QCborMap answerMap(int kind, const QString& key, const QCborValue& value) {
    return {{QStringLiteral("id"), 1}, {QStringLiteral("kind"), kind}, {key, value}};
}

QCborValue datasetOf(const QCborArray& columns, const QCborArray& rows) {
    return QCborMap{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}};
}

QCborValue nested(int depth) {
    QCborValue v = 1;
    for (int i = 0; i < depth; ++i) v = one(v);
    return v;
}

const QCborValue Absent = QCborValue(QCborValue::Invalid);

}  // namespace

class TestWireMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The well-formed payloads the malformed ones below are broken from.
    void baselinesDecode() {
        QVERIFY(WireRequest::decode(cbor(queryMap())));
        QCOMPARE(WireRequest::decode(cbor(queryMap()))->selectionRows, -1);
        // A page's skip travels with the selection's count; both come back as they went.
        WireRequest page =
            WireRequest::query(QStringLiteral("SELECT TOP 100 iID FROM t ORDER BY iID DESC"), {}, 60);
        page.selectionRows = 83;
        const auto sent = WireRequest::decode(page.encode());
        QVERIFY(sent);
        QCOMPARE(sent->skip, 60);
        QCOMPARE(sent->selectionRows, 83);
        const auto deep = WireRequest::decode(cbor(functionWithArg(nested(WireValue::MaxDepth - 1))));
        QVERIFY(deep);
        QCOMPARE(deep->args.size(), 1);
        const auto rows = WireAnswer::decode(
            cbor(answerMap(1, QStringLiteral("dataset"),
                           datasetOf(one(QCborArray{QStringLiteral("iID"), 1}), one(one(7))))));
        QVERIFY(rows);
        QCOMPARE(rows->dataset.value(0, u"IID"), QVariant(qint64(7)));
    }

    // Every kind of request is written as QCborValue writes the same map (the bytes re-encode to
    // themselves), reads back as it was, and its frame is its payload behind a header.
    void requestsTravelAsWritten() {
        WireRequest page = WireRequest::query(QStringLiteral("SELECT TOP 50 sName FROM t WHERE iID>:a"),
                                              {{QStringLiteral("a"), qint64(3)}}, 60);
        page.selectionRows = 83;
        page.token = QByteArray(40, 't');
        BatchStatement exactly{QStringLiteral("UPDATE t SET n=1"), {}};
        exactly.expectedRows = {RowExpectation::Kind::Exactly, 2};
        BatchStatement some{QStringLiteral("DELETE FROM t WHERE iID=:i"), {{QStringLiteral("i"), qint64(1)}}};
        some.expectedRows.kind = RowExpectation::Kind::AtLeastOne;
        WireRequest numbered = WireRequest::batch({some});
        numbered.batchId = (qint64(0x7FFFFFFF) << 32) + 9;
        const QList<WireRequest> requests{
            page,
            WireRequest::count(QStringLiteral("SELECT iID FROM t WHERE s LIKE '%科技%'")),
            WireRequest::execute(QStringLiteral("UPDATE t SET s=:s"),
                                 {{QStringLiteral("s"), QStringLiteral("名")}}),
            WireRequest::batch({exactly, some}),
            WireRequest::batch({}),
            numbered,
            WireRequest::function(QStringLiteral("f"), {qint64(1), QStringLiteral("x"), QVariantList{2.5}}),
            WireRequest::file(QStringLiteral("get"), {}),
            WireRequest::report(QStringLiteral("r"), {QDate(2026, 3, 4)})};
        quint32 id = 1;
        for (WireRequest r : requests) {
            r.id = id++;
            const QByteArray bytes = r.encode();
            QCOMPARE(QCborValue::fromCbor(bytes).toCbor(), bytes);
            const auto back = WireRequest::decode(bytes);
            QVERIFY(back);
            QCOMPARE(*back, r);
            QCOMPARE(r.toFrame(), WireFrame::encode(bytes));
        }
        // What cannot travel is refused before anything is written.
        WireRequest negative = WireRequest::query(QStringLiteral("SELECT 1"), {}, -1);
        QVERIFY_THROWS_EXCEPTION(WireError, negative.toFrame());
    }

    // A peer from before exact counts sends true for "at least one row"; that meaning stays.
    void batchStatementsSayWhatTheyMustChange_data() {
        QTest::addColumn<QCborValue>("third");
        QTest::addColumn<RowExpectation>("expected");
        QTest::newRow("absent") << Absent << RowExpectation::any();
        QTest::newRow("false") << QCborValue(false) << RowExpectation::any();
        QTest::newRow("true, as old peers send") << QCborValue(true) << RowExpectation::atLeastOne();
        QTest::newRow("none") << QCborValue(0) << RowExpectation::exactly(0);
        QTest::newRow("exactly two") << QCborValue(2) << RowExpectation::exactly(2);
    }
    void batchStatementsSayWhatTheyMustChange() {
        QFETCH(QCborValue, third);
        QFETCH(RowExpectation, expected);
        QCborArray statement{QStringLiteral("DELETE * FROM t"), QCborArray()};
        if (!third.isInvalid()) statement.append(third);
        const auto r = WireRequest::decode(cbor(
            with(with(queryMap(), QStringLiteral("kind"), 3), QStringLiteral("statements"), one(statement))));
        QVERIFY(r);
        QCOMPARE(r->statements.size(), 1);
        QCOMPARE(r->statements[0].expectedRows, expected);
        QCOMPARE(WireRequest::decode(r->encode())->statements[0].expectedRows, expected);
    }

    void malformedPayloadsAreRefused_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("isRequest");
        QTest::addColumn<QString>("reason");
        const QString sql = QStringLiteral("sql");
        QTest::newRow("empty payload") << QByteArray() << true << QStringLiteral("well-formed CBOR");
        QTest::newRow("not CBOR") << QByteArray("\x1c\x01", 2) << true << QStringLiteral("well-formed CBOR");
        QTest::newRow("bytes after the item")
            << cbor(queryMap()) + '\0' << true << QStringLiteral("nothing after it");
        QTest::newRow("not a map") << QCborValue(one(1)).toCbor() << true << QStringLiteral("a map");
        QTest::newRow("no id") << cbor(with(queryMap(), QStringLiteral("id"), Absent)) << true
                               << QStringLiteral("request id");
        QTest::newRow("negative id") << cbor(with(queryMap(), QStringLiteral("id"), -1)) << true
                                     << QStringLiteral("request id");
        QTest::newRow("id over 32 bits") << cbor(with(queryMap(), QStringLiteral("id"), qint64(1) << 32))
                                         << true << QStringLiteral("request id");
        QTest::newRow("unknown kind")
            << cbor(with(queryMap(), QStringLiteral("kind"), 7)) << true << QStringLiteral("request kind");
        QTest::newRow("no service") << cbor(with(queryMap(), QStringLiteral("service"), Absent)) << true
                                    << QStringLiteral("\"service\"");
        QTest::newRow("query without sql")
            << cbor(with(queryMap(), sql, Absent)) << true << QStringLiteral("\"sql\"");
        QTest::newRow("sql not text") << cbor(with(queryMap(), sql, 5)) << true << QStringLiteral("\"sql\"");
        QTest::newRow("parameter not a pair")
            << cbor(with(queryMap(), QStringLiteral("params"), one(one(QStringLiteral("a"))))) << true
            << QStringLiteral("[name, value]");
        QTest::newRow("parameter is a list")
            << cbor(with(queryMap(), QStringLiteral("params"), one(QCborArray{QStringLiteral("a"), one(1)})))
            << true << QStringLiteral("scalar");
        QTest::newRow("negative skip")
            << cbor(with(queryMap(), QStringLiteral("skip"), -1)) << true << QStringLiteral("skip count");
        QTest::newRow("negative selection rows")
            << cbor(with(queryMap(), QStringLiteral("selectionRows"), -2)) << true
            << QStringLiteral("selection row count");
        QTest::newRow("selection rows not a number")
            << cbor(with(queryMap(), QStringLiteral("selectionRows"), QStringLiteral("9"))) << true
            << QStringLiteral("selection row count");
        QTest::newRow("token too long")
            << cbor(with(queryMap(), QStringLiteral("token"), QByteArray(WireRequest::MaxTokenSize + 1, 't')))
            << true << QStringLiteral("session token");
        QTest::newRow("batch statement not a pair")
            << cbor(with(with(queryMap(), QStringLiteral("kind"), 3), QStringLiteral("statements"),
                         one(one(QStringLiteral("DELETE * FROM t")))))
            << true << QStringLiteral("[sql, params]");
        const auto batchWithRows = [](const QCborValue& rows) {
            return cbor(with(with(queryMap(), QStringLiteral("kind"), 3), QStringLiteral("statements"),
                             one(QCborArray{QStringLiteral("DELETE * FROM t"), QCborArray(), rows})));
        };
        QTest::newRow("batch row count negative")
            << batchWithRows(-1) << true << QStringLiteral("rows to change");
        QTest::newRow("batch row count as text")
            << batchWithRows(QStringLiteral("1")) << true << QStringLiteral("rows to change");
        QTest::newRow("batch row count fractional")
            << batchWithRows(1.5) << true << QStringLiteral("rows to change");
        const auto batchWithId = [](const QCborValue& id) {
            return cbor(with(
                with(with(queryMap(), QStringLiteral("kind"), 3), QStringLiteral("statements"), QCborArray()),
                QStringLiteral("batchId"), id));
        };
        QTest::newRow("batch id negative") << batchWithId(-4) << true << QStringLiteral("batch id");
        QTest::newRow("batch id as text")
            << batchWithId(QStringLiteral("4")) << true << QStringLiteral("batch id");
        QTest::newRow("function without name")
            << cbor(with(functionWithArg(1), QStringLiteral("name"), Absent)) << true
            << QStringLiteral("\"name\"");
        QTest::newRow("arguments not an array") << cbor(with(functionWithArg(1), QStringLiteral("args"), 5))
                                                << true << QStringLiteral("array of values");
        QTest::newRow("values nested too deep")
            << cbor(functionWithArg(nested(20))) << true << QStringLiteral("nested");
        QTest::newRow("unknown tag") << cbor(functionWithArg(QCborValue(QCborTag(99), 1))) << true
                                     << QStringLiteral("known type");
        QTest::newRow("standard date-time tag")
            << cbor(functionWithArg(QCborValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)))) << true
            << QStringLiteral("known type");
        QTest::newRow("date-time after 9999")
            << cbor(functionWithArg(QCborValue(QCborTag(WireValue::DateTimeTag), qint64(253402300800000))))
            << true << QStringLiteral("date-time in range");
        QTest::newRow("undefined value")
            << cbor(functionWithArg(QCborValue())) << true << QStringLiteral("known type");
        QTest::newRow("map value with a number key")
            << cbor(functionWithArg(QCborMap{{1, 2}})) << true << QStringLiteral("text keys");

        const QCborArray idColumn = one(QCborArray{QStringLiteral("iID"), 1});
        QTest::newRow("cell of another type")
            << cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(idColumn, one(one(true))))) << false
            << QStringLiteral("column's type");
        QTest::newRow("float cell in an integer column")
            << cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(idColumn, one(one(7.0))))) << false
            << QStringLiteral("column's type");
        const QCborArray dateColumn = one(QCborArray{QStringLiteral("dDate"), 4});
        const auto dateCell = [&](const QCborValue& cell) {
            return cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(dateColumn, one(one(cell)))));
        };
        QTest::newRow("date cell as the wall-clock milliseconds of a value")
            << dateCell(QCborValue(QCborTag(WireValue::DateTimeTag), qint64(0))) << false
            << QStringLiteral("column's type");
        QTest::newRow("date cell untagged") << dateCell(46003.5) << false << QStringLiteral("column's type");
        QTest::newRow("date cell with text in its tag")
            << dateCell(QCborValue(QCborTag(WireValue::DayTag), QStringLiteral("46003"))) << false
            << QStringLiteral("column's type");
        QTest::newRow("date cell past year 9999")
            << dateCell(QCborValue(QCborTag(WireValue::DayTag), qint64(2958466))) << false
            << QStringLiteral("in range");
        QTest::newRow("date cell before year 1")
            << dateCell(QCborValue(QCborTag(WireValue::DayTag), -693594.5)) << false
            << QStringLiteral("in range");
        QTest::newRow("date cell not a number")
            << dateCell(QCborValue(QCborTag(WireValue::DayTag), std::nan(""))) << false
            << QStringLiteral("in range");
        QTest::newRow("row too short")
            << cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(idColumn, one(QCborArray())))) << false
            << QStringLiteral("one cell per column");
        QTest::newRow("unknown column type")
            << cbor(answerMap(1, QStringLiteral("dataset"),
                              datasetOf(one(QCborArray{QStringLiteral("x"), 7}), {})))
            << false << QStringLiteral("[name, type]");
        QTest::newRow("dataset missing")
            << cbor(answerMap(1, QStringLiteral("value"), 1)) << false << QStringLiteral("columns and rows");
        QTest::newRow("count not a number")
            << cbor(answerMap(2, QStringLiteral("count"), QStringLiteral("3"))) << false
            << QStringLiteral("row count");
        QTest::newRow("value missing")
            << cbor(answerMap(4, QStringLiteral("count"), 1)) << false << QStringLiteral("a value");
        QTest::newRow("unknown error class") << cbor(with(answerMap(5, QStringLiteral("class"), 13),
                                                          QStringLiteral("message"), QStringLiteral("m")))
                                             << false << QStringLiteral("error class");
        QTest::newRow("rows before columns")
            << cbor(answerMap(
                   1, QStringLiteral("dataset"),
                   QCborMap{{QStringLiteral("rows"), QCborArray()}, {QStringLiteral("columns"), idColumn}}))
            << false << QStringLiteral("columns and rows");
        QTest::newRow("a key twice")  // QCborMap cannot hold one key twice: written by hand
            << QByteArray("\xa3\x62id\x01\x62id\x02\x64kind\x02", 15) << false
            << QStringLiteral("each key once");
        QTest::newRow("integer cell below -2^63")  // -2^64 as CBOR
            << (cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(idColumn, one(one(0))))).chopped(1) +
                QByteArray("\x3b\xff\xff\xff\xff\xff\xff\xff\xff", 9))
            << false << QStringLiteral("column's type");
        QTest::newRow("answer with bytes after it")
            << cbor(answerMap(2, QStringLiteral("count"), 1)) + QByteArray(1, '\0') << false
            << QStringLiteral("nothing after it");
        QTest::newRow("error without message")
            << cbor(answerMap(5, QStringLiteral("class"), 3)) << false << QStringLiteral("error class");
    }
    // A dataset's cells are read straight from the stream: every form a CBOR writer may choose for
    // them is taken, an indefinite-length text and the smaller float sizes included.
    void cellsInEveryCborForm() {
        const QCborArray columns{QCborArray{QStringLiteral("n"), 1}, QCborArray{QStringLiteral("s"), 3},
                                 QCborArray{QStringLiteral("f"), 2}};
        QByteArray payload =
            cbor(answerMap(1, QStringLiteral("dataset"), datasetOf(columns, one(QCborArray{0, 0, 0}))));
        // Replace the last row's three cells: int64 minimum, "a" "bc" as chunks, 1.5 as float32.
        payload.chop(3);
        payload += QByteArray("\x3b\x7f\xff\xff\xff\xff\xff\xff\xff", 9);
        payload += QByteArray(
            "\x7f\x61"
            "a"
            "\x62"
            "bc"
            "\xff",
            7);
        payload += QByteArray("\xfa\x3f\xc0\x00\x00", 5);
        QString why;
        const auto answer = WireAnswer::decode(payload, &why);
        QVERIFY2(answer, qPrintable(why));
        QCOMPARE(answer->dataset.value(0, 0), QVariant(std::numeric_limits<qint64>::min()));
        QCOMPARE(answer->dataset.value(0, 1), QVariant(QStringLiteral("abc")));
        QCOMPARE(answer->dataset.value(0, 2), QVariant(1.5));
        // Asked for as cells, a form the writer never makes is read as values and read the same.
        DatasetCells cells;
        QVERIFY(WireAnswer::decode(payload, &why, &cells));
        QCOMPARE(cells.toDataset(), answer->dataset);
        QCOMPARE(cells.value(0, u"S"), QVariant(QStringLiteral("abc")));
    }

    // A page kept as it came reads, cell by cell and whole, what the values' way reads: every type,
    // nulls, text in typed columns, parts of days; out of range reads null; the last rows share the
    // bytes. A page cut short or with a cell of the wrong form is refused as the values' way refuses it.
    void pageCellsReadAsTheValues() {
        Dataset d;
        d.columns = {
            {QStringLiteral("iID"), FieldType::Integer},   {QStringLiteral("sName"), FieldType::Text},
            {QStringLiteral("fMoney"), FieldType::Float},  {QStringLiteral("dDate"), FieldType::DateTime},
            {QStringLiteral("bDone"), FieldType::Boolean}, {QStringLiteral("pPhoto"), FieldType::Blob}};
        const QDate day(2026, 3, 4);
        d.rows = {{qint64(-5), QStringLiteral("客户甲"), 2.5, QDateTime(day, QTime(0, 0)), true,
                   QByteArray("\0\1", 2)},
                  {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                  {QStringLiteral("x"), QString(), -0.125, QDateTime(day, QTime(17, 5)), false, QByteArray()},
                  {qint64(1) << 40, QStringLiteral("a\u00e9\U0001F600"), 1e300, QString::fromUtf8("下周"),
                   QStringLiteral("是"), QByteArray(300, 'p')}};
        const QByteArray payload = WireAnswer::ofDataset(9, d).encode();
        const auto values = WireAnswer::decode(payload);
        QVERIFY(values);
        DatasetCells cells;
        const auto answer = WireAnswer::decode(payload, nullptr, &cells);
        QVERIFY(answer);
        QCOMPARE(answer->id, 9u);
        QCOMPARE(answer->dataset.rowCount(), qsizetype(0));  // the rows went to the cells
        QCOMPARE(cells.columns(), values->dataset.columns);
        QCOMPARE(cells.rowCount(), qsizetype(4));
        QCOMPARE(cells.toDataset(), values->dataset);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < d.columns.size(); ++c)
                QCOMPARE(cells.value(r, c), values->dataset.value(r, c));
        QCOMPARE(cells.value(0, u"SNAME"), QVariant(QStringLiteral("客户甲")));
        for (auto [r, c] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 6}}) QVERIFY(!cells.value(r, c).isValid());
        QVERIFY(!cells.value(0, u"nothing").isValid());

        const DatasetCells last = cells.lastRows(2);
        QCOMPARE(last.rowCount(), qsizetype(2));
        QCOMPARE(last.value(0, 0), QVariant(QStringLiteral("x")));
        QCOMPARE(last.toDataset().rows, values->dataset.rows.mid(2));
        QCOMPARE(cells.lastRows(99).toDataset(), values->dataset);
        QCOMPARE(cells.lastRows(0).rowCount(), qsizetype(0));
        QCOMPARE(DatasetCells(d).lastRows(1).toDataset().rows, d.rows.mid(3));

        // No rows, and rows of no columns.
        for (const Dataset& empty : {Dataset{d.columns, {}}, Dataset{{}, {{}, {}}}}) {
            DatasetCells none;
            QVERIFY(WireAnswer::decode(WireAnswer::ofDataset(1, empty).encode(), nullptr, &none));
            QCOMPARE(none.toDataset(), empty);
        }

        // Cut inside the last cell, and a text where a blob must stand.
        QString valuesWhy, cellsWhy;
        const QByteArray cut = payload.left(payload.size() - 20);
        QVERIFY(!WireAnswer::decode(cut, &valuesWhy));
        QVERIFY(!WireAnswer::decode(cut, &cellsWhy, &cells));
        QCOMPARE(cellsWhy, valuesWhy);
        Dataset wrong{{{QStringLiteral("pPhoto"), FieldType::Text}}, {{QStringLiteral("ab")}}};
        QByteArray blobText = WireAnswer::ofDataset(1, wrong).encode();
        blobText.replace(QByteArray("\x66pPhoto\x03"), QByteArray("\x66pPhoto\x06"));  // the column a blob
        QVERIFY(!WireAnswer::decode(blobText, &valuesWhy));
        QVERIFY(!WireAnswer::decode(blobText, &cellsWhy, &cells));
        QCOMPARE(cellsWhy, valuesWhy);
    }

    void malformedPayloadsAreRefused() {
        QFETCH(QByteArray, payload);
        QFETCH(bool, isRequest);
        QFETCH(QString, reason);
        QString why;
        const bool decoded = isRequest ? WireRequest::decode(payload, &why).has_value()
                                       : WireAnswer::decode(payload, &why).has_value();
        QVERIFY(!decoded);
        QVERIFY2(why.startsWith(QLatin1String("malformed message")) && why.contains(reason), qPrintable(why));
        if (isRequest) return;
        // Kept as cells, the same answer is refused for the same reason.
        DatasetCells cells;
        QString cellsWhy;
        QVERIFY(!WireAnswer::decode(payload, &cellsWhy, &cells));
        QCOMPARE(cellsWhy, why);
    }

    void whatCannotTravelIsRefusedBeforeSending() {
        Dataset oneColumn;
        oneColumn.columns = {{QStringLiteral("iID"), FieldType::Integer}};
        const QList<std::pair<const char*, std::function<void()>>> cases{
            {"a time of day", [] { WireRequest::function(QStringLiteral("f"), {QTime(8, 0)}).encode(); }},
            {"an integer over 63 bits",
             [] {
                 WireRequest::function(QStringLiteral("f"), {std::numeric_limits<quint64>::max()}).encode();
             }},
            {"a list as parameter",
             [] {
                 WireRequest::query(QStringLiteral("x"), {{QStringLiteral("a"), QVariantList{1}}}).encode();
             }},
            {"a negative skip", [] { WireRequest::query(QStringLiteral("x"), {}, -1).encode(); }},
            {"a negative row count",
             [] {
                 WireRequest::batch({{QStringLiteral("x"), {}, RowExpectation::exactly(-1)}}).encode();
             }},
            {"a token too long",
             [] {
                 WireRequest r = WireRequest::query(QStringLiteral("x"));
                 r.token = QByteArray(WireRequest::MaxTokenSize + 1, 't');
                 r.encode();
             }},
            {"a short row",
             [oneColumn] {
                 Dataset d = oneColumn;
                 d.rows = {{}};
                 WireAnswer::ofDataset(1, d).encode();
             }},
            {"a Boolean in an integer column",
             [oneColumn] {
                 Dataset d = oneColumn;
                 d.rows = {{true}};
                 WireAnswer::ofDataset(1, d).encode();
             }},
            {"a year after 9999", [] { WireAnswer::ofValue(1, QDate(10000, 1, 1)).encode(); }},
        };
        for (const auto& [name, encode] : cases) {
            bool refused = false;
            try {
                encode();
            } catch (const WireError& e) {
                refused = e.errorClass() == WireError::Class::BadRequest;
            }
            QVERIFY2(refused, name);
        }
    }

    // A text the database holds in a typed column (an old row's odd cell) travels as that text, both
    // ways, rather than failing the whole answer.
    void textTravelsInEveryTypedColumn() {
        Dataset d;
        d.columns = {{QStringLiteral("iID"), FieldType::Integer},
                     {QStringLiteral("fMoney"), FieldType::Float},
                     {QStringLiteral("dDate"), FieldType::DateTime},
                     {QStringLiteral("bDone"), FieldType::Boolean}};
        d.rows = {
            {qint64(1), 2.5, QDateTime(QDate(2026, 3, 4), QTime(0, 0)), true},
            {QStringLiteral("x"), QStringLiteral("12元"), QString::fromUtf8("下周"), QStringLiteral("是")}};
        const auto answer =
            WireAnswer::decode(WireAnswer::ofDataset(4, d).toFrame().mid(WireFrame::HeaderSize));
        QVERIFY(answer);
        QCOMPARE(answer->dataset.rows, d.rows);
        QCOMPARE(answer->dataset.columns.at(2).type, FieldType::DateTime);
    }

    // Whole days are made once per thread and handed out again: days that share a place in that
    // store, a day after a time of the same day and the zero date all come back as written.
    void pageDaysComeBackAsWritten() {
        Dataset d;
        d.columns = {{QStringLiteral("dDate"), FieldType::DateTime},
                     {QStringLiteral("iID"), FieldType::Integer}};
        const QDate day(2026, 3, 4);
        const QList<QDateTime> sent{QDateTime(day, QTime(0, 0)),
                                    QDateTime(day.addDays(512), QTime(0, 0)),
                                    QDateTime(day, QTime(17, 5)),
                                    QDateTime(day, QTime(0, 0)),
                                    QDateTime(day.addDays(-512), QTime(0, 0)),
                                    QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                                    QDateTime(day.addDays(512), QTime(0, 0))};
        for (int i = 0; i < sent.size(); ++i) d.rows.append({sent[i], qint64(i)});
        for (int pass = 0; pass < 2; ++pass) {
            const auto answer =
                WireAnswer::decode(WireAnswer::ofDataset(4, d).toFrame().mid(WireFrame::HeaderSize));
            QVERIFY(answer);
            QCOMPARE(answer->dataset.rows, d.rows);
            for (int i = 0; i < sent.size(); ++i)
                QCOMPARE(answer->dataset.value(i, 0).toDateTime().timeSpec(), Qt::LocalTime);
        }
    }

    void dateTimesKeepTheirWallClock_data() {
        QTest::addColumn<QVariant>("sent");
        QTest::addColumn<QVariant>("received");
        const QDate day(2025, 12, 12);
        const QTime time(9, 30, 0, 250);
        QTest::newRow("local") << QVariant(QDateTime(day, time)) << QVariant(QDateTime(day, time));
        QTest::newRow("eight hours east")
            << QVariant(QDateTime(day, time, Qt::OffsetFromUTC, 8 * 3600)) << QVariant(QDateTime(day, time));
        QTest::newRow("UTC") << QVariant(QDateTime(day, time, Qt::UTC)) << QVariant(QDateTime(day, time));
        QTest::newRow("first moment") << QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0)))
                                      << QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
        QTest::newRow("last moment") << QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)))
                                     << QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
        QTest::newRow("afternoon before 1970")
            << QVariant(QDateTime(QDate(1899, 12, 30), QTime(13, 45, 10, 5)))
            << QVariant(QDateTime(QDate(1899, 12, 30), QTime(13, 45, 10, 5)));
        QTest::newRow("date stays a date") << QVariant(QDate(1899, 12, 30)) << QVariant(QDate(1899, 12, 30));
        QTest::newRow("invalid date-time is null") << QVariant(QDateTime()) << QVariant();
    }
    // As a function's value and as a cell of a date-time column (which reads dates as midnight).
    void dateTimesKeepTheirWallClock() {
        QFETCH(QVariant, sent);
        QFETCH(QVariant, received);
        const auto answer = WireAnswer::decode(WireAnswer::ofValue(3, sent).encode());
        QVERIFY(answer);
        QCOMPARE(answer->value.typeId(), received.typeId());
        QCOMPARE(answer->value, received);
        if (received.typeId() == QMetaType::QDateTime)
            QCOMPARE(answer->value.toDateTime().timeSpec(), Qt::LocalTime);

        Dataset d;
        d.columns = {{QStringLiteral("dWhen"), FieldType::DateTime}};
        d.rows = {{sent}};
        const auto rows =
            WireAnswer::decode(WireAnswer::ofDataset(4, d).toFrame().mid(WireFrame::HeaderSize));
        QVERIFY(rows);
        const QVariant cell = rows->dataset.value(0, 0);
        const QVariant expected =
            received.typeId() == QMetaType::QDate ? QVariant(received.toDate().startOfDay()) : received;
        QCOMPARE(cell, expected);
        if (cell.isValid()) QCOMPARE(cell.toDateTime().timeSpec(), Qt::LocalTime);
    }
    // A dataset after a skip carries the statement's whole row count; one without carries none.
    void skippedDatasetCarriesTheStatementsRows() {
        WireAnswer page = WireAnswer::ofDataset(
            3, Dataset{{{QStringLiteral("iID"), FieldType::Integer}}, {{QVariant(qint64(7))}}});
        QCOMPARE(WireAnswer::decode(page.encode())->statementRows, -1);
        page.statementRows = 137;
        const auto decoded = WireAnswer::decode(page.encode());
        QVERIFY(decoded);
        QCOMPARE(decoded->statementRows, 137);
        QCOMPARE(*decoded, page);
        QCborMap negative = answerMap(1, QStringLiteral("dataset"), datasetOf(QCborArray(), QCborArray()));
        negative.insert(QStringLiteral("rows"), -1);
        QVERIFY(!WireAnswer::decode(cbor(negative)));
    }
    // A batch's failure names its statement as a field, which the client's exception carries; an
    // error without one names none, and a negative index is refused.
    void batchFailureCarriesItsStatement() {
        const WireAnswer failed =
            WireAnswer::batchError(4, WireError::Class::NothingChanged, QStringLiteral("no row"), 2);
        const auto decoded = WireAnswer::decode(failed.encode());
        QVERIFY(decoded);
        QCOMPARE(*decoded, failed);
        const WireError e = decoded->toError();
        QCOMPARE(e.failedStatement(), qint64(2));
        QCOMPARE(e.message(), QStringLiteral("no row"));
        QCOMPARE(WireAnswer::error(5, e), WireAnswer::batchError(5, e.errorClass(), e.message(), 2));
        const auto plain =
            WireAnswer::decode(WireAnswer::error(4, WireError::Class::Sql, QStringLiteral("x")).encode());
        QCOMPARE(plain->toError().failedStatement(), qint64(-1));
        QCborMap negative = answerMap(5, QStringLiteral("class"), 8);
        negative.insert(QStringLiteral("message"), QStringLiteral("m"));
        QVERIFY(WireAnswer::decode(cbor(negative)));
        negative.insert(QStringLiteral("statement"), -1);
        QVERIFY(!WireAnswer::decode(cbor(negative)));
    }
};

ORDIX_TEST(TestWireMessage)
#include "test_wiremessage.moc"

// The blocking client against the test peer over loopback: every request and answer kind with every
// value type and null, time-outs without retries, and answers that cost the connection.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTime>

#include "testpeer.h"
#include "testregistry.h"
#include "wireclient.h"
#include "wireframe.h"

Q_DECLARE_METATYPE(WireRequest)
Q_DECLARE_METATYPE(WireAnswer)

using testkit::TestPeer;

namespace {

// One value of every type that travels, and null.
QVariantList everyValue() {
    return {QVariant(),
            true,
            false,
            42,
            qint64(-9007199254740993),
            3.25,
            -0.0,
            QStringLiteral("客户名称 O'Brien 50%"),
            QString(),
            QByteArray("\0\xff\x01", 3),
            QDateTime(QDate(2026, 12, 13), QTime(8, 30, 15, 123)),
            QDate(2026, 2, 28)};
}

SqlParams everyParam() {
    SqlParams params;
    int i = 0;
    for (const QVariant& v : everyValue()) params.append({QStringLiteral("a%1").arg(i++), v});
    return params;
}

// Every column type, a row of values, a row of nulls and a row of edge values.
Dataset everyColumn() {
    Dataset d;
    d.columns = {
        {QStringLiteral("iID"), FieldType::Integer},   {QStringLiteral("fMoney"), FieldType::Float},
        {QStringLiteral("sName"), FieldType::Text},    {QStringLiteral("dDate"), FieldType::DateTime},
        {QStringLiteral("bFlag"), FieldType::Boolean}, {QStringLiteral("oPhoto"), FieldType::Blob}};
    d.rows = {{qint64(7), 1234.5678, QStringLiteral("北京公司"), QDateTime(QDate(2025, 12, 12), QTime(12, 0)),
               true, QByteArray("\x89PNG", 4)},
              {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
              {std::numeric_limits<qint64>::min(), -0.01, QString(),
               QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false, QByteArray()}};
    return d;
}

// How a call failed, and after how long; class 0 when it did not fail.
struct Failure {
    WireError::Class errorClass = WireError::Class(0);
    QString message;
    qint64 ms = 0;
};

Failure failureOf(const std::function<void()>& call) {
    Failure f;
    QElapsedTimer clock;
    clock.start();
    try {
        call();
    } catch (const WireError& e) {
        f.errorClass = e.errorClass();
        f.message = e.message();
    }
    f.ms = clock.elapsed();
    return f;
}

}  // namespace

class TestWireClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindRoundTrips_data() {
        QTest::addColumn<WireRequest>("request");
        QTest::addColumn<WireAnswer>("answer");
        QVariantMap login{{QStringLiteral("userId"), 3},
                          {QStringLiteral("groups"), QVariantList{1, QStringLiteral("销售部")}}};
        QTest::newRow("query, every parameter type, rows skipped")
            << WireRequest::query(QStringLiteral("SELECT TOP 40 * FROM tlCustomer WHERE sName LIKE :asName"),
                                  everyParam(), 20)
            << WireAnswer::ofDataset(0, everyColumn());
        QTest::newRow("count only") << WireRequest::count(QStringLiteral("SELECT iID FROM tlCustomer"))
                                    << WireAnswer::rowCount(0, 123456);
        QTest::newRow("empty dataset") << WireRequest::query(QStringLiteral("SELECT * FROM t WHERE 1=0"))
                                       << WireAnswer::ofDataset(0, Dataset{everyColumn().columns, {}});
        QTest::newRow("execute") << WireRequest::execute(QStringLiteral("UPDATE t SET fremain=fremain+:d"),
                                                         {{QStringLiteral("d"), -12.5}})
                                 << WireAnswer::rowsAffected(0, 3);
        QTest::newRow("batch") << WireRequest::batch(
                                      {{QStringLiteral("INSERT INTO t (iID) VALUES (:aiID)"),
                                        {{QStringLiteral("aiID"), 1}}},
                                       {QStringLiteral("DELETE * FROM u"), {}, RowExpectation::atLeastOne()},
                                       {QStringLiteral("DELETE * FROM v"), {}, RowExpectation::exactly(2)},
                                       {QStringLiteral("DELETE * FROM w"), {}, RowExpectation::exactly(0)}})
                               << WireAnswer::rowsAffected(0, 9);
        QTest::newRow("function, every argument type, map result")
            << WireRequest::function(QStringLiteral("login"), everyValue() << QVariant(login))
            << WireAnswer::ofValue(0, login);
        QTest::newRow("function answering rows")
            << WireRequest::function(QStringLiteral("userlist")) << WireAnswer::ofDataset(0, everyColumn());
        for (const QVariant& v : everyValue())
            QTest::addRow("function answering %s", v.isValid() ? v.typeName() : "null")
                << WireRequest::function(QStringLiteral("getstockno"), {}, WireService::query())
                << WireAnswer::ofValue(0, v);
        QTest::newRow("file block") << WireRequest::file(
                                           QStringLiteral("put"),
                                           {QStringLiteral("Update\\a.dat"), 8192, QByteArray(8192, 'z')})
                                    << WireAnswer::ofValue(0, QVariant());
        QTest::newRow("file service function")
            << WireRequest::function(QStringLiteral("getfileid"), {}, WireService::file())
            << WireAnswer::ofValue(0, QStringLiteral("2025121209301525012"));
        QTest::newRow("report") << WireRequest::report(QStringLiteral("SELECT * FROM tlStockOut"),
                                                       {QStringLiteral("QDRD"), QStringLiteral("出库单.frf"),
                                                        QStringLiteral("公司")})
                                << WireAnswer::ofValue(0, QByteArray(100000, 'p'));
    }
    void everyKindRoundTrips() {
        QFETCH(WireRequest, request);
        QFETCH(WireAnswer, answer);
        TestPeer peer;
        peer.answerWith(answer);
        WireClient client(peer.host(), peer.port());
        client.setToken("session-token");

        const WireAnswer received = client.call(request);

        QCOMPARE(peer.requests().size(), 1);
        const WireRequest arrived = peer.requests().constFirst();
        request.id = arrived.id;
        request.token = "session-token";
        QCOMPARE(arrived, request);
        answer.id = arrived.id;
        QCOMPARE(received, answer);
    }

    void valuesArriveInTheirTypes() {
        TestPeer peer;
        peer.answerWith(WireAnswer::ofDataset(0, everyColumn()));
        WireClient client(peer.host(), peer.port());
        const Dataset d = client.query(QStringLiteral("SELECT * FROM t"), everyParam());

        const SqlParams arrived = peer.requests().constFirst().params;
        const QList<int> expected{QMetaType::UnknownType, QMetaType::Bool,      QMetaType::Bool,
                                  QMetaType::LongLong,    QMetaType::LongLong,  QMetaType::Double,
                                  QMetaType::Double,      QMetaType::QString,   QMetaType::QString,
                                  QMetaType::QByteArray,  QMetaType::QDateTime, QMetaType::QDate};
        QCOMPARE(arrived.size(), expected.size());
        for (qsizetype i = 0; i < arrived.size(); ++i) QCOMPARE(arrived.at(i).value.typeId(), expected.at(i));
        QVERIFY(!arrived.constFirst().value.isValid());
        QVERIFY(std::signbit(arrived.at(6).value.toDouble()));

        QCOMPARE(d.value(0, u"SNAME").toString(), QStringLiteral("北京公司"));
        QCOMPARE(d.value(0, u"iid").typeId(), int(QMetaType::LongLong));
        QCOMPARE(d.value(0, u"ddate").toDateTime(), QDateTime(QDate(2025, 12, 12), QTime(12, 0)));
        for (int c = 0; c < d.columns.size(); ++c) QVERIFY(!d.value(1, c).isValid());
    }

    void errorAnswersThrowTheirClassAndKeepTheConnection_data() {
        QTest::addColumn<WireError::Class>("errorClass");
        QTest::newRow("sql") << WireError::Class::Sql;
        QTest::newRow("not logged in") << WireError::Class::NotLoggedIn;
        QTest::newRow("refused") << WireError::Class::Refused;
        QTest::newRow("bad request") << WireError::Class::BadRequest;
        QTest::newRow("file") << WireError::Class::File;
    }
    void errorAnswersThrowTheirClassAndKeepTheConnection() {
        QFETCH(WireError::Class, errorClass);
        TestPeer peer;
        const QString serverMessage = QStringLiteral("no such column: sNmae");
        peer.answerWith(WireAnswer::error(0, errorClass, serverMessage));
        WireClient client(peer.host(), peer.port());

        const Failure f = failureOf([&] { client.execute(QStringLiteral("UPDATE t SET sNmae=1")); });
        QCOMPARE(f.errorClass, errorClass);
        QCOMPARE(f.message, serverMessage);
        QVERIFY(client.isConnected());

        peer.answerWith(WireAnswer::rowsAffected(0, 1));
        QCOMPARE(client.execute(QStringLiteral("UPDATE t SET sName=1")), 1);
        QCOMPARE(peer.connectionCount(), 1);
    }

    void silentPeerTimesOutOnceWithoutRetry() {
        TestPeer peer;
        peer.neverAnswer();
        WireClient client(peer.host(), peer.port());
        client.setRequestTimeout(300);

        const Failure f = failureOf([&] { client.query(QStringLiteral("SELECT 1")); });
        QCOMPARE(f.errorClass, WireError::Class::Timeout);
        QVERIFY2(f.ms >= 290 && f.ms < 3000, qPrintable(QString::number(f.ms)));
        QCOMPARE(f.message, WireError::lostConnectionText());
        QVERIFY(!client.isConnected());

        QThread::msleep(400);  // a retry would have arrived by now
        QCOMPARE(peer.connectionCount(), 1);
        QCOMPARE(peer.requests().size(), 1);
    }

    void refusedConnectionFailsAtOnce() {
        WireClient client(QStringLiteral("127.0.0.1"), TestPeer::refusingPort());
        QCOMPARE(client.connectTimeout(), 60000);
        QCOMPARE(client.requestTimeout(), 30000);
        const Failure f = failureOf([&] { client.query(QStringLiteral("SELECT 1")); });
        QCOMPARE(f.errorClass, WireError::Class::Transport);
        QVERIFY2(f.ms < 2000, qPrintable(QString::number(f.ms)));
        QCOMPARE(f.message, WireError::lostConnectionText());
    }

    // A listener whose accept queue is full drops new connection attempts unanswered, as an
    // unreachable host would. This thread runs no event loop meanwhile, so nothing accepts.
    void unansweredConnectTimesOut() {
        QTcpServer listener;
        listener.setListenBacklogSize(0);
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        QTcpSocket filler;
        filler.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(filler.waitForConnected(2000));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        if (probe.waitForConnected(200)) QSKIP("this system accepts connections beyond the listen backlog");
        probe.abort();

        WireClient client(QStringLiteral("127.0.0.1"), listener.serverPort());
        client.setConnectTimeout(300);
        const Failure f = failureOf([&] { client.query(QStringLiteral("SELECT 1")); });
        QCOMPARE(f.errorClass, WireError::Class::Timeout);
        QVERIFY2(f.ms >= 290 && f.ms < 3000, qPrintable(QString::number(f.ms)));
        QCOMPARE(f.message, WireError::lostConnectionText());
    }

    void brokenAnswersCostTheConnectionOnly_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("close");
        QByteArray huge = WireFrame::encode("");
        huge[6] = huge[7] = huge[8] = huge[9] = '\xff';
        const QByteArray good = WireAnswer::rowsAffected(1, 1).toFrame();
        QTest::newRow("garbage") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << false;
        QTest::newRow("4 GiB announced") << huge << false;
        QTest::newRow("truncated, then closed") << good.left(good.size() - 2) << true;
        QTest::newRow("closed without answer") << QByteArray() << true;
        QTest::newRow("not an answer") << WireFrame::encode(QByteArray("\xa0", 1)) << false;
        QTest::newRow("answer to another request") << WireAnswer::rowsAffected(999, 1).toFrame() << false;
        QTest::newRow("answer of another kind") << WireAnswer::ofValue(1, 1).toFrame() << false;
    }
    void brokenAnswersCostTheConnectionOnly() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, close);
        TestPeer peer;
        peer.setResponder([&](const WireRequest&) { return TestPeer::Reply{reply, close}; });
        WireClient client(peer.host(), peer.port());
        client.setRequestTimeout(5000);

        const Failure f = failureOf([&] { client.execute(QStringLiteral("DELETE * FROM t")); });
        QCOMPARE(f.errorClass, WireError::Class::Transport);
        QVERIFY(f.ms < 4000);  // failed on what it read, not by waiting out the time-out
        QVERIFY(!client.isConnected());

        peer.answerWith(WireAnswer::rowsAffected(0, 2));
        QCOMPARE(client.execute(QStringLiteral("DELETE * FROM t")), 2);
        QCOMPARE(peer.connectionCount(), 2);
        QCOMPARE(peer.requests().size(), 2);
    }

    void connectionClosedWhileIdleIsReplacedBeforeSending() {
        TestPeer peer;
        peer.setResponder([](const WireRequest& r) {
            return TestPeer::Reply{WireAnswer::rowsAffected(r.id, 1).toFrame(), true};
        });
        WireClient client(peer.host(), peer.port());
        QCOMPARE(client.execute(QStringLiteral("UPDATE t SET i=1")), 1);
        QThread::msleep(100);  // the peer's close reaches this side
        QCOMPARE(client.execute(QStringLiteral("UPDATE t SET i=1")), 1);
        QCOMPARE(peer.connectionCount(), 2);
        QCOMPARE(peer.requests().size(), 2);
    }

    void unencodableRequestIsNotSent() {
        TestPeer peer;
        peer.answerWith(WireAnswer::rowsAffected(0, 1));
        WireClient client(peer.host(), peer.port());
        const Failure f = failureOf([&] {
            client.execute(QStringLiteral("UPDATE t SET d=:d"), {{QStringLiteral("d"), QTime(8, 0)}});
        });
        QCOMPARE(f.errorClass, WireError::Class::BadRequest);
        QCOMPARE(peer.connectionCount(), 0);
    }

    void clientWorksFromAnotherThread() {
        TestPeer peer;
        peer.answerWith(WireAnswer::rowCount(0, 5));
        qint64 counted = -1;
        QThread* thread = QThread::create([&] {
            WireClient client(peer.host(), peer.port());
            counted = client.count(QStringLiteral("SELECT iID FROM t"));
        });
        thread->start();
        QVERIFY(thread->wait(10000));
        delete thread;
        QCOMPARE(counted, 5);
    }
};

ORDIX_TEST(TestWireClient)
#include "test_wireclient.moc"

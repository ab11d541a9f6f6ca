// The voice relay against scripted clients on loopback: the protocol's cases byte for byte, the
// cases whose outcome we mend (one row per caller, REPE alone for a caller that is gone, every call
// of a closing connection ended), identity from the session, and audio framed by its length.
#include <QRegularExpression>
#include <QTest>

#include "phonerelay.h"
#include "relayharness.h"
#include "testregistry.h"

namespace {

QByteArray auth(const QString& name) {
    for (const RelayIdentity& u : TestUsers)
        if (u.userName == name) return RelayFrame::token(testToken(u.userId));
    return {};
}
QByteArray sig(const QString& a, const char* verb, const QString& b) {
    return RelayFrame::signal(a, QString::fromLatin1(verb), b);
}
QByteArray audio(char seed) {
    QByteArray pcm(1625, seed);
    pcm.replace(100, 17, "QD%@PA@UOFFDB$&%@");  // samples that spell a frame stay samples
    return RelayFrame::audio(pcm);
}

}  // namespace

class TestPhoneRelay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scripts_data() {
        addScriptColumns();

        const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
        // The frames of the protocol's own cases, as they must stand on the wire.
        const QByteArray calo("QD%@PA@UCALOB$&%@"), repo("QD%@PA@UREPOB$&%@"), repy("QD%@PA@UREPYB$&%@");
        const QByteArray offd("QD%@PA@UOFFDB$&%@"), repe("QD%@PA@UREPEB$&%@");
        const RelayScript call = {{0, auth(A) + sig(A, "CALL", B), false, {{0, calo}}}};
        // A calls B, B answers.
        const RelayScript answered =
            call + RelayScript{{1, auth(B) + sig(A, "REPY", B), false, {{1, repo}, {0, repy}}}};

        QTest::newRow("call registered") << 1 << call << QStringList{"1|CALL|A|B|1|-1"};

        QTest::newRow("answer connects both sides and audio flows both ways")
            << 2
            << answered + RelayScript{{0, audio('a'), false, {{1, audio('a')}}},
                                      {1, audio('b'), false, {{0, audio('b')}}}}
            << QStringList{"1|REPY|A|B|1|2"};

        QTest::newRow("call to a party in an answered call is busy")
            << 3
            << answered +
                   RelayScript{
                       {2, auth(C) + sig(C, "CALL", B), false, {{2, QByteArray("QD%@PC@UBUSYB$&%@")}}}}
            << QStringList{"1|REPY|A|B|1|2"};

        // Mended: the caller's row is updated and CALO answered, without a second row.
        QTest::newRow("calling again keeps one row")
            << 1 << call + RelayScript{{0, sig(A, "CALL", B), false, {{0, calo}}}}
            << QStringList{"1|CALL|A|B|1|-1"};

        QTest::newRow("callee hangs up")
            << 2 << answered + RelayScript{{1, sig(B, "OFFD", A), false, {{0, offd}}}} << QStringList{};

        QTest::newRow("caller hangs up before the answer")
            << 1 << call + RelayScript{{0, sig(A, "OFFD", B), false}} << QStringList{};

        QTest::newRow("caller's connection drops during the call")
            << 2 << answered + RelayScript{{0, {}, true, {{1, offd}}}} << QStringList{};

        QTest::newRow("audio before the answer dropped")
            << 2
            << call + RelayScript{{0, audio('x'), false},
                                  {1, auth(B) + sig(A, "REPY", B), false, {{1, repo}, {0, repy}}},
                                  {0, audio('y'), false, {{1, audio('y')}}}}
            << QStringList{"1|REPY|A|B|1|2"};

        QTest::newRow("answer to no call fails")
            << 1 << RelayScript{{0, auth(B) + sig(A, "REPY", B), false, {{0, repe}}}} << QStringList{};

        // Mended: REPE alone, and the call is gone.
        QTest::newRow("answer after the caller left fails")
            << 2 << call + RelayScript{{0, {}, true}, {1, auth(B) + sig(A, "REPY", B), false, {{1, repe}}}}
            << QStringList{};

        QTest::newRow("frames naming another party dropped")
            << 3
            << answered + RelayScript{{2, auth(C) + sig(A, "OFFD", B) + sig(A, "REPY", B) + sig(B, "CALL", C),
                                       false},
                                      {2, sig(B, "OFFD", A) + sig(C, "REPY", A), false},
                                      {0, audio('z'), false, {{1, audio('z')}}}}
            << QStringList{"1|REPY|A|B|1|2"};

        QTest::newRow("audio then a hang-up in one write")
            << 2
            << answered +
                   RelayScript{{1, audio('q') + sig(B, "OFFD", A), false, {{0, audio('q')}, {0, offd}}}}
            << QStringList{};

        QTest::newRow("connection without a session is heard and told nothing")
            << 3
            << RelayScript{{1, sig(C, "CALL", A) + audio('n'), false},
                           {2, RelayFrame::token("forged") + sig(B, "CALL", A), false},
                           {0, auth(A) + sig(A, "CALL", B), false, {{0, calo}}}}
            << QStringList{"1|CALL|A|B|1|-1"};

        // "丂" is 0x81 0x40: read as raw bytes, the caller field would end inside it.
        const QString yi = QStringLiteral("丂U"), zhang = QStringLiteral("张三");
        QTest::newRow("GBK names")
            << 2
            << RelayScript{{0, auth(yi) + sig(yi, "CALL", zhang), false, {{0, sig(yi, "CALO", zhang)}}},
                           {1,
                            auth(zhang) + sig(yi, "REPY", zhang),
                            false,
                            {{1, sig(yi, "REPO", zhang)}, {0, sig(yi, "REPY", zhang)}}}}
            << QStringList{"1|REPY|丂U|张三|1|2"};

        // Mended: A answered C's call and then called B; when A's connection drops, both calls end
        // and C hears of it.
        QTest::newRow("closing connection ends every call it is in")
            << 3
            << RelayScript{{0, auth(C) + sig(C, "CALL", A), false, {{0, sig(C, "CALO", A)}}},
                           {1,
                            auth(A) + sig(C, "REPY", A),
                            false,
                            {{1, sig(C, "REPO", A)}, {0, sig(C, "REPY", A)}}},
                           {1, sig(A, "CALL", B), false, {{1, calo}}},
                           {1, {}, true, {{0, sig(C, "OFFD", A)}}}}
            << QStringList{};
    }
    void scripts() { runScriptRow<PhoneRelay>(TestUsers, RelayFrameReader::Stream::Voice); }

    // The callee stops reading while the caller talks: once what the relay holds for it passes the
    // cap, it is closed as if it had hung up, and the caller goes on to other calls.
    void listenerThatStopsReadingIsClosed() {
        PhoneRelay relay(testSessions(TestUsers));
        RelayHarness h;
        QVERIFY(h.start(relay, 2, RelayFrameReader::Stream::Voice));
        const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
        h.run({{0, auth(A) + sig(A, "CALL", B), false, {{0, sig(A, "CALO", B)}}},
               {1, auth(B) + sig(A, "REPY", B), false, {{1, sig(A, "REPO", B)}, {0, sig(A, "REPY", B)}}}});
        if (QTest::currentTestFailed()) return;
        h.stopReading(1);

        QByteArray burst;
        for (int i = 0; i < 64; ++i) burst += audio(char(i));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^phone connection 2 closed: its peer does not read"));
        QVERIFY(h.writeUntilOneCloses(relay, 0, burst));
        QCOMPARE(relay.table().rowCount(), 0);
        QTRY_COMPARE(h.client(0).received.last(), sig(A, "OFFD", B));

        h.client(0).socket->write(sig(A, "CALL", C));
        QTRY_COMPARE(h.client(0).received.last(), sig(A, "CALO", C));
    }

    void audioOverTheLimitClosesOnlyThatConnection() {
        checkOverflowClosesOnlyThatConnection<PhoneRelay>(RelayFrameReader::Stream::Voice,
                                                          QByteArray("QD%@L\xff\xff", 7));
    }
};

ORDIX_TEST(TestPhoneRelay)
#include "test_phonerelay.moc"

// The message relay against scripted clients on loopback: the protocol's cases byte for byte (frames
// to clients end with a line end), the cases whose outcome we mend (one row per connection, each
// connection told once), identity from the session, and frames merged or split by TCP.
#include <QRegularExpression>
#include <QTest>

#include "chatrelay.h"
#include "gbk.h"
#include "relayharness.h"
#include "testregistry.h"

namespace {

QByteArray auth(int id) {
    return RelayFrame::token(testToken(id));
}
QByteArray frame(char kind, const QString& a, const QString& b) {
    return RelayFrame::toRelay(kind, a, b);
}
// Session token and F frame, as a client announces itself.
QByteArray hello(int id, const QString& name) {
    return auth(id) + frame('F', QString::number(id), name);
}
QByteArray message(const QString& ids, const QString& body) {
    return frame('S', ids, body);
}
QByteArray out(const QString& text) {
    return gbkBytes(text);
}

}  // namespace

class TestChatRelay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scripts_data() {
        addScriptColumns();

        const QString A = QStringLiteral("A"), B = QStringLiteral("B");
        const QByteArray f7 = out(QStringLiteral("QD%@F7,@UA,$&%@A\n"));
        const QByteArray f97 = out(QStringLiteral("QD%@F9,7,@UB,A,$&%@B\n"));
        // A and B online, in that order.
        const RelayScript online = {{0, hello(7, A), false, {{0, f7}}},
                                    {1, hello(9, B), false, {{0, f97}, {1, f97}}}};

        QTest::newRow("arrivals announced to everyone, the newcomer too")
            << 2 << online << QStringList{"A|7|1|", "B|9|2|"};

        QTest::newRow("message reaches the recipient with its own id and name")
            << 2
            << online + RelayScript{{0,
                                     message("9,", "[A To B]:hello"),
                                     false,
                                     {{1, out(QStringLiteral("QD%@S9@U[A To B]:hello$&%@\n"))}}}}
            << QStringList{"A|7|1|", "B|9|2|"};

        QTest::newRow("offline recipient comes back to the sender")
            << 2
            << online + RelayScript{{0,
                                     message("9,12", "[A To B,C]:hello"),
                                     false,
                                     {{1, out(QStringLiteral("QD%@S9@U[A To B]:hello$&%@\n"))},
                                      {0, out(QStringLiteral("QD%@E12,@C,@U[A To B,C]:hello$&%@\n"))}}}}
            << QStringList{"A|7|1|", "B|9|2|"};

        QTest::newRow("undelivered lists in reverse order of the request")
            << 1
            << RelayScript{{0, hello(7, A), false, {{0, f7}}},
                           {0,
                            message("12,13,", "[A To C,D,]:x"),
                            false,
                            {{0, out(QStringLiteral("QD%@E13,12,@D,C,@U[A To C,D,]:x$&%@\n"))}}}}
            << QStringList{"A|7|1|"};

        QTest::newRow("departure announced, the last one leaves silently")
            << 2
            << online +
                   RelayScript{{1, {}, true, {{0, out(QStringLiteral("QD%@O7,@UA,$&%@B\n"))}}}, {0, {}, true}}
            << QStringList{};

        const QByteArray list = out(QStringLiteral("QD%@L9,7,@UB,A,$&%@\n"));
        QTest::newRow("list request answered to every online connection")
            << 2 << online + RelayScript{{0, frame('L', "7", A), false, {{0, list}, {1, list}}}}
            << QStringList{"A|7|1|", "B|9|2|"};

        // Mended: the same user on two connections has two rows, but each connection hears a
        // broadcast once (not once per row), and a message reaches both.
        const QByteArray f77 = out(QStringLiteral("QD%@F7,7,@UA,A,$&%@A\n"));
        const QByteArray toA = out(QStringLiteral("QD%@S7@U[B To A]:hi$&%@\n"));
        const QByteArray f977 = out(QStringLiteral("QD%@F9,7,7,@UB,A,A,$&%@B\n"));
        QTest::newRow("same user twice: two rows, told once per connection")
            << 3
            << RelayScript{{0, hello(7, A), false, {{0, f7}}},
                           {1, hello(7, A), false, {{0, f77}, {1, f77}}},
                           {2, hello(9, B), false, {{0, f977}, {1, f977}, {2, f977}}},
                           {2, message("7,", "[B To A]:hi"), false, {{0, toA}, {1, toA}}}}
            << QStringList{"A|7|1|", "A|7|2|", "B|9|3|"};

        // Mended: a second F replaces the connection's row, so its close leaves nothing behind.
        const QByteArray f79 = out(QStringLiteral("QD%@F7,9,@UA,B,$&%@A\n"));
        QTest::newRow("second F on a connection replaces its row")
            << 2
            << RelayScript{{0, hello(9, B), false, {{0, out(QStringLiteral("QD%@F9,@UB,$&%@B\n"))}}},
                           {1, hello(7, A), false, {{0, f79}, {1, f79}}},
                           {1, frame('F', "7", A), false, {{0, f79}, {1, f79}}},
                           {1, {}, true, {{0, out(QStringLiteral("QD%@O9,@UB,$&%@A\n"))}}}}
            << QStringList{"B|9|1|"};

        QTest::newRow("message naming another sender dropped")
            << 2
            << online + RelayScript{{0, message("9,", "[B To B]:forged"), false},
                                    {0,
                                     message("9,", "[A To B]:real"),
                                     false,
                                     {{1, out(QStringLiteral("QD%@S9@U[A To B]:real$&%@\n"))}}}}
            << QStringList{"A|7|1|", "B|9|2|"};

        QTest::newRow("F naming another user dropped")
            << 2
            << RelayScript{{0, hello(9, B), false, {{0, out(QStringLiteral("QD%@F9,@UB,$&%@B\n"))}}},
                           {1, auth(7) + frame('F', "9", B), false},
                           {1, frame('F', "7", B), false},
                           {1, frame('F', "9", A), false},
                           {1, frame('F', "7", A), false, {{0, f79}, {1, f79}}}}
            << QStringList{"B|9|1|", "A|7|2|"};

        // The login window's probe connects and says nothing; a client with a bad token is no better.
        const QByteArray f127 = out(QStringLiteral("QD%@F12,7,@UC,A,$&%@C\n"));
        QTest::newRow("connection without a session is heard and told nothing")
            << 4
            << RelayScript{{0, hello(7, A), false, {{0, f7}}},
                           {1, frame('F', "9", B) + frame('L', "9", B) + message("7,", "[B To A]:x"), false},
                           {2, RelayFrame::token("forged") + frame('F', "9", B), false},
                           {3, hello(12, QStringLiteral("C")), false, {{0, f127}, {3, f127}}},
                           {3,
                            message("9,", "[C To B]:x"),
                            false,
                            {{3, out(QStringLiteral("QD%@E9,@B,@U[C To B]:x$&%@\n"))}}}}
            << QStringList{"A|7|1|", "C|12|4|"};

        QTest::newRow("two frames in one write")
            << 1
            << RelayScript{{0,
                            hello(7, A) + frame('L', "7", A),
                            false,
                            {{0, f7}, {0, out(QStringLiteral("QD%@L7,@UA,$&%@\n"))}}}}
            << QStringList{"A|7|1|"};

        // 张三 is D5C5 C8FD in GBK; the cut falls between the two bytes of 张.
        const QString zhang = QStringLiteral("张三"), yi = QStringLiteral("丂U");
        const QByteArray split = message("6,", "[张三 To 丂U]:4F3A");
        const int cut = split.indexOf('\xd5') + 1;
        const QByteArray fz = out(QStringLiteral("QD%@F5,@U张三,$&%@张三\n"));
        const QByteArray fyz = out(QStringLiteral("QD%@F6,5,@U丂U,张三,$&%@丂U\n"));
        QTest::newRow("frame split over two writes, GBK names")
            << 2
            << RelayScript{{0, hello(5, zhang), false, {{0, fz}}},
                           {1, hello(6, yi), false, {{0, fyz}, {1, fyz}}},
                           {0, split.left(cut), false},
                           {0,
                            split.mid(cut),
                            false,
                            {{1, out(QStringLiteral("QD%@S6@U[张三 To 丂U]:4F3A$&%@\n"))}}},
                           {1,
                            message("5,", "[丂U To 张三]:AB12"),
                            false,
                            {{0, out(QStringLiteral("QD%@S5@U[丂U To 张三]:AB12$&%@\n"))}}}}
            << QStringList{"张三|5|1|", "丂U|6|2|"};

        // Names beyond GBK travel in GB18030, which writes what GBK holds in GBK's own bytes.
        const QString smile = QStringLiteral("笑😀"), rare = QStringLiteral("𪚥");
        const QByteArray fs = gb18030::encode(QStringLiteral("QD%@F3,@U笑😀,$&%@笑😀\n"));
        const QByteArray frs = gb18030::encode(QStringLiteral("QD%@F4,3,@U𪚥,笑😀,$&%@𪚥\n"));
        QTest::newRow("names beyond GBK")
            << 2
            << RelayScript{{0, hello(3, smile), false, {{0, fs}}},
                           {1, hello(4, rare), false, {{0, frs}, {1, frs}}},
                           {0,
                            message("4,", "[笑😀 To 𪚥]:4F3A"),
                            false,
                            {{1, gb18030::encode(QStringLiteral("QD%@S4@U[笑😀 To 𪚥]:4F3A$&%@\n"))}}}}
            << QStringList{"笑😀|3|1|", "𪚥|4|2|"};

        QTest::newRow("malformed messages dropped")
            << 2
            << online +
                   RelayScript{{0,
                                message("9,", "A To B]:no bracket") + message("9,", "[A To B] no colon") +
                                    message("9,", "[A B]:no to") + message("", "[A To B]:no ids") +
                                    message("9,12,", "[A To B,]:names short") +
                                    frame('S', "9,", {}).replace("@U", ""),
                                false},
                               {0,
                                message("9,", "[A To B]:ok"),
                                false,
                                {{1, out(QStringLiteral("QD%@S9@U[A To B]:ok$&%@\n"))}}}}
            << QStringList{"A|7|1|", "B|9|2|"};
    }
    void scripts() { runScriptRow<ChatRelay>(TestUsers, RelayFrameReader::Stream::FromChatRelay); }

    void stopClosesEveryConnectionAndEmptiesTheTable() {
        ChatRelay relay(testSessions(TestUsers));
        RelayHarness h;
        QVERIFY(h.start(relay, 2, RelayFrameReader::Stream::FromChatRelay));
        h.run({{0, hello(7, QStringLiteral("A")), false, {{0, out(QStringLiteral("QD%@F7,@UA,$&%@A\n"))}}}});
        QCOMPARE(relay.table().rowCount(), 1);
        relay.close();
        QCOMPARE(relay.table().rowCount(), 0);
        QCOMPARE(relay.connectionCount(), 0);
        QTRY_COMPARE(h.client(1).socket->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(relay.listen(QHostAddress::LocalHost, 0));
    }

    // B stops reading while A writes to it: once what the relay holds for B passes the cap, B is
    // closed and offline - A's messages to it come back, its departure is announced - and C is served.
    void readerThatStopsReadingIsClosed() {
        ChatRelay relay(testSessions(TestUsers));
        RelayHarness h;
        QVERIFY(h.start(relay, 3, RelayFrameReader::Stream::FromChatRelay));
        const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
        const QByteArray f97 = out(QStringLiteral("QD%@F9,7,@UB,A,$&%@B\n"));
        const QByteArray f1297 = out(QStringLiteral("QD%@F12,9,7,@UC,B,A,$&%@C\n"));
        h.run({{0, hello(7, A), false, {{0, out(QStringLiteral("QD%@F7,@UA,$&%@A\n"))}}},
               {1, hello(9, B), false, {{0, f97}, {1, f97}}},
               {2, hello(12, C), false, {{0, f1297}, {1, f1297}, {2, f1297}}}});
        if (QTest::currentTestFailed()) return;
        h.stopReading(1);

        QByteArray burst;
        for (int i = 0; i < 4; ++i) burst += message("9,", "[A To B]:" + QString(60000, u'x'));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^chat connection 2 closed: its peer does not read"));
        QVERIFY(h.writeUntilOneCloses(relay, 0, burst));
        QCOMPARE(tableRows(relay.table()), (QStringList{"A|7|1|", "C|12|3|"}));
        const QByteArray left = out(QStringLiteral("QD%@O12,7,@UC,A,$&%@B\n"));
        QTRY_VERIFY(h.client(2).received.contains(left));
        QTRY_VERIFY(h.client(0).received.contains(left));
        const QList<QByteArray>& toA = h.client(0).received;
        QVERIFY(std::any_of(toA.begin(), toA.end(),
                            [](const QByteArray& f) { return f.startsWith("QD%@E9,@B,@U[A To B]:x"); }));

        h.client(0).socket->write(message("12,", "[A To C]:still here"));
        QTRY_COMPARE(h.client(2).received.last(), out(QStringLiteral("QD%@S12@U[A To C]:still here$&%@\n")));
    }

    void oversizedFrameClosesOnlyThatConnection() {
        checkOverflowClosesOnlyThatConnection<ChatRelay>(
            RelayFrameReader::Stream::FromChatRelay,
            "QD%@S" + QByteArray(RelayFrameReader::MaxChatFrame + 1, '1'));
    }
};

ORDIX_TEST(TestChatRelay)
#include "test_chatrelay.moc"

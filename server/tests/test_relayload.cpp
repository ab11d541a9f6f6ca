// The relays of a real server under load, on loopback: 100 clients logged in with sessions exchange
// 10,000 coded messages with none lost and each sender's messages in order, and 20 calls stream
// audio both ways with every frame forwarded intact and in order. Writes carry many frames at once,
// so TCP merges and splits them as it likes.
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include "gbk.h"
#include "relayframereader.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

constexpr int Clients = 100;
constexpr int MessagesPerClient = 100;
constexpr int RecipientsPerClient = 10;
constexpr int Calls = 20;
constexpr int AudioFramesPerParty = 50;
constexpr int PcmSize = 1625;

struct LoadClient {
    int index = 0;
    QString name;
    QByteArray token;
    QTcpSocket socket;
    RelayFrameReader reader;
    std::function<void(const RelayFrame&)> onFrame;

    LoadClient(int i, RelayFrameReader::Stream stream) : index(i), reader(stream) {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] {
            reader.feed(socket.readAll());
            while (auto f = reader.next()) onFrame(*f);
        });
    }
    void open(quint16 port) {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
};

int userId(int i) {
    return 1000 + i;
}
QString userName(int i) {
    return QStringLiteral("用户%1").arg(i);
}

QByteArray audioFrame(int party, int seq) {
    QByteArray pcm(PcmSize, char(party * 31 + seq));
    qToBigEndian<quint32>(quint32(party << 16 | seq), pcm.data());
    return RelayFrame::audio(pcm);
}

}  // namespace

class TestRelayLoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }

    void hundredClientsExchangeTenThousandMessages() {
        const StringCodec codec;
        const QByteArray key = CodecKeys().chat;
        std::vector<std::unique_ptr<LoadClient>> clients;
        int lists = 0, messages = 0, undelivered = 0, wrong = 0;
        // next[recipient][sender]: the sequence number expected next
        std::vector<std::vector<int>> next(Clients, std::vector<int>(Clients, 0));

        for (int i = 0; i < Clients; ++i) {
            auto c = std::make_unique<LoadClient>(i, RelayFrameReader::Stream::FromChatRelay);
            c->name = userName(i);
            c->token = m_server.sessionFor(userId(i), c->name);
            QVERIFY(!c->token.isEmpty());
            c->onFrame = [&, c = c.get()](const RelayFrame& f) {
                if (f.kind == 'F') ++lists;
                if (f.kind == 'E') ++undelivered;
                if (f.kind != 'S') return;
                ++messages;
                // "[sender To me]:coded" where the plain text is "sender seq"
                const auto fields = f.fields();
                if (!fields) {
                    ++wrong;
                    return;
                }
                const qsizetype close = fields->b.indexOf(u"]:");
                const std::optional<QString> text = codec.decode(fields->b.mid(close + 2), key);
                const QStringList parts = text ? text->split(u' ') : QStringList();
                if (close < 0 || fields->a != QString::number(userId(c->index)) || parts.size() != 2) {
                    ++wrong;
                    return;
                }
                const int sender = parts[0].toInt(), seq = parts[1].toInt();
                const QString head = u'[' + userName(sender) + u" To " + c->name + u"]:";
                if (!fields->b.startsWith(head) || next[c->index][sender] != seq) ++wrong;
                next[c->index][sender] = seq + 1;
            };
            c->open(m_server.chatPort());
            c->socket.write(RelayFrame::token(c->token) +
                            RelayFrame::toRelay('F', QString::number(userId(i)), c->name));
            clients.push_back(std::move(c));
        }
        // The k-th arrival is announced to k connections.
        QTRY_COMPARE_WITH_TIMEOUT(lists, Clients * (Clients + 1) / 2, 20000);

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Clients; ++i) {
            QByteArray batch;
            for (int k = 0; k < MessagesPerClient; ++k) {
                const int to = (i + 1 + (k % RecipientsPerClient) * 7) % Clients;
                const QString coded =
                    codec.encode(QString::number(i) + u' ' + QString::number(k / RecipientsPerClient), key);
                batch += RelayFrame::toRelay(
                    'S', QString(QString::number(userId(to)) + u','),
                    QString(u'[' + userName(i) + u" To " + userName(to) + u",]:" + coded));
                // Ten frames a write; TCP cuts them where it likes.
                if (k % 10 == 9) {
                    clients[i]->socket.write(batch);
                    batch.clear();
                }
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages, Clients * MessagesPerClient, 30000);
        qInfo("%d messages relayed in %lld ms", messages, timer.elapsed());
        QCOMPARE(wrong, 0);
        QCOMPARE(undelivered, 0);
        for (int r = 0; r < Clients; ++r)
            for (int s = 0; s < Clients; ++s)
                QVERIFY(next[r][s] == 0 || next[r][s] == MessagesPerClient / RecipientsPerClient);
    }

    void callsStreamAudioInOrder() {
        // Party i calls party i + Calls; both stream audio once the call is answered.
        std::vector<std::unique_ptr<LoadClient>> parties;
        int registered = 0, answered = 0, frames = 0, wrong = 0;
        std::vector<int> next(2 * Calls, 0);
        for (int i = 0; i < 2 * Calls; ++i) {
            auto c = std::make_unique<LoadClient>(i, RelayFrameReader::Stream::Voice);
            c->name = userName(i);
            c->token = m_server.sessionFor(userId(i), c->name);
            c->onFrame = [&, c = c.get()](const RelayFrame& f) {
                if (f.type == RelayFrame::Type::Text) {
                    if (f.text.contains(u"@UCALO")) ++registered;
                    if (f.text.contains(u"@UREPY")) ++answered;
                    return;
                }
                ++frames;
                const int partner = (c->index + Calls) % (2 * Calls);
                if (f.bytes != audioFrame(partner, next[c->index])) ++wrong;
                ++next[c->index];
            };
            c->open(m_server.phonePort());
            parties.push_back(std::move(c));
        }
        for (int i = 0; i < Calls; ++i)
            parties[i]->socket.write(RelayFrame::token(parties[i]->token) +
                                     RelayFrame::signal(userName(i), u"CALL", userName(i + Calls)));
        // A callee may answer only once the call is in the table: wait for every CALO.
        QTRY_COMPARE_WITH_TIMEOUT(registered, Calls, 10000);
        for (int i = Calls; i < 2 * Calls; ++i)
            parties[i]->socket.write(RelayFrame::token(parties[i]->token) +
                                     RelayFrame::signal(userName(i - Calls), u"REPY", userName(i)));
        QTRY_COMPARE_WITH_TIMEOUT(answered, Calls, 10000);

        for (int seq = 0; seq < AudioFramesPerParty; seq += 5)
            for (int i = 0; i < 2 * Calls; ++i) {
                QByteArray burst;
                for (int k = seq; k < seq + 5; ++k) burst += audioFrame(i, k);
                parties[i]->socket.write(burst);
            }
        QTRY_COMPARE_WITH_TIMEOUT(frames, 2 * Calls * AudioFramesPerParty, 30000);
        QCOMPARE(wrong, 0);
    }

private:
    testkit::TestServer m_server;
};

ORDIX_TEST(TestRelayLoad)
#include "test_relayload.moc"

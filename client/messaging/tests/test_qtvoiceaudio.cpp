// The voice window's Qt Multimedia sound without a sound card: the call's format, a tone read
// through the microphone's path from a buffer, framed and carried by the voice relay, written by
// the loudspeaker's path into a device; the loudspeaker's bound; and a call on a machine without
// any sound device.
#include <QApplication>
#include <QAudioDevice>
#include <QBuffer>
#include <QLabel>
#include <QMediaDevices>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "dialogs.h"
#include "qtvoiceaudio.h"
#include "relayframe.h"
#include "relayframereader.h"
#include "testregistry.h"
#include "voiceclient.h"

using testkit::ClientServerTest;

namespace {

// A sine of `hz` as unsigned 8-bit samples at the call's rate.
QByteArray toneSamples(int hz, int samples) {
    QByteArray pcm(samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        pcm[i] = char(128 + std::lround(100 * std::sin(2 * M_PI * hz * i / voice::SampleRate)));
    return pcm;
}

// A blocking client of the voice relay; the relay runs on the server's thread.
struct RelayClient {
    QTcpSocket socket;
    RelayFrameReader reader{RelayFrameReader::Stream::Voice};

    RelayClient(testkit::TestServer& server, qint64 userId, const QString& name) {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.phonePort());
        if (socket.waitForConnected(5000)) socket.write(RelayFrame::token(server.sessionFor(userId, name)));
    }
    std::optional<RelayFrame> next() {
        while (true) {
            if (auto f = reader.next()) return f;
            if (!socket.waitForReadyRead(5000)) return std::nullopt;
            reader.feed(socket.readAll());
        }
    }
    QString nextVerb() {
        const auto f = next();
        const auto fields = f ? f->fields() : std::nullopt;
        return fields ? fields->b.left(4) : QString();
    }
};

}  // namespace

class TestQtVoiceAudio : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void callFormatIsEightKilohertzMonoUnsignedBytes();
    void toneGoesThroughTheRelayByteForByte();
    void loudspeakerKeepsAboutOneSecond();
    void withoutASoundDeviceTheCallStillSignals();
};

void TestQtVoiceAudio::callFormatIsEightKilohertzMonoUnsignedBytes() {
    const QAudioFormat f = voice::callFormat();
    QCOMPARE(f.sampleRate(), 8000);
    QCOMPARE(f.channelCount(), 1);
    QCOMPARE(f.sampleFormat(), QAudioFormat::UInt8);
    QCOMPARE(f.bytesForDuration(1000000), 8000);
    QCOMPARE(f.durationForBytes(voice::ChunkBytes), 203125);
}

void TestQtVoiceAudio::toneGoesThroughTheRelayByteForByte() {
    // 2.5 s of a 1 kHz tone handed over in slices of odd sizes: twelve whole chunks, and the 500
    // bytes left wait for more.
    const QByteArray tone = toneSamples(1000, 20000);
    QtVoiceInput input;
    QList<QByteArray> chunks;
    connect(&input, &VoiceInput::chunkReady, this, [&chunks](const QByteArray& pcm) { chunks << pcm; });
    for (qsizetype at = 0, slice = 1; at < tone.size(); at += slice, slice = slice * 3 + 7) {
        QBuffer b;
        b.setData(tone.mid(at, slice));
        b.open(QIODevice::ReadOnly);
        input.readFrom(b);
    }
    QCOMPARE(chunks.size(), 12);
    for (const QByteArray& c : chunks) QCOMPARE(c.size(), voice::ChunkBytes);
    QVERIFY(chunks.join() == tone.left(12 * voice::ChunkBytes));

    // A call in the relay between two sessions, then the chunks from caller to callee.
    RelayClient caller(*server, 1, QStringLiteral("admin"));
    RelayClient callee(*server, 2, QStringLiteral("zhang"));
    caller.socket.write(RelayFrame::signal(u"admin", u"CALL", u"zhang"));
    QCOMPARE(caller.nextVerb(), QStringLiteral("CALO"));
    callee.socket.write(RelayFrame::signal(u"admin", u"REPY", u"zhang"));
    QCOMPARE(callee.nextVerb(), QStringLiteral("REPO"));
    QCOMPARE(caller.nextVerb(), QStringLiteral("REPY"));
    for (const QByteArray& c : chunks) caller.socket.write(RelayFrame::audio(c));
    while (caller.socket.bytesToWrite() > 0 && caller.socket.waitForBytesWritten(5000)) {
    }

    QBuffer speaker;
    speaker.open(QIODevice::WriteOnly);
    QtVoiceOutput output;
    output.startOn(speaker);
    for (int i = 0; i < chunks.size(); ++i) {
        const auto f = callee.next();
        QVERIFY(f && f->type == RelayFrame::Type::Audio);
        output.play(f->pcm());
    }
    QVERIFY(speaker.data() == chunks.join());
    QCOMPARE(output.queue().dropped(), 0);
}

void TestQtVoiceAudio::loudspeakerKeepsAboutOneSecond() {
    PcmQueue q;
    q.push(numberedChunk(1, 0));
    QVERIFY(q.take(100) == numberedChunk(1, 0).left(100));
    for (int n = 1; n < 7; ++n) q.push(numberedChunk(1, n));
    // Seven chunks came and the three oldest went (the first already begun): the newest four remain.
    QCOMPARE(q.dropped(), 3);
    QCOMPARE(q.size(), 4 * voice::ChunkBytes);
    QVERIFY(q.take(1 << 20) ==
            numberedChunk(1, 3) + numberedChunk(1, 4) + numberedChunk(1, 5) + numberedChunk(1, 6));
    QCOMPARE(q.size(), 0);
}

void TestQtVoiceAudio::withoutASoundDeviceTheCallStillSignals() {
    if (!QMediaDevices::audioInputs().isEmpty() || !QMediaDevices::audioOutputs().isEmpty())
        QSKIP("this machine has a sound device, so the failing open cannot be shown");
    ui::DialogRecorder boxes;
    // admin's window is the library's own, on Qt Multimedia; zhang's has fake sound.
    ChatClient admin(*server, 1, QStringLiteral("admin"));
    admin.dm().ServerBuild = suite::ServerBuildNumber;
    admin.dmNormal().PhonePort = QString::number(server->phonePort());
    VoiceClient zhang(*server, 2, QStringLiteral("zhang"));
    QTRY_VERIFY(admin.window->isConnected() && admin.listsOnline(QStringLiteral("zhang")));
    QTRY_VERIFY(zhang.chat.window->isConnected() && zhang.chat.listsOnline(QStringLiteral("admin")));

    admin.dmNormal().ShowVoiceCall(QStringLiteral("zhang"), QStringLiteral("CALL"));
    TFmMyQdPhone* phone = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TFmMyQdPhone*>(w); p && p != zhang.window) phone = p;
    QVERIFY(phone);
    QTRY_COMPARE(zhang.state(), QStringLiteral("REPC"));
    QTRY_COMPARE(phone->CallState(), QStringLiteral("CALO"));
    zhang.window->SBtn_Reply->click();
    QTRY_COMPARE(phone->Lbl_LBinfo->text(), QStringLiteral("[zhang]已接听,通话中"));
    QTRY_COMPARE(zhang.status(), QStringLiteral("接听[admin]成功,通话中"));
    QVERIFY(!phone->audioOpen());

    phone->Sbtn_OpenAcMD->click();
    QCOMPARE(phone->Lbl_LBinfo->text(), QStringLiteral("打开声音出错"));
    QVERIFY(!phone->audioOpen());
    QVERIFY(phone->SBtn_CloseACM->isChecked());
    QCOMPARE(phone->CallState(), QStringLiteral("REPY"));
    phone->SBtn_Off->click();
    QTRY_COMPARE(zhang.state(), QStringLiteral("SDBY"));
    QVERIFY(boxes.entries().isEmpty());
    delete phone;  // before the data modules it works with
}

ORDIX_TEST(TestQtVoiceAudio)
#include "test_qtvoiceaudio.moc"

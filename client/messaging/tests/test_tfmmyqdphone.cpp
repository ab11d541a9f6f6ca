// The voice window: calls between logged-in clients through the test-kit server's voice relay, each
// client in its own session with fake sound; the window against a relay of the test's own that
// writes frames merged and split; opening, the partner chooser and the call timer.
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialogs.h"
#include "phonerelay.h"
#include "pickers/tfrmsellogins.h"
#include "query/connectionpool.h"
#include "relayframe.h"
#include "relayframereader.h"
#include "serverhost.h"
#include "testregistry.h"
#include "voiceclient.h"

using testkit::ClientServerTest;

namespace {

enum class Act {
    ACallsB,
    BAnswers,
    Talk,
    AHangsUp,
    BHangsUp,
    CCallsB,
    ACallsAgain,
    AClosesWindow,
    RelayStops
};

// What one side shows once a step has settled; an empty field is not looked at. tone: the last tone
// and the player's tag ("呼入音:2" rings looped).
struct Side {
    QString state = {};
    QString status = {};
    QString tone = {};
};
struct Step {
    Act act;
    Side a = {}, b = {}, c = {};
};
using CallScript = QList<Step>;

int callRows(testkit::TestServer& server) {
    int rows = -1;
    ServerHost* host = server.host();
    QMetaObject::invokeMethod(
        host, [&] { rows = host->phoneRelay()->table().rowCount(); }, Qt::BlockingQueuedConnection);
    return rows;
}

// Frames a test relay reads from the window's connection.
struct PeerReader {
    QTcpSocket* socket = nullptr;
    RelayFrameReader reader{RelayFrameReader::Stream::Voice};
    QList<RelayFrame> frames = {};

    bool has(int n) {
        reader.feed(socket->readAll());
        while (auto f = reader.next()) frames << *f;
        return frames.size() >= n;
    }
    QByteArray take() { return frames.takeFirst().bytes; }
};

}  // namespace

Q_DECLARE_METATYPE(CallScript)

class TestVoiceCalls : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void callsThroughTheRelay_data();
    void callsThroughTheRelay();
    void framesFromTheRelayAreCutByTheirEnds();
    void openingTheWindowAndChoosingThePartner();
    void callTime_data();
    void callTime();
};

void TestVoiceCalls::callsThroughTheRelay_data() {
    QTest::addColumn<CallScript>("script");
    const Step call{Act::ACallsB,
                    {"CALO", "呼叫[zhang]中，请等待！", "呼出音:2"},
                    {"REPC", "[admin]呼叫通话，等待中！", "呼入音:2"}};
    const Step answer{Act::BAnswers,
                      {"REPY", "[zhang]已接听,通话中", "接通音:1"},
                      {"REPY", "接听[admin]成功,通话中", "接通音:1"}};
    const Step talk{Act::Talk};

    QTest::newRow("A hangs up") << CallScript{call,
                                              answer,
                                              talk,
                                              {Act::AHangsUp,
                                               {"SDBY", "提示：等待操作>>>", "挂断音:1"},
                                               {"SDBY", "对方已经挂断呼叫！", "挂断音:1"}}};
    QTest::newRow("B hangs up") << CallScript{call,
                                              answer,
                                              talk,
                                              {Act::BHangsUp,
                                               {"SDBY", "对方已经挂断呼叫！", "挂断音:1"},
                                               {"SDBY", "提示：等待操作>>>", "挂断音:1"}}};
    // B's window hears C's invitation while talking and only shows; the call goes on.
    QTest::newRow("C calls B during the call")
        << CallScript{call,
                      answer,
                      {Act::CCallsB,
                       {"REPY", "[zhang]已接听,通话中"},
                       {"REPY", "接听[admin]成功,通话中", "接通音:1"},
                       {"CALL", "[zhang]忙，请稍候再呼叫！", "对方忙:2"}},
                      talk};
    QTest::newRow("B answers after A is gone") << CallScript{
        call, {Act::AClosesWindow, {"closed"}}, {Act::BAnswers, {}, {"SDBY", "接听[admin]失败", "挂断音:1"}}};
    // The new call first ends the old one: B hears the hang-up, A is calling again.
    QTest::newRow("A calls again during the call")
        << CallScript{call, answer, {Act::ACallsAgain, {"CALO", "呼叫[zhang]中，请等待！", "呼出音:2"}}};
    QTest::newRow("the relay stops during the call")
        << CallScript{call, answer, {Act::RelayStops, {"SDBY", "连接中断!!!"}, {"SDBY", "连接中断!!!"}}};
}

void TestVoiceCalls::callsThroughTheRelay() {
    QFETCH(CallScript, script);
    ui::DialogRecorder boxes;
    VoiceClient a(*server, 1, QStringLiteral("admin"));
    VoiceClient b(*server, 2, QStringLiteral("zhang"));
    VoiceClient c(*server, 3, QStringLiteral("Li"));
    const QList<VoiceClient*> sides{&a, &b, &c};
    const auto ready = [&] {
        for (VoiceClient* s : sides)
            for (const char* name : {"admin", "zhang", "Li"})
                if (!s->chat.window->isConnected() || !s->chat.listsOnline(QString::fromUtf8(name)))
                    return false;
        return true;
    };
    QTRY_VERIFY(ready());
    const auto callFromMessageWindow = [](VoiceClient& from, const QString& to) {
        from.chat.window->Lbl_TUID->setText(to);
        from.chat.window->RBmpBtn_PhoneClick();
    };

    for (const Step& step : script) {
        switch (step.act) {
            case Act::ACallsB:
                callFromMessageWindow(a, QStringLiteral("zhang"));
                break;
            case Act::BAnswers:
                QVERIFY(b.window);
                b.window->SBtn_Reply->click();
                break;
            case Act::Talk: {
                QByteArray fromA, fromB;
                for (int n = 0; n < 3; ++n) {
                    fromA += numberedChunk(1, n);
                    a.audio->input->speak(numberedChunk(1, n));
                }
                for (int n = 0; n < 2; ++n) {
                    fromB += numberedChunk(2, n);
                    b.audio->input->speak(numberedChunk(2, n));
                }
                QTRY_COMPARE(b.heard().size(), fromA.size());
                QTRY_COMPARE(a.heard().size(), fromB.size());
                QTest::qWait(50);
                QVERIFY(b.heard() == fromA);
                QVERIFY(a.heard() == fromB);
                QCOMPARE(b.audio->output->chunkSizes, QList<int>(3, voice::ChunkBytes));
                QCOMPARE(a.audio->output->chunkSizes, QList<int>(2, voice::ChunkBytes));
                break;
            }
            case Act::AHangsUp:
                a.window->SBtn_Off->click();
                break;
            case Act::BHangsUp:
                b.window->SBtn_Off->click();
                break;
            case Act::CCallsB:
                callFromMessageWindow(c, QStringLiteral("zhang"));
                QTRY_VERIFY(b.chat.log().contains(QStringLiteral("[Li To zhang]:呼叫语音通话")));
                break;
            case Act::ACallsAgain:
                // The button is disabled while talking; its command is what matters here.
                a.window->SBtn_CallClick();
                QTRY_VERIFY(b.audio->tones->played.contains(QStringLiteral("挂断音")));
                break;
            case Act::AClosesWindow:
                a.window->SBtn_Close->click();
                QTRY_COMPARE(callRows(*server), 0);
                break;
            case Act::RelayStops:
                server->stop();
                break;
        }
        const Side* expected[] = {&step.a, &step.b, &step.c};
        for (int i = 0; i < 3; ++i) {
            const VoiceClient& s = *sides[i];
            if (!expected[i]->state.isEmpty()) QTRY_COMPARE(s.state(), expected[i]->state);
            if (!expected[i]->status.isEmpty()) QTRY_COMPARE(s.status(), expected[i]->status);
            if (!expected[i]->tone.isEmpty()) QTRY_COMPARE(s.tone(), expected[i]->tone);
        }
    }
    QVERIFY(boxes.entries().isEmpty());
}

void TestVoiceCalls::framesFromTheRelayAreCutByTheirEnds() {
    // A relay of the test's own, so the bytes reach the window exactly as written.
    QTcpServer relay;
    QVERIFY(relay.listen(QHostAddress::LocalHost, 0));
    VoiceClient a(*server, 1, QStringLiteral("admin"), relay.serverPort());
    const QString admin = QStringLiteral("admin"), zhang = QStringLiteral("zhang");
    a.dmNormal().ShowVoiceCall(zhang, QStringLiteral("CALL"));
    QVERIFY(a.window);
    QTRY_VERIFY(relay.hasPendingConnections());
    PeerReader peer{relay.nextPendingConnection()};
    QTcpSocket& out = *peer.socket;

    // The session's token first, then the call that was asked for while connecting, once.
    QTRY_VERIFY(peer.has(2));
    QCOMPARE(RelayFrame::tokenOf(peer.frames.first()).value_or(QByteArray()), a.dmNormal().pool().token());
    peer.take();
    QCOMPARE(peer.take(), RelayFrame::signal(admin, u"CALL", zhang));
    QCOMPARE(a.status(), QStringLiteral("连接语音服务>>>"));

    out.write(RelayFrame::signal(admin, u"CALO", zhang));
    QTRY_COMPARE(a.state(), QStringLiteral("CALO"));
    a.window->CallSeconds = 30;
    out.write(RelayFrame::signal(admin, u"REPY", zhang));
    QTRY_COMPARE(a.state(), QStringLiteral("REPY"));
    QVERIFY(a.window->audioOpen());
    QVERIFY(a.window->CallSeconds <= 1);  // the call time starts again with the conversation

    // One audio frame in three writes plays once, whole.
    const QByteArray first = RelayFrame::audio(numberedChunk(2, 0));
    for (const QByteArray& slice : {first.left(3), first.mid(3, 800), first.mid(803)}) {
        out.write(slice);
        out.flush();
        QTest::qWait(30);
    }
    QTRY_COMPARE(a.heard().size(), voice::ChunkBytes);
    QVERIFY(a.heard() == numberedChunk(2, 0));

    // Our own audio goes out framed with its length.
    a.audio->input->speak(numberedChunk(1, 0));
    QTRY_VERIFY(peer.has(1));
    const QByteArray sent = peer.take();
    QCOMPARE(sent.size(), RelayFrame::AudioHeaderSize + voice::ChunkBytes);
    QVERIFY(sent == RelayFrame::audio(numberedChunk(1, 0)));

    // Two audio frames and the hang-up in one write: every sample plays once, no header byte
    // plays, and the hang-up is seen. It is not echoed: the relay has already ended the call.
    out.write(RelayFrame::audio(numberedChunk(2, 1)) + RelayFrame::audio(numberedChunk(2, 2)) +
              RelayFrame::signal(zhang, u"OFFD", admin));
    QTRY_COMPARE(a.state(), QStringLiteral("SDBY"));
    QCOMPARE(a.status(), QStringLiteral("对方已经挂断呼叫！"));
    QVERIFY(a.heard() == numberedChunk(2, 0) + numberedChunk(2, 1) + numberedChunk(2, 2));
    QCOMPARE(a.audio->output->chunkSizes, QList<int>(3, voice::ChunkBytes));
    QVERIFY(!a.window->audioOpen());

    // Idle with the sound switched on by hand: nothing is sent.
    a.window->Sbtn_OpenAcMD->click();
    QVERIFY(a.window->audioOpen());
    a.audio->input->speak(numberedChunk(1, 1));
    QTest::qWait(100);
    QVERIFY(!peer.has(1));

    // Calling during a call hangs up first, then calls.
    out.write(RelayFrame::signal(admin, u"REPY", zhang));
    QTRY_COMPARE(a.state(), QStringLiteral("REPY"));
    QVERIFY(!a.window->SBtn_Call->isEnabled());
    a.window->SBtn_CallClick();
    QTRY_VERIFY(peer.has(2));
    QCOMPARE(peer.take(), RelayFrame::signal(admin, u"OFFD", zhang));
    QCOMPARE(peer.take(), RelayFrame::signal(admin, u"CALL", zhang));
    QCOMPARE(a.state(), QStringLiteral("CALL"));

    // Abnormal answers naming another user end the call with the fault tone.
    out.write(RelayFrame::signal(QStringLiteral("Li"), u"CALO", zhang));
    QTRY_COMPARE(a.status(), QStringLiteral("呼叫出现异常，挂断"));
    QCOMPARE(a.state(), QStringLiteral("SDBY"));
    QCOMPARE(a.tone(), QStringLiteral("故障音:1"));

    // The relay goes away; later the call cannot connect at all. Neither throws nor asks.
    ui::DialogRecorder boxes;
    a.window->SBtn_Call->click();
    QTRY_VERIFY(peer.has(1));
    out.close();
    QTRY_COMPARE(a.status(), QStringLiteral("连接中断!!!"));
    QCOMPARE(a.state(), QStringLiteral("SDBY"));
    QVERIFY(!a.window->TimerCon->isActive());
    relay.close();
    a.window->SBtn_Call->click();
    QTRY_COMPARE(a.status(), QStringLiteral("连接失败"));
    QCOMPARE(a.window->CSk_Phone->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(boxes.entries().isEmpty());
}

void TestVoiceCalls::openingTheWindowAndChoosingThePartner() {
    ui::DialogRecorder boxes;
    VoiceClient a(*server, 1, QStringLiteral("admin"));
    QTRY_VERIFY(a.chat.window->isConnected());

    // Calling oneself from the message window opens the window idle.
    a.chat.window->Lbl_TUID->setText(QStringLiteral("admin"));
    a.chat.window->RBmpBtn_PhoneClick();
    QVERIFY(a.window && a.window->isVisible());
    QCOMPARE(a.state(), QStringLiteral("SDBY"));
    QCOMPARE(a.window->partner(), QStringLiteral("对方名称"));
    QCOMPARE(a.window->ownName(), QStringLiteral("admin"));
    QCOMPARE(a.window->Lbl_MyInfo->property("Tag").toInt(), 1);
    a.window->SBtn_Call->click();
    QCOMPARE(a.status(), QStringLiteral("请先点击[对方图标或名称]来选择！"));

    // The chooser's answer loses its trailing comma; oneself is refused and nothing is sent.
    int maxChoices = 0;
    a.dmNormal().runPicker = [&maxChoices](QDialog& d) {
        auto& picker = static_cast<TfrmSelLogins&>(d);
        maxChoices = picker.MaxChoices;
        picker.ChosenNames = QStringLiteral("admin,");
        return int(QDialog::Accepted);
    };
    a.window->RBmpBtn_You->click();
    QCOMPARE(maxChoices, 1);
    QCOMPARE(a.window->partner(), QStringLiteral("admin"));
    a.window->SBtn_Call->click();
    QCOMPARE(a.status(), QStringLiteral("自己呼叫自己失败！"));
    QCOMPARE(a.window->CSk_Phone->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(a.audio->tones->played.isEmpty());

    // A second request reaches the window that is open; it is taken only while idle.
    a.dmNormal().ShowVoiceCall(QStringLiteral("zhang"), QStringLiteral("REPC"));
    QCOMPARE(a.windowsMade, 1);
    QCOMPARE(a.state(), QStringLiteral("REPC"));
    QCOMPARE(a.window->partner(), QStringLiteral("zhang"));
    QCOMPARE(a.status(), QStringLiteral("[zhang]呼叫通话，等待中！"));
    QCOMPARE(a.tone(), QStringLiteral("呼入音:2"));
    QVERIFY(a.window->TimerCon->isActive());
    a.dmNormal().ShowVoiceCall(QStringLiteral("Li"), QStringLiteral("REPC"));
    QCOMPARE(a.window->partner(), QStringLiteral("zhang"));

    // The timer restarts a looped tone that reached its end; a missing tone file is silence.
    a.window->TimerCon->stop();
    a.audio->tones->atEnd = true;
    a.window->CallSeconds = 59;
    a.window->TimerConTimer();
    QCOMPARE(a.audio->tones->played, QStringList({QStringLiteral("呼入音"), QStringLiteral("呼入音")}));
    QVERIFY(a.window->Lbl_Time->isVisible());
    QCOMPARE(a.window->Lbl_Time->text(), QStringLiteral("60秒"));
    QVERIFY(QFile::remove(a.dmNormal().AppDir + QStringLiteral("/sound/phone/故障音.mp3")));
    QVERIFY(!a.window->PlayPhoneSound(QStringLiteral("故障音"), 1));
    QVERIFY(a.window->PlayPhoneSound(QStringLiteral("x"), TFmMyQdPhone::ToneStop));
    QCOMPARE(a.audio->tones->played.last(), QStringLiteral("(stop)"));

    // Closing frees the window (hanging up); the next request makes a new one.
    a.window->SBtn_Close->click();
    QTRY_VERIFY(!a.window);
    a.dmNormal().ShowVoiceCall(QStringLiteral("zhang"), QStringLiteral("REPC"));
    QCOMPARE(a.windowsMade, 2);
    QCOMPARE(a.state(), QStringLiteral("REPC"));
    QVERIFY(boxes.entries().isEmpty());
}

void TestVoiceCalls::callTime_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 s") << 1 << QStringLiteral("0分1秒");
    QTest::newRow("59 s") << 59 << QStringLiteral("0分59秒");
    QTest::newRow("60 s") << 60 << QStringLiteral("60秒");
    QTest::newRow("61 s") << 61 << QStringLiteral("1分1秒");
    QTest::newRow("120 s") << 120 << QStringLiteral("120秒");
}

void TestVoiceCalls::callTime() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(TFmMyQdPhone::CallTimeText(seconds), text);
}

ORDIX_TEST(TestVoiceCalls)
#include "test_tfmmyqdphone.moc"

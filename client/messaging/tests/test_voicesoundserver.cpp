// The Qt Multimedia sound path on a real sound server with no sound card: a private PulseAudio
// daemon with a null sink whose monitor feeds the default input, so a tone played to the
// loudspeaker comes back through the microphone. A file of its own, so that it runs in a process
// of its own: Qt's sound backend looks for the sound server once, at its first use in a process.
// Skipped where pulseaudio is not installed.
#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "qtvoiceaudio.h"
#include "testregistry.h"

namespace {

// The strength of one frequency in unsigned 8-bit samples (Goertzel), per sample.
double strength(const QByteArray& pcm, double hz) {
    const double w = 2 * M_PI * hz / voice::SampleRate;
    double s1 = 0, s2 = 0;
    for (char c : pcm) {
        const double s = (quint8(c) - 128.0) + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / std::max<qsizetype>(1, pcm.size());
}

}  // namespace

class TestVoiceSoundServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void toneLoopsThroughTheNullSinksMonitor();

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

void TestVoiceSoundServer::initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty())
        QSKIP("pulseaudio is not installed: no private sound server to loop a tone through");
    QVERIFY(m_dir.isValid());
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    m_daemon.setProcessEnvironment(env);
    const QString log = m_dir.filePath(QStringLiteral("log"));
    m_daemon.setStandardOutputFile(log);
    m_daemon.setStandardErrorFile(log);
    // No configuration of the machine's: one null sink, its monitor as the default input, and a
    // socket of our own, opened last so that a client finds the sink from its first look.
    m_daemon.start(
        program,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=ordixvoice"), QStringLiteral("-L"),
         // Qt lists no monitor as an input: a plain source fed by the monitor.
         QStringLiteral("module-remap-source master=ordixvoice.monitor source_name=ordixmic"),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!m_daemon.waitForStarted(5000)) QSKIP("pulseaudio does not start here");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || m_daemon.state() != QProcess::Running, 10000);
    if (!QFileInfo::exists(socket)) {
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        QSKIP(qPrintable(QStringLiteral("pulseaudio ended at start: ") +
                         QString::fromLocal8Bit(f.readAll()).left(300)));
    }
    // Before Qt's sound backend first looks for a server.
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toLocal8Bit());
}

void TestVoiceSoundServer::cleanupTestCase() {
    if (m_daemon.state() == QProcess::Running) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    }
}

void TestVoiceSoundServer::toneLoopsThroughTheNullSinksMonitor() {
    QTRY_VERIFY_WITH_TIMEOUT(
        !QMediaDevices::audioOutputs().isEmpty() && !QMediaDevices::audioInputs().isEmpty(), 10000);
    QVERIFY(QMediaDevices::defaultAudioOutput().isFormatSupported(voice::callFormat()));

    QtVoiceInput microphone;
    QByteArray recorded;
    int oddChunks = 0;
    connect(&microphone, &VoiceInput::chunkReady, this, [&](const QByteArray& pcm) {
        recorded += pcm;
        if (pcm.size() != voice::ChunkBytes) ++oddChunks;
    });
    QVERIFY(microphone.start());
    QtVoiceOutput loudspeaker;
    QVERIFY(loudspeaker.start());

    // Three seconds of 1 kHz, fed as a call feeds it: a chunk every 203 ms.
    QByteArray tone(voice::ChunkBytes, Qt::Uninitialized);
    for (int n = 0; n < 15; ++n) {
        for (int i = 0; i < tone.size(); ++i)
            tone[i] = char(128 + std::lround(100 * std::sin(2 * M_PI * 1000 * (n * voice::ChunkBytes + i) /
                                                            voice::SampleRate)));
        loudspeaker.play(tone);
        QTest::qWait(203);
    }
    QTRY_VERIFY_WITH_TIMEOUT(recorded.size() >= 8 * voice::ChunkBytes, 5000);
    microphone.stop();
    loudspeaker.stop();
    QCOMPARE(oddChunks, 0);
    // The tone dominates what came back: far stronger than a frequency it does not hold.
    const double tone1k = strength(recorded, 1000), other = strength(recorded, 1700);
    QVERIFY2(tone1k > 5.0 && tone1k > 10 * other,
             qPrintable(QStringLiteral("1 kHz %1, 1.7 kHz %2").arg(tone1k).arg(other)));
}

ORDIX_TEST(TestVoiceSoundServer)
#include "test_voicesoundserver.moc"

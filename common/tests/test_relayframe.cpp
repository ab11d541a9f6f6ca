// Relay frames: cutting a stream at its frame ends whatever TCP did to the writes, audio bounded by
// its length, the builders, GBK fields, and comma lists.
#include <QTest>

#include "gbk.h"
#include "relayframe.h"
#include "relayframereader.h"
#include "testregistry.h"

using Stream = RelayFrameReader::Stream;
Q_DECLARE_METATYPE(RelayFrameReader::Stream)

namespace {

QByteArray pcmOf(int size, char seed) {
    QByteArray pcm(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) pcm[i] = char(seed + i * 7);
    return pcm;
}

// Each frame as "kind:text|tail" for text frames, "audio:<size>" for audio.
QStringList describe(RelayFrameReader& r) {
    QStringList out;
    while (auto f = r.next()) {
        if (f->type == RelayFrame::Type::Audio)
            out << QStringLiteral("audio:%1").arg(f->pcm().size());
        else
            out << QLatin1Char(f->kind) + u':' + f->text + u'|' + f->tail;
    }
    return out;
}

}  // namespace

class TestRelayFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void streamIsCutAtFrameEnds_data() {
        QTest::addColumn<Stream>("stream");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("frames");

        const QByteArray audio = RelayFrame::audio(pcmOf(1625, 3));
        // Samples that spell a signalling frame and a frame end must stay samples.
        const QByteArray tricky = RelayFrame::audio("QD%@PA@UOFFDB$&%@\nQD%@L");

        QTest::newRow("two frames in one write")
            << Stream::ToChatRelay << QByteArray("QD%@F7@UA$&%@QD%@L7@UA$&%@")
            << QStringList{"F:7@UA|", "L:7@UA|"};
        QTest::newRow("line ends between frames skipped")
            << Stream::ToChatRelay << QByteArray("\r\nQD%@F7@UA$&%@\nQD%@L@U$&%@\r\n")
            << QStringList{"F:7@UA|", "L:@U|"};
        QTest::newRow("text after the end starts the next frame")
            << Stream::ToChatRelay << QByteArray("QD%@S9,@U[A To B]:x$&%@junk$&%@QD%@L@U$&%@")
            << QStringList{"S:9,@U[A To B]:x|", "L:@U|"};
        QTest::newRow("frame without its end waits")
            << Stream::ToChatRelay << QByteArray("QD%@S9,@U[A To B]:x") << QStringList{};
        QTest::newRow("prefix without a kind letter skipped")
            << Stream::ToChatRelay << QByteArray("QD%@$&%@QD%@L@U$&%@") << QStringList{"L:@U|"};
        QTest::newRow("tail up to the line end")
            << Stream::FromChatRelay << QByteArray("QD%@F9,7,@UB,A,$&%@B\nQD%@S9@U[A To B]:hi$&%@\n")
            << QStringList{"F:9,7,@UB,A,|B", "S:9@U[A To B]:hi|"};
        QTest::newRow("tail waits for its line end")
            << Stream::FromChatRelay << QByteArray("QD%@O7,@UA,$&%@B") << QStringList{};
        QTest::newRow("audio then a hang-up in one write")
            << Stream::Voice << QByteArray(audio + "QD%@PA@UOFFDB$&%@")
            << QStringList{"audio:1625", "P:A@UOFFDB|"};
        QTest::newRow("audio holding frame-like bytes")
            << Stream::Voice << QByteArray(tricky + audio)
            << QStringList{QStringLiteral("audio:%1").arg(tricky.size() - 7), "audio:1625"};
        QTest::newRow("empty audio") << Stream::Voice
                                     << QByteArray(RelayFrame::audio({}) + "QD%@PA@UCALLB$&%@")
                                     << QStringList{"audio:0", "P:A@UCALLB|"};
        QTest::newRow("audio cut short waits") << Stream::Voice << audio.left(1000) << QStringList{};
    }
    void streamIsCutAtFrameEnds() {
        QFETCH(Stream, stream);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, frames);

        // Whole, then one byte at a time: the frames must not depend on how the bytes arrived.
        RelayFrameReader whole(stream);
        whole.feed(bytes);
        QCOMPARE(describe(whole), frames);
        QVERIFY(!whole.failed());

        RelayFrameReader trickle(stream);
        QStringList got;
        for (char c : bytes) {
            trickle.feed(QByteArrayView(&c, 1));
            got += describe(trickle);
        }
        QCOMPARE(got, frames);
    }

    void audioIsForwardedAsItCame() {
        const QByteArray pcm = pcmOf(1625, 11);
        RelayFrameReader r(Stream::Voice);
        r.feed(RelayFrame::audio(pcm));
        const auto f = r.next();
        QVERIFY(f);
        QCOMPARE(f->bytes, RelayFrame::audio(pcm));
        QCOMPARE(f->pcm().toByteArray(), pcm);
        QCOMPARE(f->bytes.left(7), QByteArray("QD%@L\x06\x59", 7));
    }

    void oversizedInputBreaksTheReader_data() {
        QTest::addColumn<Stream>("stream");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray longAudio("QD%@L\xff\xff", 7);
        QTest::newRow("chat frame without end")
            << Stream::ToChatRelay << QByteArray("QD%@S" + QByteArray(RelayFrameReader::MaxChatFrame, 'x'));
        QTest::newRow("junk without end")
            << Stream::Voice << QByteArray(RelayFrameReader::MaxVoiceFrame + 1, 'x');
        QTest::newRow("audio over the limit") << Stream::Voice << longAudio;
    }
    void oversizedInputBreaksTheReader() {
        QFETCH(Stream, stream);
        QFETCH(QByteArray, bytes);
        RelayFrameReader r(stream);
        r.feed("QD%@F@U$&%@");
        r.feed(bytes);
        QVERIFY(r.next());  // frames before the fault are still taken
        QVERIFY(!r.next());
        QVERIFY(r.failed());
        QVERIFY(!r.error().isEmpty());
    }

    void gbkFieldsSplitAfterDecoding() {
        // "丂" is 0x81 0x40 in GBK: its second byte and the "U" after it spell "@U" on the raw bytes.
        const QString caller = QStringLiteral("丂U");
        const QByteArray bytes = RelayFrame::signal(caller, u"CALL", u"张三");
        QCOMPARE(bytes, QByteArray("QD%@P\x81\x40U@UCALL\xd5\xc5\xc8\xfd$&%@"));
        RelayFrameReader r(Stream::Voice);
        r.feed(bytes);
        const auto f = r.next();
        QVERIFY(f);
        const auto fields = f->fields();
        QVERIFY(fields);
        QCOMPARE(fields->a, caller);
        QCOMPARE(fields->b, QStringLiteral("CALL张三"));
    }

    void builders() {
        QCOMPARE(RelayFrame::toChatClient('F', u"9,7,", u"B,A,", u"B"), QByteArray("QD%@F9,7,@UB,A,$&%@B\n"));
        QCOMPARE(RelayFrame::toChatClient('S', u"9", u"[A To B]:x"), QByteArray("QD%@S9@U[A To B]:x$&%@\n"));
        QVERIFY(RelayFrame::audio(QByteArray(RelayFrame::MaxAudioBytes + 1, 'x')).isEmpty());

        const QByteArray token("\x00\x01$&%@\xff", 7);
        RelayFrameReader r(Stream::ToChatRelay);
        r.feed(RelayFrame::token(token));
        auto f = r.next();
        QVERIFY(f);
        QCOMPARE(RelayFrame::tokenOf(*f), token);
        f->text = QStringLiteral("0g@U");
        QVERIFY(!RelayFrame::tokenOf(*f));
    }

    void listsSplitAtCommas_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ids") << QStringLiteral("5,12,") << QStringList{"5", "12", ""};
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("leading blanks dropped") << QStringLiteral(" 5,\t12 ,") << QStringList{"5", "12 ", ""};
        QTest::newRow("quoted") << QStringLiteral("\"a,\"\"b\"x,c,") << QStringList{"a,\"b", "c", ""};
        QTest::newRow("names") << QStringLiteral("张三,丂U,") << QStringList{"张三", "丂U", ""};
    }
    void listsSplitAtCommas() {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        QCOMPARE(RelayFrame::splitList(list), items);
    }
};

ORDIX_TEST(TestRelayFrame)
#include "test_relayframe.moc"

// Cutting a byte stream into frames: pieces of any size, bad headers failing before any body arrives.
#include <QTest>
#include <QtEndian>

#include "testregistry.h"
#include "wireerror.h"
#include "wireframe.h"
#include "wireframereader.h"

namespace {

QByteArray header(const char* magic, quint16 version, quint32 length) {
    QByteArray h(WireFrame::HeaderSize, '\0');
    memcpy(h.data(), magic, 4);
    qToBigEndian(version, h.data() + 4);
    qToBigEndian(length, h.data() + 6);
    return h;
}

}  // namespace

class TestWireFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesComeOutWholeWhateverThePieces_data() {
        QTest::addColumn<int>("piece");
        for (int piece : {1, 3, 10, 11, 1000}) QTest::addRow("pieces of %d", piece) << piece;
    }
    void framesComeOutWholeWhateverThePieces() {
        QFETCH(int, piece);
        const QList<QByteArray> payloads{QByteArray("first"), QByteArray(), QByteArray(300, 'x'),
                                         QByteArray("\0\1", 2)};
        QByteArray stream;
        for (const QByteArray& p : payloads) stream += WireFrame::encode(p);

        WireFrameReader reader;
        QList<QByteArray> out;
        for (qsizetype i = 0; i < stream.size(); i += piece) {
            QVERIFY(reader.feed(QByteArrayView(stream).sliced(i, qMin<qsizetype>(piece, stream.size() - i))));
            while (auto p = reader.next()) out.append(*p);
        }
        QCOMPARE(out, payloads);
        QVERIFY(!reader.insideFrame());
    }

    void badHeadersFailBeforeTheBody_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("4 GiB announced") << header("ORDX", WireFrame::ProtocolVersion, 0xFFFFFFFFu);
        QTest::newRow("one byte over the limit")
            << header("ORDX", WireFrame::ProtocolVersion, WireFrame::MaxPayloadSize + 1);
        QTest::newRow("bad magic") << header("HTTP", WireFrame::ProtocolVersion, 5);
        QTest::newRow("the version before") << header("ORDX", 1, 5);
        QTest::newRow("bad header behind a good frame")
            << WireFrame::encode("ok") + header("ORDX", WireFrame::ProtocolVersion, 0x80000000u);
    }
    void badHeadersFailBeforeTheBody() {
        QFETCH(QByteArray, head);
        WireFrameReader reader;
        QVERIFY(!reader.feed(head));
        QVERIFY(reader.failed());
        QVERIFY(!reader.error().isEmpty());
        QVERIFY(!reader.next());
        QVERIFY(!reader.feed(WireFrame::encode("later")));  // stays failed: the connection must close
    }

    void limitIsInclusiveAndAdjustable() {
        WireFrameReader reader(4);
        QVERIFY(reader.feed(WireFrame::encode("four")));
        QCOMPARE(reader.next(), QByteArray("four"));
        reader.setMaxPayload(5);
        QVERIFY(reader.feed(WireFrame::encode("fives")));
        QCOMPARE(reader.next(), QByteArray("fives"));
        QVERIFY(!reader.feed(header("ORDX", WireFrame::ProtocolVersion, 6)));
    }

    void truncatedFrameIsSeenAsInsideAFrame() {
        WireFrameReader reader;
        const QByteArray frame = WireFrame::encode("a whole payload");
        QVERIFY(reader.feed(QByteArrayView(frame).first(WireFrame::HeaderSize + 3)));
        QVERIFY(!reader.next());
        QVERIFY(reader.insideFrame());
        reader.reset();
        QVERIFY(!reader.insideFrame());
        QVERIFY(reader.feed(frame));
        QCOMPARE(reader.next(), QByteArray("a whole payload"));
    }

    void oversizedPayloadIsNotFramed() {
        try {
            WireFrame::encode("12345", 4);
            QFAIL("a payload over the limit was framed");
        } catch (const WireError& e) {
            QCOMPARE(e.errorClass(), WireError::Class::BadRequest);
        }
    }
};

ORDIX_TEST(TestWireFrame)
#include "test_wireframe.moc"

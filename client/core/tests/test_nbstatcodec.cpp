// The name-service datagrams of the LAN search: the request's bytes, and answers read from canned
// datagrams (nothing is sent).
#include <QTest>

#include "connect/nbstatcodec.h"
#include "gbk.h"
#include "nbstatanswer.h"
#include "testregistry.h"

class TestNbstatCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestAsksNodeStatusOfStar() {
        const QByteArray r = NbstatCodec::nodeStatusRequest();
        QCOMPARE(r.size(), 50);
        QCOMPARE(r.left(12), QByteArray::fromHex("000000000001000000000000"));
        QCOMPARE(r.mid(12, 34), QByteArray("\x20"
                                           "CK") +
                                    QByteArray(30, 'A') + QByteArray(1, '\0'));
        QCOMPARE(r.right(4), QByteArray::fromHex("00210001"));
    }

    void readsAnswers_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("mac");

        QTest::newRow("names, group and card address")
            << nbstatAnswer({{"SERVERPC", 0x20, false},
                             {"SERVERPC", 0x00, false},
                             {"WORKGROUP", 0x00, true},
                             {gbk::encode(u"财务部"), 0x03, false},
                             {"WORKGROUP", 0x1e, true}})
            << true << "SERVERPC" << QString::fromUtf8("财务部") << "WORKGROUP"
            << "00.1a.2b.3c.4d.5e";
        QTest::newRow("control bytes blank, a later name wins")
            << nbstatAnswer({{"OLDNAME", 0x20, false}, {QByteArray("\x01NEW\tPC"), 0x20, false}},
                            QByteArray::fromHex("a0b1c2d3e4f5"))
            << true << "NEW PC"
            << ""
            << ""
            << "a0.b1.c2.d3.e4.f5";
        QTest::newRow("zero names") << nbstatAnswer({}) << false << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("no answer record") << QByteArray::fromHex("000084000000000000000000") << false << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("name table cut short")
            << nbstatAnswer({{"A", 0x20, false}, {"B", 0x00, true}}).left(57 + 18 + 10) << false << ""
            << ""
            << ""
            << "";
        QTest::newRow("card address cut short")
            << nbstatAnswer({{"A", 0x20, false}}).left(57 + 18 + 3) << false << ""
            << ""
            << ""
            << "";
    }
    void readsAnswers() {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, valid);
        const auto m = NbstatCodec::parseAnswer(datagram, QStringLiteral("127.0.0.4"));
        QCOMPARE(m.has_value(), valid);
        if (!m) return;
        QCOMPARE(m->ip, QStringLiteral("127.0.0.4"));
        QTEST(m->name, "name");
        QTEST(m->description, "description");
        QTEST(m->group, "group");
        QTEST(m->mac, "mac");
    }
};

ORDIX_TEST(TestNbstatCodec)
#include "test_nbstatcodec.moc"

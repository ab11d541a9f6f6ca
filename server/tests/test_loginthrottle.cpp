// The slowing of repeated wrong passwords with the clock in the test's hand: each row is a story of
// failures, successes and waits by user and address, and the pauses it must cost.
#include <QTest>

#include "loginthrottle.h"
#include "testregistry.h"

namespace {

// "f u a" a failure of user u from address a (either "-" for none): its held pause, and after a
// "+" the wait after the answer when there is one; "l u a" how long u from a is locked; "s u a" a
// success, "w ms" time passing.
QStringList pausesOf(const QStringList& story, LoginThrottle::Rules rules) {
    qint64 now = 1000000;
    LoginThrottle throttle(rules, [&now] { return now; });
    QStringList pauses;
    for (const QString& step : story) {
        const QStringList w = step.split(u' ');
        const auto key = [&](int i) { return w.value(i) == u"-" ? QString() : w.value(i); };
        if (w[0] == u"f") {
            const LoginThrottle::Pause p = throttle.failed(key(1), key(2));
            pauses << QString::number(p.holdMs) +
                          (p.waitMs > 0 ? u'+' + QString::number(p.waitMs) : QString());
        }
        if (w[0] == u"l") pauses << u'l' + QString::number(throttle.lockedMs(key(1), key(2)));
        if (w[0] == u"s") throttle.succeeded(key(1), key(2));
        if (w[0] == u"w") now += w[1].toLongLong();
    }
    return pauses;
}

}  // namespace

class TestLoginThrottle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pauses_data() {
        QTest::addColumn<QStringList>("story");
        QTest::addColumn<QStringList>("pauses");
        const auto story = [](const char* s) { return QString::fromLatin1(s).split(u','); };
        const auto pauses = [](const char* s) { return QString::fromLatin1(s).split(u','); };
        QTest::newRow("one mistype costs the base pause") << story("f 1 a") << pauses("500");
        QTest::newRow("doubles, capped") << story("f 1 a,f 1 a,f 1 a,f 1 a,f 1 a,f 1 a,f 1 a")
                                         << pauses("500,1000,2000,4000,4000,4000,4000");
        QTest::newRow("a success starts again") << story("f 1 a,f 1 a,s 1 a,f 1 a") << pauses("500,1000,500");
        QTest::newRow("a quiet window starts again")
            << story("f 1 a,f 1 a,w 900001,f 1 a,w 899999,f 1 a") << pauses("500,1000,500,1000");
        QTest::newRow("many accounts from one address")
            << story("f 1 a,f 2 a,f 3 a,f 4 a") << pauses("500,1000,2000,4000");
        QTest::newRow("one account from many addresses")
            << story("f 7 a,f 7 b,f 7 c") << pauses("500,1000,2000");
        QTest::newRow("others are not slowed")
            << story("f 1 a,f 1 a,f 1 a,f 2 b") << pauses("500,1000,2000,500");
        QTest::newRow("no address known: by account") << story("f 1 -,f 1 -,f 2 -") << pauses("500,1000,500");
    }
    // Past the hold, the rest of the pause is a wait after the answer that locks the user and the
    // address; once it is over the next failure is checked and doubles on.
    void longPausesWaitAfterTheAnswer() {
        const QStringList story = QStringLiteral(
                                      "f 1 a,f 1 a,f 1 a,f 1 a,l 1 a,l 1 b,l 2 a,l 2 b,w 7999,l 1 -,"
                                      "w 1,l 1 a,f 1 a,f 1 a,s 1 a,l 1 a")
                                      .split(u',');
        QCOMPARE(pausesOf(story, {1000, 60000, 15 * 60 * 1000}),
                 QStringList({"1000", "2000", "4000", "5000+3000", "l8000", "l8000", "l8000", "l0", "l1",
                              "l0", "5000+11000", "5000+27000", "l0"}));
    }

    void pauses() {
        QFETCH(QStringList, story);
        QTEST(pausesOf(story, {500, 4000, 15 * 60 * 1000}), "pauses");
    }

    // A cap at or below the base keeps every pause at the base; no base, no pause.
    void flatAndOff() {
        const QStringList three = {QStringLiteral("f 1 a"), QStringLiteral("f 1 a"), QStringLiteral("f 1 a")};
        QCOMPARE(pausesOf(three, {300, 0, 60000}), (QStringList{"300", "300", "300"}));
        QCOMPARE(pausesOf(three, {0, 30000, 60000}), (QStringList{"0", "0", "0"}));
    }
};

ORDIX_TEST(TestLoginThrottle)
#include "test_loginthrottle.moc"

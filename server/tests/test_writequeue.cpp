// The write queue's order of turns, on the queue itself: what goes first is a request whose shape
// is known to be quick, not a user who once wrote quickly; a write stopped at its deadline is no
// quick one; a user's long write does not put his quick saves behind other users'. And which texts
// share a shape.
#include <QTest>
#include <QThread>
#include <mutex>
#include <thread>
#include <vector>

#include "testregistry.h"
#include "writequeue.h"

namespace {

const QString Kind = QStringLiteral("2");

QByteArray shape(const QString& text) {
    return WriteQueue::shapeOf(Kind, {text});
}

const QByteArray Save = shape(QStringLiteral("UPDATE tlcustomercom SET sMemo=:asMemo WHERE iID=:aiID"));
const QByteArray Tiny = shape(QStringLiteral("UPDATE tlcustomercom SET sMemo='' WHERE iID=-1"));
const QByteArray Long =
    shape(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=(SELECT COUNT(*) FROM a, b)"));

// One turn taken and given back at once: the shape's history holds a quick run.
void runQuickly(WriteQueue& q, qint64 user, const QByteArray& s) {
    QVERIFY(q.wait(user, s, QDeadlineTimer(1000)).has_value());
}

// Requests queued behind a turn held by user 99, in the order given; the order their turns came
// in once the held one ends.
class Queued {
public:
    explicit Queued(WriteQueue& q) : m_queue(q), m_held(q.wait(99, {}, QDeadlineTimer(1000))) {}
    ~Queued() {
        m_held.reset();
        for (std::thread& t : m_threads) t.join();
    }
    void add(qint64 user, const QByteArray& s) {
        const int before = m_queue.length();
        m_threads.emplace_back([this, user, s] {
            // Held until its user is noted, so the next one is noted after it.
            const std::optional<WriteQueue::Turn> turn = m_queue.wait(user, s, QDeadlineTimer(5000));
            if (!turn) return;
            const std::lock_guard lock(m_mutex);
            m_order.push_back(user);
        });
        // Each waits before the next is queued: their tickets are in this order.
        QTRY_COMPARE_WITH_TIMEOUT(m_queue.length(), before + 1, 2000);
    }
    std::vector<qint64> order() {
        m_held.reset();
        for (std::thread& t : m_threads) t.join();
        m_threads.clear();
        return m_order;
    }

private:
    WriteQueue& m_queue;
    std::optional<WriteQueue::Turn> m_held;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::vector<qint64> m_order;
};

}  // namespace

class TestWriteQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Users 2 and 3 each wrote one tiny row; their long writes, never seen, do not go before the
    // save everyone's client sends, known to run in milliseconds.
    void aTinyWriteEarnsNoTurnForLongOnes() {
        WriteQueue q;
        runQuickly(q, 1, Save);
        runQuickly(q, 2, Tiny);
        runQuickly(q, 3, Tiny);
        Queued queued(q);
        queued.add(2, Long);
        queued.add(3, Long);
        queued.add(1, Save);
        QCOMPARE(queued.order(), (std::vector<qint64>{1, 2, 3}));
    }

    // A save stopped at its deadline (it had its turn with little time left) made its shape a long
    // one, whatever time it held the writer: the next request of it, waiting, goes after a shape
    // known to be quick, and after one quick run again it is known once more.
    void aWriteCutShortIsNoQuickOne() {
        WriteQueue q;
        runQuickly(q, 1, Save);
        runQuickly(q, 2, Tiny);
        {
            std::optional<WriteQueue::Turn> cut = q.wait(2, Tiny, QDeadlineTimer(1000));
            QVERIFY(cut);
            cut->setCut();
        }
        {
            Queued queued(q);
            queued.add(2, Tiny);
            queued.add(1, Save);
            QCOMPARE(queued.order(), (std::vector<qint64>{1, 2}));
        }
        Queued queued(q);
        queued.add(2, Tiny);
        queued.add(1, Save);
        queued.add(3, Long);
        QCOMPARE(queued.order(), (std::vector<qint64>{2, 1, 3}));
    }

    // User 1's write held the writer longer than a quick one; his saves still go among the quick
    // ones, in the order they came, before a user who has not written for a minute.
    void aUsersLongWriteLeavesHisQuickSavesTheirPlace() {
        WriteQueue q;
        runQuickly(q, 2, Save);
        runQuickly(q, 3, Save);
        {
            std::optional<WriteQueue::Turn> held = q.wait(1, Long, QDeadlineTimer(1000));
            QVERIFY(held);
            QThread::msleep(WriteQueue::QuickMs + 100);
        }
        Queued queued(q);
        queued.add(4, Long);
        queued.add(1, Save);
        queued.add(2, Save);
        queued.add(3, Save);
        QCOMPARE(queued.order(), (std::vector<qint64>{1, 2, 3, 4}));
    }

    void textsOfOneShape_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("other values")
            << QStringLiteral("UPDATE t SET s='a''b', d=#2026-01-01#, n=1.5e3 WHERE iID=7")
            << QStringLiteral("UPDATE t SET s='x', d=#2027-12-31#, n=2 WHERE iID=70001") << true;
        QTest::newRow("case and spacing")
            << QStringLiteral("update t\r\n  set s=:as") << QStringLiteral("UPDATE T SET S=:AS") << true;
        QTest::newRow("digits of a name")
            << QStringLiteral("UPDATE t SET iFK6061=1") << QStringLiteral("UPDATE t SET iFK6066=1") << false;
        QTest::newRow("other column")
            << QStringLiteral("UPDATE t SET a=1") << QStringLiteral("UPDATE t SET b=1") << false;
        QTest::newRow("quote left open")
            << QStringLiteral("UPDATE t SET a='x") << QStringLiteral("UPDATE t SET a=?") << true;
    }
    void textsOfOneShape() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(shape(a) == shape(b), same);
    }

    // A batch's shape is its statements' in order, and a statement's differs by kind.
    void batchesAndKindsHaveShapesOfTheirOwn() {
        const QString one = QStringLiteral("DELETE FROM t WHERE iID=1");
        const QString two = QStringLiteral("INSERT INTO t (iID) VALUES (2)");
        QCOMPARE(WriteQueue::shapeOf(QStringLiteral("3"), {one, two}),
                 WriteQueue::shapeOf(QStringLiteral("3"), {one, two}));
        QVERIFY(WriteQueue::shapeOf(QStringLiteral("3"), {one, two}) !=
                WriteQueue::shapeOf(QStringLiteral("3"), {two, one}));
        QVERIFY(WriteQueue::shapeOf(QStringLiteral("3"), {one}) !=
                WriteQueue::shapeOf(QStringLiteral("2"), {one}));
    }
};

ORDIX_TEST(TestWriteQueue)
#include "test_writequeue.moc"

// The due rule of the timed reminders as one table of (start, repeat, now) to due or not, and the
// list's texts of repeats and sounds where they are not plain look-ups.
#include <QTest>

#include "testregistry.h"
#include "timedreminders.h"

using namespace reminders;

namespace {

QDateTime moment(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

}  // namespace

class TestTimedReminders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueRule_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDateTime once = moment(2026, 3, 16, 9, 30);
        QTest::newRow("once, first second") << once << 0 << 0 << moment(2026, 3, 16, 9, 30, 0) << true;
        QTest::newRow("once, last second") << once << 0 << 0 << moment(2026, 3, 16, 9, 30, 59) << true;
        QTest::newRow("once, next minute") << once << 0 << 0 << moment(2026, 3, 16, 9, 31) << false;
        QTest::newRow("once, next day") << once << 0 << 0 << moment(2026, 3, 17, 9, 30) << false;

        const QDateTime hourly = moment(2026, 3, 15, 23, 15);
        QTest::newRow("hourly, the start") << hourly << 0 << 1 << hourly << true;
        QTest::newRow("hourly, past midnight") << hourly << 0 << 1 << moment(2026, 3, 16, 0, 15) << true;
        QTest::newRow("hourly, quarter past nine")
            << hourly << 0 << 1 << moment(2026, 3, 16, 9, 15, 40) << true;
        QTest::newRow("hourly, sixteen past") << hourly << 0 << 1 << moment(2026, 3, 16, 9, 16) << false;
        QTest::newRow("hourly, before the start") << hourly << 0 << 1 << moment(2026, 3, 15, 22, 15) << false;
        QTest::newRow("hourly, future start")
            << moment(2026, 3, 16, 11, 15) << 0 << 1 << moment(2026, 3, 16, 10, 15) << false;

        const QDateTime daily = moment(2026, 3, 10, 8, 0);
        QTest::newRow("daily, days later") << daily << 0 << 2 << moment(2026, 3, 15, 8, 0) << true;
        QTest::newRow("daily, other minute") << daily << 0 << 2 << moment(2026, 3, 15, 8, 1) << false;
        QTest::newRow("daily, day before") << daily << 0 << 2 << moment(2026, 3, 9, 8, 0) << false;

        QTest::newRow("3 days, day 0") << daily << 0 << 3 << daily << true;
        QTest::newRow("3 days, day 1") << daily << 0 << 3 << moment(2026, 3, 11, 8, 0) << false;
        QTest::newRow("3 days, day 3") << daily << 0 << 3 << moment(2026, 3, 13, 8, 0) << true;
        QTest::newRow("3 days, day 6") << daily << 0 << 3 << moment(2026, 3, 16, 8, 0) << true;

        QTest::newRow("weekly, day 7") << daily << 0 << 4 << moment(2026, 3, 17, 8, 0) << true;
        QTest::newRow("weekly, day 3") << daily << 0 << 4 << moment(2026, 3, 13, 8, 0) << false;
        QTest::newRow("10 days, day 10") << daily << 0 << 5 << moment(2026, 3, 20, 8, 0) << true;
        QTest::newRow("10 days, day 7") << daily << 0 << 5 << moment(2026, 3, 17, 8, 0) << false;

        QTest::newRow("20 days, day 0") << daily << 1 << 20 << daily << true;
        QTest::newRow("20 days, day 20") << daily << 1 << 20 << moment(2026, 3, 30, 8, 0) << true;
        QTest::newRow("20 days, day 40") << daily << 1 << 20 << moment(2026, 4, 19, 8, 0) << true;
        QTest::newRow("20 days, day 10") << daily << 1 << 20 << moment(2026, 3, 20, 8, 0) << false;

        const QDateTime monthly = moment(2026, 1, 31, 7, 0);
        QTest::newRow("monthly, 31 March") << monthly << 0 << 6 << moment(2026, 3, 31, 7, 0) << true;
        QTest::newRow("monthly, 30 April") << monthly << 0 << 6 << moment(2026, 4, 30, 7, 0) << false;
        QTest::newRow("monthly, 1 May") << monthly << 0 << 6 << moment(2026, 5, 1, 7, 0) << false;

        // The day of the year: 1 March of a common year is day 60, 29 February of a leap year.
        QTest::newRow("yearly, common to leap")
            << moment(2027, 3, 1, 7, 0) << 0 << 7 << moment(2028, 2, 29, 7, 0) << true;
        QTest::newRow("yearly, common to leap 1 March")
            << moment(2027, 3, 1, 7, 0) << 0 << 7 << moment(2028, 3, 1, 7, 0) << false;
        QTest::newRow("yearly, leap to common")
            << moment(2028, 3, 1, 7, 0) << 0 << 7 << moment(2029, 3, 2, 7, 0) << true;
        QTest::newRow("yearly, leap to common 1 March")
            << moment(2028, 3, 1, 7, 0) << 0 << 7 << moment(2029, 3, 1, 7, 0) << false;
        QTest::newRow("yearly, before the start")
            << moment(2028, 3, 1, 7, 0) << 0 << 7 << moment(2027, 3, 2, 7, 0) << false;

        QTest::newRow("N 0 never") << daily << 1 << 0 << daily << false;
        QTest::newRow("N -3 never") << daily << 1 << -3 << daily << false;
        QTest::newRow("fixed index 8 never") << daily << 0 << 8 << daily << false;
    }
    void dueRule() {
        QFETCH(QDateTime, start);
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        const DueReminder r = makeDueReminder(1, MinuteNumber(start.date(), QTime()),
                                              MinuteNumber(QDate(), start.time()), type, value);
        QCOMPARE(isDue(r, now), due);
    }

    // A minute number drops the seconds and reads back to the minute.
    void minuteNumbersRoundTrip() {
        const int m = MinuteNumber(moment(2026, 3, 16, 9, 30, 59));
        QCOMPARE(m, MinuteNumber(QDate(2026, 3, 16), QTime(9, 30)));
        QCOMPARE(MinuteToDateTime(m), moment(2026, 3, 16, 9, 30));
        QCOMPARE(MinuteNumber(QDate(1899, 12, 31), QTime()), 1440);
    }

    void listTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every N days") << repeatText(1, 20) << "每20天一次";
        QTest::newRow("negative index counts as 0") << repeatText(0, -2) << "当次有效";
        QTest::newRow("yearly") << repeatText(0, 7) << "每年一次";
        QTest::newRow("index outside the list") << repeatText(0, 8) << "";
        QTest::newRow("program is a text only") << soundText(0, QStringLiteral("x.exe")) << "运行程序";
        QTest::newRow("music kind 2") << soundText(2, QString()) << "播放音乐";
        QTest::newRow("preset") << soundText(10, QStringLiteral("0")) << "有声音";
        QTest::newRow("preset silenced") << soundText(10, QStringLiteral("-1")) << "无声音";
        QTest::newRow("unknown kind") << soundText(7, QString()) << "无提醒";
    }
    void listTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

ORDIX_TEST(TestTimedReminders)
#include "test_timedreminders.moc"

// Three users' schedule entries for the calendar's tests; the window's user is zhang and today is
// Monday 2026-03-16. The week of 2026-03-08 (Sunday) to 03-14 holds zhang's entries 101 (Tuesday
// 9:00, sign 1), 104 (Thursday 7:15, shared with wang), 105 (Wednesday 0:10) and the ended 106
// (Tuesday 8:30), li's 102 (Saturday 23:30, ended, zhang is a participant) and li's own 103. Arrangements:
// wang's 107 (02-26 to 03-03, zhang is a participant), zhang's 108 (03-09 to 03-11), li's own 109. zhang's
// 110 falls on 04-11, the last day the March grid shows, 111 on 07-31, a leading day of August;
// 112 belongs to o'neil. A trigger refuses deleting the participants of 104, another any participant
// row for the user "nobody".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "clientfixture.h"
#include "dm/tdm.h"
#include "testserver.h"

namespace calendarfixture {

inline const QDate Today(2026, 3, 16);

// A Jet day number: days since 1899-12-30, the time of day as the fraction.
inline QString dayNumber(const QDateTime& at) {
    const double days =
        double(QDate(1899, 12, 30).daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 86400000.0;
    return QString::number(days, 'f', 8);
}

struct Entry {
    int id;
    const char* subject;
    QDateTime exec;
    QDate to;
    int type;
    int sign;
    const char* owner;
    const char* status;
    QStringList users;
};

inline QList<Entry> entries() {
    using DT = QDateTime;
    const QTime noon(12, 0);
    return {
        {101, "周会", DT(QDate(2026, 3, 10), QTime(9, 0)), {}, 99, 1, "zhang", "进行", {"zhang"}},
        {102, "客户 拜访", DT(QDate(2026, 3, 14), QTime(23, 30)), {}, 99, 2, "li", "结束", {"li", "zhang"}},
        {103, "李的私事", DT(QDate(2026, 3, 10), QTime(10, 0)), {}, 99, 0, "li", "进行", {"li"}},
        {104, "早会", DT(QDate(2026, 3, 12), QTime(7, 15)), {}, 99, 0, "zhang", "进行", {"zhang", "wang"}},
        {105, "夜班", DT(QDate(2026, 3, 11), QTime(0, 10)), {}, 99, 0, "zhang", "进行", {"zhang"}},
        {106, "总结", DT(QDate(2026, 3, 10), QTime(8, 30)), {}, 99, 0, "zhang", "结束", {"zhang"}},
        {107,
         "展会",
         DT(QDate(2026, 2, 26), noon),
         QDate(2026, 3, 3),
         2,
         0,
         "wang",
         "进行",
         {"wang", "zhang"}},
        {108, "出差", DT(QDate(2026, 3, 9), noon), QDate(2026, 3, 11), 5, 0, "zhang", "进行", {"zhang"}},
        {109, "培训", DT(QDate(2026, 3, 9), noon), QDate(2026, 3, 10), 1, 0, "li", "进行", {"li"}},
        {110, "上月", DT(QDate(2026, 4, 11), QTime(16, 0)), {}, 99, 0, "zhang", "进行", {"zhang"}},
        {111, "七月底", DT(QDate(2026, 7, 31), QTime(10, 0)), {}, 99, 4, "zhang", "进行", {"zhang"}},
        {112, "奥尼尔", DT(QDate(2026, 3, 10), QTime(11, 0)), {}, 99, 0, "o'neil", "进行", {"o'neil"}},
    };
}

inline QString quoted(const QString& s) {
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

inline QStringList sql() {
    QStringList s;
    for (const Entry& e : entries()) {
        s << QStringLiteral(
                 "INSERT INTO tCanc (sID, sHint, dtExec, dtTo, cType, clColor, sPlace, sCont, sOwner, sUser, "
                 "shabitus, sAlert, sTask, bReadOnly) VALUES (%1, %2, %3, %4, %5, %6, '会议室', '内容%1', "
                 "%7, %7, "
                 "%8, 0, 0, 0)")
                 .arg(e.id)
                 .arg(quoted(QString::fromUtf8(e.subject)), dayNumber(e.exec),
                      e.to.isValid() ? dayNumber(QDateTime(e.to, QTime(0, 0))) : QStringLiteral("NULL"))
                 .arg(e.type)
                 .arg(e.sign)
                 .arg(quoted(QString::fromUtf8(e.owner)), quoted(QString::fromUtf8(e.status)));
        for (const QString& user : e.users)
            s << QStringLiteral("INSERT INTO tCancUsers (sID, sUser) VALUES (%1, %2)")
                     .arg(e.id)
                     .arg(quoted(user));
    }
    s << QStringLiteral(
        "CREATE TRIGGER keep_participants BEFORE DELETE ON tCancUsers WHEN OLD.sID=104 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s << QStringLiteral(
        "CREATE TRIGGER refuse_nobody BEFORE INSERT ON tCancUsers WHEN NEW.sUser='nobody' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    return s;
}

inline testkit::TestServer::Options options() {
    testkit::TestServer::Options o;
    o.fixtureSql = sql();
    return o;
}

// A server with the entries and a client whose user is zhang; boxes are recorded.
struct Calendar : testkit::ServedClient {
    Calendar() : ServedClient(options(), QStringLiteral("zhang"), QDateTime(Today, QTime(9, 30))) {}
};

}  // namespace calendarfixture

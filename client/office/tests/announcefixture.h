// Announcements for the board and editor tests: categories 000101 行政 and 000102 人事 under
// 0001 所有公告, two pinned announcements, important, urgent and plain ones, and 23 routine ones in
// 人事 so the latest-N set has more than it shows; the module's counter stands at 30. Dates count back from
// Today (the tests' clock).
#pragma once

#include <QDate>
#include <QStringList>

#include "jetdate.h"

namespace announcefixture {

inline const QDate Today(2026, 3, 10);

inline QString row(int id, const char* code, const char* name, const char* import, const char* pri,
                   const QString& title, const char* memo, int daysBack) {
    return QStringLiteral(
               "INSERT INTO tlannounce (iID, sSortNo, sSortName, sNo, sPri, sImport, stitle, sDeptann, "
               "sEmAnn, "
               "shabitus, dDate, sMemo) VALUES (%1, '%2', '%3', 'GG%1', '%4', '%5', '%6', '行政部', 'admin', "
               "'公告中', %7, '%8')")
        .arg(id)
        .arg(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(pri),
             QString::fromUtf8(import), QString(title).replace(u'\'', QStringLiteral("''")))
        .arg(jetdate::fromDate(Today.addDays(-daysBack)))
        .arg(QString::fromUtf8(memo));
}

inline QStringList statements() {
    QStringList sql{
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(9001, 6553, '行政', '000101', '行政'), (9002, 6553, '人事', '000102', '人事')"),
        row(1, "000101", "行政", "置顶", "一般", QStringLiteral("放假通知"), "国庆放假七天", 30),
        row(2, "000102", "人事", "置顶", "紧急", QStringLiteral("安全检查"), "周五检查消防", 2),
        row(3, "000101", "行政", "重要", "一般", QStringLiteral("季度会议"), "全体参加", 1),
        row(4, "000102", "人事", "一般", "紧急", QStringLiteral("停电通知"), "周六停电", 3),
        row(5, "000101", "行政", "一般", "一般", QStringLiteral("O'Brien来访"), "接待外宾", 10),
        row(6, "000102", "人事", "一般", "加急", QStringLiteral("体检安排"), "空腹前往", 4),
        row(7, "000101", "行政", "重要", "一般", QStringLiteral("旧公告"), "已过期", 40),
    };
    for (int id = 8; id <= 30; ++id)
        sql << row(id, "000102", "人事", "一般", "一般", QStringLiteral("例行%1").arg(id), "例行事项", 60);
    // The module's counter past the rows written here: the next announcement is 31.
    sql << QStringLiteral("UPDATE TllMyTable_f SET iValue = 30 WHERE iSerNo = 6076");
    return sql;
}

// "a,b,c" of the ids first to last.
inline QString ids(std::initializer_list<int> first, int from = 0, int downTo = 1) {
    QStringList out;
    for (int id : first) out << QString::number(id);
    for (int id = from; from > 0 && id >= downTo; --id) out << QString::number(id);
    return out.join(u',');
}

}  // namespace announcefixture

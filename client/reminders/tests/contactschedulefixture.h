// Contact records of the contact schedule's tests. Today is Monday 2026-03-16. Group 5 (zhang, Li,
// o'neil, wang) is granted the category 01 "客户拜访" of 6019 and holds 6108; group 6 (zhao) holds
// no row for 6019. Category 02 "电话" holds record 5 only.
//   week 2026-03-08..14: 1 zhang Sat 15:20, 3 zhang Thu 00:10 (ended), 10-12 zhang Tue 9:00, 9:20
//   (ended), 9:40, 13 zhang Wed 17:05 "客户 拜访"
//   2026-04-11 (Saturday, the March grid's last cell): 2 zhang 15:20
//   today: 8 o'neil 08:30, 6 "zhang,Li" 09:00, 4 Li 10:00, 5 Li 11:00 (category 02), 7 zhang 14:00
//   (ended), 9 zhang 23:59
//   2026-03-17 00:00: 14 zhang
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <memory>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "testserver.h"

namespace contactfixture {

inline const QDate Today(2026, 3, 16);
inline const QString AllRights = QString(41, u'1');

inline QString quoted(const QString& s) {
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

inline QString contactRow(int id, const char* category, const QString& performer, const QDateTime& begin,
                          const QString& subject, const char* status) {
    return QStringLiteral(
               "INSERT INTO tlsalebusin (iID, sSortNo, sName, sType, sRelCustom, sRelCuLm, performer, "
               "sMemo, sHabitus, dBegDate, dDate) VALUES (%1, '%2', %3, '拜访', '甲公司', '王经理', %4, %5, "
               "'%6', %7, %8)")
        .arg(id)
        .arg(QLatin1StringView(category), quoted(subject), quoted(performer),
             quoted(subject + QStringLiteral("的内容")), QString::fromUtf8(status),
             QString::number(jetdate::fromDateTime(begin), 'f', 8),
             QString::number(jetdate::fromDate(begin.date())));
}

inline QStringList sql() {
    using DT = QDateTime;
    const auto at = [](int month, int day, int hour, int minute) {
        return DT(QDate(2026, month, day), QTime(hour, minute));
    };
    const QString zhang = QStringLiteral("zhang"), li = QStringLiteral("Li");
    return {
        QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '后勤', 3)"),
        QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                       "iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
                       "(5, 'zhao', 6, '后勤', '', 1, '', 0, 0, '', 0, 5), "
                       "(7, 'o''neil', 5, '销售部', '', 1, '', 0, 0, '', 0, 7)"),
        QStringLiteral("INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) "
                       "VALUES (6261, '联系记录类别', '', 3)"),
        QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6261"),
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
                       "(96261, 6261, '客户拜访', '01'), (96262, 6261, '电话', '02')"),
        QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo IN (6019, 6108)"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                       "(6019, 5, 96261, '%1'), (6108, 5, 0, '%1'), (6108, 6, 0, '%1')")
            .arg(AllRights),
        contactRow(1, "01", zhang, at(3, 14, 15, 20), QStringLiteral("周六拜访"), "进行中"),
        contactRow(2, "01", zhang, at(4, 11, 15, 20), QStringLiteral("月末拜访"), "进行中"),
        contactRow(3, "01", zhang, at(3, 12, 0, 10), QStringLiteral("夜间电话"), "已结束"),
        contactRow(4, "01", li, at(3, 16, 10, 0), QStringLiteral("李的拜访"), "进行中"),
        contactRow(5, "02", li, at(3, 16, 11, 0), QStringLiteral("别类电话"), "进行中"),
        contactRow(6, "01", QStringLiteral("zhang,Li"), at(3, 16, 9, 0), QStringLiteral("两人同行"),
                   "进行中"),
        contactRow(7, "01", zhang, at(3, 16, 14, 0), QStringLiteral("已办完"), "已结束"),
        contactRow(8, "01", QStringLiteral("o'neil"), at(3, 16, 8, 30), QStringLiteral("引号"), "进行中"),
        contactRow(9, "01", zhang, DT(Today, QTime(23, 59, 30)), QStringLiteral("深夜"), "进行中"),
        contactRow(10, "01", zhang, at(3, 10, 9, 0), QStringLiteral("早会"), "进行中"),
        contactRow(11, "01", zhang, at(3, 10, 9, 20), QStringLiteral("复盘"), "已结束"),
        contactRow(12, "01", zhang, at(3, 10, 9, 40), QStringLiteral("回电"), "进行中"),
        contactRow(13, "01", zhang, at(3, 11, 17, 5), QStringLiteral("客户 拜访"), "进行中"),
        contactRow(14, "01", zhang, at(3, 17, 0, 0), QStringLiteral("次日"), "进行中"),
    };
}

inline testkit::TestServer::Options options() {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql += sql();
    return o;
}

// A server with the records and one client, logged in as the user of the group; boxes are recorded.
struct Contacts {
    explicit Contacts(const QString& user = QStringLiteral("zhang"), int userId = 2, int group = 5)
        : server(options()) {
        started = server.start();
        if (!started) return;
        fixture = std::make_unique<testkit::ClientFixture>(server);
        TDM& d = dm();
        d.CurrentUserId = userId;
        d.CurrentUserName = user;
        d.CurrentUser.userGroupNo = group;
        d.setClock([] { return QDateTime(Today, QTime(10, 0)); });
        d.ModuleTreeCodes = {6019, 6108};
        d.ModuleRightsList = {AllRights, AllRights};
    }
    TDM& dm() { return fixture->dm(); }

    ui::DialogRecorder recorder;
    testkit::TestServer server;
    bool started = false;
    std::unique_ptr<testkit::ClientFixture> fixture;
};

}  // namespace contactfixture

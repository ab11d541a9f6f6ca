// Journals of three users for the journal window's tests. Today is Monday 2026-03-16. zhang (2), Li
// (3) and wang (4) are in group 5, which may use every journal category in 6089 and 6090; zhao (5)
// is in group 6, which is granted none. Journals of today: zhang's 1 to Li (pending), Li's 2 to zhang
// (pending), wang's 3 to nobody (pending), wang's 6 to Li in category 0002, which no granted
// category covers; of the day before: wang's 4 to himself (commented); of last week: zhang's 5 to Li
// (commented). Thirty "季度搜索" journals fall on the first days of 2025; 200 and 201 hold a quote and
// "100%", 202 "1000". A trigger refuses a journal whose content or comment holds "拒绝".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <memory>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "journalsession.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmutlsalejournal.h"

namespace journalfixture {

inline const QDate Today(2026, 3, 16);
inline const QString AllRights = QString(25, u'1');

inline QString journalRow(int id, const QString& sortNo, const QString& title, const QString& status,
                          const QString& author, QDate date, const QString& approver) {
    auto q = [](const QString& s) -> QString {
        return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    return QStringLiteral(
               "INSERT INTO tlSalejournal (iID, sSortNo, sNo, sSortName, sName, sHabitus, sEmAgent, sType, "
               "dDate, sMemo, sConfLm) VALUES (%1, %2, 'YB-%1', '所有业务日志', %3, %4, %5, '日报', %6, %7, "
               "%8)")
        .arg(id)
        .arg(q(sortNo), q(title), q(status), q(author), QString::number(jetdate::fromDate(date)),
             q(title + QStringLiteral("\n详细内容")), q(approver));
}

inline QStringList sql() {
    const QString pending = reminders::journal::pendingText(), done = reminders::journal::commentedText();
    QStringList s{
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
            "(5, 'zhao', 6, '后勤', '', 1, '', 0, 0, '', 0, 5)"),
        QStringLiteral(
            "INSERT INTO tllSysUserLicense (iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
            "(6089, 5, 0, '1111111111111111111111111'), (6090, 5, 0, '1111111111111111111111111')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo=6089"),
        journalRow(1, "0001", "周一拜访", pending, "zhang", Today, "Li"),
        journalRow(2, "0001", "李的周报", pending, "Li", Today, "zhang"),
        journalRow(3, "0001", "王的日报", pending, "wang", Today, ""),
        journalRow(4, "0001", "王给自己", done, "wang", Today.addDays(-1), "wang"),
        journalRow(5, "0001", "上周总结", done, "zhang", Today.addDays(-6), "Li"),
        journalRow(6, "0002", "别的类别", pending, "wang", Today, "Li"),
        journalRow(200, "0001", "o'neil 来访", pending, "wang", QDate(2024, 6, 1), "Li"),
        journalRow(201, "0001", "完成100%", pending, "wang", QDate(2024, 6, 2), "Li"),
        journalRow(202, "0001", "完成1000", pending, "wang", QDate(2024, 6, 3), "Li"),
        QStringLiteral("CREATE TRIGGER refuse_journal_insert BEFORE INSERT ON tlSalejournal "
                       "WHEN NEW.sMemo LIKE '%拒绝%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_journal_update BEFORE UPDATE ON tlSalejournal "
                       "WHEN NEW.sMemo LIKE '%拒绝%' OR NEW.sConfirm LIKE '%拒绝%' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
    for (int i = 0; i < 30; ++i)
        s << journalRow(100 + i, "0001", QStringLiteral("季度搜索 %1").arg(i), pending, "Li",
                        QDate(2025, 1, 1).addDays(i), "zhang");
    return s;
}

inline testkit::TestServer::Options options() {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql += sql();
    return o;
}

// The window of a module as the dispatcher makes it, shown.
inline std::unique_ptr<reminders::TFmUtlSalejournal> openJournal(TDM& dm, int moduleCode,
                                                                 const QString& rights = AllRights) {
    ModuleContext c;
    c.moduleCode = c.viewCode = moduleCode;
    c.baseCode = c.tableCode = reminders::journal::BaseCode;
    c.treeType = reminders::journal::BaseCode;
    c.rights = rights;
    c.userName = dm.CurrentUserName;
    auto w = std::make_unique<reminders::TFmUtlSalejournal>(dm, c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1100, 760);
    w->show();
    return w;
}

// A user's client with the clock on today.
inline void logIn(TDM& dm, int userId, const QString& name, int group, QDate today = Today) {
    dm.CurrentUserId = userId;
    dm.CurrentUserName = name;
    dm.CurrentUser.userGroupNo = group;
    dm.setClock([today] { return QDateTime(today, QTime(10, 0)); });
}

// A server with the journals and one client.
struct Journals {
    explicit Journals(const QString& user = QStringLiteral("zhang"), int userId = 2, int group = 5,
                      QDate today = Today)
        : server(options()) {
        started = server.start();
        if (!started) return;
        fixture = std::make_unique<testkit::ClientFixture>(server);
        logIn(dm(), userId, user, group, today);
    }
    TDM& dm() { return fixture->dm(); }
    qint64 count(const QString& where) const {
        return server.sql(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal WHERE ") + where)
            .value(0, 0)
            .toLongLong();
    }
    QString text(qint64 id, const char* column) const {
        return server
            .sql(QStringLiteral("SELECT %1 FROM tlSalejournal WHERE iID=%2")
                     .arg(QLatin1String(column))
                     .arg(id))
            .value(0, 0)
            .toString();
    }

    ui::DialogRecorder recorder;
    testkit::TestServer server;
    bool started = false;
    std::unique_ptr<testkit::ClientFixture> fixture;
};

}  // namespace journalfixture

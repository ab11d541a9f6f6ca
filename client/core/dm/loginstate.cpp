#include "dm/loginstate.h"

#include <QNetworkInterface>
#include <QRandomGenerator>

#include "query/tclientquery.h"
#include "wireerror.h"

void LoginState::UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int) {
    const QDateTime now = m_time.now();
    TClientQuery q(m_pool);
    if (mode == Login) {
        q.SQL = QStringLiteral(
            "UPDATE tllSysUser SET "
            "sLoginIP=:asLoginIP,iStat=:aiStat,iLogCout=iLogCout+1,dLastlogin=:adLastlogin,"
            "sReserve1=:asReserve1 WHERE iUserID=:aiUserID");
        q.param(u"adLastlogin") = now;
        q.param(u"asReserve1") = macText;
    } else if (mode == Logout) {
        q.SQL = QStringLiteral(
            "UPDATE tllSysUser SET sLoginIP=:asLoginIP,iStat=:aiStat,dLastlogout=:adLastlogout WHERE "
            "iUserID=:aiUserID");
        q.param(u"adLastlogout") = now;
    } else {
        return;
    }
    q.param(u"asLoginIP") = GetLocalIp();
    q.param(u"aiStat") = mode == Login ? 1 : 0;
    q.param(u"aiUserID") = userId;
    try {
        q.ExecSQL();
    } catch (const WireError&) {
    }
}

QString LoginState::GetLocalIp() {
    QString last, lastLoopback;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
        (a.isLoopback() ? lastLoopback : last) = a.toString();
    }
    return last.isEmpty() ? lastLoopback : last;
}

QString LoginState::MakeClientId() const {
    const QDateTime now = m_time.now();
    const QDate d = now.date();
    const QTime t = now.time();
    return QString::asprintf("%.4d%.2d%.2d%.2d%.2d%.2d%.3d%.2d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second(), t.msec(), int(QRandomGenerator::global()->bounded(99)));
}

#include "dm/loginstate.h"

#include <QNetworkInterface>
#include <QRandomGenerator>
#include <chrono>

#include "query/tclientquery.h"
#include "wireerror.h"

void LoginState::UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int) {
    if (mode != Login && mode != Logout) return;
    try {
        write(m_pool, stampOf(macText, userId, Mode(mode)));
    } catch (const WireError&) {
    }
}

LoginState::Stamp LoginState::stampOf(const QString& macText, qint64 userId, Mode mode) const {
    return {mode, macText, GetLocalIp(), userId, m_time.now()};
}

void LoginState::write(ConnectionPool& pool, const Stamp& stamp) {
    TClientQuery q(pool);
    if (stamp.mode == Login) {
        q.SQL = QStringLiteral(
            "UPDATE tllSysUser SET "
            "sLoginIP=:asLoginIP,iStat=:aiStat,iLogCout=iLogCout+1,dLastlogin=:adLastlogin,"
            "sReserve1=:asReserve1 WHERE iUserID=:aiUserID");
        q.param(u"adLastlogin") = stamp.at;
        q.param(u"asReserve1") = stamp.macText;
    } else {
        q.SQL = QStringLiteral(
            "UPDATE tllSysUser SET sLoginIP=:asLoginIP,iStat=:aiStat,dLastlogout=:adLastlogout WHERE "
            "iUserID=:aiUserID");
        q.param(u"adLastlogout") = stamp.at;
    }
    q.param(u"asLoginIP") = stamp.localIp;
    q.param(u"aiStat") = stamp.mode == Login ? 1 : 0;
    q.param(u"aiUserID") = stamp.userId;
    q.ExecSQL();
}

void LoginStamps::post(const LoginState::Stamp& stamp) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(stamp);
    m_finishing = false;
    if (!m_running) {
        // A worker that emptied the queue has left its loop and let go of the lock: joined at once.
        if (m_worker.joinable()) m_worker.join();
        m_running = true;
        m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void LoginStamps::finish() {
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
        m_wake.notify_all();
    }
    if (m_worker.joinable()) m_worker.join();
}

bool LoginStamps::idle() {
    std::lock_guard lock(m_mutex);
    return m_queue.empty() && !m_writing;
}

void LoginStamps::run() {
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        const LoginState::Stamp stamp = m_queue.front();
        m_writing = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(StampPatienceMs);
        for (;;) {
            lock.unlock();
            bool again = false;
            try {
                LoginState::write(m_pool, stamp);
            } catch (const WireError& e) {
                // A busy writer or a lost connection passes; anything else would fail again.
                const WireError::Class c = e.errorClass();
                again = c == WireError::Class::Busy || c == WireError::Class::Timeout ||
                        c == WireError::Class::Transport || c == WireError::Class::Maintenance;
            }
            lock.lock();
            if (!again || m_finishing || std::chrono::steady_clock::now() >= giveUp) break;
            m_wake.wait_for(lock, std::chrono::milliseconds(RetryPauseMs), [this] { return m_finishing; });
            if (m_finishing) {
                // One more try, as the program ends: the logout stamp follows this one.
                lock.unlock();
                try {
                    LoginState::write(m_pool, stamp);
                } catch (const WireError&) {
                }
                lock.lock();
                break;
            }
        }
        m_queue.pop_front();
        m_writing = false;
    }
    m_running = false;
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

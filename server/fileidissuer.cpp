#include "fileidissuer.h"

#include <QRandomGenerator>

namespace {
constexpr int RandomLimit = 99;
}

FileIdIssuer::FileIdIssuer(Clock clock, Random random)
    : m_clock(std::move(clock)), m_random(std::move(random)) {
    if (!m_clock) m_clock = [] { return QDateTime::currentDateTime(); };
    if (!m_random) m_random = [] { return int(QRandomGenerator::global()->bounded(RandomLimit)); };
}

QString FileIdIssuer::format(const QDateTime& at, int random) {
    return at.toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
           QStringLiteral("%1").arg(random, 2, 10, QLatin1Char('0'));
}

bool FileIdIssuer::isFileId(const QString& text) {
    if (text.size() != 19) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString FileIdIssuer::next(const Taken& taken) {
    QMutexLocker lock(&m_mutex);
    QDateTime at = m_clock();
    int random = qBound(0, m_random(), RandomLimit - 1);
    if (m_last.isValid() && at <= m_last) {
        at = m_last;
        random = m_lastRandom + 1;
    }
    for (;;) {
        if (random >= RandomLimit) {
            at = at.addMSecs(1);
            random = 0;
        }
        const QString id = format(at, random);
        m_last = at;
        m_lastRandom = random;
        if (!taken || !taken(id)) return id;
        ++random;
    }
}

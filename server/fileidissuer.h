// The file ids of the file service: 19 digits, the server's clock to the millisecond (yyyyMMddhhmmsszzz)
// and a random number from 0 to 98 (two digits), as clients have always stored and split them (the
// first six digits name the month folder).
//
// Clock and random alone can repeat within one millisecond, and a second upload under a repeated id
// would overwrite the first file. So the issuer never hands out an id twice: ids only grow. When the
// clock has not moved past the last id's millisecond, the next id stays in that millisecond with the
// next random number, and after 98 moves on by one millisecond. An id whose file already exists (a
// clock set back, a restart within the millisecond) is skipped the same way. Thread-safe.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <functional>

class FileIdIssuer {
public:
    using Clock = std::function<QDateTime()>;
    using Random = std::function<int()>;  // 0..98
    using Taken = std::function<bool(const QString& id)>;

    // Without arguments: the system clock and a random number generator.
    explicit FileIdIssuer(Clock clock = {}, Random random = {});

    // A new id; taken tells whether an id is in use already.
    QString next(const Taken& taken = {});

    static bool isFileId(const QString& text);

private:
    static QString format(const QDateTime& at, int random);

    QMutex m_mutex;
    Clock m_clock;
    Random m_random;
    QDateTime m_last;
    int m_lastRandom = -1;
};

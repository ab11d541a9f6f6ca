// The Jet-to-SQLite translator and its cache, shared by every connection of the server.
//
// Jet text is translated once; repeated texts come from a bounded LRU cache keyed by the exact text
// (one hash lookup under a mutex). Failed translations are cached too, so a malformed statement that
// a client repeats costs no more than a good one.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <list>
#include <memory>

#include "jettranslation.h"

class JetTranslator {
public:
    explicit JetTranslator(qsizetype capacity = 2048);

    // Thread-safe. Never null; a text that cannot be translated gives a translation with its error.
    std::shared_ptr<const JetTranslation> translate(const QString& jet);

    // The translation without the cache (tests, the fuzz target).
    static JetTranslation translateUncached(QStringView jet);

    qsizetype cachedCount() const;
    qsizetype capacity() const { return m_capacity; }

private:
    using Entry = std::pair<QString, std::shared_ptr<const JetTranslation>>;
    qsizetype m_capacity;
    mutable QMutex m_mutex;
    std::list<Entry> m_lru;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

// The Jet-to-SQLite translator and its cache, shared by every connection of the server.
//
// Jet text is translated once; repeated texts come from a bounded LRU cache keyed by the exact text
// (one hash lookup under a mutex). Failed translations are cached too, so a malformed statement that
// a client repeats costs no more than a good one. The cache keeps texts of at most MaxCachedText
// characters, and at most CacheBytes of texts and translations together: what stays after a
// statement is bounded in bytes, whatever the texts.
//
// A client's text may be MaxClientText characters long at most, many times the longest the client
// builds (an IN list of the ids of every row of the largest page, 1,000 rows). Its translation takes
// memory in proportion to it, about 130 bytes a character for a moment (its tokens), so that a text
// of that length is translated within a fraction of the statement's memory budget and in about a
// second; a longer one is refused before it is translated or waits for any turn.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <list>
#include <memory>

#include "jettranslation.h"

class JetTranslator {
public:
    static constexpr qsizetype MaxClientText = 512 * 1024;
    static constexpr qsizetype MaxCachedText = 64 * 1024;
    static constexpr qsizetype CacheBytes = 48 * 1024 * 1024;

    explicit JetTranslator(qsizetype capacity = 2048);

    // The refusal of a client's text longer than MaxClientText, in words for the user; empty for
    // one within it.
    static QString refusedLength(QStringView jet);

    // What the text does (the statement's first word), as its translation says, without translating
    // a text too long to be kept in the cache.
    JetTranslation::Kind kindOf(const QString& jet);

    // Thread-safe. Never null; a text that cannot be translated gives a translation with its error.
    std::shared_ptr<const JetTranslation> translate(const QString& jet);

    // The translation without the cache (tests, the fuzz target).
    static JetTranslation translateUncached(QStringView jet);

    qsizetype cachedCount() const;
    qsizetype cachedBytes() const;
    qsizetype capacity() const { return m_capacity; }

private:
    using Entry = std::pair<QString, std::shared_ptr<const JetTranslation>>;
    static qsizetype bytesOf(const Entry& e);
    qsizetype m_capacity;
    qsizetype m_bytes = 0;
    mutable QMutex m_mutex;
    std::list<Entry> m_lru;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

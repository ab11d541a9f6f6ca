#include "jetfunctions.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QStringList>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "amountcapitals.h"
#include "jetdate.h"
#include "jettokenizer.h"

namespace {

// The date of a day number as jetdate::toDate gives it (a time that rounds to the next midnight is
// that day), without the local date-time it makes on the way: Year, Month and Day run for every row
// of a statement, and the time zone lookup of that date-time costs several times the rest.
QDate dayNumberDate(double dayNumber) {
    constexpr qint64 MsPerDay = 86400000;
    const double whole = std::trunc(dayNumber);
    qint64 days = qint64(whole);
    if (std::llround(std::fabs(dayNumber - whole) * double(MsPerDay)) >= MsPerDay)
        days += dayNumber >= 0 ? 1 : -1;
    return jetdate::epoch().addDays(days);
}

// The longest text read as a date ("2026-12-13 08:30:00.123" and its like, with blanks to spare).
constexpr int MostDateTextBytes = 64;

// The date an argument stands for; false for Null. A text that is no date is an error, as in Jet.
bool argumentDate(sqlite3_context* ctx, sqlite3_value* v, QDate& date) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            date = dayNumberDate(sqlite3_value_double(v));
            return true;
        default: {
            // No date's text is longer than a few dozen characters: a longer one is not decoded.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            double day = 0;
            if (text && bytes <= MostDateTextBytes &&
                JetTokenizer::parseDate(QString::fromUtf8(text, bytes), day)) {
                date = dayNumberDate(day);
                return true;
            }
            sqlite3_result_error(ctx, "data type mismatch: a date was expected", -1);
            return false;
        }
    }
}

template <int (QDate::*part)() const>
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDate date;
    if (argumentDate(ctx, argv[0], date))
        sqlite3_result_int(ctx, (date.*part)());
    else if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
}

// The date part of a date and time, as a day number: what a grouping by day needs of columns that
// carry the time of day.
void dateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDate date;
    if (argumentDate(ctx, argv[0], date))
        sqlite3_result_double(ctx, jetdate::fromDate(date));
    else if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
}

QDateTime clockNow(sqlite3_context* ctx) {
    const auto* clock = static_cast<const JetClock*>(sqlite3_user_data(ctx));
    return clock && *clock ? (*clock)() : JetFunctions::systemNow();
}

void now(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_double(ctx, jetdate::fromDateTime(clockNow(ctx)));
}

void today(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_double(ctx, jetdate::fromDate(clockNow(ctx).date()));
}

// Below this much work (the text's bytes times the pattern's) a match ends within a few milliseconds
// whatever it meets, and SQLite's own matching does it, without the questions: a list's search
// over a million short names keeps its speed.
std::atomic<qint64> longWorkFrom{qint64(1) << 22};

bool longWork(qint64 textBytes, qint64 patternBytes) {
    return textBytes * patternBytes >= longWorkFrom.load(std::memory_order_relaxed);
}

// The long work of one call, counted as it goes: every so many units (a character compared, a byte
// copied) the connection is asked whether the statement is to stop. Once it says so, the call ends
// and fails the statement as interrupted, which the connection tells as its watch's stop.
class StopPoll {
public:
    explicit StopPoll(sqlite3_context* ctx)
        : m_stop(static_cast<const JetStopCheck*>(sqlite3_user_data(ctx))) {}

    // False once the statement is to stop.
    bool spend(qint64 units) {
        if (m_stopped) return false;
        m_spent += units;
        if (m_spent < Every) return true;
        m_spent = 0;
        m_stopped = m_stop && *m_stop && (*m_stop)();
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }
    static void fail(sqlite3_context* ctx) { sqlite3_result_error_code(ctx, SQLITE_INTERRUPT); }

private:
    // About a millisecond of the cheapest work, a few of the dearest.
    static constexpr qint64 Every = qint64(1) << 20;
    const JetStopCheck* m_stop;
    qint64 m_spent = 0;
    bool m_stopped = false;
};

// SQLite's pattern match as its own LIKE and GLOB do it, character by character, with its rules
// kept exactly: UTF-8 read as SQLite reads it (bad bytes too), ASCII letters folded for LIKE only,
// '%' and '_' (LIKE) or '*', '?' and "[...]" (GLOB), LIKE's escape character, and the same answer
// for a pattern that ends in its escape. Its cost is the text's length times the pattern's at
// worst, so it asks the stop question as it goes.
struct PatternRules {
    char32_t matchAll;
    char32_t matchOne;
    char32_t matchSet;  // '[' for GLOB, 0 for LIKE
    bool noCase;
};
constexpr PatternRules LikeRules{U'%', U'_', 0, true};
constexpr PatternRules GlobRules{U'*', U'?', U'[', false};

enum class Match { Yes, No, NoWildcard, Stopped };

char32_t readUtf8(const uchar*& z) {
    // A lead byte and the continuation bytes after it, however many; what no character can be reads
    // as U+FFFD, a stray continuation byte as itself.
    static const uchar lead[] = {
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00,
    };
    char32_t c = *z++;
    if (c < 0xc0) return c;
    c = lead[c - 0xc0];
    while ((*z & 0xc0) == 0x80) c = (c << 6) + (0x3f & *z++);
    if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE) c = 0xFFFD;
    return c;
}

char32_t foldAscii(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

Match patternMatch(const uchar* pattern, const uchar* text, const PatternRules& rules, char32_t escape,
                   StopPoll& poll) {
    char32_t c, c2;
    const uchar* escaped = nullptr;  // one past the last escaped character of the pattern
    while ((c = readUtf8(pattern)) != 0) {
        if (!poll.spend(1)) return Match::Stopped;
        if (c == rules.matchAll) {
            // Runs of '%' and '_' after it: each '_' takes one character of the text.
            while ((c = readUtf8(pattern)) == rules.matchAll || (c == rules.matchOne && rules.matchOne != 0))
                if (c == rules.matchOne && readUtf8(text) == 0) return Match::NoWildcard;
            if (c == 0) return Match::Yes;
            if (c == escape) {
                if (rules.matchSet == 0) {
                    c = readUtf8(pattern);
                    if (c == 0) return Match::NoWildcard;
                } else {
                    // A set right after the wildcard: tried at every character of the text.
                    while (*text) {
                        const Match m = patternMatch(pattern - 1, text, rules, escape, poll);
                        if (m != Match::No) return m;
                        readUtf8(text);
                    }
                    return Match::NoWildcard;
                }
            }
            // The rest of the pattern from each place in the text where its next character stands.
            if (c < 0x80) {
                char stop[3] = {char(c), 0, 0};
                if (rules.noCase) {
                    stop[0] = char(c >= U'a' && c <= U'z' ? c - 32 : c);
                    stop[1] = char(foldAscii(c));
                }
                for (;;) {
                    const size_t skipped = strcspn(reinterpret_cast<const char*>(text), stop);
                    if (!poll.spend(qint64(skipped) + 1)) return Match::Stopped;
                    text += skipped;
                    if (*text == 0) break;
                    ++text;
                    const Match m = patternMatch(pattern, text, rules, escape, poll);
                    if (m != Match::No) return m;
                }
            } else {
                while ((c2 = readUtf8(text)) != 0) {
                    if (!poll.spend(1)) return Match::Stopped;
                    if (c2 != c) continue;
                    const Match m = patternMatch(pattern, text, rules, escape, poll);
                    if (m != Match::No) return m;
                }
            }
            return Match::NoWildcard;
        }
        if (c == escape) {
            if (rules.matchSet == 0) {
                c = readUtf8(pattern);
                if (c == 0) return Match::No;
                escaped = pattern;
            } else {
                char32_t prior = 0;
                bool seen = false, invert = false;
                c = readUtf8(text);
                if (c == 0) return Match::No;
                c2 = readUtf8(pattern);
                if (c2 == U'^') {
                    invert = true;
                    c2 = readUtf8(pattern);
                }
                if (c2 == U']') {
                    if (c == U']') seen = true;
                    c2 = readUtf8(pattern);
                }
                while (c2 && c2 != U']') {
                    if (c2 == U'-' && pattern[0] != ']' && pattern[0] != 0 && prior > 0) {
                        c2 = readUtf8(pattern);
                        if (c >= prior && c <= c2) seen = true;
                        prior = 0;
                    } else {
                        if (c == c2) seen = true;
                        prior = c2;
                    }
                    c2 = readUtf8(pattern);
                }
                if (c2 == 0 || seen == invert) return Match::No;
                continue;
            }
        }
        c2 = readUtf8(text);
        if (c == c2) continue;
        if (rules.noCase && c < 0x80 && c2 < 0x80 && foldAscii(c) == foldAscii(c2)) continue;
        if (c == rules.matchOne && pattern != escaped && c2 != 0) continue;
        return Match::No;
    }
    return *text == 0 ? Match::Yes : Match::No;
}

// A pattern "%word%" whose word holds no wildcard, no escape character and no ASCII letter (nothing
// that case folding touches), in well-formed UTF-8: a word anywhere in the text, which is the
// word's bytes anywhere in the text's bytes. Worked out once per statement and kept with the
// pattern; `word` stays empty for any other pattern.
struct WordPattern {
    QByteArray word;
};

const WordPattern* wordPattern(sqlite3_context* ctx, const char* pattern, int bytes, unsigned int escape) {
    if (const auto* known = static_cast<const WordPattern*>(sqlite3_get_auxdata(ctx, 0))) return known;
    auto* made = new WordPattern;
    if (bytes >= 3 && pattern[0] == '%' && pattern[bytes - 1] == '%') {
        const QByteArrayView inner(pattern + 1, bytes - 2);
        bool plain = inner.isValidUtf8();
        for (const char c : inner)
            plain = plain && c != '%' && c != '_' && (escape == 0 || uchar(c) != escape) &&
                    !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        if (plain) made->word = inner.toByteArray();
    }
    sqlite3_set_auxdata(ctx, 0, made, [](void* p) { delete static_cast<WordPattern*>(p); });
    // SQLite may drop the data at once (a pattern that is not constant): read it back.
    return static_cast<const WordPattern*>(sqlite3_get_auxdata(ctx, 0));
}

// Whether the word's bytes stand anywhere in the text, searched a few MiB at a time so that a long
// text asks the stop question between them. Nothing when stopped.
std::optional<bool> containsWord(const char* text, qsizetype size, const QByteArray& word, StopPoll& poll) {
    constexpr qsizetype Piece = 4 << 20;
    const qsizetype n = word.size();
    if (size <= Piece) return memmem(text, size_t(size), word.constData(), size_t(n)) != nullptr;
    for (qsizetype from = 0; from + n <= size; from += Piece) {
        const qsizetype to = std::min(size, from + Piece + n - 1);
        if (memmem(text + from, size_t(to - from), word.constData(), size_t(n))) return true;
        if (!poll.spend(to - from)) return std::nullopt;
    }
    return false;
}

bool patternTooLong(sqlite3_context* ctx, sqlite3_value* pattern) {
    if (sqlite3_value_bytes(pattern) <=
        sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1))
        return false;
    sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
    return true;
}

void answerMatch(sqlite3_context* ctx, Match m) {
    if (m == Match::Stopped)
        StopPoll::fail(ctx);
    else
        sqlite3_result_int(ctx, m == Match::Yes);
}

// LIKE as SQLite's own (ASCII case folded, '%' and '_', an optional one-character ESCAPE), but as an
// application function: SQLite then no longer re-prepares a statement at every run to see whether
// a bound pattern could use an index, which none of our text columns has. A search for a word
// anywhere (the list's search box, its word counts over a million names) is a byte search, a
// quarter cheaper; it answers as the general match for every well-formed text.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    unsigned int escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        if (!e) {
            sqlite3_result_null(ctx);
            return;
        }
        // Called once a row: the usual escape, one ASCII byte (a backslash), is read without decoding.
        if (e[0] > 0 && e[1] == 0) {
            escape = static_cast<unsigned char>(e[0]);
        } else {
            // One character is at most four bytes: a longer escape is refused without decoding it.
            const QString esc = sqlite3_value_bytes(argv[2]) <= 4 ? QString::fromUtf8(e) : QString();
            if (esc.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = esc[0].unicode();
        }
    }
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    if (patternTooLong(ctx, argv[0])) return;
    StopPoll poll(ctx);
    const WordPattern* word = wordPattern(ctx, pattern, sqlite3_value_bytes(argv[0]), escape);
    if (word && !word->word.isEmpty()) {
        const std::optional<bool> found = containsWord(text, sqlite3_value_bytes(argv[1]), word->word, poll);
        if (found)
            sqlite3_result_int(ctx, *found);
        else
            StopPoll::fail(ctx);
        return;
    }
    if (!longWork(sqlite3_value_bytes(argv[1]), sqlite3_value_bytes(argv[0]))) {
        sqlite3_result_int(ctx, sqlite3_strlike(pattern, text, escape) == 0);
        return;
    }
    answerMatch(ctx, patternMatch(reinterpret_cast<const uchar*>(pattern),
                                  reinterpret_cast<const uchar*>(text), LikeRules, escape, poll));
}

// GLOB (glob(pattern, text)) as SQLite's own: case kept, '*', '?' and "[...]".
void glob(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* pattern = sqlite3_value_text(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    if (patternTooLong(ctx, argv[0])) return;
    if (!longWork(sqlite3_value_bytes(argv[1]), sqlite3_value_bytes(argv[0]))) {
        sqlite3_result_int(ctx, sqlite3_strglob(reinterpret_cast<const char*>(pattern),
                                                reinterpret_cast<const char*>(text)) == 0);
        return;
    }
    StopPoll poll(ctx);
    answerMatch(ctx, patternMatch(pattern, text, GlobRules, GlobRules.matchSet, poll));
}

// instr(haystack, needle) as SQLite's own: the 1-based place of the first needle, in characters for
// text and bytes when both are blobs, 0 when none, Null for a Null. Its cost is the two lengths
// multiplied at worst.
void instr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int typeHaystack = sqlite3_value_type(argv[0]);
    const int typeNeedle = sqlite3_value_type(argv[1]);
    if (typeHaystack == SQLITE_NULL || typeNeedle == SQLITE_NULL) return;
    const bool blobs = typeHaystack == SQLITE_BLOB && typeNeedle == SQLITE_BLOB;
    const bool texts = typeHaystack != SQLITE_BLOB && typeNeedle != SQLITE_BLOB;
    // Mixed kinds compare as text, each read from a copy of its own.
    struct Copies {
        sqlite3_value* haystack = nullptr;
        sqlite3_value* needle = nullptr;
        ~Copies() {
            sqlite3_value_free(haystack);
            sqlite3_value_free(needle);
        }
    } copies;
    sqlite3_value* h = argv[0];
    sqlite3_value* w = argv[1];
    if (!blobs && !texts) {
        h = copies.haystack = sqlite3_value_dup(argv[0]);
        w = copies.needle = sqlite3_value_dup(argv[1]);
        if (!h || !w) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const uchar* haystack = blobs ? static_cast<const uchar*>(sqlite3_value_blob(h)) : sqlite3_value_text(h);
    qint64 nHaystack = sqlite3_value_bytes(h);
    const uchar* needle = blobs ? static_cast<const uchar*>(sqlite3_value_blob(w)) : sqlite3_value_text(w);
    const qint64 nNeedle = sqlite3_value_bytes(w);
    if (nNeedle <= 0) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    if (!needle || (nHaystack && !haystack)) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    StopPoll poll(ctx);
    const uchar first = needle[0];
    qint64 n = 1;
    while (nNeedle <= nHaystack && (haystack[0] != first || memcmp(haystack, needle, size_t(nNeedle)) != 0)) {
        if (!poll.spend(haystack[0] == first ? nNeedle : 1)) {
            StopPoll::fail(ctx);
            return;
        }
        ++n;
        do {
            --nHaystack;
            ++haystack;
        } while (!blobs && (haystack[0] & 0xc0) == 0x80);
    }
    sqlite3_result_int64(ctx, nNeedle > nHaystack ? 0 : n);
}

// replace(text, pattern, replacement) as SQLite's own: every pattern, left to right and not
// overlapping, in the text's bytes; the value unchanged for an empty pattern; Null for a Null. The
// result is built in SQLite's heap (sqlite3_str), so the statement's share of memory counts it,
// and it ends as too big at the value limit.
void replace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* text = sqlite3_value_text(argv[0]);
    if (!text) return;
    const qint64 nText = sqlite3_value_bytes(argv[0]);
    const auto* pattern = sqlite3_value_text(argv[1]);
    if (!pattern) return;
    if (pattern[0] == 0) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const qint64 nPattern = sqlite3_value_bytes(argv[1]);
    const auto* with = sqlite3_value_text(argv[2]);
    if (!with) return;
    const qint64 nWith = sqlite3_value_bytes(argv[2]);
    StopPoll poll(ctx);
    sqlite3_str* out = sqlite3_str_new(sqlite3_context_db_handle(ctx));
    const auto append = [out](const uchar* from, qint64 bytes) {
        // sqlite3_str_append takes an int: a long run goes in pieces.
        for (qint64 done = 0; done < bytes;) {
            const int piece = int(std::min<qint64>(bytes - done, 1 << 30));
            sqlite3_str_append(out, reinterpret_cast<const char*>(from + done), piece);
            done += piece;
        }
    };
    qint64 copied = 0;  // the text before this is in the result
    qint64 i = 0;
    for (; i <= nText - nPattern; ++i) {
        const bool here = text[i] == pattern[0] && memcmp(text + i, pattern, size_t(nPattern)) == 0;
        if (!poll.spend(text[i] == pattern[0] ? nPattern : 1) || sqlite3_str_errcode(out) != SQLITE_OK) break;
        if (!here) continue;
        append(text + copied, i - copied);
        append(with, nWith);
        i += nPattern - 1;
        copied = i + 1;
    }
    if (!poll.stopped()) append(text + copied, nText - copied);
    const int rc = sqlite3_str_errcode(out);
    const qint64 bytes = sqlite3_str_length(out);
    char* result = sqlite3_str_finish(out);
    if (poll.stopped()) {
        sqlite3_free(result);
        StopPoll::fail(ctx);
    } else if (rc == SQLITE_TOOBIG) {
        sqlite3_free(result);
        sqlite3_result_error_toobig(ctx);
    } else if (rc != SQLITE_OK) {
        sqlite3_free(result);
        sqlite3_result_error_nomem(ctx);
    } else if (!result) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    } else {
        sqlite3_result_text64(ctx, result, sqlite3_uint64(bytes), sqlite3_free, SQLITE_UTF8);
    }
}

// trim, ltrim and rtrim of a set of characters as SQLite's own: each end stripped of the set's
// characters (UTF-8 characters, as their bytes); Null for a Null. Each character of the text is
// compared with each of the set's, read from the set as it stands: nothing is built for a set of
// any length.
template <int ends>  // 1 the start, 2 the end, 3 both
void trimSet(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const auto* in = sqlite3_value_text(argv[0]);
    if (!in) return;
    qint64 nIn = sqlite3_value_bytes(argv[0]);
    const auto* set = sqlite3_value_text(argv[1]);
    if (!set) return;
    // The length of the set's character at z, which SQLite reads as a lead byte and the
    // continuation bytes after it.
    const auto charLength = [](const uchar* z) {
        const uchar* end = z;
        if (*end++ >= 0xc0)
            while ((*end & 0xc0) == 0x80) ++end;
        return qsizetype(end - z);
    };
    StopPoll poll(ctx);
    const auto strip = [&](bool atStart) {
        while (nIn > 0) {
            qsizetype len = 0;
            bool found = false;
            qint64 compared = 0;
            for (const uchar* c = set; *c && !found; c += len, ++compared) {
                len = charLength(c);
                const uchar* at = atStart ? in : in + nIn - len;
                found = len <= nIn && memcmp(at, c, size_t(len)) == 0;
            }
            if (!poll.spend(compared + 1)) return false;
            if (!found) break;
            if (atStart) in += len;
            nIn -= len;
        }
        return true;
    };
    if (set[0] && (((ends & 1) && !strip(true)) || ((ends & 2) && !strip(false)))) {
        StopPoll::fail(ctx);
        return;
    }
    sqlite3_result_text64(ctx, reinterpret_cast<const char*>(in), sqlite3_uint64(nIn), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Left(text, n) and Right(text, n): the first or last n characters; Null for a Null text or count,
// the whole text for a count past its length, an error for a negative count. A number is taken as
// its text, a fractional count rounds half to even, as Jet converts it. Characters are counted as
// Jet's strings count them (a character beyond the basic plane is two) on the UTF-8 as it stands,
// read as SQLite reads it, and the part is copied once, by SQLite: a call takes no more memory than
// its result.
template <bool fromLeft>
void textEnd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double count = std::nearbyint(sqlite3_value_double(argv[1]));
    if (count < 0 || !std::isfinite(count)) {
        sqlite3_result_error(ctx, "invalid procedure call: a negative length", -1);
        return;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const qint64 bytes = sqlite3_value_bytes(argv[0]);
    const uchar* const end = text + bytes;
    const auto units = [](char32_t c) { return c > 0xFFFF ? 2 : 1; };
    const uchar* from = text;
    const uchar* to = end;
    double taken = 0;
    if (fromLeft) {
        to = text;
        while (to < end) {
            const uchar* next = to;
            const int n = units(readUtf8(next));
            if (taken + n > count) break;
            taken += n;
            to = next;
        }
    } else {
        // The characters from the end: a character starts at any byte that is no continuation byte.
        from = end;
        while (from > text) {
            const uchar* start = from - 1;
            while (start > text && (*start & 0xc0) == 0x80) --start;
            const uchar* read = start;
            const int n = units(readUtf8(read));
            if (taken + n > count) break;
            taken += n;
            from = start;
        }
    }
    sqlite3_result_text64(ctx, reinterpret_cast<const char*>(from), sqlite3_uint64(to - from),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

// AmountInCapitals(x): the amount in Chinese capitals, as the client writes it (amountcapitals.h), for
// the capitals a statement stores beside a total it sums; Null for Null. A text is read as its number.
void amountInCapitals(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray text = amountcapitals::of(sqlite3_value_double(argv[0])).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

const JetFunctions::Function functions[] = {
    {"like", 2, false, true, like},
    {"like", 3, false, true, like},
    {"glob", 2, false, true, glob},
    {"instr", 2, false, true, instr},
    {"replace", 3, false, true, replace},
    {"trim", 2, false, true, trimSet<3>},
    {"ltrim", 2, false, true, trimSet<1>},
    {"rtrim", 2, false, true, trimSet<2>},
    {"Year", 1, false, false, datePart<&QDate::year>},
    {"Month", 1, false, false, datePart<&QDate::month>},
    {"Day", 1, false, false, datePart<&QDate::day>},
    {"DateValue", 1, false, false, dateValue},
    // The translator renames Jet's Left( and Right(, which SQLite would read as joins.
    {"JetLeft", 2, false, false, textEnd<true>},
    {"JetRight", 2, false, false, textEnd<false>},
    {"Now", 0, true, false, now},
    // SQLite's own date() keeps its forms with arguments; only the bare Date() is Jet's.
    {"Date", 0, true, false, today},
    {"AmountInCapitals", 1, false, false, amountInCapitals},
};

// What a client's statement may call, by the name SQLite resolves (the translator's renamed Left
// and Right included): what the client's statements and the translator's forms use, and nothing
// else. SQLite's own functions of them cost their input per call (round keeps at most 30 places);
// like and trim with a set ask the stop question as they go. Add a name only with a statement of the
// client that calls it.
const char* const clientFunctions[] = {
    // Aggregates and SQLite's own scalars the statements write.
    "Abs", "Coalesce", "Count", "IIf", "Max", "Min", "Round", "Sum", "Trim",
    // LIKE (SQLite calls the operator as a function, with ESCAPE too).
    "Like",
    // Jet's, registered here; Date is also SQLite's date(text, ...), which reads a date's text.
    "Year", "Month", "Day", "DateValue", "JetLeft", "JetRight", "Now", "Date", "AmountInCapitals"};

}  // namespace

bool JetFunctions::clientMayCall(const char* name) {
    if (!name) return false;
    for (const char* allowed : clientFunctions)
        if (sqlite3_stricmp(name, allowed) == 0) return true;
    return false;
}

QString JetFunctions::clientFunctionList() {
    QStringList names;
    for (const char* allowed : clientFunctions)
        names << QString::fromLatin1(allowed == std::string_view("JetLeft")    ? "Left"
                                     : allowed == std::string_view("JetRight") ? "Right"
                                                                               : allowed);
    return names.join(QStringLiteral(", "));
}

void JetFunctions::setLongWorkFrom(qint64 units) {
    longWorkFrom.store(units, std::memory_order_relaxed);
}

const JetFunctions::Function* JetFunctions::begin() {
    return std::begin(functions);
}
const JetFunctions::Function* JetFunctions::end() {
    return std::end(functions);
}

int JetFunctions::registerAll(sqlite3* db, const JetClock* clock, const JetStopCheck* stop) {
    for (const Function& f : functions) {
        const int flags = SQLITE_UTF8 | (f.readsClock ? 0 : SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS);
        void* data = f.readsClock ? static_cast<void*>(const_cast<JetClock*>(clock))
                     : f.asksStop ? static_cast<void*>(const_cast<JetStopCheck*>(stop))
                                  : nullptr;
        const int rc =
            sqlite3_create_function_v2(db, f.name, f.arity, flags, data, f.impl, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

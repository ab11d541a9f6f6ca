#include "jetfunctions.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <cmath>
#include <cstring>
#include <iterator>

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
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            double day = 0;
            if (text && JetTokenizer::parseDate(QString::fromUtf8(text, sqlite3_value_bytes(v)), day)) {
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
            const QString esc = QString::fromUtf8(e);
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
    if (sqlite3_value_bytes(argv[0]) >
        sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    const WordPattern* word = wordPattern(ctx, pattern, sqlite3_value_bytes(argv[0]), escape);
    if (word && !word->word.isEmpty()) {
        const int size = sqlite3_value_bytes(argv[1]);
        sqlite3_result_int(
            ctx, memmem(text, size_t(size), word->word.constData(), size_t(word->word.size())) != nullptr);
        return;
    }
    sqlite3_result_int(ctx, sqlite3_strlike(pattern, text, escape) == 0);
}

// Left(text, n) and Right(text, n): the first or last n characters; Null for a Null text or count,
// the whole text for a count past its length, an error for a negative count. A number is taken as
// its text, a fractional count rounds half to even, as Jet converts it.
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
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(argv[0]));
    const qsizetype n = count >= double(text.size()) ? text.size() : qsizetype(count);
    const QByteArray part = (fromLeft ? text.left(n) : text.right(n)).toUtf8();
    sqlite3_result_text(ctx, part.constData(), int(part.size()), SQLITE_TRANSIENT);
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
    {"like", 2, false, like},
    {"like", 3, false, like},
    {"Year", 1, false, datePart<&QDate::year>},
    {"Month", 1, false, datePart<&QDate::month>},
    {"Day", 1, false, datePart<&QDate::day>},
    {"DateValue", 1, false, dateValue},
    // The translator renames Jet's Left( and Right(, which SQLite would read as joins.
    {"JetLeft", 2, false, textEnd<true>},
    {"JetRight", 2, false, textEnd<false>},
    {"Now", 0, true, now},
    // SQLite's own date() keeps its forms with arguments; only the bare Date() is Jet's.
    {"Date", 0, true, today},
    {"AmountInCapitals", 1, false, amountInCapitals},
};

}  // namespace

const JetFunctions::Function* JetFunctions::begin() {
    return std::begin(functions);
}
const JetFunctions::Function* JetFunctions::end() {
    return std::end(functions);
}

int JetFunctions::registerAll(sqlite3* db, const JetClock* clock) {
    for (const Function& f : functions) {
        const int flags = SQLITE_UTF8 | (f.readsClock ? 0 : SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS);
        void* data = f.readsClock ? const_cast<JetClock*>(clock) : nullptr;
        const int rc =
            sqlite3_create_function_v2(db, f.name, f.arity, flags, data, f.impl, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

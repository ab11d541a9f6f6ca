// Document numbers: the readable numbers in the sNo column of quotes, bills, vouchers, customers and
// some forty other kinds of record, made of a prefix, the date, "-" and the sequence.
//
//     "XS-" + "260305" + "-" + "000457"
//
// The sequence is the record's id, or for a preview the table's catalogue counter plus one (read,
// never changed). It is zero-padded to six digits and never cut: 1000000 gives "1000000", since a
// number cut to its last six digits would repeat an earlier one. The date is today's, in the form
// "yyMMdd" (date form 0, what every caller uses) or "yyyy-MM-dd" (1), from an injectable clock.
//
// Prefixes: the one the caller passes, or, when that is blank, the table's default (customers,
// dealers, suppliers and their contacts, approval documents); recordPrefix() is the prefix the
// record forms of each table pass. Prefixes without "-" run straight into the date.
//
// A preview is only the counter as it stood: two windows opened at once show the same one. So the
// previews made here are remembered, and a new record stores a preview as the number of the id its
// save drew (numberForId()): the counter gives each id once, so two windows never store one number.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>

class ConnectionPool;

class DocumentNumbers {
public:
    using Today = std::function<QDate()>;

    // today: the clock of the date part; by default the client's clock.
    explicit DocumentNumbers(ConnectionPool& pool, Today today = {});

    // The number; empty for a date form other than 0 and 1, and when the preview's counter cannot be
    // read (no message: the form then shows an empty number). Sequence <= 0 asks for the preview; a
    // table without a counter row previews sequence 0.
    QString MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm, qint64 Sequence) const;

    // The number of a known sequence on a given day (no server call); empty for an unknown date form.
    static QString compose(const QString& prefix, int tableCode, const QDate& date, int dateForm,
                           qint64 sequence);
    // The default prefix of a table code, used when the caller's prefix is blank; empty for most.
    static QString defaultPrefix(int tableCode);
    // The prefix the record forms (and tools) of a table number its records with; empty when they
    // pass none and rely on the default.
    static QString recordPrefix(int tableCode);

    // Whether `number` is a preview made here (not typed, not of a known sequence).
    bool isPreview(const QString& number) const;
    // The number a new record whose save drew `id` stores for the number it shows: a preview made
    // here becomes the number of that id, made as the preview was (the same one where the preview
    // already named that id, or one of `ownIds`, ids the same record drew before for saves that
    // failed); any other number stays as it is.
    QString numberForId(const QString& shown, qint64 id, const QList<qint64>& ownIds = {}) const;

    // The number a block of new rows written by one batch shares (a receipt spread over several
    // bills, an entry for several employees), their ids drawn together from `first`, for the number
    // shown: a preview made here becomes the first id's (numberForId; ownIds: the first ids of the
    // window's earlier presses), none shown the number ofFirst makes of the first id. Either is
    // `made`, the block's alone: its batch looks for it in the rest of the table
    // (uniquenumber::addCheck with the first id) right after the block's first row, so two users'
    // blocks never store one number. A number typed is stored as typed.
    struct BlockNumber {
        QString number;
        bool made = false;
    };
    BlockNumber blockNumber(const QString& shown, qint64 first, const QList<qint64>& ownIds,
                            const std::function<QString(qint64)>& ofFirst) const;

private:
    struct Preview {
        QString prefix;
        int tableCode = 0;
        int dateForm = 0;
        qint64 sequence = 0;
    };

    ConnectionPool& m_pool;
    Today m_today;
    mutable QMutex m_previewsLock;
    mutable QHash<QString, Preview> m_previews;
};

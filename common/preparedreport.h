// The prepared pages of a report, as the report service answers them and the client previews and
// prints them: the page size, the report's title and one recorded picture (QPicture data) per page.
//
// A page picture draws in hundredths of a millimetre (UnitsPerMm) from the top-left corner of the
// paper, so any device plays it back by scaling alone; fonts in it are sized in the same unit. The
// answer of a report request is a Value holding these bytes; an empty byte block means the report
// was not made (a wrong request code or no such template) and is no error.
//
// Bytes: CBOR map {"format": FormatVersion, "width": mm, "height": mm, "title": text,
// "pages": [bytes, ...]}.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

struct PreparedReport {
    static constexpr int FormatVersion = 1;
    static constexpr int UnitsPerMm = 100;

    QSizeF pageSizeMm;
    QString title;
    QList<QByteArray> pages;

    QByteArray encode() const;
    // The same bytes written as the pages come: the head of a report of `pages` pages, then each
    // page appended to it in turn.
    static QByteArray encodeHead(const QSizeF& pageSizeMm, const QString& title, qsizetype pages);
    static void appendPage(QByteArray& out, const QByteArray& page);
    // Nothing when the bytes are not prepared pages of this format; error says why.
    static std::optional<PreparedReport> decode(const QByteArray& bytes, QString* error = nullptr);

    bool operator==(const PreparedReport&) const = default;
};

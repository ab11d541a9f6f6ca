#include "preparedreport.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>

namespace {
const QString kFormat = QStringLiteral("format");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kTitle = QStringLiteral("title");
const QString kPages = QStringLiteral("pages");
}  // namespace

QByteArray PreparedReport::encode() const {
    QByteArray out = encodeHead(pageSizeMm, title, pages.size());
    for (const QByteArray& p : pages) appendPage(out, p);
    return out;
}

QByteArray PreparedReport::encodeHead(const QSizeF& pageSizeMm, const QString& title, qsizetype pages) {
    QByteArray out;
    QCborStreamWriter w(&out);
    w.startMap(5);
    w.append(kFormat);
    w.append(FormatVersion);
    w.append(kWidth);
    w.append(pageSizeMm.width());
    w.append(kHeight);
    w.append(pageSizeMm.height());
    w.append(kTitle);
    w.append(title);
    w.append(kPages);
    w.startArray(quint64(pages));
    return out;
}

void PreparedReport::appendPage(QByteArray& out, const QByteArray& page) {
    // A byte string's head (major type 2) and the bytes, in place: a writer would copy the page.
    const quint64 n = quint64(page.size());
    const char major = char(2 << 5);
    if (n < 24) {
        out += char(major | char(n));
    } else {
        const int bytes = n <= 0xff ? 1 : n <= 0xffff ? 2 : n <= 0xffffffffULL ? 4 : 8;
        out += char(major | char(bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
        for (int i = bytes - 1; i >= 0; --i) out += char((n >> (8 * i)) & 0xff);
    }
    out += page;
}

std::optional<PreparedReport> PreparedReport::decode(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<PreparedReport> {
        if (error) *error = why;
        return std::nullopt;
    };
    QCborParserError parse;
    const QCborValue value = QCborValue::fromCbor(bytes, &parse);
    if (parse.error != QCborError::NoError)
        return fail(QStringLiteral("not CBOR: %1").arg(parse.errorString()));
    if (!value.isMap()) return fail(QStringLiteral("not a map"));
    const QCborMap map = value.toMap();
    if (map.value(kFormat).toInteger(-1) != FormatVersion)
        return fail(QStringLiteral("unknown format %1").arg(map.value(kFormat).toInteger(-1)));
    const QCborValue width = map.value(kWidth), height = map.value(kHeight);
    if (!width.isDouble() || !height.isDouble() || !(width.toDouble() > 0) || !(height.toDouble() > 0))
        return fail(QStringLiteral("no page size"));
    if (!map.value(kPages).isArray()) return fail(QStringLiteral("no pages"));
    PreparedReport r;
    r.pageSizeMm = QSizeF(width.toDouble(), height.toDouble());
    r.title = map.value(kTitle).toString();
    for (const QCborValue& page : map.value(kPages).toArray()) {
        if (!page.isByteArray()) return fail(QStringLiteral("a page is not a byte block"));
        r.pages.append(page.toByteArray());
    }
    return r;
}

#include "preparedreport.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

namespace {
const QString kFormat = QStringLiteral("format");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kTitle = QStringLiteral("title");
const QString kPages = QStringLiteral("pages");
}  // namespace

QByteArray PreparedReport::encode() const {
    QCborArray pictures;
    for (const QByteArray& p : pages) pictures.append(p);
    QCborMap map;
    map.insert(kFormat, FormatVersion);
    map.insert(kWidth, pageSizeMm.width());
    map.insert(kHeight, pageSizeMm.height());
    map.insert(kTitle, title);
    map.insert(kPages, pictures);
    return map.toCborValue().toCbor();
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

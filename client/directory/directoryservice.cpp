#include "directoryservice.h"
#include "directorymessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace directory {

namespace {

using ui::MessageKind;
using ui::MessageText;

constexpr const char* Caption = "Error";

// Each word with its message in the search and in a page; the regions know only the first.
struct ErrorWord {
    const char* word;
    MessageText search;
    MessageText page;
};
const ErrorWord ErrorWords[] = {
    {"Database connect error",
     {"dir.word.database", MessageKind::Error, Caption, "服务器数据库连接出错"},
     {"dir.word.database", MessageKind::Error, Caption, "服务器数据库连接出错"}},
    {"UserName Empty",
     {"dir.word.userEmpty", MessageKind::Error, Caption, "用户ID为空"},
     {"dir.word.userEmptyPage", MessageKind::Error, Caption, "用户为空,请重新登陆企业名录搜索工具"}},
    {"Field Empty",
     {"dir.word.fieldEmpty", MessageKind::Error, Caption, "搜索字段为空"},
     {"dir.word.fieldEmpty", MessageKind::Error, Caption, "搜索字段为空"}},
    {"Keyword Empty",
     {"dir.word.keywordEmpty", MessageKind::Error, Caption, "关键词为空"},
     {"dir.word.keywordEmpty", MessageKind::Error, Caption, "关键词为空"}},
    {"Province Empty",
     {"dir.word.provinceEmpty", MessageKind::Error, Caption, "搜索省份为空"},
     {"dir.word.provinceEmpty", MessageKind::Error, Caption, "搜索省份为空"}},
    {"City Empty",
     {"dir.word.cityEmpty", MessageKind::Error, Caption, "搜索城市为空"},
     {"dir.word.cityEmpty", MessageKind::Error, Caption, "搜索城市为空"}},
    {"Not Find UID",
     {"dir.word.noUid", MessageKind::Error, Caption, "当前用户ID未登记"},
     {"dir.word.noUid", MessageKind::Error, Caption, "当前用户ID未登记"}},
    {"Page Empty",
     {"dir.word.pageEmpty", MessageKind::Error, Caption, "页码为空"},
     {"dir.word.pageEmpty", MessageKind::Error, Caption, "页码为空"}},
    {"Page Overflow",
     {"dir.word.pageOverflow", MessageKind::Error, Caption, "页码超出范围"},
     {"dir.word.pageOverflow", MessageKind::Error, Caption, "页码超出范围"}},
};

QByteArray encodeWith(const QString& text, bool plusForSpace) {
    // QUrl's encoding keeps only the unreserved characters, as form encoding does.
    QByteArray e = QUrl::toPercentEncoding(text);
    if (plusForSpace) e.replace("%20", "+");
    return e;
}

QUrl withQuery(const QUrl& base, const char* script,
               const QList<std::pair<const char*, QByteArray>>& values) {
    QByteArray q;
    for (const auto& [name, value] : values) {
        if (!q.isEmpty()) q += '&';
        q += name;
        q += '=';
        q += value;
    }
    return QUrl::fromEncoded(base.toEncoded() + script + '?' + q, QUrl::StrictMode);
}

QList<std::pair<const char*, QByteArray>> termValues(const SearchTerms& t) {
    return {{"u", percentEncode(t.uid)},
            {"f", percentEncode(t.field)},
            {"k", formEncode(t.keyword)},
            {"p", formEncode(t.province)},
            {"c", formEncode(t.city)}};
}

// Texts and numbers alike as text: the service sends years and head counts either way.
QString text(const QJsonObject& o, const char* name) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 16);
    return QString();
}

std::optional<QJsonDocument> json(const QByteArray& body) {
    QJsonParseError e;
    QJsonDocument d = QJsonDocument::fromJson(body, &e);
    if (e.error != QJsonParseError::NoError) return std::nullopt;
    return d;
}

}  // namespace

QByteArray formEncode(const QString& text) {
    return encodeWith(text, true);
}

QByteArray percentEncode(const QString& text) {
    return encodeWith(text, false);
}

QString requestStamp(const QDateTime& localNow) {
    // The wall-clock time read as if it were UTC: seconds to the local time, as the service expects.
    const QDateTime wall(localNow.date(), localNow.time(), Qt::UTC);
    return QString::number(wall.toSecsSinceEpoch());
}

QUrl regionsUrl(const QUrl& base) {
    return QUrl::fromEncoded(base.toEncoded() + "Local.php", QUrl::StrictMode);
}

QUrl searchUrl(const QUrl& base, const SearchTerms& terms, const QString& stamp) {
    auto v = termValues(terms);
    v.append({"rt", percentEncode(stamp)});
    return withQuery(base, "Search.php", v);
}

QUrl pageUrl(const QUrl& base, const SearchTerms& terms, int page, const QStringList& ids,
             const QString& stamp) {
    auto v = termValues(terms);
    QByteArray joined;
    for (const QString& id : ids) {
        if (!joined.isEmpty()) joined += ',';
        joined += percentEncode(id);
    }
    v.append({"page", percentEncode(QString::number(page))});
    v.append({"dataId", joined});
    v.append({"rt", percentEncode(stamp)});
    return withQuery(base, "PageNotZip.php", v);
}

QStringList pageIds(const QStringList& ids, int perPage, int page) {
    if (ids.isEmpty()) return {};
    const qsizetype last = ids.size() - 1;
    const qsizetype from = std::clamp<qsizetype>(qsizetype(perPage) * (page - 1), 0, last);
    const qsizetype to = std::clamp<qsizetype>(qsizetype(page) * perPage - 1, 0, last);
    return from <= to ? ids.mid(from, to - from + 1) : QStringList();
}

int pageCount(qint64 total, int perPage) {
    if (total <= 0 || perPage <= 0) return 0;
    return int((total + perPage - 1) / perPage);
}

const ui::MessageText* errorWordMessage(RequestKind kind, const QByteArray& body) {
    const QByteArray word = body.trimmed();
    for (const ErrorWord& w : ErrorWords) {
        if (word != w.word) continue;
        if (kind == RequestKind::Page) return &w.page;
        if (kind == RequestKind::Search) return &w.search;
        return &w == &ErrorWords[0] ? &directory::msg::RegionsDatabase : nullptr;
    }
    return nullptr;
}

std::optional<QList<Region>> parseRegions(const QByteArray& body) {
    const auto d = json(body);
    if (!d || !d->isArray()) return std::nullopt;
    QList<Region> regions;
    for (const QJsonValue& v : d->array()) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        Region r;
        r.id = o.value(QLatin1String("ID")).toVariant().toInt();
        r.name = text(o, "Name");
        r.superiors = o.value(QLatin1String("Superiors")).toVariant().toInt();
        regions.append(r);
    }
    return regions;
}

std::optional<SearchAnswer> parseSearch(const QByteArray& body) {
    const auto d = json(body);
    if (!d || !d->isObject()) return std::nullopt;
    const QJsonObject o = d->object();
    SearchAnswer a;
    a.msg = text(o, "msg");
    const QJsonValue total = o.value(QLatin1String("total"));
    bool ok = total.isDouble();
    if (ok) {
        const double t = total.toDouble();
        ok = t >= 0 && t < 1e12 && t == double(qint64(t));
        a.total = qint64(t);
    } else if (total.isString()) {
        a.total = total.toString().trimmed().toLongLong(&ok);
        ok = ok && a.total >= 0;
    }
    if (a.msg == QLatin1String("Success") && !ok) return std::nullopt;
    const QString ids = text(o, "cacheid");
    for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) a.ids.append(id.trimmed());
    return a;
}

std::optional<PageAnswer> parsePage(const QByteArray& body, qsizetype maxRows) {
    const auto d = json(body);
    if (!d || !d->isObject()) return std::nullopt;
    const QJsonObject o = d->object();
    PageAnswer a;
    a.msg = text(o, "msg");
    const QJsonValue data = o.value(QLatin1String("data"));
    if (a.msg != QLatin1String("Success")) return a;
    if (!data.isArray() || data.toArray().size() > maxRows) return std::nullopt;
    for (const QJsonValue& v : data.toArray()) {
        if (!v.isObject()) return std::nullopt;
        const QJsonObject c = v.toObject();
        a.rows.append({text(c, "companyname"), text(c, "contact"), text(c, "gender"), text(c, "job"),
                       text(c, "phone"), text(c, "tel"), text(c, "fax"), text(c, "email"), text(c, "address"),
                       text(c, "employees"), text(c, "companytype"), text(c, "registered"),
                       text(c, "profile")});
    }
    return a;
}

}  // namespace directory

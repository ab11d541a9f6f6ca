// The directory service's three requests and their answers, without a window or a socket: the
// addresses the window asks (regions, search, one page of results), the service's error words and
// the JSON it answers, checked before anything uses it.
//
// Addresses: B is the base address (ends in "/"). The keyword, the province and the city are sent in
// form encoding (UTF-8, space as "+", every byte but letters, digits and "-._~" as "%" and two hex
// digits); the UID, the field, the page number and each id are percent-encoded (the ids joined by
// ","), so no value can add a field to the query. rt is the seconds from 1970-01-01 00:00 to the
// local clock's time, sent against caching.
//
// Answers are untrusted: a body that is no JSON of the expected shape, a `total` that is neither a
// number nor a numeric text, or more `data` rows than ids asked for, is unreadable (std::nullopt),
// and the window then says the request's unknown-error message and changes nothing.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "dialogs.h"

namespace directory {

QByteArray formEncode(const QString& text);
QByteArray percentEncode(const QString& text);
QString requestStamp(const QDateTime& localNow);

struct SearchTerms {
    QString uid;
    QString field;  // "CompanyName" or "Profile"
    QString keyword;
    QString province;
    QString city;  // "全部" for every city of the province
};

QUrl regionsUrl(const QUrl& base);
QUrl searchUrl(const QUrl& base, const SearchTerms& terms, const QString& stamp);
QUrl pageUrl(const QUrl& base, const SearchTerms& terms, int page, const QStringList& ids,
             const QString& stamp);

// The ids of page n (from 1) at perPage rows: positions perPage*(n-1) to n*perPage-1, each limited
// to the list, so a page past the last gives the last id alone. Empty for an empty list.
QStringList pageIds(const QStringList& ids, int perPage, int page);
// total divided by perPage, rounded up.
int pageCount(qint64 total, int perPage);

enum class RequestKind { Regions, Search, Page };
// The message of an error word the service answered instead of JSON; nullptr when it is none.
const ui::MessageText* errorWordMessage(RequestKind kind, const QByteArray& body);

struct Region {
    int id = 0;
    QString name;
    int superiors = -1;  // -1: a province; else the province's id
};
std::optional<QList<Region>> parseRegions(const QByteArray& body);

struct SearchAnswer {
    QString msg;
    QStringList ids;
    qint64 total = 0;
};
std::optional<SearchAnswer> parseSearch(const QByteArray& body);

struct Company {
    QString name, contact, gender, job, mobile, tel, fax, email, address, employees, companyType, registered,
        profile;
};
struct PageAnswer {
    QString msg;
    QList<Company> rows;
};
// maxRows: the ids asked for; more rows than that make the answer unreadable.
std::optional<PageAnswer> parsePage(const QByteArray& body, qsizetype maxRows);

}  // namespace directory

#include "journalreview.h"

#include "gbk.h"
#include "journalsession.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace reminders::journal {

QString noContactCategory() {
    return QStringLiteral("DHFLIXYUFLIF");
}

QString contactFilter(const QString& name) {
    if (name.isEmpty()) return QString();
    return u" AND (performer=" + sqlquote::literal(name) + u") ";
}

QString contactCategoryCondition(const QString& code) {
    if (code.isEmpty()) return u" AND (b.sSortNo LIKE " + sqlquote::literal(noContactCategory()) + u')';
    return u" AND " + sqlquote::likeTerm(QStringLiteral("b.sSortNo"), QString(), code, QStringLiteral("%"));
}

QString reviewStatement(int moduleCode, const QString& filter, const QString& category) {
    const QString period = QStringLiteral("((b.dBegDate>=:adBegin) AND (b.dBegDate<:adAfter))");
    if (moduleCode == OwnView)
        return u"SELECT b.* FROM tlsalebusin as b WHERE (b.performer=:asMe) AND " + period +
               u" ORDER BY sRelCustom,dBegDate,iID";
    return u"SELECT b.* FROM tlsalebusin as b WHERE " + period + u' ' + filter + category +
           u" ORDER BY sRelCustom,dBegDate,iID";
}

QList<ContactRecord> loadContacts(TClientQuery& q, int moduleCode, const QString& me, const QString& filter,
                                  const QString& category, QDate begin, QDate end) {
    q.Close();
    q.SQL = reviewStatement(moduleCode, filter, category);
    q.param(u"adBegin") = begin;
    q.param(u"adAfter") = end.addDays(1);
    if (moduleCode == OwnView) q.param(u"asMe") = me;
    q.Open();
    QList<ContactRecord> out;
    out.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next())
        out.append({q.field(u"iID").asInteger(), q.field(u"iFK6061").asInteger(),
                    q.field(u"sRelCustom").asString(), q.field(u"sRelCuLm").asString(),
                    q.field(u"performer").asString(), q.field(u"sName").asString(),
                    q.field(u"sMemo").asString(), q.field(u"dBegDate").asDateTime()});
    q.Close();
    return out;
}

QString contactMobile(TClientQuery& q, qint64 customerId, const QString& person) {
    q.Close();
    q.SQL = QStringLiteral("SELECT sMobel FROM tlcustlm WHERE (iFK6061=:aiCustomer) AND (sName=:asName)");
    q.param(u"aiCustomer") = customerId;
    q.param(u"asName") = person;
    q.Open();
    const QString mobile = q.Eof() ? QString() : q.field(u"sMobel").asString();
    q.Close();
    return mobile;
}

QStringList reviewHeader() {
    return {QStringLiteral("No."), QStringLiteral("日期时间"), QStringLiteral("业务单位信息"),
            QStringLiteral("联系主题"), QStringLiteral("备注说明")};
}

QString placeholderText() {
    return QString(25, u' ') + QStringLiteral("+ 添加");
}

namespace {

ReviewRow emptyReviewRow() {
    return ReviewRow(ReviewColumns);
}

ReviewCell withObject(const QString& text, qint64 object) {
    return {text, true, object};
}

}  // namespace

QList<ReviewRow> headerOnly() {
    ReviewRow header;
    for (const QString& caption : reviewHeader()) header.append({caption});
    return {header};
}

QList<ReviewRow> reviewRows(const QList<ContactRecord>& records, bool showPerformer,
                            const std::function<QString(qint64, const QString&)>& mobile) {
    QList<ReviewRow> rows = headerOnly();
    int rowCount = ReviewRows;
    auto place = [&](int index, ReviewRow row) {
        // Grown while a row reaches the last one, so the closing placeholder always fits.
        while (index >= rowCount - 1) rowCount += ReviewGrowth;
        while (rows.size() <= index) rows.append(emptyReviewRow());
        rows[index] = std::move(row);
    };
    auto placeholder = [&](int index, bool hasCustomer, qint64 customerId) {
        ReviewRow row = emptyReviewRow();
        row[1].hasObject = hasCustomer;
        row[1].object = customerId;
        row[2].text = placeholderText();
        place(index, std::move(row));
    };
    int last = 1;  // row 1 stays empty
    int customers = 0, inCustomer = 0;
    const ContactRecord* previous = nullptr;
    for (const ContactRecord& r : records) {
        if (!previous || r.customer != previous->customer) {
            if (previous) placeholder(++last, true, previous->customerId);
            ReviewRow header = emptyReviewRow();
            header[0].text = QString::number(++customers) + u'、';
            header[1] = withObject(r.begin.date().toString(QStringLiteral("yyyy-MM-dd")), r.customerId);
            header[2].text = r.customer;
            if (showPerformer) header[4].text = u"【" + r.performer + u"】";
            place(++last, std::move(header));
            inCustomer = 0;
        }
        ReviewRow row = emptyReviewRow();
        row[0] = withObject(QString(), r.id);
        row[1] = withObject(
            u"  " + QString::number(++inCustomer) + u") " + r.begin.time().toString(QStringLiteral("hh:mm")),
            r.customerId);
        QString person = u"    " + r.person;
        if (!r.person.trimmed().isEmpty()) person += u' ' + mobile(r.customerId, r.person);
        row[2].text = person;
        row[3].text = r.subject;
        row[4].text = r.memo;
        place(++last, std::move(row));
        previous = &r;
    }
    const int end = previous ? last + 1 : 1;
    if (end < rowCount) placeholder(end, previous != nullptr, previous ? previous->customerId : 0);
    while (rows.size() < rowCount) rows.append(emptyReviewRow());
    return rows;
}

bool isCustomerRow(const ReviewRow& row) {
    return !row.isEmpty() && !row[0].text.trimmed().isEmpty();
}

QStringList reviewText(const QList<ReviewRow>& rows) {
    QList<int> widths(ReviewColumns, 0);
    for (const ReviewRow& row : rows)
        for (int c = 0; c < ReviewColumns && c < row.size(); ++c)
            widths[c] = qMax(widths[c], gbk::byteLength(row[c].text));
    auto line = [&](const ReviewRow& row) {
        QString out;
        for (int c = 0; c < ReviewColumns; ++c) {
            const QString cell = c < row.size() ? row[c].text : QString();
            out += QString(widths[c] - gbk::byteLength(cell) + 1, u' ') + cell;
        }
        return out;
    };
    QStringList out{QString()};
    if (rows.isEmpty()) return out;
    const QString header = line(rows[0]);
    const QString dashes(gbk::byteLength(header) + 1, u'-');
    out << dashes << header << dashes;
    for (int i = 1; i < rows.size(); ++i) {
        if (i > 2 && isCustomerRow(rows[i])) out << QString() << dashes;
        if (!rows[i][1].text.trimmed().isEmpty()) out << line(rows[i]);
    }
    out << dashes;
    return out;
}

}  // namespace reminders::journal

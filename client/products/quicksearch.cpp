#include "quicksearch.h"

#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace quicksearch {

namespace {

// The seven columns a text search looks in, with their parameters.
struct TextTerm {
    const char* column;
    const char* param;
};
constexpr TextTerm TextTerms[] = {
    {"SNO", "aSNO"},       {"sSpelling", "asSpelling"}, {"sName", "asName"},      {"specif", "aspecif"},
    {"smodel", "asmodel"}, {"sBarcode", "asBarcode"},   {"sfactory", "asfactory"}};
constexpr TextTerm MnemonicTerms[] = {{"sSpelling", "asSpelling"}, {"sNo", "asNo"}};

QString likeTerm(const TextTerm& t) {
    return QStringLiteral("(") + QString::fromLatin1(t.column) + QStringLiteral(" LIKE :") +
           QString::fromLatin1(t.param) + sqlquote::likeEscape() + QStringLiteral(")");
}

QString categoryLimit(bool limited) {
    if (!limited) return QString();
    return QStringLiteral(" AND (sSortNo LIKE :asSortNo") + sqlquote::likeEscape() + QStringLiteral(")");
}

}  // namespace

QString statement(int mode, bool limited) {
    const QString limit = categoryLimit(limited);
    switch (mode) {
        case Recent:
            return QStringLiteral("SELECT TOP 50 * FROM qdhproductinfo WHERE  (fwhnow >= 0) ") + limit +
                   QStringLiteral(" ORDER BY iID DESC");
        case InStock:
            return QStringLiteral("SELECT TOP 500 * FROM qdhproductinfo WHERE  (fwhnow > 0) ") + limit +
                   QStringLiteral(" ORDER BY iID DESC");
        case Text: {
            QStringList terms;
            for (const TextTerm& t : TextTerms) terms << likeTerm(t);
            return QStringLiteral("SELECT TOP 50 * FROM qdhproductinfo WHERE  (") +
                   terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ") + limit;
        }
        case Mnemonic:
            // Both terms in one bracket, so the category limit holds for a match of either.
            return QStringLiteral("SELECT TOP 50 * FROM qdhproductinfo WHERE  (") +
                   likeTerm(MnemonicTerms[0]) + QStringLiteral(" OR ") + likeTerm(MnemonicTerms[1]) +
                   QStringLiteral(") ") + limit;
        default:
            return QString();
    }
}

int rowLimit(int mode) {
    return mode == InStock ? 500 : 50;
}

bool startsMnemonicSearch(const QString& text, int minLength) {
    const QString t = text.trimmed();
    if (t.size() < minLength || t.isEmpty()) return false;
    for (QChar c : t)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}

QList<lines::LineColumn> searchColumns(QList<lines::LineColumn> columns, int hostCode) {
    const bool purchase = hostCode == 6071 || hostCode == 7015;
    for (lines::LineColumn& c : columns) {
        const QString key = c.key();
        if (key == u"INUMBER" || key == u"FTOTALPRICE" || key == u"FREALTOTALPRICE" || key == u"FRESERVE1" ||
            key == u"SMEMO" || (purchase && (key == u"FEACHPRICE" || key == u"FDISPRICE")))
            c.shown = false;
        else if (key == u"SWAREHOUSE")
            c.shown = true;
    }
    return columns;
}

void prepare(TClientQuery& query, int mode, const QString& text, const QString& grantedCode) {
    query.Close();
    query.SQL = statement(mode, !grantedCode.isEmpty());
    const QString pattern = sqlquote::likeValue(QStringLiteral("%"), text, QStringLiteral("%"));
    if (mode == Text)
        for (const TextTerm& t : TextTerms) query.param(QString::fromLatin1(t.param)) = pattern;
    else if (mode == Mnemonic)
        for (const TextTerm& t : MnemonicTerms) query.param(QString::fromLatin1(t.param)) = pattern;
    if (!grantedCode.isEmpty())
        query.param(u"asSortNo") = sqlquote::likeValue(QString(), grantedCode, QStringLiteral("%"));
}

}  // namespace quicksearch

#include "query/sqlquote.h"

namespace sqlquote {

QString literal(const QString& text) {
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QString likeTerm(const QString& column, const QString& before, const QString& text, const QString& after) {
    const bool escape = text.contains(u'%') || text.contains(u'_') || text.contains(u'\\');
    QString pattern = text;
    if (escape) {
        pattern.replace(u'\\', QStringLiteral("\\\\"));
        pattern.replace(u'%', QStringLiteral("\\%"));
        pattern.replace(u'_', QStringLiteral("\\_"));
    }
    QString term = u'(' + column + QStringLiteral(" LIKE ") + literal(before + pattern + after);
    if (escape) term += QStringLiteral(" ESCAPE '\\'");
    return term + u')';
}

QString peopleListMatch(const QString& column, const QString& user) {
    return likeTerm(column, QString(), user, QStringLiteral(",%")) + QStringLiteral(" OR ") +
           likeTerm(column, QStringLiteral("%,"), user, QString()) + QStringLiteral(" OR ") +
           likeTerm(column, QStringLiteral("%,"), user, QStringLiteral(",%")) + QStringLiteral(" OR (") +
           column + u'=' + literal(user) + u')';
}

}  // namespace sqlquote

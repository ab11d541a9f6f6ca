#include "query/sqlquote.h"

namespace sqlquote {

QString literal(const QString& text) {
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

namespace {

bool needsLikeEscape(const QString& text) {
    return text.contains(u'%') || text.contains(u'_') || text.contains(u'\\');
}

QString escapedLikeText(const QString& text) {
    QString pattern = text;
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    pattern.replace(u'%', QStringLiteral("\\%"));
    pattern.replace(u'_', QStringLiteral("\\_"));
    return pattern;
}

}  // namespace

QString likeTerm(const QString& column, const QString& before, const QString& text, const QString& after) {
    const bool escape = needsLikeEscape(text);
    QString term = u'(' + column + QStringLiteral(" LIKE ") +
                   literal(before + (escape ? escapedLikeText(text) : text) + after);
    if (escape) term += likeEscape();
    return term + u')';
}

QString likeValue(const QString& before, const QString& text, const QString& after) {
    return before + escapedLikeText(text) + after;
}

QString likeEscape() {
    return QStringLiteral(" ESCAPE '\\'");
}

QString peopleListMatch(const QString& column, const QString& user) {
    return likeTerm(column, QString(), user, QStringLiteral(",%")) + QStringLiteral(" OR ") +
           likeTerm(column, QStringLiteral("%,"), user, QString()) + QStringLiteral(" OR ") +
           likeTerm(column, QStringLiteral("%,"), user, QStringLiteral(",%")) + QStringLiteral(" OR (") +
           column + u'=' + literal(user) + u')';
}

}  // namespace sqlquote

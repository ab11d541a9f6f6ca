// Text that must be spliced into a statement (a stored filter the list windows extend, a view's
// owner filter) goes through these helpers; every other value is a parameter.
//
// literal() doubles the quotes. A LIKE term escapes %, _ and \ of the user's text with \ and says
// ESCAPE '\' only when the text holds one of them, so ordinary text gives the plain term.
#pragma once

#include <QString>

namespace sqlquote {

// 'text' with every ' doubled.
QString literal(const QString& text);

// (column LIKE 'before' + text + 'after'), the text escaped as above; before and after are the
// caller's own wildcards and separators.
QString likeTerm(const QString& column, const QString& before, const QString& text, const QString& after);

// The same rule for a bound pattern: before + text + after with %, _ and \ of the text escaped by \.
// A statement that binds it says likeEscape() after the parameter ("sName LIKE :p" + likeEscape()),
// always: the value is not known when the statement is written, and ESCAPE on a plain pattern
// changes nothing.
QString likeValue(const QString& before, const QString& text, const QString& after);

// " ESCAPE '\'"
QString likeEscape();

// The four ways a user stands in a comma-joined people column: first, last, middle or alone.
// "(c LIKE 'u,%') OR (c LIKE '%,u') OR (c LIKE '%,u,%') OR (c='u')", without outer brackets.
QString peopleListMatch(const QString& column, const QString& user);

}  // namespace sqlquote

// The people-field condition of a module: which records belong to one user, or to several, by the
// module's people columns. The owner strip's texts that go with it are the window's.
//
// Names are spliced as quoted literals (sqlquote); the company modules match a name anywhere in
// their comma-joined people lists with the same four-way match as the own-records filters.
#pragma once

#include <QString>

namespace list {

// names: one user name, or several joined by ",". An empty result puts no restriction.
// Several names give each name's part joined with OR: for the four module groups that have their
// own several-name rule that rule, for every other module each name's single-name condition.
QString BuildUserFilter(const QString& names, int moduleCode);

// The strip's text after the names: "的" + the module's caption, or the module group's word.
QString userFilterSubject(int moduleCode, const QString& moduleCaption);

}  // namespace list

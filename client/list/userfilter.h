// The people-field condition of a module: which records belong to one user, or to several, by the
// module's people columns. The owner strip's texts that go with it are the window's.
//
// Names are spliced as quoted literals (sqlquote); the company modules match a name anywhere in
// their comma-joined people lists with the same four-way match as the own-records filters.
#pragma once

#include <QString>

class ModuleTraits;

namespace list {

// names: one user name, or several joined by ",". An empty result puts no restriction.
// The columns are the module's list facts (ListTraitRow's owner columns). Several names give each
// name's part joined with OR: the module's several-name rule where it has one, else each name's
// single-name condition.
QString BuildUserFilter(const ModuleTraits& traits, const QString& names, int moduleCode);

// The strip's text after the names: the module's own words, or "的" + the module's caption.
QString userFilterSubject(const ModuleTraits& traits, int moduleCode, const QString& moduleCaption);

}  // namespace list

#include "userfilter.h"

#include <QStringList>

#include "query/sqlquote.h"
#include "registry/moduletraits.h"

namespace list {

namespace {

using sqlquote::literal;

QStringList columnsOf(const char* joined) {
    return joined ? QString::fromLatin1(joined).split(u',', Qt::SkipEmptyParts) : QStringList();
}

QString equals(const QString& column, const QString& name) {
    return u'(' + column + u'=' + literal(name) + u')';
}

// Any of the columns names the user: one column stands alone between spaces, several are
// bracketed together.
QString anyColumn(const QStringList& columns, const QString& n, bool lists) {
    QStringList terms;
    for (const QString& c : columns) terms << (lists ? sqlquote::peopleListMatch(c, n) : equals(c, n));
    if (terms.isEmpty()) return QString();
    if (terms.size() == 1) return u' ' + terms.first() + u' ';
    return QStringLiteral(" (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString singleName(const QString& n, const ListTraitRow& module) {
    return anyColumn(columnsOf(module.ownerColumns), n, module.ownerLists);
}

// One name's part of the several-name condition, without its leading " OR".
QString severalPart(const QString& n, const ListTraitRow& module) {
    const QStringList several = columnsOf(module.severalOwnerColumns);
    if (!several.isEmpty()) {
        QStringList terms;
        for (const QString& c : several) terms << equals(c, n);
        return u' ' + terms.join(QStringLiteral(" OR ")) + u' ';
    }
    // No rule of its own: each name's single-name condition, bracketed so the OR cannot bind into
    // it. A module without a people column restricts nothing.
    const QString single = singleName(n, module);
    return single.isEmpty() ? QString() : QStringLiteral(" (") + single + QStringLiteral(") ");
}

}  // namespace

QString BuildUserFilter(const ModuleTraits& traits, const QString& names, int moduleCode) {
    const ListTraitRow& module = traits.list(moduleCode);
    if (!names.contains(u',')) return singleName(names, module);
    QString joined;
    for (const QString& n : names.split(u',')) {
        const QString part = severalPart(n, module);
        if (part.isEmpty()) continue;
        joined += joined.isEmpty() ? part : QStringLiteral(" OR") + part;
    }
    if (joined.isEmpty()) return QString();
    // A rule of several columns per name is bracketed as a whole before the outer brackets.
    if (columnsOf(module.severalOwnerColumns).size() > 1)
        joined = QStringLiteral(" (") + joined + QStringLiteral(") ");
    return QStringLiteral(" (") + joined + QStringLiteral(") ");
}

QString userFilterSubject(const ModuleTraits& traits, int moduleCode, const QString& moduleCaption) {
    const char* subject = traits.list(moduleCode).ownerSubject;
    return subject ? QString::fromUtf8(subject) : QStringLiteral("的") + moduleCaption;
}

}  // namespace list

#include "categoryreorder.h"
#include "registry/moduletraits.h"

#include <QRegularExpression>
#include <QSet>

#include "query/clientbatch.h"

namespace reorder {

bool within(const QString& code, const QString& ancestor) {
    return !ancestor.isEmpty() && code.startsWith(ancestor);
}

std::optional<QString> nextChildCode(const QString& parent, const QStringList& codes, bool* full) {
    if (full) *full = false;
    QSet<int> used;
    int count = 0;
    int last = 0;
    QString lastSuffix;
    for (const QString& code : codes) {
        if (code.size() != parent.size() + 2 || !code.startsWith(parent)) continue;
        ++count;
        const QString suffix = code.right(2);
        if (lastSuffix.isEmpty() || suffix > lastSuffix) lastSuffix = suffix;
        bool ok = false;
        const int n = suffix.toInt(&ok);
        if (ok) used.insert(n);
    }
    if (count >= MaxChildren) {
        if (full) *full = true;
        return std::nullopt;
    }
    bool ok = false;
    last = lastSuffix.isEmpty() ? 0 : lastSuffix.toInt(&ok);
    int next = last + 1;
    if (!lastSuffix.isEmpty() && !ok) next = 100;  // a suffix that is no number: look for a free one
    if (next > MaxChildren) {
        // The last suffix is taken but some below it are free: the first of them.
        next = 0;
        for (int n = 1; n <= MaxChildren && next == 0; ++n)
            if (!used.contains(n)) next = n;
        if (next == 0) {
            if (full) *full = true;
            return std::nullopt;
        }
    }
    return parent + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

QString temporaryCode(const QString& code) {
    return u'~' + code;
}

Plan swapPlan(const CategoryRow& selected, const CategoryRow& other) {
    Plan p;
    p.categories = {{other.id, other.code, selected.code}, {selected.id, selected.code, other.code}};
    const QString temporary = temporaryCode(selected.code);
    p.records = {{selected.code, temporary}, {other.code, selected.code}, {temporary, other.code}};
    return p;
}

Plan subtreePlan(const QList<CategoryRow>& subtree, const QString& newCode) {
    Plan p;
    if (subtree.isEmpty()) return p;
    const QString root = subtree.first().code;
    for (const CategoryRow& row : subtree) {
        if (!row.code.startsWith(root)) continue;
        const QString to = newCode + row.code.mid(root.size());
        p.categories << CodeChange{row.id, row.code, to};
        p.records << Recode{row.code, to};
    }
    return p;
}

QString contactsTable(const ModuleTraits& traits, int moduleCode) {
    const char* table = traits.list(moduleCode).contactsTable;
    return table ? QString::fromLatin1(table) : QString();
}

bool plainTable(const QString& table) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(table).hasMatch();
}

void addPlan(ClientBatch& batch, const Plan& plan, const QString& table, const QString& contacts) {
    for (const CodeChange& c : plan.categories) {
        ClientParams& p = batch.add(
            QStringLiteral(
                "UPDATE TllMyBaseInfo SET sSortNo=:asSortNo WHERE IDinfo=:aIDinfo AND sSortNo=:aOldSortNo"),
            ClientBatch::MustChangeRow);
        p[u"asSortNo"] = c.to;
        p[u"aIDinfo"] = c.categoryId;
        p[u"aOldSortNo"] = c.from;
    }
    for (const QString& t : {table, contacts}) {
        if (t.isEmpty()) continue;
        for (const Recode& r : plan.records) {
            ClientParams& p =
                batch.add(QStringLiteral("UPDATE ") + t +
                          QStringLiteral(" SET  sSortNo=:aTarsSortNo  WHERE sSortNo=:aSorrSortNo"));
            p[u"aTarsSortNo"] = r.to;
            p[u"aSorrSortNo"] = r.from;
        }
    }
}

void addMatch(ClientBatch& batch, const QList<CategoryRow>& nodes, const QString& table,
              const QString& contacts) {
    for (const QString& t : {table, contacts}) {
        if (t.isEmpty()) continue;
        for (const CategoryRow& node : nodes) {
            ClientParams& p = batch.add(QStringLiteral("UPDATE ") + t +
                                        QStringLiteral(" SET sSortNo=:asSortNo WHERE sSortName=:asSortName"));
            p[u"asSortNo"] = node.code;
            p[u"asSortName"] = node.name;
        }
    }
}

QString prefixPattern(const QString& code) {
    QString out;
    for (const QChar c : code) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out + u'%';
}

}  // namespace reorder

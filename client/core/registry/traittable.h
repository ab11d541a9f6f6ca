// TraitTable: one kind of module fact, a row per module code, as the business libraries register
// it beside their windows. A library's rows are taken all or none: a code that has a row already,
// or comes twice in the rows, refuses them and names the codes.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <span>

// Adds rows keyed by their code to `into`, all or none (see above); with replace a code that has a
// row already takes the new one (test fixtures' stand-ins).
template <typename Row>
bool addTraitRows(QHash<int, Row>& into, std::span<const Row> rows, QString* error, bool replace = false) {
    QStringList twice;
    QHash<int, Row> added;
    for (const Row& r : rows) {
        if ((!replace && into.contains(r.code)) || added.contains(r.code))
            twice << QString::number(r.code);
        else
            added.insert(r.code, r);
    }
    if (!twice.isEmpty()) {
        if (error) *error = twice.join(u',');
        return false;
    }
    into.insert(added);
    return true;
}

template <typename Row>
class TraitTable {
public:
    bool add(std::span<const Row> rows, QString* error = nullptr, bool replace = false) {
        return addTraitRows(m_rows, rows, error, replace);
    }

    // The code's row; a row of defaults (no fact) for a code without one.
    const Row& row(int code) const {
        static const Row none{};
        const auto it = m_rows.constFind(code);
        return it == m_rows.cend() ? none : *it;
    }
    bool contains(int code) const { return m_rows.contains(code); }

    // Every row, by code.
    QList<Row> rows() const {
        QList<Row> all = m_rows.values();
        std::sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
        return all;
    }

private:
    QHash<int, Row> m_rows;
};

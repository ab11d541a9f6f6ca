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

template <typename Row>
class TraitTable {
public:
    bool add(std::span<const Row> rows, QString* error = nullptr) {
        QStringList twice;
        QHash<int, Row> added;
        for (const Row& r : rows) {
            if (m_rows.contains(r.code) || added.contains(r.code))
                twice << QString::number(r.code);
            else
                added.insert(r.code, r);
        }
        if (!twice.isEmpty()) {
            if (error) *error = twice.join(u',');
            return false;
        }
        m_rows.insert(added);
        return true;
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

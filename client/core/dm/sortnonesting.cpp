#include "dm/sortnonesting.h"

SortNoNesting::SortNoNesting(QString blankCode) : m_blank(std::move(blankCode)) {
    clear();
}

QString SortNoNesting::normalised(const QString& stored) const {
    const QString code = stored.trimmed();
    return code.isEmpty() ? m_blank : code;
}

int SortNoNesting::level(const QString& code) {
    return std::min(int(code.size() / 2), Levels);
}

int SortNoNesting::place(const QString& code, int node) {
    const int l = level(code);
    const int parent = l >= 2 ? m_latest[size_t(l - 1)] : -1;
    m_latest[size_t(l)] = node;
    return parent;
}

void SortNoNesting::clear() {
    m_latest.fill(-1);
}

#include "query/clientparams.h"

namespace {
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The index just past a quoted run that starts at i with the opening character at text[i].
qsizetype skipQuoted(QStringView text, qsizetype i, QChar close) {
    for (++i; i < text.size(); ++i) {
        if (text[i] != close) continue;
        // A doubled quote is one quote character inside the text.
        if ((close == u'\'' || close == u'"') && i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return text.size();
}
}  // namespace

QStringList ClientParams::namesIn(QStringView statement) {
    QStringList names;
    qsizetype i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(statement, i, c);
        } else if (c == u'[') {
            i = skipQuoted(statement, i, u']');
        } else if (c == u'#') {
            i = skipQuoted(statement, i, u'#');
        } else if (c == u':' && i + 1 < statement.size() && isNameChar(statement[i + 1])) {
            qsizetype end = i + 1;
            while (end < statement.size() && isNameChar(statement[end])) ++end;
            const QString name = statement.mid(i + 1, end - i - 1).toString();
            if (!names.contains(name, Qt::CaseInsensitive)) names << name;
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

void ClientParams::reset(QStringView statement) {
    m_params.clear();
    for (const QString& n : namesIn(statement)) m_params.push_back(ClientParam{n, {}, false});
}

qsizetype ClientParams::indexOf(QStringView name) const {
    for (size_t i = 0; i < m_params.size(); ++i)
        if (QStringView(m_params[i].name).compare(name, Qt::CaseInsensitive) == 0) return qsizetype(i);
    return -1;
}

const ClientParam* ClientParams::find(QStringView name) const {
    const qsizetype i = indexOf(name);
    return i < 0 ? nullptr : &m_params[size_t(i)];
}

ClientParam& ClientParams::byName(QStringView name) {
    const qsizetype i = indexOf(name);
    if (i >= 0) return m_params[size_t(i)];
    m_params.push_back(ClientParam{name.toString(), {}, false});
    return m_params.back();
}

SqlParams ClientParams::toSqlParams() const {
    SqlParams out;
    for (const ClientParam& p : m_params)
        if (p.bound) out.append({p.name, p.value});
    return out;
}

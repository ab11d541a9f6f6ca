// The ":a" parameters of one client statement: names found in the statement text, values set by
// the caller.
//
// Setting a statement takes its parameter names in order of first appearance (a name written twice
// is one parameter); text inside quotes, [bracketed names] and #date# literals is never taken for a
// parameter. Names match ignoring case: a statement may write ":aiFK6066" where the caller sets
// "aiFk6066". Only parameters that were set travel, so one the caller forgot makes the server refuse
// the statement instead of running it with a null. Values are scalars as wirevalue.h lists them;
// a QDate or QDateTime binds as a date. References handed out stay valid until the next reset().
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>

#include "dataset.h"

struct ClientParam {
    QString name;  // without ':'
    QVariant value;
    bool bound = false;

    ClientParam& operator=(const QVariant& v) {
        value = v;
        bound = true;
        return *this;
    }
    void setNull() { *this = QVariant(); }
};

class ClientParams {
public:
    // Forgets every parameter and takes the names of this statement.
    void reset(QStringView statement);
    void clear() { m_params.clear(); }

    qsizetype count() const { return qsizetype(m_params.size()); }
    // The parameter of that name; one the statement does not name is added (and sent as well).
    ClientParam& byName(QStringView name);
    ClientParam& operator[](QStringView name) { return byName(name); }
    // 0-based, in order of first appearance in the statement.
    ClientParam& item(qsizetype index) { return m_params.at(size_t(index)); }
    const ClientParam* find(QStringView name) const;

    // The bound parameters, as they travel.
    SqlParams toSqlParams() const;

    // The parameter names of a statement, in order of first appearance, without ':'.
    static QStringList namesIn(QStringView statement);

private:
    qsizetype indexOf(QStringView name) const;

    std::deque<ClientParam> m_params;
};

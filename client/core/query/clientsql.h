// The statement text of a client query, kept as lines the way client code builds it (assign the
// whole text, or clear and add line by line). Lines join with a line feed.
//
// Every change tells the owning query, which closes and takes the new statement's parameters.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ClientSql {
public:
    explicit ClientSql(std::function<void()> changed) : m_changed(std::move(changed)) {}
    ClientSql(const ClientSql&) = delete;
    ClientSql& operator=(const ClientSql&) = delete;

    ClientSql& operator=(const QString& text) {
        m_lines = QStringList{text};
        m_changed();
        return *this;
    }
    void Add(const QString& line) {
        m_lines << line;
        m_changed();
    }
    void Clear() {
        m_lines.clear();
        m_changed();
    }
    QString Text() const { return m_lines.join(u'\n'); }
    bool isEmpty() const { return Text().trimmed().isEmpty(); }

private:
    QStringList m_lines;
    std::function<void()> m_changed;
};

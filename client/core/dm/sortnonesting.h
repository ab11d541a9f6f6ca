// SortNoNesting: where a row goes in a tree whose codes nest two characters a level ("01", "0101",
// "010103"). The parent of a node is the most recent node added one level up, whatever its code:
// codes are not compared, so "0301" right after "02" hangs under "02", and "0101" before any
// two-character code becomes a root. A blank code stands for the caller's default ("0001" for the
// module tree and the lookup lists, "00" for the granted-modules tree of the rights administration).
//
// Nodes are named by the caller's index (the order it adds them in); the rule keeps one slot per
// level with the index of the latest node of that level. Codes deeper than 24 levels are placed as
// level 24.
#pragma once

#include <QString>
#include <array>

class SortNoNesting {
public:
    static constexpr int Levels = 24;

    explicit SortNoNesting(QString blankCode = QStringLiteral("0001"));

    // The stored code trimmed; a blank one becomes the default.
    QString normalised(const QString& stored) const;
    // Characters divided by two, at most Levels (a one-character code is level 0, a root that
    // nothing hangs under).
    static int level(const QString& code);

    // The index of the node a new node with that (normalised) code hangs under, -1 for a root; the
    // new node, index `node`, becomes the latest of its level.
    int place(const QString& code, int node);
    // Forgets every node, as at the start of a build.
    void clear();

private:
    QString m_blank;
    std::array<int, Levels + 1> m_latest;
};

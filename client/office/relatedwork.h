// The work assignment a work report or a work evaluation names (iFk6040 beside its subject): the
// subject of a linked one, and the picker over the assignments in progress.
#pragma once

#include <QString>

class QWidget;
class TDM;

namespace office::relatedwork {

inline constexpr int AssignmentModule = 6040;

// The subject of assignment id; empty, with the message shown, when it cannot be read.
QString subjectOf(TDM& dm, qint64 id, QWidget* parent);

struct Picked {
    QString subject;
    // -1: none (the picker was cancelled).
    qint64 id = -1;
};
// "进行中的工作": one assignment whose status is "进行中".
Picked pick(TDM& dm, int callerCode, QWidget* parent);

}  // namespace office::relatedwork

// The id a recorded box carries for a message, to compare with DialogRecorder's ids.
#pragma once

#include <QString>

#include "dialogs.h"

inline QString messageId(const ui::MessageText& m) {
    return QString::fromLatin1(m.id);
}

// The list window's log (category "ordix.list", warnings on by default): statements that failed
// where the window shows the user nothing or only its own text, with the server's message, so a
// broken stored filter or catalogue row can be found without putting untranslated text in front
// of a user.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcList)

#include "listlog.h"

Q_LOGGING_CATEGORY(lcList, "ordix.list", QtWarningMsg)

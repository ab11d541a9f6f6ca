// One row of a user's own link lists (attachments/userlinks.h): its id, caption, target, kind and
// whether it is the user's default mail address. Here, so the data module can name it.
#pragma once

#include <QString>

struct UserLink {
    qint64 id = 0;
    QString caption;
    QString target;
    int kind = 0;
    bool isDefault = false;
};

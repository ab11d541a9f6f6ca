// A group's rights row for one module as the list window and its regions keep it: the five flags,
// the extra-modules switch and the rights string (position n granted when character n is '1').
#pragma once

#include <QString>

struct TUserPerformRecord {
    int RightsCode = 0;
    int OpenCode = 0;
    int iNew = 0, iEdit = 0, iDelete = 0, iPrint = 0, iExport = 0;
    int Loaded = 0;
    int iExtraMol = 0;
    int iReserve1 = 0;
    QString sPara1 = QString(26, u'0');
};

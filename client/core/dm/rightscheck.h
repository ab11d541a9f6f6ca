// RightsCheck: what a user may do, read from rights strings, and who the administrator is.
//
// A rights string holds one character "0" or "1" per right, read by 1-based position (4 approve,
// 9 import, 10 use the module, 11 add, 12 edit, 13 delete, 14 print, 15 export; 3, 5, 6, 7 and 17
// are tested by the forms themselves). A right is granted only when the string is not blank, is
// at least that long as stored, and holds "1" there. The module tree keeps one string per node:
// the node's module code in treeCodes and its string at the same index of the rights list. Rights
// make no exception for the administrator. Everything here reads memory only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dialogs.h"

class QWidget;

class RightsCheck {
public:
    // What a module without a rights row reads as: 41 "0".
    static QString noRights() { return QString(41, u'0'); }

    static bool granted(QStringView rights, int position);
    // The message a refusal of that position shows, or nullptr for positions refused silently.
    static const ui::MessageText* refusalMessage(int position);

    // The text of a refusal the user is told of: the position's message when silent is 0 and the
    // position has one, else empty (TDM::HasRight shows it in the notice dialog, message id 10001).
    static QString refusalNotice(int position, int silent);
    // Whether some node of the module tree has that module code; when not and showMessage is 1,
    // says so.
    static bool HasModuleRight(const QList<int>& treeCodes, int moduleCode, int showMessage,
                               QWidget* parent = nullptr);
    // The rights string of the first node with that module code; noRights() when there is none.
    static QString GetModuleRights(const QList<int>& treeCodes, const QStringList& rightsList,
                                   int moduleCode);

    // Upper-cases the letters a to z only: no other character changes, so the bytes of a Chinese
    // character stay as they were in GBK.
    static QString UpperCaseMbcs(const QString& text);
    // The user named admin, compared after UpperCaseMbcs.
    static bool isAdministrator(const QString& userName);
};

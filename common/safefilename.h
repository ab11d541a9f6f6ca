// Names that arrive from elsewhere (a record, a server, a workbook) and become a local file name.
//
// A name is reduced to its last component, whichever separator its writer used ('\' or '/'), with
// control characters removed and surrounding blanks trimmed, so it can only name a file inside the
// folder it is joined to. A name that leaves nothing usable ("", ".", "..", "C:") becomes the
// fallback.
#pragma once

#include <QString>

class SafeFileName {
public:
    static QString reduce(const QString& name, const QString& fallback = QStringLiteral("file"));
};

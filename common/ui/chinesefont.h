// The family a page or form asks for by name ("宋体"), as the machine can write it: the name itself
// where it is installed and writes simplified Chinese, else the first installed family that does,
// before it.
// One family for the whole text matters on paper: a family without Chinese glyphs leaves those
// runs to a fallback font, and a recorded page played at another scale (the print preview) draws
// the fallback runs below the line of the others.
#pragma once

#include <QFont>
#include <QStringList>

namespace chinesefont {

QStringList families(const QString& wanted);
// The font with those families.
QFont withFamilies(QFont font, const QString& wanted);

}  // namespace chinesefont

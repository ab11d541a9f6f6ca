// The family a page or form asks for by name ("宋体"), as the machine can write it: the name itself
// where it is installed and writes simplified Chinese (after the suite's own face for Chinese,
// hanface.h, where it is the face ours was made from), else the suite's face or, without it, the
// first installed family that writes simplified Chinese, before it.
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

// Puts the suite's face for Chinese right after the application font's own family, so that Chinese
// text on screen and on paper is drawn in it rather than in a fallback the system picks (whose
// glyphs a PDF may read back as radicals). Once, after the application object is made.
void useHanFace();

}  // namespace chinesefont

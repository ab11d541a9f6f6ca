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

// The application font every program of the suite starts with, once, after the application object
// is made: the family the desktop's font draws Latin text in, then the suite's face for Chinese
// (without it, the installed face it would be made from); the suite's face first where the desktop
// draws in the face it was made from. Chinese text on screen and on paper is then drawn in that
// face rather than in a fallback the system picks (a PDF reads the installed faces' glyphs back as
// radicals, and their shaped Latin runs without digits), and measured in it.
void setUpApplicationFont();

}  // namespace chinesefont

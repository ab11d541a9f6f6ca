// The installed Chinese face, registered again under a family of our own with two changes: its
// character map leaves out every radical (Kangxi radicals, the radicals supplement) that shares its
// glyph with an ideograph, and it has no glyph substitutions.
// Why: the fonts a Linux desktop has for Chinese (the Noto CJK faces and others) map ⽇ (U+2F47) and
// 日 (U+65E5) to one glyph, and a PDF writer that builds its text map back from the font's character
// map gives a glyph the lowest code that maps to it. A PDF printed in the installed face then reads
// "⽇期" where the page shows 日期: copying, searching and pdftotext get other characters. And their
// substitutions draw digits after Latin letters in glyphs no character maps to, which the PDF
// writer leaves without text: "XS-260220-000002" reads "XS- -". The face here draws the same
// glyphs (the digits' twins without the substitution), so screen and paper look and measure as
// before, and every glyph it draws maps back to the character typed.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

namespace hanface {

// The family of the face, registered on first use (regular and bold, from the faces the machine
// gives for simplified Chinese); empty when no face could be read or registered.
QString family();
// The installed family it was made from; empty without it.
QString sourceFamily();

// A face's tables as a font file with the shared radicals left out of its character map, without
// its substitutions and with the family renamed; empty when the face's map cannot be read. For
// family() and its tests.
QByteArray withoutSharedRadicals(const QRawFont& face, const QString& familyName, bool bold);

// True for the code points of the Kangxi radicals and the radicals supplement.
constexpr bool isRadical(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF);
}

}  // namespace hanface

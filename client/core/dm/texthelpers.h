// Text helpers the forms share: replace-all, record text as HTML lines, the stored form of rich
// text, and the moment of a reminder given its lead code.
//
// Rich text is stored as Qt's rich-text HTML (what QTextEdit::toHtml gives), converted in memory.
#pragma once

#include <QDateTime>
#include <QString>
#include <initializer_list>

class QTextEdit;

// A UTF-8 text of the sources as a QString (the build forbids the implicit conversion).
inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Whether code is one of codes.
inline bool in(std::initializer_list<int> codes, int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

// The mnemonic search code of a name (sSpelling of customers, contacts and products): letters a to
// z upper-cased, every other single-byte character kept, and each Chinese character replaced by
// PinyinInitial of it.
QString PinyinInitials(const QString& text);

// The pinyin initial of one Chinese character, by its GB2312 code (high byte * 256 + low byte) in
// the level-1 ranges, which are ordered by pronunciation; 焱, 淼 and 鑫 lie outside them and have
// their own letters. Any other character, or one GBK cannot hold, gives a blank.
QChar PinyinInitial(QChar character);

// Replaces every occurrence of oldText in text by newText, left to right, never rescanning what
// was put in ("aba", a to aa gives "aabaa"). An empty oldText changes nothing.
void ReplaceAllText(QString& text, const QString& oldText, const QString& newText);

namespace texthelpers {

// Every line of text, HTML-escaped (&, <, > and "), with " <br /> " appended; the lines joined
// with CR LF, so the result ends with CR LF. A text of blanks only gives an empty result. Lines
// break at CR LF, LF or CR.
QString TextToHtmlLines(const QString& text);

// The stored form of the rich edit's content, and the content loaded from a stored form. A
// stored form that is not rich text (older plain notes) loads as plain text.
QString RichEditToRtfText(const QTextEdit& richEdit);
void RtfTextToRichEdit(QTextEdit& richEdit, const QString& stored);

// The moment a reminder of the lead code fires before moment: 2 five minutes, 3 ten minutes, 4
// thirty minutes, 5 one hour, 6 two hours, 7 one day, 8 three days, 9 seven days; 0, 1 and codes
// below 0 give the moment itself; a code above 9 gives the zero date 1899-12-30 00:00.
QDateTime RemindTimeBefore(int leadCode, const QDateTime& moment);

}  // namespace texthelpers

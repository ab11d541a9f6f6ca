#include "dm/texthelpers.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>

#include "gbk.h"
#include "jetdate.h"

namespace {

// The first GB2312 code of each initial's range; a range ends where the next begins. There is no
// range for I, U and V: no standard reading starts with them.
struct InitialRange {
    int first;
    char letter;
};
constexpr InitialRange InitialRanges[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr int LastLevelOneCode = 0xD7F9;

}  // namespace

void ReplaceAllText(QString& text, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty()) return;
    text.replace(oldText, newText);
}

QChar PinyinInitial(QChar character) {
    switch (character.unicode()) {
        case 0x7131:  // 焱
            return u'Y';
        case 0x6DFC:  // 淼
            return u'M';
        case 0x946B:  // 鑫
            return u'X';
        default:
            break;
    }
    if (character.unicode() < 0x80 || character.isSurrogate()) return u' ';
    const QByteArray bytes = gbk::encode(QStringView(&character, 1));
    if (bytes.size() != 2) return u' ';
    const int code = static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
    if (code < InitialRanges[0].first || code > LastLevelOneCode) return u' ';
    char letter = InitialRanges[0].letter;
    for (const InitialRange& r : InitialRanges) {
        if (code < r.first) break;
        letter = r.letter;
    }
    return QChar::fromLatin1(letter);
}

QString PinyinInitials(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c >= u'a' && c <= u'z' ? QChar(c.unicode() - 0x20) : c;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A character beyond GBK's plane: one blank for the pair.
            out += u' ';
            ++i;
        } else {
            out += PinyinInitial(c);
        }
    }
    return out;
}

namespace texthelpers {

QString TextToHtmlLines(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start another.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
    QString result;
    for (const QString& line : lines) result += line.toHtmlEscaped() + QStringLiteral(" <br /> \r\n");
    return result;
}

QString RichEditToRtfText(const QTextEdit& richEdit) {
    return richEdit.toHtml();
}

void RtfTextToRichEdit(QTextEdit& richEdit, const QString& stored) {
    if (Qt::mightBeRichText(stored))
        richEdit.setHtml(stored);
    else
        richEdit.setPlainText(stored);
}

QDateTime RemindTimeBefore(int leadCode, const QDateTime& moment) {
    constexpr qint64 Minute = 60;
    constexpr qint64 Lead[] = {0,
                               0,
                               5 * Minute,
                               10 * Minute,
                               30 * Minute,
                               60 * Minute,
                               120 * Minute,
                               1440 * Minute,
                               3 * 1440 * Minute,
                               7 * 1440 * Minute};
    if (leadCode > 9) return jetdate::toDateTime(0);
    if (leadCode < 0) return moment;
    return moment.addSecs(-Lead[leadCode]);
}

}  // namespace texthelpers

#include "dm/texthelpers.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>

#include "jetdate.h"

void ReplaceAllText(QString& text, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty()) return;
    text.replace(oldText, newText);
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

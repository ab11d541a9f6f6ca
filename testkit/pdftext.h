// The text of a PDF as a reader sees it, through pdftotext (poppler-utils): what a print to a file
// holds, for tests of prints and previews.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testkit {

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every page's text, pages ended by a form feed. Glyphs that CJK fonts share between an ideograph
// and its radical may read back as the radical: compatibility normalisation gives the ideograph for
// the Kangxi radicals (行 as U+2F8F); the supplement's simplified forms have no such mapping, so the
// ones our captions use are mapped here (页 as U+2EDA).
inline QString pdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    QString text = QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    static constexpr struct {
        char16_t radical, ideograph;
    } simplified[] = {{u'\u2EDA', u'\u9875'}, {u'\u2EC5', u'\u89C1'}, {u'\u2EE9', u'\u9EC4'}};
    for (const auto& s : simplified) text.replace(QChar(s.radical), QChar(s.ideograph));
    return text;
}

}  // namespace testkit

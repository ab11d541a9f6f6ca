// The text of a PDF as a reader sees it, through pdftotext (poppler-utils), and the fonts it names:
// what a print to a file holds, for tests of prints and previews.
#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testkit {

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every page's text as pdftotext gives it (pages ended by a form feed), with nothing mapped or
// normalised: what a user who copies or searches the PDF gets.
inline QString pdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The fonts a PDF names, as its font dictionaries name them ("OrdixdeskHan-Regular"), each once:
// what pdffonts lists, read from the file (the writers of prints keep those dictionaries plain).
inline QStringList pdfFonts(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString bytes = QString::fromLatin1(file.readAll());
    QStringList names;
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
    for (auto it = baseFont.globalMatch(bytes); it.hasNext();)
        if (const QString name = it.next().captured(1); !names.contains(name)) names << name;
    return names;
}

}  // namespace testkit

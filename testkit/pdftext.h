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

// Every page's text as pdftotext gives it (pages ended by a form feed), with nothing mapped or
// normalised: what a user who copies or searches the PDF gets.
inline QString pdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

}  // namespace testkit

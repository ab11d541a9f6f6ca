// The text of a PDF as a reader sees it, through pdftotext (poppler-utils), and the fonts it names:
// what a print to a file holds, for tests of prints and previews.
#pragma once

#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testkit {

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// How pdftotext orders the text: as the page lays it out, or as the page draws it (one table cell
// after the other, a cell's lines together).
enum class PdfOrder { Layout, Drawn };

// Every page's text as pdftotext gives it (pages ended by a form feed), with nothing mapped or
// normalised: what a user who copies or searches the PDF gets.
inline QString pdfText(const QString& pdf, PdfOrder order = PdfOrder::Layout) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"),
              {order == PdfOrder::Layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), pdf,
               QStringLiteral("-")});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A word of a PDF page as pdftotext finds it, with its box on the page (points from the top left).
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of every page with its box: where a text stands on paper, clipped or not.
inline QList<PdfWord> pdfWords(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-tsv"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    QList<PdfWord> words;
    // level, page, paragraph, block, line, word, left, top, width, height, confidence, text; level 5
    // is a word.
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.size() < 12 || f[0] != QLatin1String("5")) continue;
        words.append({f[1].toInt(),
                      QRectF(f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble()), f[11]});
    }
    return words;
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

// The words of a PDF's pages that are in its text but have characters drawn with no ink, as a
// viewer shows the page (pdftoppm): a text clipped on paper still reads back whole from the text,
// so only the page's pixels tell. Each place one of the words stands is cut into one box per
// character; each word with a character of no ink comes back as "word: characters".
inline QStringList uninkedWords(const QString& pdf, const QStringList& words) {
    constexpr int Dpi = 144;
    QStringList out;
    QMap<int, QImage> pages;
    for (const PdfWord& w : pdfWords(pdf)) {
        if (!words.contains(w.text)) continue;
        if (!pages.contains(w.page)) {
            QProcess run;
            run.start(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QString::number(w.page),
                 QStringLiteral("-l"), QString::number(w.page), QStringLiteral("-png"), pdf});
            run.waitForFinished(30000);
            pages.insert(
                w.page,
                QImage::fromData(run.readAllStandardOutput()).convertToFormat(QImage::Format_Grayscale8));
        }
        const QImage& page = pages[w.page];
        const double scale = Dpi / 72.0;
        const qsizetype n = w.text.size();
        QString missing;
        for (qsizetype i = 0; i < n; ++i) {
            const double left = (w.box.left() + w.box.width() * double(i) / double(n)) * scale;
            const double right = (w.box.left() + w.box.width() * double(i + 1) / double(n)) * scale;
            int ink = 0;
            for (int y = int(w.box.top() * scale); y <= int(w.box.bottom() * scale); ++y)
                for (int x = int(left); x <= int(right); ++x)
                    if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) ++ink;
            if (ink == 0) missing += w.text.at(i);
        }
        if (!missing.isEmpty()) out << w.text + QStringLiteral(": ") + missing;
    }
    return out;
}

// How many pictures the PDF's pages draw, as pdfimages lists them: a page printed as one picture
// of the screen holds one, and no text.
inline int pdfImageCount(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    run.waitForFinished(30000);
    // Two heading lines, then one line a picture.
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return int(qMax<qsizetype>(0, lines.size() - 2));
}

}  // namespace testkit

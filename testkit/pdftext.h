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

// What of text the pages do not draw, whitespace aside, given the PDF's text in the order it is
// drawn (PdfOrder::Drawn): each page draws one run of it, going on where the last page stopped (a
// text that goes on onto the next page), the page's other texts before or after. Empty when every
// character is drawn, in order.
inline QString notDrawnInOrder(const QString& drawn, QString text) {
    static const QRegularExpression space(QStringLiteral("\\s"));
    text.remove(space);
    for (QString page : drawn.split(u'\f')) {
        page.remove(space);
        // The longest start of the rest the page holds: a start held means every shorter one is.
        qsizetype run = 0, over = text.size() + 1;
        while (over - run > 1) {
            const qsizetype mid = (run + over) / 2;
            (page.contains(QStringView(text).left(mid)) ? run : over) = mid;
        }
        text.remove(0, run);
    }
    return text;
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

// A page of the PDF (counted from 1) as a viewer shows it at dpi (pdftoppm), in shades of grey.
inline QImage pdfPageImage(const QString& pdf, int page, int dpi) {
    QProcess run;
    run.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
               QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"), pdf});
    run.waitForFinished(30000);
    return QImage::fromData(run.readAllStandardOutput()).convertToFormat(QImage::Format_Grayscale8);
}

// The words of `alone` that the pages of `pdf` do not draw as `alone` draws them. `alone` is a print
// of some of the texts of the same pages drawn alone, on the same paper at the same places (every
// other widget painting nothing); both are rendered as a viewer shows them (pdftoppm) and each word's
// ink compared, character by character, with the ink in its place on the printed page. A text
// covered or clipped on paper still reads back whole from the PDF's text and may leave some ink of
// each character (the foot of "客户单" under a tab's foot), so only the drawing tells. A word comes
// back as "word: characters", the characters of which the page holds less than nine tenths of the
// ink drawn alone.
inline QStringList wordsDrawnUnlike(const QString& pdf, const QString& alone) {
    constexpr int Dpi = 144;
    const auto render = [](const QString& file, int page) { return pdfPageImage(file, page, Dpi); };
    const auto inked = [](const QImage& image, int x, int y) {
        return image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
    };
    QStringList out;
    QMap<int, std::pair<QImage, QImage>> pages;
    for (const PdfWord& w : pdfWords(alone)) {
        if (!pages.contains(w.page)) pages.insert(w.page, {render(alone, w.page), render(pdf, w.page)});
        const auto& [drawnAlone, printed] = pages[w.page];
        const double scale = Dpi / 72.0;
        const qsizetype n = w.text.size();
        QString unlike;
        for (qsizetype i = 0; i < n; ++i) {
            const int left = int((w.box.left() + w.box.width() * double(i) / double(n)) * scale);
            const int right = int((w.box.left() + w.box.width() * double(i + 1) / double(n)) * scale);
            int ink = 0, kept = 0;
            for (int y = int(w.box.top() * scale) - 1; y <= int(w.box.bottom() * scale) + 1; ++y)
                for (int x = left; x <= right; ++x)
                    if (inked(drawnAlone, x, y)) {
                        ++ink;
                        if (inked(printed, x, y)) ++kept;
                    }
            if (ink > 0 && kept * 10 < ink * 9) unlike += w.text.at(i);
        }
        if (!unlike.isEmpty()) out << w.text + QStringLiteral(": ") + unlike;
    }
    return out;
}

// How many pages the PDF holds, as pdfinfo (poppler-utils) counts them; 0 when it cannot be read.
inline int pdfPageCount(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s*(\\d+)"),
                                          QRegularExpression::MultilineOption);
    return pages.match(QString::fromUtf8(run.readAllStandardOutput())).captured(1).toInt();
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

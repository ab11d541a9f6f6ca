// What a report's prepared pages show: each page played into an image, or all of them into a PDF
// whose text pdftotext reads, as a user's preview and print would show them.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "preparedreport.h"

namespace reportpages {

// A picture plays scaled by its device's resolution over the default one; what scales a page's
// units to the device's pixels undoes that.
inline double playScale(const QPaintDevice& device, double pixelsPerUnit) {
    return pixelsPerUnit * QPicture().logicalDpiX() / device.logicalDpiX();
}

inline QPicture picture(const PreparedReport& r, qsizetype page) {
    QPicture p;
    QByteArray bytes = r.pages.value(page);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    p.load(&in);
    return p;
}

// The page at pixelsPerMm, on white paper.
inline QImage image(const PreparedReport& r, qsizetype page, double pixelsPerMm = 4) {
    QImage out(qCeil(r.pageSizeMm.width() * pixelsPerMm), qCeil(r.pageSizeMm.height() * pixelsPerMm),
               QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    const double scale = playScale(out, pixelsPerMm / PreparedReport::UnitsPerMm);
    p.scale(scale, scale);
    p.drawPicture(0, 0, picture(r, page));
    return out;
}

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text as it stands, nothing normalised: what a user who copies or searches the PDF gets (a
// radical read back for an ideograph is what the user gets too).
inline QString pdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The text of every page (pdftotext ends each page with a form feed).
inline QStringList pdfPages(const PreparedReport& r) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        QPdfWriter w(path);
        w.setResolution(600);
        w.setPageSize(QPageSize(r.pageSizeMm, QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        const double scale = playScale(w, w.width() / (r.pageSizeMm.width() * PreparedReport::UnitsPerMm));
        for (qsizetype i = 0; i < r.pages.size(); ++i) {
            if (i > 0) w.newPage();
            p.save();
            p.scale(scale, scale);
            p.drawPicture(0, 0, picture(r, i));
            p.restore();
        }
    }
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace reportpages

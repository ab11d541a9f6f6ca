#include "reports/reportpreview.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

#include "reports/reportmessages.h"

namespace {
ReportPreview::Runner& runner() {
    static ReportPreview::Runner r;
    return r;
}
}  // namespace

void ReportPreview::setRunner(Runner r) {
    runner() = std::move(r);
}

void ReportPreview::setUpPrinter(const PreparedReport& report, QPrinter& printer) {
    const QSizeF mm = report.pageSizeMm;
    // Printers expect a landscape page as the upright paper turned.
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(report.title);
}

bool ReportPreview::print(const PreparedReport& report, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // A picture plays scaled by the printer's resolution over the default one: undone here, so the
    // page's units meet the paper's pixels.
    const QPicture probe;
    const double sx = paper.width() / (report.pageSizeMm.width() * PreparedReport::UnitsPerMm) *
                      probe.logicalDpiX() / printer.logicalDpiX();
    const double sy = paper.height() / (report.pageSizeMm.height() * PreparedReport::UnitsPerMm) *
                      probe.logicalDpiY() / printer.logicalDpiY();
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        if (i > 0) printer.newPage();
        QPicture picture;
        QByteArray bytes = report.pages[i];
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        if (!picture.load(&in)) continue;
        painter.save();
        painter.scale(sx, sy);
        painter.drawPicture(0, 0, picture);
        painter.restore();
    }
    return painter.end();
}

bool ReportPreview::savePdf(const PreparedReport& report, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPrinter(report, printer);
    return print(report, printer) && QFileInfo(path).size() > 0;
}

void ReportPreview::ShowPreparedReport(const PreparedReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(report, printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frReport1"));
    dialog.setWindowTitle(report.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { print(report, *target); });
    if (QToolBar* tools = dialog.findChild<QToolBar*>()) {
        tools->addSeparator();
        QAction* save = tools->addAction(QStringLiteral("保存PDF"));
        save->setObjectName(QStringLiteral("Act_SavePdf"));
        save->setToolTip(QStringLiteral("保存为PDF文件"));
        QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &report] {
            const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                      .filePath(report.title + QStringLiteral(".pdf"));
            const QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("保存为PDF"), start,
                                                              QStringLiteral("PDF (*.pdf)"));
            if (path.isEmpty()) return;
            if (!savePdf(report, path)) ui::Dialogs::show(&dialog, client::msg::PdfNotSaved, {path});
        });
        QAction* close = tools->addAction(QStringLiteral("关闭"));
        close->setObjectName(QStringLiteral("Act_ClosePreview"));
        QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
    }
    if (runner())
        runner()(dialog);
    else
        dialog.exec();
}

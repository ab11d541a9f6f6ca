#include "reports/reportpreview.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <memory>

#include "reports/pdftextlayer.h"
#include "reports/reportmessages.h"

namespace {
ReportPreview::Runner& runner() {
    static ReportPreview::Runner r;
    return r;
}
ReportPreview::PrintDialogRunner& printDialogRunner() {
    static ReportPreview::PrintDialogRunner r;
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
    if (!painter.end()) return false;
    pdftextlayer::complete(printer);
    return true;
}

bool ReportPreview::savePdf(const PreparedReport& report, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPrinter(report, printer);
    return print(report, printer) && QFileInfo(path).size() > 0;
}

void ReportPreview::setPrintDialogRunner(PrintDialogRunner r) {
    printDialogRunner() = std::move(r);
}

void ReportPreview::ShowPreparedReport(const PreparedReport& report, QWidget* parent, Buttons buttons) {
    ShowPages(report, {}, buttons, parent);
}

void ReportPreview::ShowPages(const PreparedReport& first, PageMaker remake, Buttons buttons, QWidget* parent,
                              Exporter exportSheet) {
    const bool restricted = buttons == Buttons::Restricted;
    // The pages on show: remade when a page setup changes the paper, so that a save writes what the
    // preview shows.
    auto current = std::make_shared<PreparedReport>(first);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(first, printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frReport1"));
    dialog.setWindowTitle(first.title);
    sizeToScreen(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [current, remake](QPrinter* target) {
                         if (remake) {
                             const QSizeF mm = target->pageLayout().fullRect(QPageLayout::Millimeter).size();
                             if (mm.isValid() && mm != current->pageSizeMm) *current = remake(mm);
                         }
                         print(*current, *target);
                     });
    if (QToolBar* tools = dialog.findChild<QToolBar*>()) {
        // Our own print tool in place of the dialog's, so that the print dialog's choices follow the
        // button set. The dialog's actions carry its own translated texts, which find it.
        const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* action : tools->actions()) {
            if (action->text() != printText) continue;
            action->setObjectName(QStringLiteral("Act_Print"));
            QObject::disconnect(action, &QAction::triggered, &dialog, nullptr);
            QObject::connect(action, &QAction::triggered, &dialog, [&dialog, restricted] {
                QPrinter* target = dialog.printer();
                if (restricted && target->outputFormat() != QPrinter::NativeFormat)
                    target->setOutputFormat(QPrinter::NativeFormat);
                QPrintDialog ask(target, &dialog);
                ask.setObjectName(QStringLiteral("PrintDialog"));
                ask.setOption(QAbstractPrintDialog::PrintToFile, !restricted);
                const int answer = printDialogRunner() ? printDialogRunner()(ask) : ask.exec();
                if (answer != QDialog::Accepted) return;
                if (restricted && target->outputFormat() != QPrinter::NativeFormat) return;
                if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->print();
                dialog.accept();
            });
        }
        tools->addSeparator();
        if (!restricted) {
            QAction* save = tools->addAction(QStringLiteral("保存PDF"));
            save->setObjectName(QStringLiteral("Act_SavePdf"));
            save->setToolTip(QStringLiteral("保存为PDF文件"));
            QObject::connect(save, &QAction::triggered, &dialog, [&dialog, current] {
                const QString start =
                    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(current->title + QStringLiteral(".pdf"));
                const QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("保存为PDF"), start,
                                                                  QStringLiteral("PDF (*.pdf)"));
                if (path.isEmpty()) return;
                if (!savePdf(*current, path)) ui::Dialogs::show(&dialog, client::msg::PdfNotSaved, {path});
            });
            if (exportSheet) {
                QAction* sheet = tools->addAction(QStringLiteral("导出Excel"));
                sheet->setObjectName(QStringLiteral("Act_ExportExcel"));
                QObject::connect(sheet, &QAction::triggered, &dialog,
                                 [&dialog, exportSheet] { exportSheet(&dialog); });
            }
        }
        QAction* close = tools->addAction(QStringLiteral("关闭"));
        close->setObjectName(QStringLiteral("Act_ClosePreview"));
        QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
    }
    if (runner())
        runner()(dialog);
    else
        dialog.exec();
}

void ReportPreview::sizeToScreen(QWidget& preview) {
    const QWidget* anchor = preview.parentWidget() ? preview.parentWidget()->window() : nullptr;
    const QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    preview.resize(free.width() * 4 / 5, free.height() * 9 / 10);
    preview.move(free.center() - preview.rect().center());
}

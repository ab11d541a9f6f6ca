// The preview of prepared report pages: QPrintPreviewDialog with its zoom, page, page-setup and print
// tools, a tool to save the pages as a PDF file and one to close. The pages are pictures drawn by
// the server or by the grid printing (preparedreport.h, gridprint.h): they are scaled to the paper
// and printed as they are, without the rows, so nothing in them can be searched, and no report file
// is loaded here.
//
// The restricted button set, for users without the export right, keeps zoom, pages, page setup,
// print and close: no PDF, no export, and the print dialog offers no printing to a file (a PDF
// printed to a file would be a save by another door).
#pragma once

#include <QString>
#include <functional>

#include "preparedreport.h"

class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

class ReportPreview {
public:
    // Runs the dialog; by default modally. Tests give their own, so nothing blocks.
    using Runner = std::function<void(QPrintPreviewDialog&)>;
    static void setRunner(Runner runner);

    // The print dialog the preview's print tool opens; by default modally. Tests give their own,
    // which answers QDialog::Accepted to print or anything else to cancel.
    using PrintDialogRunner = std::function<int(QPrintDialog&)>;
    static void setPrintDialogRunner(PrintDialogRunner runner);

    enum class Buttons { Full, Restricted };
    // Pages made for a paper (millimetres, as the printer holds it at the time).
    using PageMaker = std::function<PreparedReport(QSizeF pageMm)>;
    // A caller's export of the rows behind the pages (the full set's "导出Excel").
    using Exporter = std::function<void(QWidget* parent)>;

    // Shows the pages in the preview dialog, titled with the report's title.
    void ShowPreparedReport(const PreparedReport& report, QWidget* parent = nullptr,
                            Buttons buttons = Buttons::Full);
    // As above, starting from the first pages; when a page setup in the preview changes the
    // paper, remake makes the pages again for it (without it they are scaled to the new paper).
    void ShowPages(const PreparedReport& first, PageMaker remake, Buttons buttons, QWidget* parent = nullptr,
                   Exporter exportSheet = {});

    // The printer's paper and document name for the report: its page size, no margins (the
    // pages hold their own).
    static void setUpPrinter(const PreparedReport& report, QPrinter& printer);
    // Draws every page on the printer, each scaled to the printer's paper; false when the printer
    // could not be started.
    static bool print(const PreparedReport& report, QPrinter& printer);
    // Writes the pages as a PDF file; false when it cannot be written.
    static bool savePdf(const PreparedReport& report, const QString& path);

    // Gives a preview most of its screen, centred on it: the dialog's own size hint is a toolbar's
    // height, and a page shown at a few percent helps nobody.
    static void sizeToScreen(QWidget& preview);
};

// The preview of prepared report pages: QPrintPreviewDialog with its zoom, page and print tools, a
// tool to save the pages as a PDF file and one to close. The pages are pictures drawn by the server
// (preparedreport.h): they are scaled to the paper and printed as they are, without the rows, so
// nothing in them can be searched, and no report file is loaded here.
#pragma once

#include <QString>
#include <functional>

#include "preparedreport.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

class ReportPreview {
public:
    // Runs the dialog; by default modally. Tests give their own, so nothing blocks.
    using Runner = std::function<void(QPrintPreviewDialog&)>;
    static void setRunner(Runner runner);

    // Shows the pages in the preview dialog, titled with the report's title.
    void ShowPreparedReport(const PreparedReport& report, QWidget* parent = nullptr);

    // The printer's paper and document name for the report: its page size, no margins (the
    // pages hold their own).
    static void setUpPrinter(const PreparedReport& report, QPrinter& printer);
    // Draws every page on the printer, each scaled to the printer's paper; false when the printer
    // could not be started.
    static bool print(const PreparedReport& report, QPrinter& printer);
    // Writes the pages as a PDF file; false when it cannot be written.
    static bool savePdf(const PreparedReport& report, const QString& path);
};

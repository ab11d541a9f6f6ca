// Lays the rows of a report's statement out on pages as its template says, and draws each page with
// QPainter into a QPicture (preparedreport.h says in which units).
//
// Pages: the title band once at the top of the first page, then on every page the page header, the
// column header, as many detail rows as fit, and the page footer at the foot of the page. Band
// heights are fixed, so where the pages break follows from the template alone, whatever fonts the
// server or the client have. A report without rows, or without a detail band, has one page.
//
// Texts may hold [Page], [Pages], [Date], [Time] and [column]: a value of the row the band stands
// for (a detail band its own row, the other bands the first row of their page, or of the report).
// Runs on any thread; a QGuiApplication must exist (fonts).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "dataset.h"
#include "preparedreport.h"
#include "reporttemplate.h"

class ReportRenderer {
public:
    // A picture object's image: the object and its file option; a null image draws nothing.
    using PictureSource = std::function<QImage(const ReportObject& object)>;

    struct Result {
        std::optional<PreparedReport> report;
        QString error;
        bool tooManyPages = false;
    };

    static Result render(const ReportTemplate& layout, const Dataset& rows, const QString& title,
                         int maxPages, const PictureSource& pictures = {});

    // A value as a field shows it.
    static QString formatValue(const QVariant& value, const ReportObject& field);
};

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
//
// Rendering is bounded as a statement is: it asks its limits before every object it draws (the
// time limit, the client, the server stopping), one object draws no more text than its rectangle
// can show, and the pages are encoded as they are drawn, their memory asked for before it grows,
// so a report too large for an answer stops at the page that passes the bound.
#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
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

    // What a rendering may take, and what ends it.
    struct Limits {
        int maxPages = 1000;
        // The most bytes the encoded pages may come to.
        qint64 maxBytes = 64 * 1024 * 1024;
        // Asked before every object drawn: true ends the rendering.
        std::function<bool()> stopped;
        // Asked before the memory the rendering holds grows to `bytes` in all (the encoded pages
        // counted twice: the copy they grow into, or the answer's frame, comes beside them), and as
        // it shrinks; false when that memory may not be taken.
        std::function<bool(qint64 bytes)> hold;
    };

    enum class Outcome : quint8 { Done, Unfit, TooManyPages, TooLarge, Stopped, NoMemory };

    struct Result {
        Outcome outcome = Outcome::Done;
        QByteArray encoded;  // PreparedReport's bytes, when done
        QString error;
        int pages = 0;
    };

    static Result render(const ReportTemplate& layout, const Dataset& rows, const QString& title,
                         const Limits& limits, const PictureSource& pictures = {});

    // At most this many characters of a text are laid out in one object, however large its
    // rectangle: one draw stays a bounded step.
    static constexpr qsizetype MostCharactersDrawn = 64 * 1024;
    // The part of a text that an object's rectangle can show at its font, by the alignment: the
    // start, the end or the middle of a text longer than that.
    static QString shownPart(const QString& text, const ReportObject& object, const QSizeF& size,
                             const QFont& font);

    // A value as a field shows it.
    static QString formatValue(const QVariant& value, const ReportObject& field);
};

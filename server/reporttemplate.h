// A band-report template: the text file (".frf") in the data folder's "myreport2/ywdj" that says how
// the rows of a report's statement are laid out on pages. reports/README.md describes the format.
//
// Parsing checks everything that does not depend on the rows: the signature line, every keyword and
// its arguments, sizes, duplicate names and whether the bands fit on the page. A damaged template
// gives no template and an error naming the line.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

struct ReportObject {
    enum class Kind { Text, Field, Line, Rect, Picture };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Kind kind = Kind::Text;
    QString name;
    int line = 0;       // the template line that declares it
    QRectF rect;        // mm, inside its band; for a line, from the top-left to the bottom-right point
    QString text;       // Text: the text with its [placeholders]; Field: the column
    QString family;     // empty: the report's font
    double sizePt = 0;  // 0: the report's size
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    bool frame = false;
    bool keepAspect = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    QColor color = Qt::black;
    QColor fill;         // Rect: invalid for none
    double penMm = 0.2;  // Line, Rect, frame
    int decimals = -1;   // Field of numbers: fixed decimals, -1 as the value comes
    QString format;      // Field of dates: the date-time format
    QString file;        // Picture: a file of "myreport"
};

struct ReportBand {
    enum class Kind { Title, PageHeader, Header, Detail, Footer };
    Kind kind = Kind::Detail;
    double heightMm = 0;
    int line = 0;
    QList<ReportObject> objects;
};

struct ReportTemplate {
    QSizeF pageMm{210, 297};
    double left = 10, top = 10, right = 10, bottom = 10;  // margins, mm
    QString family = QStringLiteral("Noto Sans CJK SC");
    double sizePt = 10;
    QList<ReportBand> bands;  // at most one of each kind, in the order they were declared

    const ReportBand* band(ReportBand::Kind kind) const;
    ReportObject* object(const QString& name);
    const ReportObject* object(const QString& name) const;
    double usableHeight() const { return pageMm.height() - top - bottom; }

    // The first line of every template.
    static QString signature() { return QStringLiteral("ordix-report 1"); }
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    static std::optional<ReportTemplate> parse(const QByteArray& bytes, QString* error);
};

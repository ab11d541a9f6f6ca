// HtmlTemplatePrinter: documents printed through HTML templates the user may edit (the stock
// vouchers, the sale bill, the quote, the price list). A template holds bracketed placeholders
// ("[出库单号]", "[产品明细]") that a document replaces at every occurrence with its values.
//
// Places: a template "<name>.htm", else "<name>.html", is looked for in "myreport2/ywdj" of the
// user's data folder first, where the user may keep his own without writing into the program's
// folder, then in the same folder beside the program, where the samples ship. The filled page goes
// to "myreport2/ywdj" of the user's data folder, never beside the program, and opens in the
// desktop's browser.
//
// Encoding: templates are read as GBK, pages written as GBK, every line ending CR LF. A character of
// the record that GBK cannot hold (𠮷, an emoji) goes out as its numeric character reference, so
// the page shows every character the database holds.
//
// Record text is escaped before it replaces a placeholder (text(), memo()): a company named
// "<b>A&B</b>" prints as those characters, never as markup. The template itself is the user's
// and goes out as he wrote it.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class ClientField;
class TDM;
class QWidget;

class HtmlTemplatePrinter {
public:
    explicit HtmlTemplatePrinter(TDM& dm);

    // The folder the shipped templates lie under (their "myreport2/ywdj"): the program's folder.
    QString programDir;

    static QString templateFolder(const QString& base);
    QString userFolder() const;
    // The template to use: the user's ".htm", his ".html", the program's ".htm", its ".html";
    // empty when there is none.
    QString templatePath(const QString& name) const;
    // The template's text. Without one the user is asked whether to visit the maker's web site for
    // templates (Yes opens it) and the answer is nothing; an unreadable one is said and gives nothing.
    std::optional<QString> readTemplate(const QString& name, QWidget* parent) const;
    QString outputPath(const QString& outputName) const;
    // Writes the page into the user's data folder and opens it in the desktop's browser; a page
    // that cannot be written is said, leaves any earlier page whole and opens nothing. A page no
    // program opens is said with its path (still true: the page is there).
    bool writeAndOpen(const QString& outputName, const QString& page, QWidget* parent) const;

    // Placeholder and value; values are HTML already. Every occurrence of each placeholder is
    // replaced in one pass, so text put in is never searched again; a placeholder named twice
    // takes its first value.
    using Values = QList<std::pair<QString, QString>>;
    static QString fill(const QString& page, const Values& values);
    static QString text(const QString& recordText) { return recordText.toHtmlEscaped(); }
    // Each line escaped and followed by " <br /> ".
    static QString memo(const QString& recordText);
    // "yyyy-MM-dd"; empty for no date and for a date not after 1900-01-01 (the empty date edit's
    // 1899-12-30).
    static QString date(const QDateTime& value);
    // "yyyy-MM-dd hh:mm"; empty where date() is.
    static QString dateTime(const QDateTime& value);
    // How a document's placeholder shows the column it is filled from.
    enum class Shown { Text, Date, DateTime, Money, Memo };
    // A stored value as its placeholder shows it: text trimmed and escaped, dates as date() and
    // dateTime(), money with two decimals, a memo's lines escaped and broken.
    static QString html(Shown shown, const ClientField& value);

private:
    TDM& m_dm;
};

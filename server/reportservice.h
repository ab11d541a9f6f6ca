// The report service "REPORTS": runs a report's statement and answers the prepared pages of the
// template it names (preparedreport.h), rendered on the request's own worker thread and database
// connection, so reports and queries never share a connection.
//
// A Report request carries the statement as its name and, in args: 0 the code "QDRD", 1 the
// template's file name in the data folder's "myreport2/ywdj", 2 the heading that replaces the text
// of the template's object "MM_companyName" when it has one; further arguments are ignored. Another
// code, or a template that is not there, answers an empty byte block and no error. A template name
// holding a folder separator, "..", ':' or a control character is refused (BadRequest); the file is
// found ignoring letter case, as the clients were written for. The statement runs as a QUERY of the
// session would (one SELECT, under the client authorizer); its failure is an Sql error. A damaged
// template is a File error naming the line. A report of more pages than ReportMaxPages of
// Settings.ini (1000) is refused, naming the limit.
//
// The pages are drawn under the statement's watch: past its time limit, once its client has gone or
// when the server stops, the drawing ends and is answered Busy as a statement is. Their memory is
// asked for (hold) before it grows, and a report whose pages would pass what an answer carries is
// refused at that page, as a query's answer too large is (Refused, in words for the user).
//
// The four staff-badge templates take their background picture from the data folder's "myreport"
// into their named picture object, when both are there.
#pragma once

#include <QString>
#include <functional>

#include "wireanswer.h"
#include "wirerequest.h"

class ServerDatabase;
struct JetWatch;

class ReportService {
public:
    static constexpr int DefaultMaxPages = 1000;
    static constexpr const char* RequestCode = "QDRD";
    static constexpr const char* Title = "打印";
    static constexpr const char* HeadingObject = "MM_companyName";

    // dataFolder: the server's data folder; ReportMaxPages is read from its Settings.ini now.
    ReportService(ServerDatabase& database, QString dataFolder);

    // Writes the templates the server ships into "myreport2/ywdj" where that folder lacks them; a
    // company's own edits of a shipped template are kept.
    void installTemplates() const;

    // watch: what stops the report's statement and its drawing, as it stops a QUERY's (none when
    // null). hold: asked before the memory the drawing holds grows to its bytes, or shrinks; false
    // when it may not grow (the answer is then refused; none: no bound but the answer's).
    using Hold = std::function<bool(qint64 bytes)>;
    WireAnswer handle(const WireRequest& request, const JetWatch* watch, const Hold& hold = {}) const;

    QString templateFolder() const;
    QString pictureFolder() const;
    int maxPages() const { return m_maxPages; }
    // Why a template or picture name cannot be used, or empty when it can.
    static QString refusedName(const QString& name);
    // The file names of the templates the server ships.
    static QStringList shippedTemplates();

private:
    WireAnswer RenderReport(quint32 id, const QString& statement, const QVariantList& args,
                            const JetWatch* watch, const Hold& hold) const;

    ServerDatabase& m_database;
    QString m_dataFolder;
    int m_maxPages = DefaultMaxPages;
};

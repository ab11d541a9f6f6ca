// The texts the list window's printing, export and mail make from plain values: the file name an
// export proposes, the address lines of envelopes for the print window "数据打印", the sale bills'
// envelope statement and the joined mail addresses. Nothing here touches a widget or the server.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace listprint {

// Every address line of an envelope begins with this indent.
inline constexpr int EnvelopeIndent = 8;

// The name an export proposes: the module caption + "未命名", or the selected category node's text.
// The exporter reduces it to a plain file name (sheets/sheetexport.h).
QString exportProposal(const QString& moduleCaption, const QString& nodeText);

// Whether the list's select list (" IID,SNAME,SCITY ", upper case) selects a column; "*" selects all.
bool selects(const QString& selectList, const QString& column);

// A company's address as the envelope prints it.
struct CompanyAddress {
    QString postCode, city, province, address, name, mainContact;
};
// The city line of an address without its indent: "城市：" + city, or "省市：" + province when the
// list has both columns and they are the same; empty when the list has no city column.
QString cityLine(bool hasCity, bool hasProvince, const QString& city, const QString& province);
// The lines of one company: post code, city, address, name, addressee, then "", "------", "".
QStringList companyEnvelope(const QString& selectList, const CompanyAddress& company);

// A sale bill's customer as its envelope prints it.
struct SaleBillAddress {
    QString postCode, province, city, address, customer, contact;
    double count = 0;
};
// The heading of the sale-bill envelopes of a date range.
QStringList saleBillEnvelopeHead(const QDate& begin, const QDate& end);
// The lines of one bill; extra is the user's own line (the stored "prtxtsalebillinfo"), left out
// when blank.
QStringList saleBillEnvelope(const SaleBillAddress& bill, const QString& extra);
// The statement of the sale bills dated from :aBegin up to before :aEnd (the day after the range),
// restricted to the granted category and, in the own view of the bills, to the user's own bills.
QString saleBillEnvelopeStatement(bool ownView, const QString& userName, const QString& grantedSortNo);

// The non-blank addresses joined with ",", in their order.
QString joinMailAddresses(const QStringList& addresses);

}  // namespace listprint

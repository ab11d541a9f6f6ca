#include "reports/reportclient.h"

#include "query/connectionpool.h"
#include "wireclient.h"
#include "wireerror.h"

std::optional<PreparedReport> ReportClient::request(const QString& statement, const QString& templateName,
                                                    const QString& heading) {
    // Arguments 3 to 7 have always been sent empty; the service reads only the first three.
    const QVariantList args{
        QStringLiteral("QDRD"), templateName, heading, QString(), QString(), QString(), QString(), QString()};
    ConnectionPool::Lease c = m_pool.lease();
    const WireAnswer answer = c->call(WireRequest::report(statement, args));
    if (answer.kind != WireAnswer::Kind::Value)
        throw WireError::transport(QStringLiteral("a report answered a %1").arg(int(answer.kind)));
    const QByteArray bytes = answer.value.toByteArray();
    if (bytes.isEmpty()) return std::nullopt;
    QString error;
    std::optional<PreparedReport> report = PreparedReport::decode(bytes, &error);
    if (!report) throw WireError::transport(QStringLiteral("report pages not readable: %1").arg(error));
    if (report->pages.isEmpty()) return std::nullopt;
    return report;
}

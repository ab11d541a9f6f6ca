// What the finance window's page "呈批费用" decides without widgets: the approval documents whose
// final approval granted money and which still wait for it, how much of a document is paid so far,
// and its mark as paid out.
//
// A document is paid by expense records of the other income and expense form that carry its number
// in tlledmielit.sReserve1. Only done expenses ("已支出") count as paid: a pending expense has moved
// no money yet. Amounts compare at cents.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class ConnectionPool;
class QWidget;

namespace approvedexpenses {

// The stored states of tloffercondoc.sReserve1, and the one a row shows after a payment.
inline constexpr const char* Waiting = "等待拨款";
inline constexpr const char* PaidOut = "拨款完毕";
inline constexpr const char* ShownPaid = "拨款完成";

struct Document {
    qint64 id = 0;
    QString number, state, date, subject, applicant, firstReviewer, firstResult, finalReviewer, finalResult,
        finalDate;
    double approved = 0;
    QString memo;
};

// The documents approved ("同意") for an amount above 0 and still waiting. nullopt after a failure,
// which was shown.
std::optional<QList<Document>> loadWaiting(ConnectionPool& pool, QWidget* parent = nullptr);

// The done expenses recorded against the document number; an empty sum is 0. nullopt after a
// failure, which was shown: the caller must not take it for 0, or the whole amount would be paid
// again.
std::optional<double> paidSoFar(ConnectionPool& pool, const QString& number, QWidget* parent = nullptr);

// What is left to pay, at cents (0 or less once the document is paid in full).
double stillToPay(double approved, double paid);
bool fullyPaid(double approved, double paid);

// The memo an expense paying the document starts with.
QString expenseMemo(const QString& applicant, const QString& number, const QString& subject);

// Marks the document paid out; false after a failure, which was shown.
bool markPaidOut(ConnectionPool& pool, qint64 id, QWidget* parent = nullptr);

}  // namespace approvedexpenses

#include "financefigures.h"

#include <cmath>

#include "billconditions.h"
#include "financewindowmessages.h"
#include "query/tclientquery.h"

namespace financefigures {

Period periodOf(bool yearMode, int year, int month) {
    if (yearMode) return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

std::optional<YearMonth> step(bool yearMode, YearMonth at, int delta, int minYear, int maxYear) {
    YearMonth next = at;
    if (yearMode) {
        next.year += delta;
    } else {
        next.month += delta;
        if (next.month < 1) {
            next.month = 12;
            --next.year;
        } else if (next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    if (next.year < minYear || next.year > maxYear) return std::nullopt;
    return next;
}

namespace {

// The statement's first row read into `out` (column by column, an empty sum 0); false after a
// failure, which was shown.
bool readSums(TClientQuery& q, const QString& sql, const Period* period, const ui::MessageText& failure,
              QWidget* parent, std::initializer_list<double*> out) {
    q.SQL = sql;
    if (period) {
        q.param(u"adFirst") = period->first;
        q.param(u"adLast") = period->last;
    }
    if (!q.tryOpen(failure, parent)) return false;
    int column = 0;
    for (double* v : out) *v = q.Eof() ? 0.0 : q.field(column++).asFloat();
    q.Close();
    return true;
}

std::optional<int> readCount(ConnectionPool& pool, const QString& sql, const ui::MessageText& failure,
                             QWidget* parent) {
    TClientQuery q(pool);
    q.SQL = sql;
    if (!q.tryOpen(failure, parent)) return std::nullopt;
    const int n = q.Eof() ? 0 : int(q.field(0).asInteger());
    q.Close();
    return n;
}

}  // namespace

std::optional<Figures> read(ConnectionPool& pool, const Access& access, const Period& period,
                            QWidget* parent) {
    namespace msg = finance::msg;
    Figures f;
    TClientQuery q(pool);
    if (!readSums(q,
                  QStringLiteral("SELECT SUM(fremain) as myzhzye FROM tlledgermanage WHERE  "
                                 "(sType<>'业务单位预存货款')"),
                  nullptr, msg::FinanceBalanceFailed, parent, {&f.balance}))
        return std::nullopt;
    if (!readSums(q,
                  QStringLiteral("SELECT SUM(fmoney) as myxsske FROM tlsalgmoney WHERE  (sHabitus='已到账') "
                                 "AND (dDate BETWEEN :adFirst AND :adLast)"),
                  &period, msg::FinanceReceiptsFailed, parent, {&f.receipts}))
        return std::nullopt;
    if (access.stockIn &&
        !readSums(q,
                  QStringLiteral("SELECT SUM(fexmoney) as myrkzf FROM tlledmielit WHERE  (iFk6071>0) AND "
                                 "(shabitus='已支出')  AND (dDate BETWEEN :adFirst AND :adLast)"),
                  &period, msg::FinanceStockInPaidFailed, parent, {&f.stockInPaid}))
        return std::nullopt;
    if (!readSums(q,
                  QStringLiteral("SELECT SUM(finmoney) as myqtsr,SUM(fexmoney) as myqtzc FROM tlledmielit  "
                                 "WHERE   (shabitus<>'待处理') AND ((iFk6071<=0) OR (iFk6071 is null))  AND "
                                 "(dDate BETWEEN :adFirst AND :adLast)"),
                  &period, msg::FinanceOtherMoneyFailed, parent, {&f.otherIncome, &f.otherExpense}))
        return std::nullopt;
    if (access.receivables &&
        !readSums(
            q, QStringLiteral("SELECT SUM(fungetmoney) as mypmon FROM tlsalebill WHERE (sHabitus='进行中') "),
            nullptr, msg::FinanceReceivableFailed, parent, {&f.receivable}))
        return std::nullopt;
    if (access.stockIn) {
        double due = 0, paid = 0;
        if (!readSums(q,
                      QStringLiteral("SELECT SUM(fMoney) as mypmon  FROM tlInpoProMang WHERE "
                                     "(sAlPay<>'付款完成') "),
                      nullptr, msg::FinanceVouchersDueFailed, parent, {&due}) ||
            !readSums(
                q,
                QStringLiteral("SELECT SUM(b.fexmoney) as mypmon FROM tlInpoProMang as a,tlledmielit as b "
                               "WHERE (b.shabitus='已支出')   AND  (a.sAlPay<>'付款完成') AND "
                               "(a.iID=b.iFK6071)"),
                nullptr, msg::FinanceVouchersPaidFailed, parent, {&paid}))
            return std::nullopt;
        f.payable = due - paid;
    }
    return f;
}

QString money(double value) {
    // Sums of many doubles carry binary remainders; what is shown is the figure at cents.
    const double c = double(std::llround(value * 100)) / 100;
    return QString::number(c == 0 ? 0.0 : c, 'f', 2);
}

std::optional<int> countOpenBills(ConnectionPool& pool, QWidget* parent) {
    return readCount(
        pool,
        QStringLiteral("SELECT COUNT(iID) as mycount FROM tlsalebill WHERE (shabitus='进行中') AND (") +
            billconditions::notFullyInvoiced() + QStringLiteral(" OR ") + billconditions::receivable() +
            QLatin1Char(')'),
        finance::msg::FinanceOpenBillsFailed, parent);
}

std::optional<int> countUnpaidVouchers(ConnectionPool& pool, QWidget* parent) {
    return readCount(
        pool, QStringLiteral("SELECT COUNT(iID) as mycount FROM tlInpoProMang WHERE (sAlPay<>'付款完成') "),
        finance::msg::FinanceUnpaidVouchersFailed, parent);
}

bool readToday(ConnectionPool& pool, bool receipts, bool records, QDate today, QList<TodayItem>& out,
               QWidget* parent) {
    TClientQuery q(pool);
    const QString day = QStringLiteral(" (dDate>=:adToday) AND (dDate<:adTomorrow) ORDER BY dDate DESC");
    const auto bind = [&] {
        q.param(u"adToday") = today;
        q.param(u"adTomorrow") = today.addDays(1);
    };
    if (receipts) {
        q.SQL = QStringLiteral("SELECT * FROM tlsalgmoney WHERE") + day;
        bind();
        if (!q.tryOpen(finance::msg::FinanceTodayReceiptsFailed, parent)) return false;
        for (; !q.Eof(); q.Next())
            out.append({.id = q.field(u"iID").asInteger(),
                        .company = q.field(u"sPayCom").asString(),
                        .number = q.field(u"sNo").asString(),
                        .picture = ReceiptPicture});
        q.Close();
    }
    if (records) {
        q.SQL = QStringLiteral("SELECT * FROM tlledmielit WHERE") + day;
        bind();
        if (!q.tryOpen(finance::msg::FinanceTodayRecordsFailed, parent)) return false;
        for (; !q.Eof(); q.Next()) {
            const int picture = q.field(u"finmoney").asFloat() > 0   ? IncomePicture
                                : q.field(u"fexmoney").asFloat() > 0 ? ExpensePicture
                                                                     : -1;
            out.append({.id = q.field(u"iID").asInteger(),
                        .company = q.field(u"sCompay").asString(),
                        .number = q.field(u"sNo").asString(),
                        .picture = picture});
        }
        q.Close();
    }
    return true;
}

}  // namespace financefigures

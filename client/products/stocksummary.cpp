#include "stocksummary.h"

#include "dm/texthelpers.h"
#include "overviewmessages.h"
#include "query/numbers.h"
#include "query/tclientquery.h"

namespace stocksummary {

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

// One total: the statement's single sum, 0 for an empty one; false after a failure (shown).
bool readSum(TClientQuery& q, const QString& sql, const Period* period, const ui::MessageText& failure,
             QWidget* parent, double& out) {
    q.SQL = sql;
    if (period) {
        q.param(u"adFirst") = period->first;
        q.param(u"adLast") = period->last;
    }
    if (!q.tryOpen(failure, parent)) return false;
    out = q.Eof() ? 0.0 : q.field(0).asFloat();
    q.Close();
    return true;
}

}  // namespace

std::optional<Totals> readTotals(ConnectionPool& pool, const Access& access, const Period& period,
                                 QWidget* parent) {
    // A voucher stores its date as a whole day (the voucher form and the sale bill's stock-out
    // both write days), so BETWEEN takes the last day's vouchers in.
    Totals t;
    TClientQuery q(pool);
    if (access.products && !readSum(q, QStringLiteral("SELECT SUM(fwhnow) as mydqkc FROM qdhproductinfo"),
                                    nullptr, products::msg::DeskStockFailed, parent, t.stock))
        return std::nullopt;
    if (access.stockIn &&
        !readSum(q,
                 QStringLiteral("SELECT SUM(fprocount) as myyjrk FROM tlInpoProMang WHERE  "
                                "(sHabitus='已入库') AND (dDate BETWEEN :adFirst AND :adLast)"),
                 &period, products::msg::DeskStockedInFailed, parent, t.stockedIn))
        return std::nullopt;
    if (access.stockOut &&
        !readSum(q,
                 QStringLiteral("SELECT SUM(fprocount) as myyjck FROM tlExpoProMang WHERE  "
                                "(sHabitus='已出库') AND (dDate BETWEEN :adFirst AND :adLast)"),
                 &period, products::msg::DeskStockedOutFailed, parent, t.stockedOut))
        return std::nullopt;
    if (access.stockIn &&
        !readSum(
            q, QStringLiteral("SELECT SUM(fprocount) as mywrk FROM tlInpoProMang WHERE  (sHabitus='未入库')"),
            nullptr, products::msg::DeskPendingInFailed, parent, t.pendingIn))
        return std::nullopt;
    if (access.toShip &&
        !readSum(
            q,
            QStringLiteral(
                "SELECT SUM(fprocount-fExpoprocou) as mywck FROM tlsalebill WHERE  (sHabitus='进行中') "),
            nullptr, products::msg::DeskToShipFailed, parent, t.toShip))
        return std::nullopt;
    return t;
}

QStringList summaryLines(const Access& access, const Totals& totals, bool yearMode, const QString& yearText,
                         const QString& monthText, const QString& quantityFormat) {
    const auto n = [&](double v) { return numbers::formatFixed(v, quantityFormat); };
    QStringList lines;
    lines << QString();
    lines << (yearMode ? u8(" 【") + yearText + u8("年发生】") : u8(" 【") + monthText + u8("月发生】"));
    lines << QString();
    lines << (access.stockIn ? u8("    已入库合计：") + n(totals.stockedIn)
                             : u8("    已入库合计：您没有查看入库单权限!"));
    lines << QString();
    lines << (access.stockOut ? u8("    已出库合计：") + n(totals.stockedOut)
                              : u8("    已出库合计：您没有查看出库单权限!"));
    lines << QString();
    if (access.stockIn && access.stockOut)
        lines << u8("    库存变化 = 入库合计 - 出库合计 = ") + n(totals.stockedIn - totals.stockedOut);
    lines << QString() << QString();
    lines << (access.products ? u8(" 【当前库存总数】：") + n(totals.stock)
                              : u8("当前库存总数：：您没有查看库存权限!"));
    lines << QString();
    lines << (access.stockIn ? u8("   挂单未入库合计：") + n(totals.pendingIn)
                             : u8("   挂单未入库合计：您没有查看入库单权限!"));
    lines << QString();
    lines << (access.toShip ? u8("   销售应发货合计：") + n(totals.toShip)
                            : u8("   销售应发货合计：您没有查看销售应发货模块权限!"));
    return lines;
}

std::optional<QList<TodayVoucher>> readToday(ConnectionPool& pool, bool stockIn, QDate today,
                                             QWidget* parent) {
    TClientQuery q(pool);
    q.SQL = stockIn ? QStringLiteral(
                          "SELECT * FROM tlInpoProMang WHERE  (dDate>=:adToday) AND (dDate<:adTomorrow) "
                          "ORDER BY dDate DESC")
                    : QStringLiteral(
                          "SELECT * FROM tlExpoProMang WHERE  (dDate>=:adToday) AND (dDate<:adTomorrow) "
                          "ORDER BY dDate DESC");
    q.param(u"adToday") = today;
    q.param(u"adTomorrow") = today.addDays(1);
    if (!q.tryOpen(stockIn ? products::msg::DeskTodayInFailed : products::msg::DeskTodayOutFailed, parent))
        return std::nullopt;
    QList<TodayVoucher> out;
    for (; !q.Eof(); q.Next())
        out.append({.id = q.field(u"iID").asInteger(),
                    .company = q.field(u"sInProCom").asString(),
                    .number = q.field(u"sNo").asString(),
                    .stockIn = stockIn});
    q.Close();
    return out;
}

}  // namespace stocksummary

#include "liststatistics.h"
#include "dm/texthelpers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "dataset.h"
#include "query/numbers.h"

namespace list {

using numbers::formatFixed;

namespace {

bool granted(const QString& rights, int position, QChar value = u'1') {
    return rights.size() >= position && rights.at(position - 1) == value;
}

using Layout = StatisticsLayout;

QString text(const char* piece) {
    return piece ? QString::fromLatin1(piece) : QString();
}

double number(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

QString money(double v) {
    return formatFixed(v, QStringLiteral("0.00"));
}
QString oneDecimal(double v) {
    return formatFixed(v, QStringLiteral("0.0"));
}

// A group value as the table shows it: dates as dates, whole numbers without a fraction.
QString titleText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (std::floor(d) == d && std::abs(d) < 1e15) return QString::number(qint64(d));
            return QString::number(d);
        }
        default:
            return v.toString();
    }
}

// A money or quantity text read back for the totals; text that is no number counts 0.
double cellNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

}  // namespace

QString chartSums(const StatisticsTraitRow& row, int dataVersion) {
    QString s = text(row.sums);
    if (row.laterSums && !s.isEmpty() && dataVersion > 1006) s += QString::fromLatin1(row.laterSums);
    return s;
}

QString chartOrder(const StatisticsTraitRow& row, const QString& expression, int chartKind) {
    if (!row.sums || !row.order) return QString();
    if (row.rateColumn && expression.toUpper() == QLatin1StringView(row.rateColumn))
        return QStringLiteral(" ORDER BY ") + QLatin1StringView(row.rateColumn) +
               (chartKind == ChartHorizBarKind ? QStringLiteral(" DESC") : QString());
    return QString::fromLatin1(row.order);
}

ChartStatement::ChartStatement(const ChartStatementState& state) : m_state(state) {
    m_state.list.dateRange = false;
}

QString ChartStatement::dateColumn() const {
    return m_state.statistics.dateColumn ? QString::fromLatin1(m_state.statistics.dateColumn)
                                         : QStringLiteral("DDATE");
}

QString ChartStatement::groupingColumn() const {
    return m_state.subjectKind == 0 ? QStringLiteral("sSortName") : m_state.subject.column;
}

QString ChartStatement::groupingExpression() const {
    const QString t = dateColumn();
    switch (m_state.grouping) {
        case GroupByDay:
            return QStringLiteral("DAY(") + t + u')';
        case GroupByMonth:
            return QStringLiteral("MONTH(") + t + u')';
        case GroupByYear:
            return QStringLiteral("YEAR(") + t + u')';
        default: {
            const QString column = groupingColumn();
            return column.compare(u"sSortNo", Qt::CaseInsensitive) == 0 ? QStringLiteral("sSortName")
                                                                        : column;
        }
    }
}

QString ChartStatement::sums() const {
    return chartSums(m_state.statistics, m_state.dataVersion);
}

QString ChartStatement::order() const {
    if (m_state.grouping != GroupBySubject) return QString();
    return chartOrder(m_state.statistics, groupingExpression(), m_state.chartKind);
}

QString ChartStatement::periodPiece() const {
    if (!m_state.periodOn) return QString();
    const QString t = dateColumn();
    return QStringLiteral(" AND (") + t + QStringLiteral(">=") + jetDate(m_state.periodBegin) + u')' +
           QStringLiteral(" AND (") + t + u'<' + jetDate(m_state.periodEnd.addDays(1)) + u')';
}

QString ChartStatement::rankingPiece() const {
    return m_state.rankingTopic ? text(m_state.statistics.rankingPiece) : QString();
}

QString ChartStatement::caption() const {
    const ListSelection& s = m_state.subject;
    const QString pattern = s.before + s.text + s.after;
    QString v = pattern.contains(u'%') ? pattern.mid(1, pattern.size() - 2) : pattern;
    if (m_state.subjectKind == 0)
        v = m_state.subjectText.isEmpty() ? u8("类别") : m_state.subjectText;
    else if (m_state.subjectKind == 2 && !m_state.subjectText.isEmpty())
        v = m_state.subjectText;
    if (m_state.periodOn)
        v += m_state.periodBegin.toString(QStringLiteral("yyyy-MM-dd")) + u8("至") +
             m_state.periodEnd.toString(QStringLiteral("yyyy-MM-dd"));
    switch (m_state.grouping) {
        case GroupByDay:
            return v + u8(" 按日分段");
        case GroupByMonth:
            return v + u8(" 按月分段");
        case GroupByYear:
            return v + u8(" 按年分段");
        default:
            return v;
    }
}

QString ChartStatement::statement() const {
    const ListStatement pieces(m_state.list, m_state.subject);
    const QString e = groupingExpression();
    const bool pairs = m_state.statistics.groupsWithPrice;
    return QStringLiteral("SELECT ") + (pairs ? QStringLiteral("fReserve1,") : QString()) + e +
           QStringLiteral(" as amytitle ,COUNT(iID) as amycount ") + sums() + QStringLiteral(" FROM ") +
           m_state.list.tableName + QStringLiteral(" WHERE ") + pieces.selectionTerm() +
           pieces.grantedPiece() + pieces.conditionPiece() + periodPiece() + rankingPiece() +
           pieces.relatedPiece() + pieces.heatPiece() + QStringLiteral(" GROUP BY ") +
           (pairs ? QStringLiteral("fReserve1,") : QString()) + e + order();
}

bool ChartCountFilter::passes(double count, double products) const {
    if (!on) return true;
    const double n = byProducts ? products : count;
    switch (comparison) {
        case 0:
            return n < value;
        case 1:
            return n == value;
        default:
            return n > value;
    }
}

ChartFill fillChart(const ChartFillState& st, const Dataset& data) {
    ChartFill out;
    const StatisticsTraitRow& facts = st.statistics;
    const Layout layout = facts.layout;
    const auto is = [layout](std::initializer_list<Layout> any) {
        return std::ranges::find(any, layout) != any.end();
    };
    const bool cost = granted(st.rights, 6);
    const bool productCost = granted(st.rights, 6, u'0');  // Stock: a "0" shows the cost
    const bool prices = granted(st.rights, 17);
    const bool newContracts = st.dataVersion > 1006;
    const QString sums = chartSums(facts, st.dataVersion);
    const bool withSums = !sums.isEmpty();
    const bool chanceRate = layout == Layout::Chances && facts.rateColumn &&
                            st.groupingExpression.toUpper() == QLatin1StringView(facts.rateColumn);
    const bool reserveSubject = st.subjectColumn.toUpper() == u"FRESERVE1";
    const bool countFilter = layout == Layout::CountedLines;

    // Columns.
    static const char* const groupCaptions[] = {"统计项目", "按日统计", "按月统计", "按年统计"};
    const auto column = [&out](const char* caption, int width,
                               sheets::ColumnKind kind = sheets::ColumnKind::Figure) {
        out.captions << u8(caption);
        out.widths << width;
        out.kinds << kind;
    };
    column("序号", 68, sheets::ColumnKind::Text);
    column(groupCaptions[std::clamp(st.grouping, 0, 3)], 158,
           st.grouping == GroupByDay ? sheets::ColumnKind::Date : sheets::ColumnKind::Text);
    column("记录数", 70);
    if (withSums) {
        if (layout == Layout::Chances) {
            column("金额合计", 88);
            if (chanceRate) column("金额X概率", 88);
        } else if (is({Layout::ProductLines, Layout::ContractLines})) {
            column("产品数合计", 78);
            column("产品额合计", 82);
        } else if (layout == Layout::Bills) {
            column("产品数合计", 82);
            column("销售额合计", 82);
            column("折后实销额合计", 105);
            if (cost) {
                column("成本额合计", 82);
                column("毛利额合计", 82);
                column("销售毛利率(%)", 95);
            }
        } else if (layout == Layout::CostedLines) {
            column("产品数合计", 78);
            column("产品额合计", 82);
            if (cost) {
                column("成本额合计", 82);
                column("毛利额合计", 82);
                column("销售毛利率(%)", 95);
            }
        } else if (layout == Layout::InOut) {
            column("收到金额合计", 92);
            column("支出金额合计", 92);
        } else if (layout == Layout::PricedGoods) {
            column("物品数量", 78);
            column("单价", 78);
            column("金额合计", 82);
        } else if (layout == Layout::StockMoves) {
            column("运费合计", 78);
            column("产品数合计", 88);
            if (prices) column("产品额合计", 82);
        } else if (layout == Layout::Points) {
            column("积分合计", 88);
            column("金额合计", 88);
        } else if (layout == Layout::Contracts) {
            column("合同金额", 88);
            if (newContracts && cost) {
                column("产品成本", 82);
                column("商务费用", 82);
                column(facts.amountCaption ? facts.amountCaption : "毛利", 88);
            }
        } else if (layout == Layout::StockValue) {
            column("产品数合计", 78);
            column("销售价值合计", 90);
            column("折后价值合计", 90);
            if (productCost) {
                column("成本价值合计", 90);
                column("(折-成)价值合计", 112);
            }
        } else if (countFilter) {
            column("产品数合计", 78);
            if (prices) column("产品额合计", 82);
        } else {
            column(facts.amountCaption ? facts.amountCaption : "金额合计", 88);
        }
    }

    // Rows.
    const QString quantity = st.quantityFormat.isEmpty() ? QStringLiteral("0") : st.quantityFormat;
    static const char* const pointSuffix[] = {"", "日", "月", "年"};
    double a = 0, b = 0, d = 0, q = 0;
    qint64 n = 0;
    out.resultRows = int(data.rowCount());
    const int cTitle = data.columnIndex(u"amytitle"), cCount = data.columnIndex(u"amycount"),
              cSum = data.columnIndex(u"amysum"), cSum2 = data.columnIndex(u"amysum2"),
              cCost = data.columnIndex(u"amysumcb"), cCount2 = data.columnIndex(u"amycount2"),
              cSale = data.columnIndex(u"amysumxsj"), cReserve = data.columnIndex(u"fReserve1");
    for (qsizetype r = 0; r < data.rowCount(); ++r) {
        QString t = titleText(data.value(r, cTitle));
        if (t.trimmed().isEmpty()) t = u8("未填写");
        const double count = number(data.value(r, cCount));
        const double sum = number(data.value(r, cSum)), sum2 = number(data.value(r, cSum2)),
                     sumcb = number(data.value(r, cCost)), count2 = number(data.value(r, cCount2)),
                     sale = number(data.value(r, cSale));
        if (countFilter && !st.filter.passes(count, count2)) continue;
        QStringList row{QStringLiteral("%1").arg(out.rows.size() + 1, 6, 10, QLatin1Char('0')), t,
                        QString::number(qint64(count))};
        QString w;
        if (withSums) {
            w = QString::number(qint64(count)) + u8("笔");
            a += sum;
            const QString productsW = u8("[数量") + oneDecimal(count2) + u']';
            if (layout == Layout::Spending) {
                row << money(sum);
                w.clear();
            } else if (layout == Layout::Chances) {
                row << money(sum);
                if (chanceRate) {
                    QString rate = t;
                    if (rate == u8("未填写") || rate.trimmed().isEmpty()) rate = QStringLiteral("0%");
                    if (rate == u8("成交")) rate = QStringLiteral("100%");
                    rate.chop(1);
                    bool ok = false;
                    const double percent = rate.trimmed().toDouble(&ok);
                    row << (ok ? money(percent * cellNumber(money(sum)) / 100) : QStringLiteral("0"));
                }
            } else if (is({Layout::ProductLines, Layout::ContractLines})) {
                row << formatFixed(count2, quantity) << money(sum);
                b += count2;
                w = productsW;
            } else if (layout == Layout::Bills) {
                row << formatFixed(count2, quantity) << money(sum) << money(sum2);
                if (cost)
                    row << money(sumcb) << money(sum2 - sumcb)
                        << (sum2 == 0 ? QStringLiteral("0") : money((sum2 - sumcb) * 100 / sum2));
                b += reserveSubject ? sumcb : sum2;
            } else if (layout == Layout::CostedLines) {
                row << formatFixed(count2, quantity) << money(sum);
                if (cost)
                    row << money(sumcb) << money(sum - sumcb)
                        << (sum == 0 ? QStringLiteral("0") : money((sum - sumcb) * 100 / sum));
                b += count2;
                w = productsW;
            } else if (layout == Layout::InOut) {
                row << money(sum) << money(sum2);
                b += sum2;
                w = u8("[收") + money(sum) + u8(" 支") + money(sum2) + u']';
            } else if (layout == Layout::PricedGoods) {
                row << oneDecimal(count2) << money(number(data.value(r, cReserve))) << money(sum);
                b += count2;
                w = productsW;
            } else if (layout == Layout::StockMoves) {
                row << money(sum) << formatFixed(count2, quantity);
                if (prices) row << money(sum2);
                b += count2;
                d += sum2;
                w = productsW;
            } else if (layout == Layout::Points) {
                row << money(sum) << money(sum2);
                b += sum2;
                w = u8("[金额") + oneDecimal(sum2) + u']';
            } else if (layout == Layout::Contracts) {
                row << money(sum);
                if (newContracts && cost) {
                    row << money(sumcb) << money(count2) << money(sum2);
                    d += sumcb;
                    q += count2;
                    b += sum2;
                }
            } else if (layout == Layout::StockValue) {
                row << formatFixed(count2, quantity) << money(sale) << money(sum) << money(sum2)
                    << money(sum - sum2);
                q += count2;
                b += sum2;
                w = productCost ? QString(u8("[折后") + money(sum) + u8(" 成本") + money(sum2) + u']')
                                : QString(u8("[折后") + money(sum) + u']');
            } else if (countFilter) {
                row << formatFixed(count2, quantity);
                if (prices) row << money(sum);
                b += count2;
                w = productsW;
            } else {
                row << money(sum);
            }
        }
        n += qint64(count);
        out.rows << row;

        ChartPoint p;
        p.label = t + u8(pointSuffix[std::clamp(st.grouping, 0, 3)]) + w;
        if (!withSums || is({Layout::Spending, Layout::InOut}))
            p.value = count;
        else if (layout == Layout::Bills)
            p.value = reserveSubject ? sumcb : sum2;
        else if (layout == Layout::StockMoves)
            p.value = prices ? sum2 : sum;
        else if (layout == Layout::StockValue)
            p.value = count2;
        else if (countFilter)
            p.value = prices ? sum : count;
        else
            p.value = sum;
        out.points << p;
    }

    // Totals: the shown columns only, from "记录数" on.
    if (!out.rows.isEmpty()) {
        out.totals << u8("合计") << QString();
        for (int c = 2; c < out.captions.size(); ++c) {
            double total = 0;
            for (const QStringList& row : out.rows)
                if (c < row.size()) total += cellNumber(row.at(c));
            const bool last = c == out.captions.size() - 1;
            if (last && is({Layout::Bills, Layout::CostedLines}) && c > 2)
                out.totals << u8("均:") + money(total / double(out.rows.size()));
            else if (out.captions.at(c) == u8("产品数合计") && is({Layout::Bills, Layout::StockMoves}))
                out.totals << formatFixed(total, quantity);
            else
                out.totals << money(total);
        }
    }

    // Title.
    const QString v = st.caption;
    const QString count = QString::number(n);
    if (!withSums || layout == Layout::Spending)
        out.title = v + u8("统计[共") + count + u8("笔]");
    else if (is({Layout::ProductLines, Layout::CostedLines}))
        out.title = v + u8("总额") + money(a) + u8("总数") + oneDecimal(b);
    else if (layout == Layout::Bills)
        out.title = reserveSubject ? v + u8("统计[共") + count + u8("笔] 销售成本总额：") + oneDecimal(b)
                                   : v + u8("统计[共") + count + u8("笔] 折后销售总额：") + oneDecimal(b);
    else if (layout == Layout::InOut)
        out.title = v + u8("统计[收") + money(a) + u8(" 支") + money(b) + u']';
    else if (layout == Layout::StockMoves)
        out.title = prices ? v + u8("统计[总额") + money(d) + u8("总数") + oneDecimal(b) + u']'
                           : v + u8("统计[总运费") + money(a) + u8("总数") + oneDecimal(b) + u']';
    else if (layout == Layout::Points)
        out.title =
            v + u8("统计[共") + count + u8("笔]") + u8("总积分") + money(a) + u8("总额") + oneDecimal(b);
    else if (layout == Layout::Contracts)
        out.title = v + u8("统计[共") + count + u8("笔][合同总额") + money(a) + u']';
    else if (layout == Layout::StockValue)
        out.title =
            productCost
                ? QString(v + u8("产品总数[") + money(q) + u8("]\r") + u8("折后总额[") + money(a) + u']' +
                          u8(" 成本总额[") + money(b) + u']' + u8(" [折-成=") + money(a - b) + u']')
                : QString(v + u8("产品总数[") + money(q) + u8("]\r") + u8("折后总额[") + money(a) + u']');
    else if (countFilter)
        out.title = prices ? QString(v + u8("总额") + money(a) + u8("总数") + oneDecimal(b))
                           : QString(v + u8("总数") + oneDecimal(b));
    else
        out.title = v + u8("统计[总额") + money(a) + u']';
    return out;
}

std::pair<QDate, QDate> weekPeriod(const QDate& day) {
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

std::pair<QDate, QDate> monthPeriod(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

std::pair<QDate, QDate> yearPeriod(const QDate& day) {
    return {QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
}

const QList<PeriodMenuItem>& periodMenuItems() {
    static const QList<PeriodMenuItem> items = {
        {"第一季度", 1100},
        {"第二季度", 1200},
        {"第三季度", 1300},
        {"第四季度", 1400},
        {"", 0},
        {"一月", 1001},
        {"二月", 1002},
        {"三月", 1003},
        {"四月", 1004},
        {"五月", 1005},
        {"六月", 1006},
        {"七月", 1007},
        {"八月", 1008},
        {"九月", 1009},
        {"十月", 1010},
        {"十一月", 1011},
        {"十二月", 1012},
        {"", 0},
        {"上半年", 2100},
        {"下半年", 2200},
        {"全年", 2000},
    };
    return items;
}

std::pair<QDate, QDate> menuPeriod(int tag, int year) {
    int first = 1, last = 12;
    if (tag >= 1001 && tag <= 1012) {
        first = last = tag - 1000;
    } else if (tag >= 1100 && tag <= 1400 && tag % 100 == 0) {
        first = (tag / 100 - 11) * 3 + 1;
        last = first + 2;
    } else if (tag == 2100) {
        last = 6;
    } else if (tag == 2200) {
        first = 7;
    }
    const QDate begin(year, first, 1);
    return {begin, QDate(year, last, 1).addMonths(1).addDays(-1)};
}

int menuPeriodSelector(int tag) {
    return tag < 1013 ? GroupBySubject : GroupByDay;
}

}  // namespace list

// SalesFunnel: what the sales funnel of quotes reads and writes, without a window, and the rules
// that turn its figures into the funnel picture.
//
// A stage is a row of the option list 6258 (TllMyBaseInfo: IDinfo, sName the stage, fReserve1 its
// position, 1 the first). A quote (tlsalechance) stands at the stage its sSaleFlow names; quotes of a
// stage that is not in the list, or of none, count nowhere. The scope is a category subtree of the
// quotes (a code prefix, spliced through sqlquote); an empty scope matches no quote at all. A period
// is two days, both included; the statement takes the first day and the day after the last as bound
// dates, so a quote dated on the last day at any time counts.
//
// The picture has eight bands, band 1 at the bottom: band k shows the k-th stage from the end of the
// stage order, so the last stage always stands at the bottom; bands above the stage count are
// hidden, except the bottom band, which is always shown. With more than eight stages only the last
// eight are drawn.
//
// Reads and the order's save throw WireError; the caller shows it. The order is written as one
// batch: every position or none.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "salesanalysis.h"

class ConnectionPool;

namespace salesfunnel {

inline constexpr int StageTypeId = 6258;
inline constexpr int BandCount = 8;
// The category code the scope takes when the user has no quote category: no code begins with it.
inline constexpr const char* NoScope = "DHFLIXYUFLIF";

struct Stage {
    qint64 id = 0;
    QString name;
};

// The quotes of one stage name as the statement grouped them.
struct StageTotal {
    QString stage;
    int customers = 0;             // quotes that name a customer
    std::optional<double> amount;  // empty when the stage's amounts are all empty
};

// Stage index (0-based, in stage order) drawn in band k (1 the bottom band) of n stages; -1 for a
// band that shows no stage.
int bandStage(int band, int stages);
// Whether band k is shown with n stages.
bool bandShown(int band, int stages);

// The stage's share of the total as "12.3%"; "0" while the total is 0.
QString shareText(double amount, double total);

// The Monday to the Sunday of the date's week.
salesanalysis::Period weekOf(QDate day);

class Reader {
public:
    explicit Reader(ConnectionPool& pool) : m_pool(pool) {}

    // Every stage in its order.
    QList<Stage> loadStages() const;
    // The quote count and amount per stage name of the scope (a category code; empty: none),
    // over every quote or those of the period.
    QList<StageTotal> loadTotals(const QString& scopeCode,
                                 const std::optional<salesanalysis::Period>& period) const;
    // Positions 1..n for the stages in the given order, in one batch.
    void saveOrder(const QList<qint64>& stageIds) const;

    // The statement of loadTotals, for the benchmark's plan.
    static QString totalsStatement(const QString& scopeCode, bool period);

private:
    ConnectionPool& m_pool;
};

}  // namespace salesfunnel

#include "dm/workcounters.h"

#include <QHeaderView>
#include <QTableWidget>

#include "dm/countermessages.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "wireclient.h"
#include "wireerror.h"

namespace {

constexpr int GridColumns = 8, HeadlineHeight = 22, DefaultTextHeight = 120;
constexpr int NumberColumn = 6, HeadlineTextColumn = 7;

const QString& pinned() {
    static const QString text = QString::fromUtf8("置顶");
    return text;
}

// The importance or urgency shown in a headline, four blanks for any other value.
QString shownOrBlank(const QString& value, const char* first, const char* second) {
    if (value == QString::fromUtf8(first) || value == QString::fromUtf8(second)) return value;
    return QStringLiteral("    ");
}

void setGridCell(QTableWidget& grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

WorkCounters::WorkCounters(ConnectionPool& pool, const DmHelpers& clock, QWidget* parent)
    : m_pool(pool), m_clock(clock), m_parent(parent) {}

bool WorkCounters::isWholeTeam(const QString& person) {
    const QString p = person.trimmed();
    return p == QString::fromUtf8("团队整体") || p == QString::fromUtf8("整个团队");
}

int WorkCounters::count(const QString& sql, const QString& person, bool dated, const char* column,
                        const ui::MessageText& failure) const {
    TClientQuery q(m_pool);
    QString text = sql;
    const bool onePerson = column && !isWholeTeam(person);
    if (onePerson) text += QStringLiteral(" AND (") + QLatin1String(column) + QStringLiteral("=:asPerson)");
    q.SQL = text;
    if (dated) {
        const QDate today = m_clock.today();
        q.param(u"adToday") = today;
        q.param(u"adTomorrow") = today.addDays(1);
    }
    if (onePerson) q.param(u"asPerson") = person;
    try {
        q.Open();
    } catch (const WireError& e) {
        QueryFailure::show(e, &failure, m_parent);
        return 0;
    }
    const int n = q.Eof() ? 0 : q.field(0).asInteger();
    q.Close();
    return n;
}

int WorkCounters::CountTodayPlannedCustomers(const QString& person) const {
    // Planned for today and not yet contacted today.
    return count(QStringLiteral("SELECT COUNT(iID) as myplancuscou FROM tlcustomercom WHERE "
                                "((dReserve1>=:adToday) AND (dReserve1<:adTomorrow)) "
                                "AND ((dReserve2<:adToday) OR (dReserve2 is null))"),
                 person, true, "sResponPeople", client::msg::CountPlannedFailed);
}

int WorkCounters::CountTodayContacts(const QString& person) const {
    return count(QStringLiteral("SELECT COUNT(iID) as myplancuscou FROM tlsalebusin WHERE "
                                "((dBegDate>=:adToday) AND (dBegDate<:adTomorrow)) AND (sHabitus='进行中')"),
                 person, true, "performer", client::msg::CountContactsFailed);
}

int WorkCounters::CountOpenSalesBills(const QString& person) const {
    return count(
        QStringLiteral("SELECT COUNT(iID) as myplancuscou FROM tlsalebill WHERE (sHabitus='进行中')"), person,
        false, "sEmSale", client::msg::CountSalesBillsFailed);
}

int WorkCounters::CountOpenReceivables() const {
    return serverCount(QStringLiteral("countopenreceivables"), client::msg::CountReceivablesFailed);
}

int WorkCounters::CountBillsToShip() const {
    return CountBillsToShip(client::msg::CountToShipFailed);
}

int WorkCounters::CountBillsToShip(const ui::MessageText& failure) const {
    return serverCount(QStringLiteral("countbillstoship"), failure);
}

int WorkCounters::serverCount(const QString& function, const ui::MessageText& failure) const {
    try {
        return int(m_pool.lease()->function(function).value.toLongLong());
    } catch (const WireError& e) {
        // A session without the module has nothing of it to count: no box for that.
        if (e.errorClass() == WireError::Class::Refused) return 0;
        QueryFailure::show(e, &failure, m_parent);
        return 0;
    }
}

int WorkCounters::FillAnnouncementGrid(ConnectionPool& pool, QTableWidget& grid, const QString& search,
                                       const QDate& since, int lastColumnWidth, int rowHeight, int number,
                                       int mode, const QString& category) {
    const int textHeight = rowHeight > 0 ? rowHeight : DefaultTextHeight;
    grid.setColumnCount(GridColumns);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    for (int c = 0; c <= 4; ++c) grid.setColumnHidden(c, true);
    grid.setColumnWidth(5, 2);
    grid.setColumnWidth(NumberColumn, 32);
    grid.setColumnWidth(HeadlineTextColumn, lastColumnWidth);
    int start = 0;
    if (mode == 0)
        grid.setRowCount(5);
    else if (grid.property("Tag").toInt() != 0)
        start = grid.rowCount();

    const QString inCategory =
        category.trimmed().isEmpty()
            ? QString()
            : QStringLiteral(" AND ") +
                  sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), category, QStringLiteral("%"));
    TClientQuery q(pool);
    switch (mode) {
        case 0:
            q.SQL = QStringLiteral("SELECT * FROM tlannounce WHERE (sImport=:asImport) ") + inCategory +
                    QStringLiteral(" ORDER BY ddate DESC");
            break;
        case 1:
            q.SQL =
                QStringLiteral("SELECT * FROM tlannounce WHERE (Ddate>=:addate) AND (sImport<>:asImport)") +
                inCategory + QStringLiteral(" ORDER BY ddate DESC");
            q.param(u"addate") = since;
            break;
        case 2:
            q.SQL = QStringLiteral("SELECT TOP ") + QString::number(qMax(number, 0)) +
                    QStringLiteral(" * FROM tlannounce WHERE (sImport<>:asImport) ") + inCategory +
                    QStringLiteral(" ORDER BY iID DESC");
            break;
        case 3:
            q.SQL = QStringLiteral(
                        "SELECT * FROM tlannounce WHERE ((stitle LIKE :astitle) OR (sMemo LIKE "
                        ":asMemo))  AND (sImport<>:asImport) ") +
                    inCategory + QStringLiteral(" ORDER BY iID DESC");
            q.param(u"astitle") = QString(u'%' + search + u'%');
            q.param(u"asMemo") = QString(u'%' + search + u'%');
            break;
        case 4:
            q.SQL = QStringLiteral("SELECT * FROM tlannounce WHERE (sSortNo LIKE :asSortNo) ") + inCategory +
                    QStringLiteral(" ORDER BY iID DESC");
            q.param(u"asSortNo") = QString(search + u'%');
            break;
        default:
            return 0;
    }
    if (mode != 4) q.param(u"asImport") = pinned();
    q.Open();  // a failure reaches the caller

    const int n = int(q.RecordCount());
    if (mode == 0) grid.setProperty("Tag", n);
    grid.setRowCount(start + 2 * n);
    for (int r = 0; r < grid.rowCount(); ++r) grid.setRowHeight(r, r % 2 == 0 ? HeadlineHeight : textHeight);

    for (int row = start; !q.Eof(); q.Next(), row += 2) {
        const QString id = q.field(u"iID").asString();
        const QString import = q.field(u"sImport").asString();
        const bool flagged = import == pinned() || import == QString::fromUtf8("重要");
        setGridCell(grid, row, NumberColumn, QString::number(row / 2 + 1));
        setGridCell(grid, row, 0, id);
        setGridCell(grid, row + 1, 0, id);
        setGridCell(grid, row, 1, flagged ? QStringLiteral("1") : QStringLiteral("0"));
        setGridCell(grid, row + 1, 1, flagged ? QStringLiteral("1") : QStringLiteral("0"));
        const QString headline = q.field(u"shabitus").asString() + u' ' +
                                 shownOrBlank(import, "置顶", "重要") + u' ' +
                                 shownOrBlank(q.field(u"sPri").asString(), "紧急", "加急") + u' ' +
                                 q.field(u"dDate").asDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                                 u' ' + q.field(u"stitle").asString() + QString::fromUtf8("    发布：") +
                                 q.field(u"sDeptann").asString() + u' ' + q.field(u"sEmAnn").asString();
        setGridCell(grid, row, HeadlineTextColumn, headline);
        setGridCell(grid, row + 1, HeadlineTextColumn, q.field(u"sMemo").asString());
    }
    q.Close();
    return n;
}

// ---- The data module's forwarders ----

namespace {
WorkCounters counters(const TDM& dm) {
    return WorkCounters(dm.dmNormal().pool(), dm.helpers());
}
}  // namespace

int TDM::CountTodayPlannedCustomers(const QString& person) const {
    return counters(*this).CountTodayPlannedCustomers(person);
}
int TDM::CountTodayContacts(const QString& person) const {
    return counters(*this).CountTodayContacts(person);
}
int TDM::CountOpenSalesBills(const QString& person) const {
    return counters(*this).CountOpenSalesBills(person);
}
int TDM::CountOpenReceivables() const {
    return counters(*this).CountOpenReceivables();
}
int TDM::CountBillsToShip() const {
    return counters(*this).CountBillsToShip();
}
int TDM::FillAnnouncementGrid(QTableWidget& grid, const QString& search, const QDate& since,
                              int lastColumnWidth, int rowHeight, int number, int mode,
                              const QString& category) const {
    return WorkCounters::FillAnnouncementGrid(m_dmNormal.pool(), grid, search, since, lastColumnWidth,
                                              rowHeight, number, mode, category);
}

// Random sequences of document work on the demo database, driven through the real forms against a
// real server, each from a seed: new sale bills with and without the stock-out written with them,
// bills edited (a quantity, a product added, "删除" of a stored line), stock-in vouchers, stock-out
// vouchers shipping a bill (whole or in part), receipts, and two users on one bill: one holds it
// open while the other books on it, deletes, adds or changes a line or changes its header, then the
// first saves (a change of the line or the header column the other changed is refused and writes
// nothing, a change of another header column keeps both); and a quantity
// typed below what shipped, refused. Quantities are typed into the grid's editor as a user types them,
// each cell left by the next of the keys that leave a cell (Tab, Shift+Tab, Enter, arrows, a click).
// Figures at the edge of what the store holds are typed now and then: a quantity of 16 digits or a
// receivable of 14 is refused, naming it, and writes nothing; a quantity of 8 digits is held.
// The test keeps its own account of every line, voucher, receipt and stock
// row it touched, and after each step compares it with what is stored: each bill's lines, header totals,
// cost, margin, capitals, received and outstanding amounts and shipped total, each line's unshipped quantity,
// each voucher's totals, the stock of every product used, and what the form that saved shows. A failure names
// the seed, the layout and the step; ORDIX_SEQUENCE_SEED=<n> runs that seed alone, in both layouts of
// the line grid. Each seed runs in both: the column layout and the fixed one.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "amountcapitals.h"
#include "celltyping.h"
#include "clientfixture.h"
#include "clientmodules.h"
#include "demodocuments.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "lines/linemessages.h"
#include "query/numbers.h"
#include "record/recordmessages.h"
#include "registry/modulecodes.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "seededrandom.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlsalgmoney.h"
#include "tfmedittlexpopromang.h"
#include "tfmedittlsalebill.h"

namespace sequences {

constexpr int Steps = 40;
// The demo's bank account receipts go to, and a customer to sell to.
constexpr qint64 BankAccount = 2;
constexpr qint64 Customer = 60;
const char* const CustomerName = "天津嘉禾电子科技有限责任公司";

// Products of the demo with a stock row in 总仓库; each line is priced at these.
struct Product {
    const char* no;
    qint64 stockRow;
    double price, discounted, cost;
};
constexpr Product Products[] = {
    {"CP0001", 1, 320, 280, 180},
    {"CP0003", 4, 860, 800, 520},
    {"CP0005", 6, 145, 138, 110},
    {"CP0009", 11, 69, 59, 32},
};
constexpr int ProductCount = int(std::size(Products));
constexpr double Quantities[] = {1, 2, 3, 4, 5, 1.5};

class Rng : public testkit::SeededRandom {
public:
    using SeededRandom::SeededRandom;
    double quantity() { return Quantities[below(int(std::size(Quantities)))]; }
};

// What the test holds to be stored.
struct LineAccount {
    qint64 id = 0;
    int product = 0;
    double quantity = 0;
    double shipped = 0;
};
struct BillAccount {
    qint64 id = 0;
    QString number;
    QList<LineAccount> lines;
    double received = 0;
    // A receivable typed over the lines' total ("可手动修改应收总额"); the next save or "删除" of a
    // user who has the box unticked sums the lines again.
    std::optional<double> typed;

    double discounted() const;
    double receivable() const { return typed ? *typed : discounted(); }
};
struct VoucherAccount {
    qint64 id = 0;
    bool stockIn = false;
    // The lists initialised in place, so GCC's strict build takes designated initializers that
    // leave them out.
    QList<std::pair<int, double>> lines{};
    // A stock-out voucher: the bill it ships, and per line the bill line and quantity; one saved
    // pending books nothing until it is saved completed.
    qint64 bill = 0;
    QList<std::pair<qint64, double>> ships{};
    bool pending = false;

    double quantity() const {
        double sum = 0;
        for (const auto& [product, q] : lines) sum += q;
        return sum;
    }
};
struct Books {
    QList<BillAccount> bills;
    QList<VoucherAccount> vouchers;
    double stock[ProductCount] = {};
};

double cents(double v) {
    return std::round(v * 100) / 100;
}

double BillAccount::discounted() const {
    double sum = 0;
    for (const LineAccount& l : lines) sum += cents(l.quantity * Products[l.product].discounted);
    return sum;
}

int productOf(const QString& no) {
    for (int p = 0; p < ProductCount; ++p)
        if (no.compare(QLatin1String(Products[p].no), Qt::CaseInsensitive) == 0) return p;
    return -1;
}

// A user of his own on the demo suite: his session, his settings, his windows.
struct User {
    User(testkit::TestServer& server, testkit::ClientFixture* shared) {
        if (!shared) {
            own = std::make_unique<testkit::ClientFixture>(server);
            registerClientModules(own->dm());
        }
        fixture = shared ? shared : own.get();
        TDM& d = fixture->dm();
        d.CurrentUserName = QStringLiteral("admin");
        d.StockOutRight = 1;
        d.ModuleTreeCodes = {modulecode::SaleBill, TFmEdittlExpoPromang::StockIn,
                             TFmEdittlExpoPromang::StockOut, TFmEditlsalgmoney::Module};
        d.ModuleRightsList = QStringList(d.ModuleTreeCodes.size(), apptest::AllRights);
        const std::pair<const char*, QString> settings[] = {
            {"sscomna", QStringLiteral("上海启航商贸有限公司")},
            {"sscomid", QStringLiteral("1")},
            {"ckcomna", QStringLiteral("上海启航商贸有限公司")},
            {"ckcomad", QStringLiteral("上海市闵行区莘庄工业区12号")},
            {"ckcomid", QStringLiteral("1")},
            {"rkcomna", QStringLiteral("上海启航商贸有限公司")},
            {"rkcomad", QStringLiteral("上海市闵行区莘庄工业区12号")},
            {"rkcomid", QStringLiteral("1")},
            {"xssk_id", QString::number(sequences::BankAccount)},
            {"xssk_mc", QStringLiteral("基本户")},
        };
        for (const auto& [name, value] : settings) d.WriteRegString(QString::fromLatin1(name), value);
    }
    TDM& dm() { return fixture->dm(); }

    std::unique_ptr<TFmEdittlsalebill> bill(qint64 id) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(modulecode::SaleBill);
        RecordOpen o;
        if (!entry || !dm().recordOpener().prepare(*entry, 0, modulecode::SaleBill, modulecode::SaleBill, id,
                                                   QString(), apptest::AllRights, 0, o))
            return nullptr;
        std::unique_ptr<TFmEdittlsalebill> f(
            static_cast<TFmEdittlsalebill*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // A new voucher of the kind, shipping the bill's unshipped lines when one is given.
    std::unique_ptr<TFmEdittlExpoPromang> voucher(bool stockIn, qint64 saleBill = 0) {
        RecordOpen o;
        o.TableCode = o.ViewCode = stockIn ? TFmEdittlExpoPromang::StockIn : TFmEdittlExpoPromang::StockOut;
        o.TreeTypeId = stockIn ? 6540 : 6541;
        o.Rights = apptest::AllRights;
        if (saleBill > 0) o.LinkedIds.insert(modulecode::SaleBill, saleBill);
        auto f = std::make_unique<TFmEdittlExpoPromang>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

    std::unique_ptr<testkit::ClientFixture> own;
    testkit::ClientFixture* fixture = nullptr;
};

lines::LineGridModel& linesOf(RecordForm& f) {
    return f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"))->model();
}

void addProduct(RecordForm& f, int product, double quantity) {
    const Product& p = Products[product];
    testkit::addProductLine(
        linesOf(f), {QString::fromLatin1(p.no), QString::fromLatin1(p.no), p.price, p.discounted, p.cost},
        quantity);
}

// The questions "删除" of a stored line asks before it goes: the fixed layout asks once.
qsizetype questionsOfDelete(RecordForm& f) {
    return f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"))->fixedLayout() ? 1 : 2;
}

int rowOfLine(RecordForm& f, qint64 id) {
    return testkit::rowOfLine(linesOf(f), id);
}

// The keys that leave a typed quantity, in turn from the first at each seed's start; the ones a
// step used, for its description.
int leavingTurn = 0;
QStringList leftBy;

// A quantity typed into the line's cell as a user types it, the cell left by the next key in turn;
// false when no editor opened over it.
bool typeQuantity(RecordForm& f, int row, const QString& typed) {
    auto* frame = f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"));
    const testkit::LeaveBy leave = testkit::LeavingWays[leavingTurn++ % testkit::LeavingWayCount];
    if (!frame || !testkit::typeIntoCell(*frame, row, u"INUMBER", typed, leave)) return false;
    leftBy << QString::fromLatin1(testkit::nameOf(leave));
    return true;
}

void setQuantity(RecordForm& f, int row, double quantity) {
    if (!typeQuantity(f, row, numbers::plainText(quantity)))
        testkit::setLineQuantity(linesOf(f), row, quantity);
}

}  // namespace sequences

class TestDocumentSequences : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<sequences::User> m_a, m_b;
    sequences::Books m_account;
    sequences::Rng m_rng{1};
    QString m_step;

    Dataset sql(const QString& statement) { return m_server->sql(statement); }
    QVariant scalar(const QString& statement) { return sql(statement).value(0, 0); }

    sequences::BillAccount* randomBill() {
        return m_account.bills.isEmpty() ? nullptr
                                         : &m_account.bills[m_rng.below(int(m_account.bills.size()))];
    }

    // The stored figures against the account; empty when all agree.
    QString mismatches() {
        using namespace sequences;
        QStringList out;
        const auto check = [&out](const QString& what, double stored, double expected,
                                  double within = 0.005) {
            if (qAbs(stored - expected) >= within)
                out << QStringLiteral("%1 %2 (expected %3)").arg(what).arg(stored).arg(expected);
        };
        for (const BillAccount& b : std::as_const(m_account.bills)) {
            const QString name = b.number;
            double quantity = 0, amount = 0, discounted = 0, cost = 0;
            QStringList expectedLines;
            for (const LineAccount& l : b.lines) {
                const Product& p = Products[l.product];
                quantity += l.quantity;
                amount += cents(l.quantity * p.price);
                discounted += cents(l.quantity * p.discounted);
                cost += l.quantity * p.cost;
                expectedLines << QStringLiteral("%1:%2x%3 unshipped %4")
                                     .arg(l.id)
                                     .arg(QLatin1String(p.no))
                                     .arg(l.quantity)
                                     .arg(l.quantity - l.shipped);
            }
            const Dataset ls =
                sql(QStringLiteral("SELECT iID, sNo, iNumber, funProCout FROM tlsaleprolit WHERE "
                                   "iFK6025=%1 ORDER BY iID")
                        .arg(b.id));
            QStringList storedLines;
            for (int r = 0; r < ls.rowCount(); ++r)
                storedLines << QStringLiteral("%1:%2x%3 unshipped %4")
                                   .arg(ls.value(r, 0).toLongLong())
                                   .arg(ls.value(r, 1).toString())
                                   .arg(ls.value(r, 2).toDouble())
                                   .arg(ls.value(r, 3).toDouble());
            std::sort(expectedLines.begin(), expectedLines.end());
            std::sort(storedLines.begin(), storedLines.end());
            if (storedLines != expectedLines)
                out << name + QStringLiteral(" lines [") + storedLines.join(u',') +
                           QStringLiteral("] (expected [") + expectedLines.join(u',') + QStringLiteral("])");
            const Dataset h =
                sql(QStringLiteral("SELECT fprocount, fProMoney, fRealTotalMoney, fReserve1, fReserve2, "
                                   "sBigMoney, fgetmoney, fungetmoney, fExpoprocou FROM tlsalebill "
                                   "WHERE iID=%1")
                        .arg(b.id));
            const auto v = [&h](int c) { return h.value(0, c).toDouble(); };
            check(name + QStringLiteral(" quantity"), v(0), quantity, 0.00005);
            check(name + QStringLiteral(" amount"), v(1), amount);
            const double receivable = b.typed ? *b.typed : discounted;
            check(name + QStringLiteral(" receivable"), v(2), receivable);
            check(name + QStringLiteral(" cost"), v(3), cents(cost));
            check(name + QStringLiteral(" margin"), v(4), receivable - cents(cost));
            if (h.value(0, 5).toString() != amountcapitals::of(receivable))
                out << name + QStringLiteral(" capitals ") + h.value(0, 5).toString();
            check(name + QStringLiteral(" received"), v(6), b.received);
            check(name + QStringLiteral(" outstanding"), v(7), receivable - b.received);
            check(name + QStringLiteral(" shipped"), v(8), shippedOf(b.id), 0.00005);
        }
        for (const VoucherAccount& vo : std::as_const(m_account.vouchers)) {
            // A stock-in line is priced at the product's cost and carries no cost of its own.
            double quantity = 0, discounted = 0, cost = 0;
            for (const auto& [product, q] : vo.lines) {
                const Product& p = Products[product];
                quantity += q;
                discounted += cents(q * (vo.stockIn ? p.cost : p.discounted));
                cost += q * p.cost;
            }
            const Dataset h =
                sql(QStringLiteral("SELECT fprocount, fMoney, fReserve1, sNo FROM %1 WHERE iID=%2")
                        .arg(vo.stockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang"))
                        .arg(vo.id));
            const QString name = h.value(0, 3).toString();
            check(name + QStringLiteral(" quantity"), h.value(0, 0).toDouble(), quantity, 0.00005);
            check(name + QStringLiteral(" amount"), h.value(0, 1).toDouble(), discounted);
            check(name + QStringLiteral(" cost"), h.value(0, 2).toDouble(), vo.stockIn ? 0.0 : cents(cost));
        }
        for (int p = 0; p < ProductCount; ++p)
            check(QStringLiteral("stock of ") + QLatin1String(Products[p].no),
                  scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1")
                             .arg(Products[p].stockRow))
                      .toDouble(),
                  m_account.stock[p], 0.00005);
        return out.join(QStringLiteral("; "));
    }

    // The bill's row and its lines, to compare around a refusal.
    QString storedBill(qint64 id) {
        QStringList out;
        for (const QString& s :
             {QStringLiteral("SELECT * FROM tlsalebill WHERE iID=%1").arg(id),
              QStringLiteral("SELECT * FROM tlsaleprolit WHERE iFK6025=%1 ORDER BY iID").arg(id)}) {
            const Dataset d = sql(s);
            for (int r = 0; r < d.rowCount(); ++r)
                for (int c = 0; c < int(d.columns.size()); ++c) out << d.value(r, c).toString();
        }
        return out.join(u'|');
    }

    // What a bill form shows after its save against the account's figures of the bill; empty when
    // they agree.
    QString shown(TFmEdittlsalebill& f, const sequences::BillAccount& b) {
        using namespace sequences;
        double cost = 0;
        for (const LineAccount& l : b.lines) cost += l.quantity * Products[l.product].cost;
        const double discounted = b.receivable();
        QStringList out;
        const auto check = [&](const char16_t* column, double expected) {
            if (qAbs(f.value(column).toDouble() - expected) >= 0.005)
                out << QStringLiteral("%1 shows %2 (expected %3)")
                           .arg(QString::fromUtf16(column))
                           .arg(f.value(column).toDouble())
                           .arg(expected);
        };
        check(u"fRealTotalMoney", discounted);
        check(u"fReserve2", discounted - cents(cost));
        check(u"fungetmoney", discounted - b.received);
        check(u"fExpoprocou", shippedOf(b.id));
        if (f.value(u"sBigMoney").toString() != amountcapitals::of(discounted))
            out << QStringLiteral("sBigMoney shows ") + f.value(u"sBigMoney").toString();
        const lines::LineGridModel& m = linesOf(f);
        // The grid's lines are the stored ones, another user's too.
        QStringList grid, account;
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.row(r).id > 0)
                grid << QStringLiteral("%1x%2").arg(m.row(r).id).arg(m.number(r, m.column(u"INUMBER")));
        for (const LineAccount& l : b.lines) account << QStringLiteral("%1x%2").arg(l.id).arg(l.quantity);
        std::sort(grid.begin(), grid.end());
        std::sort(account.begin(), account.end());
        if (grid != account)
            out << QStringLiteral("the grid shows [%1] (expected [%2])")
                       .arg(grid.join(u','), account.join(u','));
        for (const LineAccount& l : b.lines) {
            const int r = rowOfLine(f, l.id);
            if (r >= 0 && qAbs(m.number(r, m.layout().unshipped) - (l.quantity - l.shipped)) > 0.00005)
                out << QStringLiteral("line %1 shows unshipped %2 (expected %3)")
                           .arg(l.id)
                           .arg(m.number(r, m.layout().unshipped))
                           .arg(l.quantity - l.shipped);
        }
        return out.join(QStringLiteral("; "));
    }

    // Saves a bill form that holds the account's bill `b` as the user left it; `added` are the lines
    // of the account the form added, in grid order, which take their new ids. What went wrong, or empty.
    QString saveBill(TFmEdittlsalebill& f, sequences::BillAccount& b, const QList<qsizetype>& added) {
        using namespace sequences;
        const lines::LineGridModel& m = linesOf(f);
        // The grid may still hold a line another user deleted meanwhile: new are the ids it gains.
        QList<qint64> before;
        for (int r = 0; r < m.rowCount(); ++r) before << m.row(r).id;
        ui::DialogRecorder boxes;
        if (!f.Save())
            return QStringLiteral("save refused: ") + boxes.ids().join(u',') + u' ' + boxes.lastText();
        // Another user's lines saved meanwhile show too: they are in the account already.
        for (const LineAccount& l : std::as_const(b.lines)) before << l.id;
        qsizetype next = 0;
        for (int r = 0; r < m.rowCount() && next < added.size(); ++r)
            if (m.row(r).id > 0 && !before.contains(m.row(r).id)) b.lines[added.at(next++)].id = m.row(r).id;
        if (next != added.size()) return QStringLiteral("new lines without ids");
        return shown(f, b);
    }

    // ---- The steps; each returns what went wrong, or empty ----

    QString newBill(sequences::User& u) {
        using namespace sequences;
        const bool stockOut = m_rng.chance(35);
        auto f = u.bill(0);
        f->setValue(u"sCustom", QString::fromUtf8(CustomerName));
        f->CustomerId = Customer;
        f->ChB_sAlInvo->setChecked(false);
        f->chk_AndOutPro->setChecked(stockOut);
        BillAccount b;
        const int count = 1 + m_rng.below(3);
        QList<qsizetype> added;
        for (int i = 0; i < count; ++i) {
            const LineAccount l{.product = m_rng.below(ProductCount), .quantity = m_rng.quantity()};
            addProduct(*f, l.product, l.quantity);
            added << b.lines.size();
            b.lines << l;
        }
        m_step += stockOut ? QStringLiteral("new bill with its stock-out") : QStringLiteral("new bill");
        ui::DialogRecorder boxes;
        if (!f->Save())
            return QStringLiteral("save refused: ") + boxes.ids().join(u',') + u' ' + boxes.lastText();
        b.id = f->session().id();
        b.number = f->session().value(u"sNo").toString();
        const lines::LineGridModel& m = linesOf(*f);
        qsizetype next = 0;
        for (int r = 0; r < m.rowCount() && next < added.size(); ++r)
            if (m.row(r).id > 0) b.lines[added.at(next++)].id = m.row(r).id;
        if (stockOut) {
            VoucherAccount v{
                .id = scalar(QStringLiteral("SELECT MAX(iID) FROM tlExpoProMang WHERE iFK6025=%1").arg(b.id))
                          .toLongLong(),
                .bill = b.id};
            for (LineAccount& l : b.lines) {
                l.shipped = l.quantity;
                v.lines << std::pair{l.product, l.quantity};
                v.ships << std::pair{l.id, l.quantity};
                m_account.stock[l.product] -= l.quantity;
            }
            m_account.vouchers << v;
        }
        m_account.bills << b;
        m_step += u' ' + b.number;
        return shown(*f, m_account.bills.last());
    }

    // One user's change of an open bill, saved: a line's quantity (never below what shipped) or a
    // product added (only that when onlyAdd); `gone` is a line another user deleted or changed
    // meanwhile, which the change leaves alone.
    QString changeBill(TFmEdittlsalebill& f, sequences::BillAccount& b, qint64 gone = 0,
                       bool onlyAdd = false) {
        using namespace sequences;
        QList<qsizetype> candidates;
        for (qsizetype i = 0; i < b.lines.size(); ++i)
            if (b.lines.at(i).id != gone && rowOfLine(f, b.lines.at(i).id) >= 0) candidates << i;
        QList<qsizetype> added;
        // A receivable typed by hand, the box ticked for this save only.
        if (!onlyAdd && m_rng.chance(15)) {
            const double typed = std::floor(b.discounted() * 0.9);
            m_step += QStringLiteral(", types the receivable %1").arg(typed);
            f.Chb_CanReMoney_BYEm->click();
            auto* total = f.editor<QLineEdit>(u"fRealTotalMoney");
            total->setFocus();
            total->selectAll();
            QTest::keyClicks(total, numbers::plainText(typed));
            b.typed = typed;
            const QString error = saveBill(f, b, added);
            f.Chb_CanReMoney_BYEm->click();
            return error;
        }
        b.typed.reset();
        if (onlyAdd || candidates.isEmpty() || m_rng.chance(30)) {
            const LineAccount l{.product = m_rng.below(ProductCount), .quantity = m_rng.quantity()};
            addProduct(f, l.product, l.quantity);
            added << b.lines.size();
            b.lines << l;
            m_step +=
                QStringLiteral(", adds %1x%2").arg(QLatin1String(Products[l.product].no)).arg(l.quantity);
        } else {
            LineAccount& l = b.lines[candidates.at(m_rng.below(int(candidates.size())))];
            const double q = std::max(l.shipped, 0.5) + m_rng.below(5);
            m_step += QStringLiteral(", line %1 %2 to %3").arg(l.id).arg(l.quantity).arg(q);
            setQuantity(f, rowOfLine(f, l.id), q);
            l.quantity = q;
        }
        return saveBill(f, b, added);
    }

    QString editBill(sequences::User& u) {
        using namespace sequences;
        BillAccount* b = randomBill();
        if (!b) return newBill(u);
        m_step += QStringLiteral("edit ") + b->number;
        auto f = u.bill(b->id);
        QList<qsizetype> shipped;
        for (qsizetype i = 0; i < b->lines.size(); ++i)
            if (b->lines.at(i).shipped > 0) shipped << i;
        if (!shipped.isEmpty() && m_rng.chance(20)) {
            // A quantity typed below what shipped of the line (0 or negative too): refused, naming the
            // line, and nothing written.
            const LineAccount& l = b->lines.at(shipped.at(m_rng.below(int(shipped.size()))));
            const double q = l.shipped - 0.5 - m_rng.below(3) * l.shipped;
            m_step += QStringLiteral(", line %1 below what shipped to %2").arg(l.id).arg(q);
            const QString before = storedBill(b->id);
            setQuantity(*f, rowOfLine(*f, l.id), q);
            ui::DialogRecorder boxes;
            if (f->Save() || boxes.ids() != QStringList{ui::messageId(client::msg::QuantityBelowShipped)})
                return QStringLiteral("a cut below what shipped said ") + boxes.ids().join(u',');
            return storedBill(b->id) == before ? QString() : QStringLiteral("a refused cut wrote");
        }
        if (m_rng.chance(15)) return edgeFigure(*f, *b);
        if (!b->lines.isEmpty() && m_rng.chance(30)) {
            // "删除" of a stored line: one of which something shipped stays, with the form's word.
            const qsizetype i = m_rng.below(int(b->lines.size()));
            const LineAccount l = b->lines.at(i);
            m_step += QStringLiteral(", deletes line %1").arg(l.id);
            const QStringList said = testkit::deleteLineAt(*f->FramEditSelPro1, rowOfLine(*f, l.id));
            if (l.shipped > 0)
                return said.value(1) == ui::messageId(client::msg::LineShipped)
                           ? QString()
                           : QStringLiteral("a shipped line's delete said ") + said.join(u',');
            if (said.size() != questionsOfDelete(*f))
                return QStringLiteral("the delete said ") + said.join(u',');
            b->lines.removeAt(i);
            b->typed.reset();
            return QString();
        }
        return changeBill(*f, *b);
    }

    // A figure at the edge of what the store holds: a quantity of 16 digits or a receivable of 14,
    // refused naming where it was typed and writing nothing, or a quantity of 8 digits, held.
    QString edgeFigure(TFmEdittlsalebill& f, sequences::BillAccount& b) {
        using namespace sequences;
        const QString before = storedBill(b.id);
        ui::DialogRecorder boxes;
        const auto refused = [&](const ui::MessageText& said) -> QString {
            if (f.Save() || boxes.ids() != QStringList{ui::messageId(said)})
                return QStringLiteral("a figure too large said ") + boxes.ids().join(u',');
            return storedBill(b.id) == before ? QString() : QStringLiteral("a refused figure wrote");
        };
        QList<qsizetype> open;
        for (qsizetype i = 0; i < b.lines.size(); ++i)
            if (rowOfLine(f, b.lines.at(i).id) >= 0) open << i;
        const int kind = open.isEmpty() ? 2 : m_rng.below(3);
        if (kind == 2) {
            m_step += QStringLiteral(", types the receivable 10000000000000");
            f.Chb_CanReMoney_BYEm->click();
            auto* total = f.editor<QLineEdit>(u"fRealTotalMoney");
            total->setFocus();
            total->selectAll();
            QTest::keyClicks(total, QStringLiteral("10000000000000"));
            const QString error = refused(client::msg::RecordFigureTooLarge);
            // The box is the user's setting: unticked again, as the other steps find it.
            f.Chb_CanReMoney_BYEm->click();
            return error;
        }
        LineAccount& l = b.lines[open.at(m_rng.below(int(open.size())))];
        const QString typed = kind == 0 ? QStringLiteral("1000000000000000") : QStringLiteral("99999999");
        m_step += QStringLiteral(", line %1 %2 to %3").arg(l.id).arg(l.quantity).arg(typed);
        if (!typeQuantity(f, rowOfLine(f, l.id), typed)) return QStringLiteral("no editor over the quantity");
        if (kind == 0) return refused(client::msg::FigureTooLarge);
        l.quantity = typed.toDouble();
        b.typed.reset();
        return saveBill(f, b, {});
    }

    QString stockIn(sequences::User& u) {
        using namespace sequences;
        auto f = u.voucher(true);
        VoucherAccount v{.stockIn = true};
        const int count = 1 + m_rng.below(2);
        for (int i = 0; i < count; ++i) {
            const int p = m_rng.below(ProductCount);
            const double q = 1 + m_rng.below(20);
            addProduct(*f, p, q);
            v.lines << std::pair{p, q};
        }
        f->Cbb_shabitus->setCurrentText(f->completedStatus());
        ui::DialogRecorder boxes;
        if (!f->Save()) return QStringLiteral("stock-in refused: ") + boxes.ids().join(u',');
        v.id = f->session().id();
        for (const auto& [p, q] : v.lines) m_account.stock[p] += q;
        m_account.vouchers << v;
        m_step += QStringLiteral("stock-in ") + f->session().value(u"sNo").toString();
        return QString();
    }

    // A stock-out voucher from the bill: its unshipped lines, one of them in part now and then; now
    // and then (where `mayWait`) saved pending, to be completed by a later step.
    QString stockOut(sequences::User& u, sequences::BillAccount& b, bool mayWait = false) {
        using namespace sequences;
        const bool pending = mayWait && m_rng.chance(30);
        m_step +=
            (pending ? QStringLiteral("pending stock-out of ") : QStringLiteral("stock-out of ")) + b.number;
        auto f = u.voucher(false, b.id);
        lines::LineGridModel& m = linesOf(*f);
        QList<int> rows;
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.row(r).isLine() && m.row(r).sourceId > 0) rows << r;
        if (rows.isEmpty()) return QString();
        if (m_rng.chance(40)) {
            const int r = rows.at(m_rng.below(int(rows.size())));
            const double q = m.number(r, m.column(u"INUMBER"));
            if (q > 1) setQuantity(*f, r, q - 1);
        }
        f->Cbb_shabitus->setCurrentText(pending ? f->pendingStatus() : f->completedStatus());
        ui::DialogRecorder boxes;
        if (!f->Save()) return QStringLiteral("stock-out refused: ") + boxes.ids().join(u',');
        VoucherAccount v{.id = f->session().id(), .bill = b.id, .pending = true};
        for (int r : std::as_const(rows)) {
            const double q = m.number(r, m.column(u"INUMBER"));
            auto line = std::find_if(b.lines.begin(), b.lines.end(),
                                     [&](const LineAccount& l) { return l.id == m.row(r).sourceId; });
            if (line == b.lines.end()) return QStringLiteral("a voucher line ships no line of the bill");
            v.lines << std::pair{line->product, q};
            v.ships << std::pair{line->id, q};
        }
        if (!pending) book(v);
        m_account.vouchers << v;
        return QString();
    }

    // A voucher's booking: the stock of its products, the bill lines it ships (one deleted since
    // ships nothing of it).
    void book(sequences::VoucherAccount& v) {
        using namespace sequences;
        v.pending = false;
        for (qsizetype i = 0; i < v.lines.size(); ++i) {
            m_account.stock[v.lines.at(i).first] -= v.lines.at(i).second;
            for (BillAccount& b : m_account.bills)
                for (LineAccount& l : b.lines)
                    if (l.id == v.ships.at(i).first) l.shipped += v.ships.at(i).second;
        }
    }

    // A pending stock-out voucher opened again and saved completed.
    QString completeVoucher() {
        using namespace sequences;
        QList<qsizetype> pending;
        for (qsizetype i = 0; i < m_account.vouchers.size(); ++i)
            if (m_account.vouchers.at(i).pending) pending << i;
        if (pending.isEmpty()) return stockIn(*m_a);
        VoucherAccount& v = m_account.vouchers[pending.at(m_rng.below(int(pending.size())))];
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEdittlExpoPromang::StockOut;
        o.TreeTypeId = 6541;
        o.RecordId = v.id;
        o.Rights = apptest::AllRights;
        TFmEdittlExpoPromang f(m_a->dm(), o);
        f.closeStepMs = 0;
        f.show();
        m_step += QStringLiteral("completes ") + f.session().value(u"sNo").toString();
        f.Cbb_shabitus->setCurrentText(f.completedStatus());
        ui::DialogRecorder boxes;
        if (!f.Save()) return QStringLiteral("completion refused: ") + boxes.ids().join(u',');
        book(v);
        return QString();
    }

    // What completed stock-out vouchers shipped of the bill.
    double shippedOf(qint64 bill) const {
        double sum = 0;
        for (const sequences::VoucherAccount& v : m_account.vouchers)
            if (!v.stockIn && !v.pending && v.bill == bill) sum += v.quantity();
        return sum;
    }

    QString receipt(sequences::User& u, sequences::BillAccount& b) {
        const int amount = 1 + m_rng.below(500);
        m_step += QStringLiteral("receipt of %1 on %2").arg(amount).arg(b.number);
        const auto f = apptest::newReceiptOf(u.dm(), b.id);
        if (!f) return QStringLiteral("no receipt form");
        qobject_cast<QLineEdit*>(f->field("Edt_fmoney"))->setText(QString::number(amount));
        ui::DialogRecorder boxes;
        if (!f->Save()) return QStringLiteral("receipt refused: ") + boxes.ids().join(u',');
        b.received += amount;
        return QString();
    }

    // A holds the bill open while B works on it, then A changes it and saves.
    QString twoUsers() {
        using namespace sequences;
        BillAccount* b = randomBill();
        if (!b) return newBill(*m_a);
        m_step += QStringLiteral("two users on ") + b->number + QStringLiteral(": ");
        auto fa = m_a->bill(b->id);
        qint64 gone = 0;
        bool onlyAdd = false;
        QString error;
        switch (m_rng.below(7)) {
            case 0:
                error = receipt(*m_b, *b);
                break;
            case 5:
                return headerByTwo(*b, *fa);
            case 1:
                // A line it shipped meanwhile is another user's change of that line: A only adds.
                error = stockOut(*m_b, *b);
                onlyAdd = true;
                break;
            case 2: {
                QList<qsizetype> unshipped;
                for (qsizetype i = 0; i < b->lines.size(); ++i)
                    if (b->lines.at(i).shipped == 0) unshipped << i;
                if (unshipped.isEmpty()) break;
                const qsizetype i = unshipped.at(m_rng.below(int(unshipped.size())));
                gone = b->lines.at(i).id;
                m_step += QStringLiteral("B deletes line %1").arg(gone);
                auto fb = m_b->bill(b->id);
                const QStringList said = testkit::deleteLineAt(*fb->FramEditSelPro1, rowOfLine(*fb, gone));
                if (said.size() != questionsOfDelete(*fb))
                    return QStringLiteral("B's delete said ") + said.join(u',');
                b->lines.removeAt(i);
                b->typed.reset();
                break;
            }
            case 3: {
                m_step += QStringLiteral("B");
                auto fb = m_b->bill(b->id);
                error = changeBill(*fb, *b, 0, true);
                break;
            }
            case 4: {
                // B changes a line; A then changes another, or the same one, which is refused and
                // writes nothing.
                QList<qsizetype> open;
                for (qsizetype i = 0; i < b->lines.size(); ++i)
                    if (rowOfLine(*fa, b->lines.at(i).id) >= 0) open << i;
                if (open.isEmpty()) break;
                LineAccount& l = b->lines[open.at(m_rng.below(int(open.size())))];
                const double q = std::max(l.shipped, 0.5) + 1 + m_rng.below(4);
                m_step += QStringLiteral("B line %1 %2 to %3").arg(l.id).arg(l.quantity).arg(q);
                auto fb = m_b->bill(b->id);
                setQuantity(*fb, rowOfLine(*fb, l.id), q);
                l.quantity = q;
                b->typed.reset();
                error = saveBill(*fb, *b, {});
                if (!error.isEmpty() || !m_rng.chance(40)) {
                    gone = l.id;
                    break;
                }
                const QString meanwhile = mismatches();
                if (!meanwhile.isEmpty()) return QStringLiteral("before A saves: ") + meanwhile;
                m_step += QStringLiteral("; A the same line");
                const QString before = storedBill(b->id);
                setQuantity(*fa, rowOfLine(*fa, l.id), q + 1);
                ui::DialogRecorder boxes;
                if (fa->Save() || boxes.ids() != QStringList{ui::messageId(client::msg::DocumentChanged)})
                    return QStringLiteral("A's save of the same line said ") + boxes.ids().join(u',');
                return storedBill(b->id) == before ? QString() : QStringLiteral("a refused save wrote");
            }
            default: {
                m_step += QStringLiteral("B writes the memo");
                auto fb = m_b->bill(b->id);
                fb->setValue(u"sMemo", QStringLiteral("备注%1").arg(m_rng.below(1000)));
                ui::DialogRecorder boxes;
                if (!fb->Save()) return QStringLiteral("B's save refused: ") + boxes.ids().join(u',');
                b->typed.reset();
                break;
            }
        }
        if (!error.isEmpty()) return error;
        const QString meanwhile = mismatches();
        if (!meanwhile.isEmpty()) return QStringLiteral("before A saves: ") + meanwhile;
        m_step += QStringLiteral("; A");
        return changeBill(*fa, *b, gone, onlyAdd);
    }

    // B changes a column of the bill's header (its date, the party's contact or phone) and saves; A,
    // who opened the bill before, then changes the same column, which is refused and writes nothing,
    // or another one with his lines, and both stay.
    QString headerByTwo(sequences::BillAccount& b, TFmEdittlsalebill& fa) {
        const char16_t* const columns[] = {u"dDate", u"sRelCont", u"sPhoneCust"};
        const auto valueFor = [this](int column, char who) -> QVariant {
            if (column == 0) return QDate(2030, 1 + m_rng.below(12), 1 + m_rng.below(28));
            return QStringLiteral("%1%2").arg(QLatin1Char(who)).arg(m_rng.below(1000));
        };
        const auto stored = [this, &b, &columns](int column, const QVariant& v) {
            const QString name = QString::fromUtf16(columns[column]);
            const QString condition =
                column == 0
                    ? QStringLiteral("DateValue(dDate)=DateValue(#%1#)").arg(v.toDate().toString(Qt::ISODate))
                    : name + QStringLiteral("='") + v.toString() + u'\'';
            return scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE iID=%1 AND ").arg(b.id) +
                          condition)
                       .toInt() == 1;
        };
        const int x = m_rng.below(3);
        const QVariant theirs = valueFor(x, 'B');
        m_step += QStringLiteral("B writes %1 %2").arg(QString::fromUtf16(columns[x]), theirs.toString());
        {
            auto fb = m_b->bill(b.id);
            fb->setValue(columns[x], theirs);
            ui::DialogRecorder boxes;
            if (!fb->Save()) return QStringLiteral("B's save refused: ") + boxes.ids().join(u',');
            b.typed.reset();
        }
        const QString meanwhile = mismatches();
        if (!meanwhile.isEmpty()) return QStringLiteral("before A saves: ") + meanwhile;
        const bool same = m_rng.chance(40);
        const int y = same ? x : (x + 1 + m_rng.below(2)) % 3;
        const QVariant ours = valueFor(y, 'A');
        m_step += QStringLiteral("; A writes %1 %2").arg(QString::fromUtf16(columns[y]), ours.toString());
        fa.setValue(columns[y], ours);
        if (same) {
            const QString before = storedBill(b.id);
            ui::DialogRecorder boxes;
            if (fa.Save() || boxes.ids() != QStringList{ui::messageId(client::msg::DocumentChanged)})
                return QStringLiteral("A's save of the same column said ") + boxes.ids().join(u',');
            return storedBill(b.id) == before ? QString() : QStringLiteral("a refused save wrote");
        }
        const QString error = changeBill(fa, b);
        if (!error.isEmpty()) return error;
        if (!stored(x, theirs))
            return QStringLiteral("B's ") + QString::fromUtf16(columns[x]) + QStringLiteral(" lost");
        if (!stored(y, ours))
            return QStringLiteral("A's ") + QString::fromUtf16(columns[y]) + QStringLiteral(" lost");
        return {};
    }

    QString step() {
        using namespace sequences;
        switch (m_rng.below(10)) {
            case 0:
            case 1:
                return newBill(*m_a);
            case 2:
            case 3:
                return editBill(*m_a);
            case 4:
                return stockIn(*m_a);
            case 5: {
                sequences::BillAccount* b = randomBill();
                return b ? stockOut(*m_a, *b, true) : newBill(*m_a);
            }
            case 9:
                return m_rng.chance(50) ? completeVoucher() : twoUsers();
            case 6: {
                sequences::BillAccount* b = randomBill();
                return b ? receipt(*m_a, *b) : newBill(*m_a);
            }
            default:
                return twoUsers();
        }
    }

private Q_SLOTS:
    void init() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        m_a = std::make_unique<sequences::User>(*m_server, m_client.get());
        m_b = std::make_unique<sequences::User>(*m_server, nullptr);
        m_account = {};
        for (int p = 0; p < sequences::ProductCount; ++p)
            m_account.stock[p] = scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1")
                                            .arg(sequences::Products[p].stockRow))
                                     .toDouble();
    }
    void cleanup() {
        m_a.reset();
        m_b.reset();
        m_client.reset();
        m_server.reset();
    }

    // Each seed in both layouts of the line grid: the column layout, and the fixed one of a database
    // at data version 1010.
    void everyStepLeavesTheStoredFiguresRight_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<bool>("fixed");
        bool given = false;
        const quint64 seed = qEnvironmentVariable("ORDIX_SEQUENCE_SEED").toULongLong(&given);
        const QList<quint64> seeds = given ? QList<quint64>{seed} : QList<quint64>{11, 23, 47, 90};
        for (bool fixed : {false, true})
            for (quint64 s : seeds)
                QTest::newRow(
                    qPrintable(QStringLiteral("seed %1 %2").arg(s).arg(fixed ? "fixed" : "columns")))
                    << s << fixed;
    }
    void everyStepLeavesTheStoredFiguresRight() {
        QFETCH(quint64, seed);
        QFETCH(bool, fixed);
        if (fixed) m_a->dm().ColumnLayoutMode = m_b->dm().ColumnLayoutMode = 0;
        m_rng = sequences::Rng(seed);
        sequences::leavingTurn = 0;
        for (int i = 1; i <= sequences::Steps; ++i) {
            m_step.clear();
            sequences::leftBy.clear();
            const QString error = step();
            if (!sequences::leftBy.isEmpty())
                m_step += QStringLiteral(" (typed, left by ") + sequences::leftBy.join(u',') + u')';
            const QString stored = error.isEmpty() ? mismatches() : error;
            QVERIFY2(
                stored.isEmpty(),
                qPrintable(QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(i).arg(m_step, stored)));
        }
    }
};

ORDIX_TEST(TestDocumentSequences)
#include "test_documentsequences.moc"

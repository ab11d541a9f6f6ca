// Rows are bound through prepared INSERT statements inside one transaction; the text pieces
// come from small word tables so that searches and sorts see realistic spread.
#include "bulkfiller.h"

#include <sqlite3.h>
#include <QDate>
#include <QRandomGenerator>
#include <QStringBuilder>
#include <QStringList>
#include <cmath>

namespace {

constexpr double LastDay = 46357.0;  // 2026-12-01 as a day number
// The modules whose id counters give out ids of the three tables: the own-records views of
// customers (6104) and contact records (6108) count with their base modules' tables.
constexpr int CustomerModules[] = {6061, 6104}, ContactModules[] = {6067}, RecordModules[] = {6019, 6108};
// Sale bills count with every module listing tlsalebill (the own view, receivables, to deliver);
// their lines with the line module 6026.
constexpr int SaleBillModules[] = {6025, 6102, 6083, 6086}, SaleLineModules[] = {6026};
// Receipts of sale bills count with the receipts module.
constexpr int ReceiptModules[] = {6079};
// Other income and expense count with their module and the stock-in payments' view.
constexpr int IncomeExpenseModules[] = {6031, 6115};
// Quotes count with the quote module and its own view.
constexpr int QuoteModules[] = {6017, 6103};

const QStringList Cities = {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州"),
                            QStringLiteral("深圳"), QStringLiteral("杭州"), QStringLiteral("南京"),
                            QStringLiteral("成都"), QStringLiteral("武汉")};
const QStringList Brands = {QStringLiteral("恒达"), QStringLiteral("华信"), QStringLiteral("金源"),
                            QStringLiteral("宏图"), QStringLiteral("新元"), QStringLiteral("博远"),
                            QStringLiteral("瑞丰"), QStringLiteral("天成"), QStringLiteral("鼎盛"),
                            QStringLiteral("汇通")};
const QStringList Trades = {QStringLiteral("机械设备"), QStringLiteral("电子科技"), QStringLiteral("贸易"),
                            QStringLiteral("建材"),     QStringLiteral("食品"),     QStringLiteral("软件"),
                            QStringLiteral("物流"),     QStringLiteral("化工")};
const QStringList Surnames = {QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("张"),
                              QStringLiteral("刘"), QStringLiteral("陈"), QStringLiteral("杨"),
                              QStringLiteral("黄"), QStringLiteral("赵"), QStringLiteral("吴"),
                              QStringLiteral("周")};
const QStringList Given = {QStringLiteral("伟"),   QStringLiteral("芳"),  QStringLiteral("娜"),
                           QStringLiteral("敏"),   QStringLiteral("强"),  QStringLiteral("磊"),
                           QStringLiteral("军"),   QStringLiteral("洋"),  QStringLiteral("建华"),
                           QStringLiteral("晓东"), QStringLiteral("海燕")};
const QStringList Subjects = {QStringLiteral("产品介绍"), QStringLiteral("商务洽谈"),
                              QStringLiteral("售后回访"), QStringLiteral("报价跟进")};
const QStringList Ways = {QStringLiteral("拜访"), QStringLiteral("去电"), QStringLiteral("来电"),
                          QStringLiteral("电邮")};
const QStringList Goods = {QStringLiteral("机械键盘"), QStringLiteral("订书机"), QStringLiteral("计算器"),
                           QStringLiteral("移动硬盘"), QStringLiteral("签字笔"), QStringLiteral("工作服")};
const QStringList Depts = {QStringLiteral("采购部"), QStringLiteral("技术部"), QStringLiteral("财务部"),
                           QStringLiteral("总经办")};

// A prepared statement that binds by position and resets after each step.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : m_db(db) {
        m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK;
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    bool ok() const { return m_ok; }
    Insert& operator<<(qint64 v) {
        sqlite3_bind_int64(m_stmt, ++m_index, v);
        return *this;
    }
    Insert& operator<<(double v) {
        sqlite3_bind_double(m_stmt, ++m_index, v);
        return *this;
    }
    Insert& operator<<(const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(m_stmt, ++m_index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool run() {
        m_index = 0;
        const bool done = sqlite3_step(m_stmt) == SQLITE_DONE;
        sqlite3_reset(m_stmt);
        return done;
    }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = false;
    int m_index = 0;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

qint64 maxId(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    qint64 v = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

class Words {
public:
    explicit Words(quint32 seed) : m_rng(seed) {}
    const QString& pick(const QStringList& list) { return list.at(int(m_rng.bounded(quint32(list.size())))); }
    int between(int low, int high) { return low + int(m_rng.bounded(quint32(high - low + 1))); }
    QString person() { return pick(Surnames) % pick(Given); }
    QString mobile() { return QStringLiteral("13%1").arg(between(0, 999999999), 9, 10, QLatin1Char('0')); }

private:
    QRandomGenerator m_rng;
};

DbResult failure(const QString& what, const QString& error) {
    return DbResult::failure(QStringLiteral("Filling bulk customers failed while ") % what %
                             QStringLiteral(": ") % error);
}

// Sale bills after the customers [firstCustomer, lastCustomer] (none when first > last), whose
// names and main contacts are given in id order. Returns the last bill and line ids through the
// arguments.
DbResult fillSaleBills(sqlite3* db, const BulkFillSize& size, Words& w, qint64 firstCustomer,
                       const QStringList& customers, const QStringList& contacts, qint64& billId,
                       qint64& lineId, qint64& receiptId) {
    Insert bill(
        db,
        "INSERT INTO tlsalebill (iID,sSortNo,sSortName,sNo,sName,sCustom,sHabitus,sCusLM,sMoneyType,"
        "fwritinvo,fgetmoney,fprocount,fProMoney,fRealTotalMoney,sEmSale,dDate,iFk7001,iFk6061,iFk6063,"
        "iFK6066,fExpoprocou,sAlProd,sAlInvo,dGetmonylim,dInPro,fungetmoney,fMoneyloss,iFk6041,"
        "iFk6017,fReserve1,fReserve2,sComInvo) VALUES (?,'0001','所有销售单据',?,'',?,'进行中',?,"
        "'人民币',0,?,?,?,?,?,?,-1,?,-1,-1,0,'同意发货','同意开票',0,?,?,0,-1,-1,?,?,?)");
    Insert receipt(
        db,
        "INSERT INTO tlsalgmoney (iID,sSortNo,sSortName,sNo,shabitus,fmoney,sPayCom,sType,sEmAgent,"
        "sName,dDate,sMoneyType,iFK6025,iFK6028,iFK6061,iFK6066) VALUES (?,'0001','销售收款',?,"
        "'已到账',?,?,'现金',?,'货款',?,'人民币',?,-1,?,-1)");
    Insert line(
        db,
        "INSERT INTO tlsaleprolit (iID,iRowNo,sSortInfo,sSortNo,sSortName,ddate,sReserve2,sReserve3,"
        "funProCout,fReserve1,sNo,sName,sUnit,iNumber,fEachPrice,fdisPrice,swarehouse,fTotalPrice,"
        "fRealTotalPrice,iFK6025) VALUES (?,?,?,'0001','',?,?,'admin',?,?,?,?,'个',?,?,?,'总仓库',?,?,?)");
    if (!bill.ok() || !line.ok() || !receipt.ok())
        return failure(QStringLiteral("preparing the sale bills"),
                       bill.ok() ? receipt.error() : bill.error());
    for (int b = 0; b < size.saleBills; ++b) {
        const qint64 id = ++billId;
        const int pick = customers.isEmpty() ? -1 : w.between(0, int(customers.size()) - 1);
        const QString buyer = pick < 0 ? QStringLiteral("散客") : customers.at(pick);
        const double day = LastDay - w.between(0, 700);
        const QString number =
            QStringLiteral("XS-%1-%2")
                .arg(QDate(1899, 12, 30).addDays(qint64(day)).toString(QStringLiteral("yyMMdd")))
                .arg(id, 6, 10, QLatin1Char('0'));
        double quantity = 0, total = 0, discounted = 0, cost = 0;
        for (int l = 1; l <= size.linesPerBill; ++l) {
            const int goods = w.between(0, int(Goods.size()) - 1);
            const double count = w.between(1, 20), price = w.between(10, 500), each = price - w.between(0, 9);
            const double unitCost = qRound(price * 0.6);
            quantity += count;
            total += count * price;
            discounted += count * each;
            cost += count * unitCost;
            line << ++lineId << qint64(l) << number << day << buyer << count << unitCost
                 << QStringLiteral("CP%1").arg(goods + 1, 4, 10, QLatin1Char('0')) << Goods.at(goods) << count
                 << price << each << count * price << count * each << id;
            if (!line.run()) return failure(QStringLiteral("writing a sale bill line"), line.error());
        }
        const QString seller = size.salespeople > 0
                                   ? QStringLiteral("业务员%1").arg(w.between(1, size.salespeople))
                                   : QStringLiteral("admin");
        // The bill's share of the receipts, each an equal part of its total at cents.
        const int dealt = size.receipts / size.saleBills + (b < size.receipts % size.saleBills ? 1 : 0);
        const double each = dealt > 0 ? std::floor(discounted * 100 / (dealt + 1)) / 100 : 0;
        for (int r = 1; r <= dealt; ++r) {
            ++receiptId;
            receipt << receiptId << QStringLiteral("SK-%1").arg(receiptId, 7, 10, QLatin1Char('0')) << each
                    << buyer << seller << day + r << id << (pick < 0 ? qint64(-1) : firstCustomer + pick);
            if (!receipt.run()) return failure(QStringLiteral("writing a receipt"), receipt.error());
        }
        const double collected = each * dealt;
        bill << id << number << buyer << (pick < 0 ? QString() : contacts.at(pick)) << collected << quantity
             << total << discounted << seller << day << (pick < 0 ? qint64(-1) : firstCustomer + pick)
             << day + 7 << discounted - collected << cost << discounted - cost << buyer;
        if (!bill.run())
            return failure(QStringLiteral("writing sale bill ") % QString::number(id), bill.error());
    }
    return DbResult::success();
}

// Other income and expense records after the ids the table holds; returns the last id through
// the argument.
DbResult fillIncomeExpense(sqlite3* db, const BulkFillSize& size, Words& w, qint64& recordId) {
    Insert record(
        db,
        "INSERT INTO tlledmielit (iID,sSortNo,sSortName,sNo,finmoney,fexmoney,fremain,sBnkName,sEmAgent,"
        "shabitus,sName,sCompay,dDate,sMemo,iFk6028,sReserve1,sSortinfo,iFK6071) VALUES "
        "(?,'0001','所有收支',?,?,?,0,'','admin',?,?,?,?,'',-1,'',?,?)");
    if (!record.ok()) return failure(QStringLiteral("preparing the income and expense"), record.error());
    for (int i = 0; i < size.incomeExpense; ++i) {
        const qint64 id = ++recordId;
        const bool income = w.between(0, 1) == 0;
        const bool pending = w.between(0, 9) == 0;
        const bool voucher = !income && w.between(0, 4) == 0;
        const double amount = w.between(100, 500000) / 100.0;
        const qint64 voucherId = voucher ? w.between(1, 1000) : -1;
        record << id << QStringLiteral("SK-%1").arg(id, 7, 10, QLatin1Char('0')) << (income ? amount : 0.0)
               << (income ? 0.0 : amount)
               << (pending  ? QStringLiteral("待处理")
                   : income ? QStringLiteral("已到账")
                            : QStringLiteral("已支出"))
               << (voucher  ? QStringLiteral("入库付款")
                   : income ? QStringLiteral("其他收款")
                            : QStringLiteral("其他付款"))
               << (w.pick(Cities) % w.pick(Brands) % w.pick(Trades) % QStringLiteral("有限公司"))
               << double(LastDay - w.between(0, 700))
               << (voucher ? QStringLiteral("RK-%1").arg(voucherId) : QString()) << voucherId;
        if (!record.run())
            return failure(QStringLiteral("writing an income or expense record"), record.error());
    }
    return DbResult::success();
}

// Quotes of the customers written (a walk-in buyer "散客" when none are), with the stage list when
// the database has none.
DbResult fillQuotes(sqlite3* db, const BulkFillSize& size, Words& w, const QStringList& customers,
                    qint64& quoteId) {
    const QStringList stages = BulkFiller::quoteStages();
    if (maxId(db, "SELECT COUNT(*) FROM TllMyBaseInfo WHERE iTypeID=6258") == 0) {
        Insert stage(
            db,
            "INSERT INTO TllMyBaseInfo (iTypeID,sName,sSortNo,sSortName,fReserve1) VALUES (6258,?,'','',?)");
        if (!stage.ok()) return failure(QStringLiteral("preparing the stage list"), stage.error());
        for (qsizetype i = 0; i < stages.size(); ++i) {
            stage << stages.at(i) << double(i + 1);
            if (!stage.run()) return failure(QStringLiteral("writing the stage list"), stage.error());
        }
    }
    Insert quote(
        db,
        "INSERT INTO tlsalechance (iID,sSortNo,sSortName,sNo,sName,sCustom,sSaleFlow,sChancerate,"
        "fchancemoney,fprocount,fProMoney,fRealTotalMoney,dDate,shabitus,sEmsale,iFk6061,iFk6066,"
        "iFK6087,destisale) VALUES (?,'0001','所有销售单据',?,?,?,?,'50%',?,?,?,?,?,'进行中',?,-1,-1,-1,?)");
    if (!quote.ok()) return failure(QStringLiteral("preparing the quotes"), quote.error());
    for (int q = 0; q < size.quotes; ++q) {
        const qint64 id = ++quoteId;
        const QString buyer = customers.isEmpty() ? QStringLiteral("散客") : w.pick(customers);
        const double day = LastDay - w.between(0, 700);
        const double count = w.between(1, 50), total = count * w.between(10, 500);
        const QString seller = size.salespeople > 0
                                   ? QStringLiteral("业务员%1").arg(w.between(1, size.salespeople))
                                   : QStringLiteral("admin");
        quote << id << QStringLiteral("BJ-%1").arg(id, 7, 10, QLatin1Char('0'))
              << (w.pick(Goods) % QStringLiteral("采购项目")) << buyer << w.pick(stages) << total * 0.5
              << count << total << total << day << seller << day + 30;
        if (!quote.run())
            return failure(QStringLiteral("writing quote ") % QString::number(id), quote.error());
    }
    return DbResult::success();
}

DbResult fillRows(sqlite3* db, const BulkFillSize& size, quint32 seed) {
    Insert customer(
        db,
        "INSERT INTO tlcustomercom (iID,sSortNo,sSortName,sNo,sName,sCity,sAddress,sPhone,sMainlm,sReserve1,"
        "sWritePeople,sResponPeople,sZone,dDate,dReserve1,dReserve2) VALUES "
        "(?,'0001','所有客户',?,?,?,?,?,?,?,"
        "'admin','admin',?,?,?,?)");
    Insert contact(db,
                   "INSERT INTO tlcustlm "
                   "(iID,sSortNo,sSortName,sName,sSex,sMobel,sDept,sCompany,sReserve1,dtBirth,dMedate,"
                   "dDate,iFK6061) VALUES (?,'0001','联系人',?,?,?,?,?,'admin',?,0,?,?)");
    Insert record(
        db,
        "INSERT INTO tlsalebusin "
        "(iID,sSortNo,sSortName,sName,sType,sRelCustom,sRelCuLm,sHabitus,performer,dDate,"
        "sMemo,iFK6017,iFK7001,iFK6061,iFK6066,iFK7002,iFK7015,iFK6025,fReserve1,dBegDate,dEndDate) VALUES "
        "(?,'0001','联系记录',?,?,?,?,'已结束','admin',?,?,-1,-1,?,-1,-1,-1,-1,-1,?,?)");
    if (!customer.ok() || !contact.ok() || !record.ok())
        return failure(QStringLiteral("preparing"), customer.error());

    qint64 customerId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlcustomercom");
    qint64 contactId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlcustlm");
    qint64 recordId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlsalebusin");
    Words w(seed);
    QStringList names;
    // The customers the sale bills are sold to, with their main contacts.
    const qint64 firstCustomer = customerId + 1;
    QStringList buyers, buyerContacts;
    for (int i = 0; i < size.customers; ++i) {
        const qint64 id = ++customerId;
        const QString& city = w.pick(Cities);
        const QString name =
            city % w.pick(Brands) % w.pick(Trades) % QStringLiteral("有限公司") % QString::number(id);
        const double entered = LastDay - w.between(30, 730);
        const double lastContact = LastDay - w.between(0, 60);
        names.clear();
        for (int c = 0; c < size.contactsPerCustomer; ++c) names << w.person();
        const QString mainMobile = w.mobile();
        customer << id << QStringLiteral("KH%1").arg(id, 6, 10, QLatin1Char('0')) << name << city
                 << (city % QStringLiteral("市建设路") % QString::number(w.between(1, 999)) %
                     QStringLiteral("号"))
                 << QStringLiteral("0%1-%2").arg(w.between(10, 99)).arg(w.between(60000000, 89999999))
                 << (names.isEmpty() ? QString() : names.first()) << mainMobile << w.pick(Trades) << entered
                 << (w.between(0, 9) < 6 ? LastDay + w.between(-5, 20) : 0.0) << lastContact;
        if (!customer.run())
            return failure(QStringLiteral("writing customer ") % QString::number(id), customer.error());
        if (size.saleBills > 0 || size.quotes > 0) {
            buyers << name;
            buyerContacts << (names.isEmpty() ? QString() : names.first());
        }
        for (int c = 0; c < names.size(); ++c) {
            contact << ++contactId << names.at(c)
                    << (w.between(0, 1) ? QStringLiteral("男") : QStringLiteral("女"))
                    << (c == 0 ? mainMobile : w.mobile()) << w.pick(Depts) << name
                    << double(LastDay - w.between(9000, 22000)) << entered << id;
            if (!contact.run()) return failure(QStringLiteral("writing a contact"), contact.error());
        }
        for (int r = 0; r < size.recordsPerCustomer; ++r) {
            const double begin = LastDay - w.between(0, 700) + 0.375;
            const QString subject = w.pick(Subjects);
            record << ++recordId << subject << w.pick(Ways) << name
                   << (names.isEmpty() ? QString() : w.pick(names)) << double(qint64(begin))
                   << (subject % QStringLiteral("，客户有意向。")) << id << begin << begin + 0.0417;
            if (!record.run()) return failure(QStringLiteral("writing a contact record"), record.error());
        }
    }
    qint64 billId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlsalebill");
    qint64 lineId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlsaleprolit");
    qint64 receiptId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlsalgmoney");
    if (size.saleBills > 0) {
        const DbResult bills =
            fillSaleBills(db, size, w, firstCustomer, buyers, buyerContacts, billId, lineId, receiptId);
        if (!bills) return bills;
    }
    qint64 incomeExpenseId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlledmielit");
    if (size.incomeExpense > 0) {
        const DbResult records = fillIncomeExpense(db, size, w, incomeExpenseId);
        if (!records) return records;
    }
    qint64 quoteId = maxId(db, "SELECT COALESCE(MAX(iID),0) FROM tlsalechance");
    if (size.quotes > 0) {
        const DbResult quotes = fillQuotes(db, size, w, buyers, quoteId);
        if (!quotes) return quotes;
    }
    Insert raise(db, "UPDATE TllMyTable_f SET iValue=? WHERE iSerNo=? AND COALESCE(iValue,0)<?");
    if (!raise.ok()) return failure(QStringLiteral("preparing the counter update"), raise.error());
    const auto raiseAll = [&raise](const auto& modules, qint64 top) {
        for (int module : modules) {
            raise << top << qint64(module) << top;
            if (!raise.run()) return false;
        }
        return true;
    };
    if (!raiseAll(CustomerModules, customerId) || !raiseAll(ContactModules, contactId) ||
        !raiseAll(RecordModules, recordId) || !raiseAll(SaleBillModules, billId) ||
        !raiseAll(SaleLineModules, lineId) || !raiseAll(ReceiptModules, receiptId) ||
        !raiseAll(IncomeExpenseModules, incomeExpenseId) || !raiseAll(QuoteModules, quoteId))
        return failure(QStringLiteral("raising the id counters"), raise.error());
    return DbResult::success();
}

}  // namespace

QStringList BulkFiller::quoteStages() {
    return {QStringLiteral("初步接触"), QStringLiteral("需求确认"), QStringLiteral("方案报价"),
            QStringLiteral("商务谈判"), QStringLiteral("签约成交")};
}

DbResult BulkFiller::fill(sqlite3* db, const BulkFillSize& size) const {
    if (!exec(db, "BEGIN"))
        return failure(QStringLiteral("starting the transaction"), QString::fromUtf8(sqlite3_errmsg(db)));
    DbResult r = fillRows(db, size, m_seed);
    if (r && !exec(db, "COMMIT"))
        r = failure(QStringLiteral("committing"), QString::fromUtf8(sqlite3_errmsg(db)));
    if (!r) exec(db, "ROLLBACK");
    return r;
}

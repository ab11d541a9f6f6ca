#include "import/excelimport.h"

#include <QCryptographicHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "dm/dmhelpers.h"
#include "dm/dmrunvalues.h"
#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "import/importmessages.h"
#include "import/rowfate.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "sheets/sheetreader.h"
#include "wireerror.h"

namespace {

// The memo's lines that warn or refuse, each naming its workbook row, and its column when it is
// about a cell.
QString refusedLine(int sheetRow) {
    return QStringLiteral("-*-*-*>>>>>>　第%1行保存数据出现错误->请检查Excel中该记录是否符合规范！")
        .arg(sheetRow);
}

// A row whose write was sent but whose answer was lost, and what became of it could not be learnt.
QString unknownLine(int sheetRow) {
    return QStringLiteral("-*-*-*>>>>>>　第%1行未收到服务器的应答，不能确定是否已导入，请查看导入的结果！")
        .arg(sheetRow);
}

// A row this import did not write because an earlier press whose answer was lost stored it: the
// server found that press stored and sent this one nowhere.
QString storedEarlierLine(int sheetRow) {
    return QStringLiteral("-*-*-*>>>>>>　第%1行上次未收到应答的导入已经保存，这次未再导入").arg(sheetRow);
}

// A row not written because of the connection or the server's state, not of anything in it.
QString notWrittenLine(int sheetRow, const QString& why) {
    return QStringLiteral("-*-*-*>>>>>>　第%1行未导入：%2")
        .arg(sheetRow)
        .arg(QString(why).replace(u'\r', u' '));
}

using importrules::fateOf;
using importrules::RowFate;

// What one row is to the lost-answer asking (query/clientbatch.h): the row as the workbook gives
// it, under what is done with it.
QString rowSubject(const QString& what, const ImportRow& row) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(row.sheetRow));
    for (const QString& v : row.values) {
        hash.addData(QByteArrayView("\x01"));
        hash.addData(v.toUtf8());
    }
    return what + QString::fromLatin1(hash.result().toHex());
}

QString cellLine(int sheetRow, const QString& caption, const QString& what) {
    return QStringLiteral("*** 第%1行[%2]%3 ***").arg(QString::number(sheetRow), caption, what);
}
const QString NoWarehouse = QStringLiteral("未分仓库");
constexpr int Products = 7003;

// A date cell as the reader shows it ("yyyy-MM-dd", with " hh:mm:ss" when it has a time), or as
// people type dates into text cells.
std::optional<QVariant> parseDate(const QString& text) {
    static const char* const withTime[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-M-d H:mm:ss", "yyyy/M/d H:mm:ss",
                                           "yyyy-M-d H:mm", "yyyy/M/d H:mm"};
    static const char* const dayOnly[] = {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyy.M.d"};
    for (const char* f : dayOnly) {
        const QDate d = QDate::fromString(text, QLatin1StringView(f));
        if (d.isValid()) return QVariant(d);
    }
    for (const char* f : withTime) {
        const QDateTime t = QDateTime::fromString(text, QLatin1StringView(f));
        if (t.isValid()) return QVariant(t);
    }
    return std::nullopt;
}

std::optional<QVariant> parseNumber(const QString& text, bool integer) {
    if (text.isEmpty()) return integer ? QVariant(qint64(0)) : QVariant(0.0);
    bool ok = false;
    if (integer) {
        const qint64 v = text.toLongLong(&ok);
        if (ok) return QVariant(v);
    }
    const double d = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    if (!integer) return QVariant(d);
    if (d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return QVariant(qint64(d));
}

QString param(const QString& column) {
    return QStringLiteral(":a") + column;
}

}  // namespace

struct ExcelImport::Bound {
    QStringList columns;
    QList<QVariant> values;

    void add(const QString& column, const QVariant& value) {
        columns << column;
        values << value;
    }
};

struct ExcelImport::Pending {
    ImportRow row;
    std::optional<Bound> bound;
    QStringList notes;
    bool duplicate = false;
    bool written = false;
    // Stored by an earlier press of the same rows whose answer was lost; not written by this one.
    bool storedEarlier = false;
    // Sent, and what became of it could not be learnt.
    bool unknown = false;
    // Not written for the connection's or the server's sake (its words), not for what it holds.
    QString notWritten;
};

ExcelImport::ExcelImport(const RecordServices& services, Setup setup, GrantReader readGrant)
    : m_services(services),
      m_setup(std::move(setup)),
      m_readGrant(std::move(readGrant)),
      m_query(std::make_unique<TClientQuery>(services.pool)) {
    tests = importrules::duplicateTests(m_setup.tableCode);
    testIndex = importrules::defaultDuplicateTest(m_setup.tableCode);
}

ExcelImport::~ExcelImport() = default;

bool ExcelImport::loadColumns() {
    columns.clear();
    TClientQuery& q = *m_query;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND (iSerNo=:aiSerNo) AND (iFieldInput=0) ORDER BY "
        "iNo");
    q.param(u"aiSerNo") = m_setup.tableCode;
    if (!q.tryOpen(client::msg::ImportDatabaseError, parent)) return false;
    for (; !q.Eof(); q.Next()) {
        ImportColumn c;
        c.name = q.field(u"sFieldName").asString().trimmed();
        if (!importrules::isPlainName(c.name)) continue;
        c.caption = q.field(u"sFieldNameAli").asString();
        c.upperName = c.name.toUpper();
        c.type = importrules::columnType(m_setup.tableCode, c.upperName);
        c.width = int(q.field(u"iwidth").asInteger());
        columns << c;
    }
    q.Close();
    return true;
}

int ExcelImport::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList ExcelImport::scanHeader(const sheets::SheetTable& table) {
    QStringList lines;
    for (int n = 0; n < columns.size(); ++n) {
        const QString cell = table.cell(0, n).trimmed();
        ImportColumn& c = columns[n];
        c.checked = cell == c.caption;
        if (!c.checked)
            lines << QStringLiteral("第%1列的%2 必须改为[%3]").arg(QString::number(n + 1), cell, c.caption);
    }
    return lines;
}

int ExcelImport::testColumn() const {
    if (testIndex < 0 || testIndex >= tests.size()) return -1;
    return columnIndex(tests.at(testIndex).column);
}

QString ExcelImport::testValue(const ImportRow& row) const {
    const int c = testColumn();
    return c >= 0 && c < row.values.size() ? row.values.at(c) : QString();
}

bool ExcelImport::isFixedColumn(const QString& upperName) const {
    if (upperName == u"IID" || upperName == u"SSORTNO") return true;
    return m_setup.tableCode == Products && upperName == u"SWAREHOUSE";
}

bool ExcelImport::writesColumn(int index) const {
    const ImportColumn& c = columns.at(index);
    if (isFixedColumn(c.upperName)) return false;
    return c.checked || (autoNumber && c.upperName == u"SNO");
}

QString ExcelImport::categoryCode(const QString& name) {
    const auto known = m_categories.constFind(name);
    if (known != m_categories.cend()) return *known;
    TClientQuery& q = *m_query;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT sSortNo FROM TllMyBaseInfo WHERE (sName=:aName) AND (iTypeID=:aiTypeID) AND (sSortNo LIKE "
        ":asSortNo)");
    q.param(u"aName") = name;
    q.param(u"aiTypeID") = m_setup.categoryType;
    q.param(u"asSortNo") = QString(targetSortNo + u'%');
    QString code;
    if (q.tryOpen(client::msg::ImportDatabaseError, parent) && !q.Eof())
        code = q.field(u"sSortNo").asString();
    q.Close();
    m_categories.insert(name, code);
    return code;
}

qint64 ExcelImport::companyId(const QString& name, const ImportRow& row) {
    const std::optional<importrules::CompanyLink> link =
        importrules::companyLink(m_setup.tableCode, linkDealer);
    const bool bySalesman = matchSalesman && m_setup.tableCode == 6067;
    QString salesman;
    if (bySalesman) {
        const int s = columnIndex(QStringLiteral("sReserve1"));
        if (s < 0) return -1;
        salesman = row.values.value(s);
    }
    const QString key = name + u'\n' + salesman;
    const auto known = m_companies.constFind(key);
    if (known != m_companies.cend()) return *known;
    TClientQuery& q = *m_query;
    q.Close();
    QString sql =
        QStringLiteral("SELECT b.iID FROM ") + link->table + QStringLiteral(" as b WHERE (b.sName=:asName)");
    if (bySalesman) sql += QStringLiteral(" AND (b.sResponPeople=:asResponPeople)");
    q.SQL = sql;
    q.param(u"asName") = name;
    if (bySalesman) q.param(u"asResponPeople") = salesman;
    qint64 id = -1;
    if (q.tryOpen(client::msg::ImportDatabaseError, parent) && !q.Eof()) id = q.field(u"iID").asInteger();
    q.Close();
    m_companies.insert(key, id);
    return id;
}

std::optional<ExcelImport::Bound> ExcelImport::bind(const ImportRow& row, bool forUpdate,
                                                    QStringList& notes) {
    Bound b;
    const int sortName = columnIndex(QStringLiteral("sSortName"));
    // A category column the user left unchecked is not imported: the target category holds.
    const QString categoryName =
        sortName >= 0 && columns.at(sortName).checked ? row.values.value(sortName).trimmed() : QString();
    QString category = targetSortNo;
    if (!categoryName.isEmpty()) {
        const QString found = categoryCode(categoryName);
        if (!found.isEmpty()) category = found;
    }
    b.add(QStringLiteral("sSortNo"), category);
    // Records placed in the target category carry its name too, as a record form saves them.
    if (sortName >= 0 && !columns.at(sortName).checked && !targetSortName.isEmpty())
        b.add(columns.at(sortName).name, targetSortName);
    if (m_setup.tableCode == Products)
        b.add(QStringLiteral("swarehouse"), categoryName.isEmpty() ? NoWarehouse : categoryName);

    const bool ownCustomers = !forUpdate && m_setup.calledCode == 6104 && m_setup.tableCode == 6061;
    const bool ownContacts = !forUpdate && m_setup.calledCode == 6108 && m_setup.tableCode == 6019;
    const std::optional<importrules::CompanyLink> link =
        forUpdate ? std::nullopt : importrules::companyLink(m_setup.tableCode, linkDealer);
    auto ownedElsewhere = [&](const QString& upper) {
        if (ownCustomers && (upper == u"SRESPONPEOPLE" || upper == u"SWRITEPEOPLE")) return true;
        if (ownContacts && upper == u"PERFORMER") return true;
        if (link && (upper == link->linkColumn.toUpper() || upper == link->unusedLink.toUpper())) return true;
        return false;
    };

    bool fits = true;
    for (int i = 0; i < columns.size(); ++i) {
        if (!writesColumn(i)) continue;
        const ImportColumn& c = columns.at(i);
        if (ownedElsewhere(c.upperName)) continue;
        if (row.unreadable.contains(i)) {
            notes << cellLine(row.sheetRow, c.caption, QStringLiteral("的值未能从文件中读出"));
            fits = false;
            continue;
        }
        const QString text = row.values.value(i);
        const QString trimmed = text.trimmed();
        switch (c.type) {
            case 1: {
                std::optional<QVariant> d =
                    trimmed.isEmpty() ? QVariant(importrules::emptyDate()) : parseDate(trimmed);
                if (!d) {
                    notes << cellLine(row.sheetRow, c.caption,
                                      QStringLiteral("日期格式有误1 -- 此日期未导入：") + text);
                    d = QVariant(importrules::emptyDate());
                }
                b.add(c.name, *d);
                break;
            }
            case 2:
            case 3: {
                const std::optional<QVariant> v = parseNumber(trimmed, c.type == 2);
                if (!v) {
                    notes << cellLine(
                        row.sheetRow, c.caption,
                        (c.type == 2 ? QStringLiteral("的值不是整数：") : QStringLiteral("的值不是数字：")) +
                            text);
                    fits = false;
                    continue;
                }
                b.add(c.name, *v);
                break;
            }
            default:
                b.add(c.name, text);
        }
    }
    if (!fits) return std::nullopt;
    if (link && columnIndex(link->nameColumn) >= 0) {
        b.add(link->linkColumn, companyId(row.values.value(columnIndex(link->nameColumn)), row));
        if (!link->unusedLink.isEmpty()) b.add(link->unusedLink, qint64(0));
    }
    if (ownCustomers) {
        b.add(QStringLiteral("sResponPeople"), m_services.runValues.CurrentUserName);
        b.add(QStringLiteral("sWritePeople"), m_services.runValues.CurrentUserName);
    }
    if (ownContacts) b.add(QStringLiteral("performer"), m_services.runValues.CurrentUserName);
    return b;
}

QString ExcelImport::valuesLine(const ImportRow& row, bool nonBlankOnly) const {
    QString line;
    for (int i = 0; i < columns.size(); ++i) {
        if (!nonBlankOnly && !columns.at(i).checked) continue;
        const QString v = row.values.value(i);
        if (nonBlankOnly && v.trimmed().isEmpty()) continue;
        line += u' ' + v;
    }
    return line;
}

QSet<QString> ExcelImport::existingValues(const QStringList& values, bool& failed) {
    QSet<QString> found;
    const QString column = tests.at(testIndex).column;
    TClientQuery& q = *m_query;
    q.Close();
    QString list;
    for (int i = 0; i < values.size(); ++i)
        list += (i ? QStringLiteral(",:av") : QStringLiteral(":av")) + QString::number(i);
    q.SQL = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + m_setup.table +
            QStringLiteral(" WHERE (") + column + QStringLiteral(" IN (") + list +
            QStringLiteral(")) AND (sSortNo LIKE :asSortNo)");
    for (int i = 0; i < values.size(); ++i) q.param(QString(u"av" + QString::number(i))) = values.at(i);
    q.param(u"asSortNo") = QString(targetSortNo + u'%');
    try {
        q.Open();
        for (; !q.Eof(); q.Next()) found.insert(importrules::compareKey(q.field(0).asString()));
    } catch (const WireError&) {
        failed = true;
    }
    q.Close();
    return found;
}

QString ExcelImport::rowsSubject(const QList<Pending*>& rows) const {
    // The rows as the workbook gives them, into this table and category; a number the import makes
    // from the counter is not the workbook's.
    const int made = autoNumber ? columnIndex(QStringLiteral("sNo")) : -1;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Pending* p : rows) {
        hash.addData(QByteArray::number(p->row.sheetRow));
        for (int c = 0; c < p->row.values.size(); ++c) {
            hash.addData(QByteArrayView("\x01"));
            if (c != made) hash.addData(p->row.values.at(c).toUtf8());
        }
        hash.addData(QByteArrayView("\x02"));
    }
    return QStringLiteral("import:%1:%2:").arg(m_setup.table, targetSortNo) +
           QString::fromLatin1(hash.result().toHex());
}

void ExcelImport::writeBlock(QList<Pending>& block, bool testDuplicates) {
    if (block.isEmpty()) return;
    const int test = testDuplicates ? testColumn() : -1;
    QSet<QString> existing;
    if (test >= 0) {
        QStringList values;
        QSet<QString> asked;
        for (const Pending& p : block) {
            const QString v = testValue(p.row);
            if (!asked.contains(v)) {
                asked.insert(v);
                values << v;
            }
        }
        bool failed = false;
        existing = existingValues(values, failed);
        if (failed) ui::Dialogs::show(parent, client::msg::ImportDuplicateTestError);
    }
    int toWrite = 0;
    for (Pending& p : block) {
        QString key;
        if (test >= 0) {
            key = importrules::compareKey(testValue(p.row));
            if (existing.contains(key) || m_seen.contains(key)) {
                p.duplicate = true;
                continue;
            }
        }
        p.bound = bind(p.row, false, p.notes);
        if (!p.bound) continue;
        if (test >= 0) m_seen.insert(key);
        ++toWrite;
    }

    if (toWrite > 0) {
        // Why the rows left were not written, once the import stopped.
        QString stopped;
        const qint64 first = m_services.recordIds.reserveOrTell(
            m_setup.tableCode, toWrite, client::msg::ImportNoCounter, parent, &stopped);
        if (first < 0) m_stop = true;
        if (m_stop) {
            for (Pending& p : block)
                if (p.bound) p.notWritten = stopped;
        } else {
            ClientBatch batch(m_services.pool);
            qint64 id = first;
            QList<Pending*> sent;
            for (Pending& p : block) {
                if (!p.bound) continue;
                Bound& b = *p.bound;
                b.columns.prepend(QStringLiteral("iID"));
                b.values.prepend(id);
                // A number the import makes is the row's id's: the counter read when the import
                // began is read by every other window too, the id is this row's alone.
                if (autoNumber)
                    if (const qsizetype no = b.columns.indexOf(QStringLiteral("sNo")); no >= 0)
                        b.values[no] = importrules::autoNumber(importrules::numberPrefix(m_setup.tableCode),
                                                               m_services.clock.today(), id);
                if (m_setup.tableCode == Products && !testDuplicates) {
                    const qsizetype no = b.columns.indexOf(QStringLiteral("sNo"));
                    if (no >= 0 && b.values.at(no).toString().trimmed().isEmpty())
                        b.values[no] = m_services.documentNumbers.MakeDocumentNo(QStringLiteral("CP"),
                                                                                 Products, 0, int(id));
                }
                ++id;
                QStringList params;
                for (const QString& c : b.columns) params << param(c);
                ClientParams& ps =
                    batch.add(QStringLiteral("INSERT INTO ") + m_setup.table + QStringLiteral(" (") +
                              b.columns.join(u',') + QStringLiteral(") VALUES (") + params.join(u',') + u')');
                for (qsizetype i = 0; i < b.columns.size(); ++i)
                    ps[QString(u'a' + b.columns.at(i))] = b.values.at(i);
                sent << &p;
            }
            // A block pressed again is the same rows: what they hold, not the ids drawn for them.
            batch.setSubject(rowsSubject(sent));
            // Each row succeeds or fails alone: a refused block goes again one row at a time.
            QList<QString> texts;
            for (qsizetype i = 0; i < batch.count(); ++i) texts << batch.statement(i);
            bool refused = false;
            try {
                batch.Exec();
                for (Pending* p : sent) p->written = true;
            } catch (const WireError& e) {
                // Only a block the server refused goes again: one whose fate is open (its answer lost,
                // an earlier block's found) ends the import, lest its rows be stored twice. Rows an
                // earlier import of them stored are told so, not counted as imported by this one,
                // and the import goes on.
                const RowFate fate = fateOf(e);
                refused = fate == RowFate::Refused;
                if (!refused) QueryFailure::show(e, nullptr, parent);
                if (fate == RowFate::NotWritten) stopped = QueryFailure::userText(e);
                if (fate == RowFate::Unknown || fate == RowFate::NotWritten) m_stop = true;
                for (Pending* p : sent) {
                    p->storedEarlier = fate == RowFate::StoredEarlier;
                    p->unknown = fate == RowFate::Unknown;
                    p->notWritten = stopped;
                }
            }
            if (refused) {
                for (qsizetype i = 0; i < sent.size(); ++i) {
                    Pending& p = *sent.at(i);
                    if (m_stop) {
                        p.notWritten = stopped;
                        continue;
                    }
                    ClientBatch one(m_services.pool);
                    ClientParams& ps = one.add(texts.at(i));
                    for (qsizetype k = 0; k < p.bound->columns.size(); ++k)
                        ps[QString(u'a' + p.bound->columns.at(k))] = p.bound->values.at(k);
                    one.setSubject(rowsSubject({&p}));
                    try {
                        one.Exec();
                        p.written = true;
                    } catch (const WireError& e) {
                        const RowFate fate = fateOf(e);
                        p.storedEarlier = fate == RowFate::StoredEarlier;
                        p.unknown = fate == RowFate::Unknown;
                        if (fate == RowFate::NotWritten) p.notWritten = stopped = QueryFailure::userText(e);
                        if (fate == RowFate::Unknown)
                            stopped =
                                QStringLiteral("第%1行不能确定是否已导入，导入已停止").arg(p.row.sheetRow);
                        if (fate != RowFate::Refused) QueryFailure::show(e, nullptr, parent);
                        if (fate == RowFate::Unknown || fate == RowFate::NotWritten) m_stop = true;
                    }
                }
            }
        }
    }

    for (Pending& p : block) {
        if (p.duplicate) {
            for (int i = 0; i < columns.size(); ++i)
                if (columns.at(i).type == 1 && !p.row.values.value(i).trimmed().isEmpty() &&
                    !parseDate(p.row.values.value(i).trimmed()))
                    say(cellLine(p.row.sheetRow, columns.at(i).caption,
                                 QStringLiteral("日期格式有误2 -- 未导入：") + p.row.values.value(i)));
            duplicates << p.row;
            say(QStringLiteral("***未导入 第%1行[").arg(p.row.sheetRow) + tests.at(testIndex).caption +
                QStringLiteral("]重复记录 ") + valuesLine(p.row, true));
            if (heldBack) heldBack(p.row);
            continue;
        }
        for (const QString& n : p.notes) say(n);
        if (p.written) {
            ++written;
            say(valuesLine(p.row, false));
        } else if (p.storedEarlier) {
            ++m_storedEarlier;
            say(storedEarlierLine(p.row.sheetRow));
        } else if (p.unknown) {
            ++m_unknown;
            say(unknownLine(p.row.sheetRow));
        } else if (!p.notWritten.isEmpty()) {
            say(notWrittenLine(p.row.sheetRow, p.notWritten));
        } else {
            say(refusedLine(p.row.sheetRow));
        }
    }
}

ExcelImport::Outcome ExcelImport::run(const sheets::SheetTable& table) {
    Outcome o;
    duplicates.clear();
    m_seen.clear();
    m_categories.clear();
    m_companies.clear();
    m_stop = false;
    int key = -1;
    for (int i = 0; i < columns.size() && key < 0; ++i)
        if (columns.at(i).checked) key = i;
    if (key < 0 || !validTable()) return o;

    qint64 counter = 0;
    if (autoNumber) {
        TClientQuery& q = *m_query;
        q.Close();
        q.SQL = QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:aiSerNo");
        q.param(u"aiSerNo") = m_setup.tableCode;
        if (!q.tryOpen(client::msg::ImportDatabaseError, parent)) return o;
        counter = q.Eof() ? 0 : q.field(u"iValue").asInteger();
        q.Close();
    }
    o.ran = true;
    const int before = written;
    const int unknownBefore = m_unknown;
    const int storedBefore = m_storedEarlier;
    int keyed = 0;
    const QString prefix = importrules::numberPrefix(m_setup.tableCode);
    const int number = columnIndex(QStringLiteral("sNo"));
    const QDate today = m_services.clock.today();
    const int total = std::max(0, std::min(int(table.rows.size()) - 1, LastRowIndex));
    int blanks = 0;
    bool endedByBlanks = false;
    QList<Pending> block;
    auto flush = [&](int done) {
        writeBlock(block, true);
        block.clear();
        if (progress) progress(done, total);
    };
    for (int r = 1; r <= LastRowIndex && !m_stop; ++r) {
        if (r >= table.rows.size()) {
            endedByBlanks = true;
            break;
        }
        if (table.cell(r, key).trimmed().isEmpty() && !table.isUnreadable(r, key)) {
            // A row that holds anything is not passed over in silence; the rows before it are
            // written and told first, so the memo keeps the workbook's order.
            const QStringList& cells = table.rows.at(r);
            const bool filled = std::any_of(cells.cbegin(), cells.cend(),
                                            [](const QString& v) { return !v.trimmed().isEmpty(); }) ||
                                std::any_of(table.unreadable.cbegin(), table.unreadable.cend(),
                                            [r](const std::pair<int, int>& cell) { return cell.first == r; });
            if (filled) {
                flush(r);
                say(cellLine(r + 1, columns.at(key).caption, QStringLiteral("为空 -- 此行未导入")));
            }
            if (++blanks == BlankKeysThatEnd) {
                endedByBlanks = true;
                break;
            }
            continue;
        }
        blanks = 0;
        ++keyed;
        Pending p;
        p.row.sheetRow = r + 1;
        for (int c = 0; c < columns.size(); ++c) {
            // A text column takes what the cell shows ("001234", "25%"); a figure or date column
            // its value.
            p.row.values << (columns.at(c).type == 0 ? table.shownText(r, c) : table.cell(r, c));
            if (table.isUnreadable(r, c)) p.row.unreadable << c;
        }
        if (autoNumber && number >= 0)
            p.row.values[number] = importrules::autoNumber(prefix, today, ++counter);
        else if (autoNumber)
            ++counter;
        block << p;
        if (block.size() >= std::max(1, blockSize)) flush(r);
    }
    if (!m_stop) flush(total);
    if (endedByBlanks) {
        for (const char* line : {"", "", "****************", "*** 导入结束 ***", "****************"})
            say(QString::fromUtf8(line));
    }
    o.imported = written - before;
    o.unknown = m_unknown - unknownBefore;
    o.storedEarlier = m_storedEarlier - storedBefore;
    say(QString());
    say(QStringLiteral("=== 已导入记录：%1 行===").arg(o.imported));
    if (o.storedEarlier > 0)
        say(QStringLiteral("=== 上次未收到应答的导入已经保存、这次未再导入：%1 行===").arg(o.storedEarlier));
    if (o.unknown > 0) say(QStringLiteral("=== 不能确定是否已导入：%1 行===").arg(o.unknown));
    say(QString());
    say(QStringLiteral("------------------------------------------"));
    say(QStringLiteral("=== 重复记录数: %1 ===").arg(duplicates.size()));
    say(QStringLiteral("------------------------------------------"));
    // Said only when it is why nothing came in: no row had its key.
    if (o.imported == 0 && keyed == 0) {
        say(QString());
        say(QStringLiteral("*** 您要导入的Excel中，第一列必须有数据，才能导入"));
        say(QString());
    }
    if (progress) progress(0, total);
    return o;
}

int ExcelImport::insertRows(const QList<ImportRow>& rows) {
    const int before = written;
    m_stop = false;
    QList<Pending> block;
    for (const ImportRow& row : rows) {
        if (m_stop) break;
        Pending p;
        p.row = row;
        block << p;
        if (block.size() >= std::max(1, blockSize)) {
            writeBlock(block, false);
            block.clear();
        }
    }
    if (!m_stop) writeBlock(block, false);
    return written - before;
}

int ExcelImport::overwriteRows(const QList<ImportRow>& rows) {
    const int test = testColumn();
    if (test < 0 || !validTable()) return 0;
    const std::optional<LookupLists::Grant> grant = m_readGrant ? m_readGrant() : std::nullopt;
    if (!grant) return 0;
    QString where = QStringLiteral(" WHERE (") + columns.at(test).name + QStringLiteral("=:aTestValue)");
    if (!grant->code.isEmpty()) where += QStringLiteral(" AND (sSortNo LIKE :aGrantedSortNo)");
    const QString user = m_services.runValues.CurrentUserName;
    if (m_setup.calledCode == 6104)
        where += QStringLiteral(" AND (") + sqlquote::peopleListMatch(QStringLiteral("sResponPeople"), user) +
                 QStringLiteral(" OR ") + sqlquote::peopleListMatch(QStringLiteral("sWritePeople"), user) +
                 u')';
    else if (m_setup.calledCode == 6108)
        where += QStringLiteral(" AND (performer=:aOwner)");
    int done = 0;
    for (const ImportRow& row : rows) {
        QStringList notes;
        const std::optional<Bound> b = bind(row, true, notes);
        for (const QString& n : notes) say(n);
        if (!b) {
            say(refusedLine(row.sheetRow));
            continue;
        }
        QStringList sets;
        for (const QString& c : b->columns) sets << c + u'=' + param(c);
        ClientBatch one(m_services.pool);
        ClientParams& ps = one.add(QStringLiteral("UPDATE ") + m_setup.table + QStringLiteral(" SET ") +
                                   sets.join(u',') + where);
        for (qsizetype i = 0; i < b->columns.size(); ++i)
            ps[QString(u'a' + b->columns.at(i))] = b->values.at(i);
        ps[u"aTestValue"] = row.values.value(test);
        if (!grant->code.isEmpty()) ps[u"aGrantedSortNo"] = QString(grant->code + u'%');
        if (m_setup.calledCode == 6108) ps[u"aOwner"] = user;
        one.setSubject(rowSubject(QStringLiteral("import-overwrite:%1:").arg(m_setup.table), row));
        try {
            one.Exec();
        } catch (const WireError& e) {
            const RowFate fate = fateOf(e);
            if (fate != RowFate::Refused) QueryFailure::show(e, nullptr, parent);
            if (fate == RowFate::Unknown) {
                ++m_unknown;
                say(unknownLine(row.sheetRow));
            } else if (fate == RowFate::NotWritten) {
                say(notWrittenLine(row.sheetRow, QueryFailure::userText(e)));
            } else if (fate == RowFate::Refused) {
                say(refusedLine(row.sheetRow));
            } else {
                ++m_storedEarlier;
                say(storedEarlierLine(row.sheetRow));
            }
            if (fate == RowFate::Unknown || fate == RowFate::NotWritten) break;
            continue;
        }
        ++done;
        ++written;
        say(valuesLine(row, false));
    }
    return done;
}

int ExcelImport::addContacts(const QList<ImportRow>& rows) {
    say(QString());
    say(QString());
    say(QStringLiteral("导入联系人"));
    say(QString());
    const int nameCol = columnIndex(QStringLiteral("sName"));
    const int mainCol = columnIndex(QStringLiteral("sMainlm"));
    auto value = [](const ImportRow& row, int c) { return c >= 0 ? row.values.value(c) : QString(); };
    const int phoneCol = columnIndex(QStringLiteral("sPhone")), faxCol = columnIndex(QStringLiteral("sFax")),
              salesCol = columnIndex(QStringLiteral("sResponPeople"));
    TClientQuery& q = *m_query;
    int done = 0;
    for (const ImportRow& row : rows) {
        const QString company = value(row, nameCol);
        const QString number = QString::number(row.sheetRow);
        q.Close();
        q.SQL = QStringLiteral(
            "SELECT iID,sSortNo,sSortName FROM tlcustomercom WHERE sName=:asName AND (sSortNo LIKE "
            ":asSortNo)");
        q.param(u"asName") = company;
        q.param(u"asSortNo") = QString(targetSortNo + u'%');
        try {
            q.Open();
        } catch (const WireError&) {
            q.Close();
            say(QStringLiteral("访问数据出错：查询") + company + QStringLiteral("相关信息时"));
            return done;
        }
        if (q.Eof()) {
            q.Close();
            continue;
        }
        const qint64 companyId = q.field(u"iID").asInteger();
        const QString sortNo = q.field(u"sSortNo").asString(), sortName = q.field(u"sSortName").asString();
        q.Close();
        const QString contact = value(row, mainCol);
        if (contact.trimmed().isEmpty()) {
            say(number + QStringLiteral(" --未导入联系人模块：因为该条记录没有联系人名称"));
            continue;
        }
        q.SQL = QStringLiteral("SELECT iID FROM tlcustlm WHERE (sName=:asName) AND (sCompany=:asCompany)");
        q.param(u"asName") = contact;
        q.param(u"asCompany") = company;
        try {
            q.Open();
        } catch (const WireError&) {
            q.Close();
            say(QStringLiteral("访问数据出错：查询") + contact + u' ' + company +
                QStringLiteral(" 是否已经有记录时"));
            return done;
        }
        const bool exists = !q.Eof();
        q.Close();
        if (exists) {
            say(number + QStringLiteral("--未导入联系人模块：已经有 ") + contact + u' ' + company +
                QStringLiteral(" 记录了"));
            continue;
        }
        // A refused draw stops the pass as a failed insert does, told in the server's words.
        QString refused;
        const int id =
            m_services.recordIds.reserveOrTell(6067, 1, client::msg::ImportNoCounter, parent, &refused);
        if (id < 0) {
            say(number + QStringLiteral("导入失败：") + contact + u' ' + company);
            say(notWrittenLine(row.sheetRow, refused));
            return done;
        }
        try {
            ClientBatch one(m_services.pool);
            ClientParams& ps = one.add(QStringLiteral(
                "INSERT INTO tlcustlm  "
                "(iID,sSortNo,sSortName,iFK6061,sNo,sName,sTel,sFax,sCompany,sReserve1,dDate)  "
                "VALUES  "
                "(:aiID,:asSortNo,:asSortName,:aiFK6061,:asNo,:asName,:asTel,:asFax,:asCompany,:asReserve1,"
                ":adDate) "));
            ps[u"aiID"] = id;
            ps[u"asSortNo"] = sortNo;
            ps[u"asSortName"] = sortName;
            ps[u"aiFK6061"] = companyId;
            ps[u"asNo"] = importrules::autoNumber(QStringLiteral("LM-"), m_services.clock.today(), id);
            ps[u"asName"] = contact;
            ps[u"asTel"] = value(row, phoneCol);
            ps[u"asFax"] = value(row, faxCol);
            ps[u"asCompany"] = company;
            ps[u"asReserve1"] = value(row, salesCol);
            ps[u"adDate"] = m_services.clock.today();
            // The row's contact, pressed again, is the same contact whatever id it was given.
            one.setSubject(rowSubject(QStringLiteral("import-contact:%1:").arg(targetSortNo), row));
            one.insertsRow(QStringLiteral("tlcustlm"), QStringLiteral("iID"), id);
            one.Exec();
        } catch (const WireError& e) {
            const RowFate fate = fateOf(e);
            if (fate == RowFate::StoredEarlier) {
                ++m_storedEarlier;
                say(storedEarlierLine(row.sheetRow));
                continue;
            }
            if (fate == RowFate::Unknown) {
                QueryFailure::show(e, nullptr, parent);
                ++m_unknown;
                say(unknownLine(row.sheetRow));
            } else {
                say(number + QStringLiteral("导入失败：") + contact + u' ' + company);
            }
            return done;
        }
        ++done;
        ++written;
        say(contact + u' ' + sortName + u' ' + value(row, phoneCol) + u' ' + value(row, faxCol) + u' ' +
            company + u' ' + value(row, salesCol) + u' ');
    }
    say(QStringLiteral("*** 导入到联系人管理模块 完毕 ***"));
    return done;
}

// The business schema against itself and against the catalogues of a fresh database: every table
// with its conventions, every module catalogue row's table and key, every column catalogue row's
// column, and every related-records link. One fresh database serves the whole class; a test that
// writes undoes it.
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "businesstables.h"
#include "databasesetup.h"
#include "stringcodec.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// Columns whose declared type is not the one their first letter gives.
struct TypeException {
    const char* table;
    const char* column;
    const char* type;
};
constexpr TypeException typeExceptions[] = {
    {"tCustoms", "dtBirth", "TEXT"},
    {"tFee", "dtLink", "INTEGER"},
    {"tFee", "cPrice", "REAL"},
    {"tCustomWork", "cFee", "REAL"},
    {"tCustomWork", "lmID", "INTEGER"},
    {"tCanc", "cType", "INTEGER"},
    {"tCanc", "clColor", "INTEGER"},
    {"tCanc", "sAlert", "INTEGER"},
    {"tCanc", "sTask", "REAL"},
    {"tCanc", "sID", "INTEGER"},
    {"tCanc", "bReadOnly", "INTEGER"},
    {"tCancUsers", "sID", "INTEGER"},
    {"tColor", "cColor", "INTEGER"},
    {"tlsprofferlit", "sBegDate", "DATE"},
    {"tlsprofferlit", "icount", "REAL"},
    {"tldeptworrept", "sDateEvalue", "DATE"},
    {"tloffercondoc", "smidstCondate", "DATE"},
    {"tloffercondoc", "slastCondate", "DATE"},
    {"tlsalebusin", "performer", "TEXT"},
    {"tlmeetimang", "address", "TEXT"},
    {"tComs", "ilmID", "INTEGER"},
    {"tCustoms", "icusID", "INTEGER"},
    {"Remind", "RemindID", "INTEGER"},
    {"Remind", "UserID", "INTEGER"},
    {"Remind", "RemindDate", "INTEGER"},
    {"Remind", "RemindTime", "INTEGER"},
    {"Remind", "RecycRemindType", "INTEGER"},
    {"Remind", "RecycRemind", "INTEGER"},
    {"Remind", "RemindEvent", "INTEGER"},
    {"Remind", "RemindFile", "TEXT"},
    {"Remind", "RemindContent", "TEXT"},
};
// Line tables hold fractional quantities in iNumber.
constexpr const char* lineTables[] = {"tlsalchprolit", "tlbackprolit",    "tlsaleprolit", "tjInpoProLit",
                                      "tjExpoProLit",  "tlpriformprolit", "tjConProLit",  "tjBuyConProLit"};

QString expectedType(const QString& table, const QString& column) {
    for (const TypeException& e : typeExceptions)
        if (table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(e.column), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.type);
    if (column.compare(QLatin1String("iNumber"), Qt::CaseInsensitive) == 0)
        for (const char* t : lineTables)
            if (table == QLatin1String(t)) return QStringLiteral("REAL");
    switch (column.at(0).unicode()) {
        case 'i':
            return QStringLiteral("INTEGER");
        case 'f':
            return QStringLiteral("REAL");
        case 'd':
            return QStringLiteral("DATE");
        case 's':
        case 'S':
            return QStringLiteral("TEXT");
    }
    return QString();
}

}  // namespace

class TestBusiness : public QObject {
    Q_OBJECT
    TestDatabase m_db;
    CodecKeys m_keys;
    QHash<int, QString> m_catalogueTables;  // module -> decoded sTableName, where the catalogue has one

    QSet<QString> columns(const QString& table) {
        QSet<QString> out;
        for (const QVariantList& r :
             m_db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table}))
            out.insert(r.first().toString().toLower());
        return out;
    }
    // The table of a module: the catalogue's when it names one, else the business schema's own.
    QString tableOf(int module) {
        const QString fromCatalogue = m_catalogueTables.value(baseModule(module));
        if (!fromCatalogue.isEmpty()) return fromCatalogue;
        const BusinessTable* t = businessTable(module);
        return t ? QLatin1String(t->table) : QString();
    }
    static QString failures(const QStringList& list) { return list.join(QLatin1String("\n")); }

private Q_SLOTS:
    void initTestCase() {
        const DbResult r = DatabaseSetup().prepare(m_db.handle(), m_keys);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const StringCodec codec;
        for (const QVariantList& row :
             m_db.rows(QStringLiteral("SELECT iSerNo, sTableName FROM TllMyTable_f"))) {
            const auto table = codec.decode(row.at(1).toString(), m_keys.catalogue);
            if (table && !table->trimmed().isEmpty())
                m_catalogueTables.insert(row.at(0).toInt(), table->trimmed());
        }
    }

    void everyBusinessTableExistsWithItsKey() {
        QStringList bad;
        for (const BusinessTable& t : businessTables)
            if (!columns(QLatin1String(t.table)).contains(QString::fromLatin1(t.key).toLower()))
                bad << QStringLiteral("%1 (module %2) has no key %3")
                           .arg(QLatin1String(t.table))
                           .arg(t.module)
                           .arg(QLatin1String(t.key));
        for (const char* t : businessSideTables)
            if (columns(QLatin1String(t)).isEmpty())
                bad << QStringLiteral("%1 is missing").arg(QLatin1String(t));
        QVERIFY2(bad.isEmpty(), qPrintable(failures(bad)));
    }

    // Types come from the first letter of the column name, and text compares without case, as the
    // clients' statements expect of the database they were written for.
    void columnTypesFollowTheNamingConvention() {
        QStringList tables;
        for (const BusinessTable& t : businessTables) tables << QLatin1String(t.table);
        for (const char* t : businessSideTables) tables << QLatin1String(t);
        QStringList bad;
        for (const QString& table : std::as_const(tables)) {
            const QString sql =
                m_db.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1"),
                           {table})
                    .toString();
            for (const QVariantList& r :
                 m_db.rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {table})) {
                const QString column = r.at(0).toString();
                const QString want = expectedType(table, column);
                if (r.at(1).toString() != want) {
                    bad << QStringLiteral("%1.%2 is %3, not %4").arg(table, column, r.at(1).toString(), want);
                    continue;
                }
                const QRegularExpression nocase(
                    QStringLiteral("\\b%1\\s+TEXT\\s+COLLATE\\s+NOCASE\\b").arg(column));
                if (want == QLatin1String("TEXT") && !nocase.match(sql).hasMatch())
                    bad << QStringLiteral("%1.%2 does not compare without case").arg(table, column);
            }
        }
        QVERIFY2(bad.isEmpty(), qPrintable(failures(bad)));
    }

    void catalogueRowsNameExistingTablesAndKeys() {
        const StringCodec codec;
        QStringList bad;
        for (const QVariantList& row :
             m_db.rows(QStringLiteral("SELECT iSerNo, sTableName, sIDName FROM TllMyTable_f"))) {
            const int module = row.at(0).toInt();
            const auto table = codec.decode(row.at(1).toString(), m_keys.catalogue);
            const auto key = codec.decode(row.at(2).toString(), m_keys.catalogue);
            if (!table || !key) {
                bad << QStringLiteral("module %1 does not decode").arg(module);
                continue;
            }
            if (table->trimmed().isEmpty()) continue;
            const QSet<QString> cols = columns(table->trimmed());
            if (cols.isEmpty())
                bad << QStringLiteral("module %1 names the missing table %2").arg(module).arg(*table);
            else if (!key->trimmed().isEmpty() && !cols.contains(key->trimmed().toLower()))
                bad << QStringLiteral("module %1: %2 has no key column %3").arg(module).arg(*table, *key);
            if (const BusinessTable* own = businessTable(module);
                own && table->trimmed().compare(QLatin1String(own->table), Qt::CaseInsensitive) != 0)
                bad << QStringLiteral("module %1 names %2, its records live in %3")
                           .arg(module)
                           .arg(*table, QLatin1String(own->table));
        }
        QVERIFY2(bad.isEmpty(), qPrintable(failures(bad)));
    }

    void columnCatalogueNamesExistingColumns() {
        QStringList bad;
        QHash<int, QSet<QString>> captions;
        const auto rows = m_db.rows(QStringLiteral(
            "SELECT iSerNo, sFieldName, sFieldNameAli FROM TllMyFiled_f ORDER BY iSerNo, iNo"));
        QVERIFY(!rows.isEmpty());
        for (const QVariantList& r : rows) {
            const int module = r.at(0).toInt();
            const QString table = tableOf(module);
            if (table.isEmpty()) {
                bad << QStringLiteral("module %1 has columns but no table").arg(module);
                continue;
            }
            if (!columns(table).contains(r.at(1).toString().toLower()))
                bad << QStringLiteral("module %1: %2 has no column %3")
                           .arg(module)
                           .arg(table, r.at(1).toString());
            // The list window finds a column's width by its caption, so a module's captions are unique.
            QSet<QString>& seen = captions[module];
            if (seen.contains(r.at(2).toString()))
                bad << QStringLiteral("module %1 repeats the caption %2").arg(module).arg(r.at(2).toString());
            seen.insert(r.at(2).toString());
        }
        QVERIFY2(bad.isEmpty(), qPrintable(failures(bad)));
    }

    // The company forms and the product form read their switch rows by field name.
    void customFieldAndSwitchRowsExist_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("count");
        for (int module : {6061, 6066, 7002})
            QTest::addRow("custom fields %d", module)
                << module << QStringLiteral("iCustomField=1 AND sFieldName LIKE 'sSelf%'") << 10;
        QTest::newRow("product attributes on") << 7003 << QStringLiteral("iReserve1=1") << 3;
        QTest::newRow("product switches")
            << 7003
            << QStringLiteral(
                   "sFieldName IN ('sNo','fdisprice','sReserve1','specif','smodel','sColor',"
                   "'sSize','splace','sfactory','sBatchNo','svalidity','sMemo','ssortname','sBarcode')")
            << 14;
        for (int module : {6018, 6026, 7010, 7016, 6024, 7012, 7011, 6101})
            QTest::addRow("line switches %d", module)
                << module
                << QStringLiteral(
                       "sFieldName IN "
                       "('specif','smodel','sColor','sSize','sBatchNo','svalidity','splace','sfactory',"
                       "'sNo','fdisPrice','sBarcode')")
                << 11;
    }
    void customFieldAndSwitchRowsExist() {
        QFETCH(int, module);
        QFETCH(QString, condition);
        QFETCH(int, count);
        QCOMPARE(
            m_db.value(QStringLiteral("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo=?1 AND ") % condition,
                       {module})
                .toInt(),
            count);
    }

    // A related tab runs "SELECT t.* FROM t WHERE t.iFK<shown module>=id ... ORDER BY dDATE DESC"
    // on the related module's table, or the row's own statement.
    void relatedTabsLinkExistingColumns() {
        QStringList bad;
        const auto rows = m_db.rows(QStringLiteral(
            "SELECT iPKSerNo, iFKSerNo, iFKFilterOrSqlTxt, sFKFilter, sFKSqlTxt FROM TllTableReTable"));
        QVERIFY(!rows.isEmpty());
        for (const QVariantList& r : rows) {
            const int shown = r.at(0).toInt(), related = r.at(1).toInt();
            const QString shownTable = tableOf(shown), relatedTable = tableOf(related);
            if (shownTable.isEmpty() || relatedTable.isEmpty()) {
                bad << QStringLiteral("%1 -> %2: a module without a table").arg(shown).arg(related);
                continue;
            }
            const QSet<QString> cols = columns(relatedTable);
            if (r.at(2).toInt() == 1) {
                const QString sql = r.at(4).toString();
                if (!m_db.exec(QString(sql).replace(QLatin1String(":MyPKID"), QLatin1String("0"))))
                    bad << QStringLiteral("%1 -> %2: %3").arg(shown).arg(related).arg(m_db.lastError());
                continue;
            }
            const QString link = QStringLiteral("ifk%1").arg(baseModule(shown));
            if (!cols.contains(link))
                bad << QStringLiteral("%1 -> %2: %3 has no %4")
                           .arg(shown)
                           .arg(related)
                           .arg(relatedTable, link);
            if (!cols.contains(QStringLiteral("ddate")))
                bad << QStringLiteral("%1 -> %2: %3 has no dDate").arg(shown).arg(related).arg(relatedTable);
            const QString filter = r.at(3).toString().trimmed();
            if (!filter.isEmpty() &&
                !m_db.exec(
                    QStringLiteral("SELECT * FROM %1 WHERE 0 AND %2")
                        .arg(relatedTable, QString(filter).replace(QLatin1String("%%"), QLatin1String("%")))))
                bad << QStringLiteral("%1 -> %2: filter %3").arg(shown).arg(related).arg(m_db.lastError());
        }
        QVERIFY2(bad.isEmpty(), qPrintable(failures(bad)));
    }

    // A note written without the read flag reads as unread.
    void newNoteIsUnread() {
        QVERIFY(m_db.exec(QStringLiteral("SAVEPOINT note")));
        QVERIFY(m_db.exec(
            QStringLiteral("INSERT INTO tMemos (iID, sUser, sMemo) VALUES (900001, 'admin', 'x')")));
        QCOMPARE(m_db.value(QStringLiteral("SELECT iEmRead FROM tMemos WHERE iID=900001")).toInt(), 0);
        QVERIFY(m_db.exec(QStringLiteral("ROLLBACK TO note")));
        QVERIFY(m_db.exec(QStringLiteral("RELEASE note")));
    }
};

ORDIX_TEST(TestBusiness)
#include "test_business.moc"

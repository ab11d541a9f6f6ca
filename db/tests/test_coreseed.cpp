// What a new database carries: a module catalogue that decodes, nests and names the tables and
// numbers the client's dispatcher, opener and tree rely on; the administrator in his group with
// rights to every module; the id counters; lookup roots and fixed lists; the version rows.
// One database is built per run through DatabaseSetup, as the server builds it.
#include <QHash>
#include <QSet>
#include <QTest>

#include "databasesetup.h"
#include "stringcodec.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// Tables that catalogue rows name and that a later migration adds (the business tables). The list
// shrinks as those migrations arrive; a name that exists already fails the test, so it is removed.
const QStringList tablesOfLaterMigrations = {};

// The dispatcher's list of module numbers it opens (positive ones; -1 is added on purpose).
// Modules whose records the dispatcher opens in their own forms while the generic list serves
// their list (its editor table, less the announcements, whose list is a window of its own).
const QList<int> recordFormModules = {
    6075, 6114, 6012, 6013, 6095, 6063, 6094, 6015, 6017, 6019, 6085, 6100, 6022, 6023, 6025, 6061,
    6066, 7002, 6067, 6068, 6069, 6071, 6072, 7003, 6054, 6056, 6087, 6041, 6064, 6065, 7001, 7015,
    7013, 7014, 7020, 7005, 7017, 7006, 7019, 7007, 7018, 6016, 6032, 6033, 6096, 6035, 6036, 6082,
    6043, 6057, 6051, 6052, 6040, 6038, 6037, 6034, 6073, 6028, 6099, 6031, 6079};
// Product-line tables: the generic list shows them, a record is refused with a notice.
const QList<int> productLineModules = {6018, 6024, 6026, 6101, 7010, 7011, 7012, 7016};
// Modules that open a window of their own instead of the generic list.
const QList<int> specialListModules = {6083, 6086, 6092, 6110, 6111, 6112, 6113, 5001,
                                       5005, 6088, 6089, 6076, 4990, 4970, 6116};
const QList<int> systemEntries = {-1, -1001, -1004, -1005, -1006, -1800};

struct CatalogueRow {
    int number = 0;
    QString code, name, table, key, categoryColumn, topic;
    int mysys = 0, exofm = 0, sortType = 0, show = 0;
};

}  // namespace

class TestCoreSeed : public QObject {
    Q_OBJECT
    TestDatabase m_db;
    QHash<int, CatalogueRow> m_catalogue;
    QStringList m_undecodable;

    const CatalogueRow* row(int number) const {
        const auto it = m_catalogue.constFind(number);
        return it == m_catalogue.constEnd() ? nullptr : &*it;
    }

private Q_SLOTS:
    void initTestCase() {
        const DbResult r = DatabaseSetup().prepare(m_db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const StringCodec codec;
        const QByteArray key = CodecKeys().catalogue;
        const auto rows = m_db.rows(QStringLiteral(
            "SELECT "
            "iSerNo,sOwnerSortNo,sTableNameAli,sTableName,sIDName,sSortNoName,sTopicName,iMysys,iExoFM,"
            "iSortTypeNo,ishow,sFilter,sSqlTxt,sDllName,sDllFun FROM TllMyTable_f"));
        QVERIFY(!rows.isEmpty());
        for (const QVariantList& r : rows) {
            QStringList decoded;
            for (int c : {2, 3, 4, 5, 6, 11, 12, 13, 14}) {
                const std::optional<QString> text = codec.decode(r[c].toString(), key);
                if (!text) m_undecodable << r[0].toString();
                decoded << text.value_or(QString());
            }
            CatalogueRow c;
            c.number = r[0].toInt();
            c.code = r[1].toString();
            c.name = decoded[0];
            c.table = decoded[1];
            c.key = decoded[2];
            c.categoryColumn = decoded[3];
            c.topic = decoded[4];
            c.mysys = r[7].toInt();
            c.exofm = r[8].toInt();
            c.sortType = r[9].toInt();
            c.show = r[10].toInt();
            m_catalogue.insert(c.number, c);
        }
    }

    void everyCatalogueRowDecodesToADisplayName() {
        QVERIFY2(m_undecodable.isEmpty(), qPrintable(m_undecodable.join(QLatin1Char(','))));
        for (const CatalogueRow& c : std::as_const(m_catalogue))
            QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(QString::number(c.number)));
    }

    // Every table a module names exists, or belongs to the list of tables still to come; a module
    // with a table has its key, category and topic columns, and they are columns of that table.
    void everyModuleTableExistsOrIsStillToCome() {
        const QSet<QString> existing = [this] {
            QSet<QString> s;
            for (const QString& t : m_db.tables()) s.insert(t.toLower());
            return s;
        }();
        for (const QString& t : tablesOfLaterMigrations)
            QVERIFY2(!existing.contains(t.toLower()),
                     qPrintable(t + QStringLiteral(" exists now: take it off the list")));
        QSet<QString> pending;
        for (const QString& t : tablesOfLaterMigrations) pending.insert(t.toLower());
        for (const CatalogueRow& c : std::as_const(m_catalogue)) {
            if (c.table.isEmpty()) continue;
            QVERIFY2(existing.contains(c.table.toLower()) || pending.contains(c.table.toLower()),
                     qPrintable(QString::number(c.number) + QLatin1Char(' ') + c.table));
            QVERIFY2(!c.key.isEmpty() && !c.categoryColumn.isEmpty() && !c.topic.isEmpty(),
                     qPrintable(QString::number(c.number)));
            if (existing.contains(c.table.toLower())) {
                for (const QString& column : {c.key, c.categoryColumn, c.topic}) {
                    const QVariant found = m_db.value(
                        QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name=?2 COLLATE NOCASE"),
                        {c.table, column});
                    QVERIFY2(found.isValid() || c.number == -1002,
                             qPrintable(c.table + QLatin1Char('.') + column));
                }
            }
        }
    }

    // Tree codes grow by two characters a level and each has its parent, so the module tree nests
    // as the codes say (the tree builder hangs a node under the last node one level up).
    void everyTreeCodeHasItsParent() {
        QSet<QString> codes;
        for (const CatalogueRow& c : std::as_const(m_catalogue)) {
            QVERIFY2(!c.code.isEmpty() && c.code.size() % 2 == 0, qPrintable(QString::number(c.number)));
            QVERIFY2(!codes.contains(c.code), qPrintable(c.code));
            codes.insert(c.code);
        }
        for (const CatalogueRow& c : std::as_const(m_catalogue)) {
            if (c.code.size() > 2)
                QVERIFY2(codes.contains(c.code.left(c.code.size() - 2)), qPrintable(c.code));
            if (c.show == 1 && c.code.size() > 2) {
                const CatalogueRow* parent = nullptr;
                for (const CatalogueRow& p : std::as_const(m_catalogue))
                    if (p.code == c.code.left(c.code.size() - 2)) parent = &p;
                QVERIFY2(parent && parent->show == 1,
                         qPrintable(c.code + QStringLiteral(" under a hidden node")));
            }
        }
    }

    // The main window's tree is built from the group's rights rows joined with the catalogue; for
    // the administrator's group it holds every shown module and no hidden counter.
    void administratorsTreeHoldsEveryShownModule() {
        const auto rows = m_db.rows(QStringLiteral(
            "SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli,b.sTableName,b.iMgIndex,a.sPara1 FROM "
            "tllSysUserLicense as a,"
            "TllMyTable_f as b WHERE (a.iUserGroupNo =0) AND (a.iSerNo=b.iSerNo) AND (b.ishow=1) AND "
            "(b.iUnExtrs<>1) "
            " AND (b.iSerNo<>-1100) AND (b.iSerNo<>-1002) AND (b.iSerNo<>-1003) ORDER BY sOwnerSortNo"));
        QSet<int> inTree;
        for (const QVariantList& r : rows) inTree.insert(r[0].toInt());
        for (const CatalogueRow& c : std::as_const(m_catalogue))
            QCOMPARE(inTree.contains(c.number), c.show == 1 && c.number != -1002);
    }

    void dispatcherModulesAreCatalogued() {
        for (int n : recordFormModules) {
            const CatalogueRow* c = row(n);
            QVERIFY2(c, qPrintable(QString::number(n)));
            // 2 with iExoFM above 0: a record opens its form without the "XK:打开失败" box.
            QVERIFY2(c->mysys == 2 && c->exofm > 0, qPrintable(QString::number(n)));
            QVERIFY2(!c->table.isEmpty(), qPrintable(QString::number(n)));
        }
        for (int n : productLineModules) {
            const CatalogueRow* c = row(n);
            QVERIFY2(c && c->mysys == 2 && c->exofm > 0 && !c->table.isEmpty(),
                     qPrintable(QString::number(n)));
        }
        // A window of its own: the generic list must not open as well.
        for (int n : specialListModules) {
            const CatalogueRow* c = row(n);
            QVERIFY2(c && c->mysys == 2 && c->exofm == 0, qPrintable(QString::number(n)));
        }
        for (int n : systemEntries) {
            const CatalogueRow* c = row(n);
            QVERIFY2(c && c->show == 1, qPrintable(QString::number(n)));
        }
    }

    // An own-records view lists its base module's table with the base's category tree.
    void ownRecordViewsShareTheirBaseTable() {
        const std::pair<int, int> views[] = {
            {6053, 6088}, {6058, 6057}, {6059, 6015}, {6060, 6040}, {6081, 6051}, {6090, 6089}, {6102, 6025},
            {6103, 6017}, {6104, 6061}, {6105, 6066}, {6106, 7002}, {6108, 6019}, {6109, 6012}, {6115, 6031}};
        for (const auto& [view, base] : views) {
            const CatalogueRow* v = row(view);
            const CatalogueRow* b = row(base);
            QVERIFY2(v && b, qPrintable(QString::number(view)));
            QCOMPARE(v->table, b->table);
            QCOMPARE(v->sortType, b->sortType);
            QCOMPARE(v->mysys, b->mysys);
            QCOMPARE(v->exofm, b->exofm);
        }
    }

    // The record-editor opener passes fixed tree types; the dispatcher passes the catalogue's.
    // They must be the same for a form to show the same categories however it was opened.
    void treeTypesMatchTheRecordEditorOpener() {
        const std::pair<int, int> fixed[] = {
            {7003, 7003}, {6061, 6511}, {6066, 6526}, {7002, 7002}, {6017, 6410}, {6019, 6261}, {6022, 6046},
            {6023, 6046}, {6025, 6410}, {6067, 6511}, {6068, 6526}, {6069, 7002}, {6071, 6540}, {6072, 6541},
            {6056, 6046}, {6065, 6514}, {7001, 7001}, {7015, 7093}, {6073, 6410}, {6079, 6410}, {6012, 6046},
            {6063, 6513}, {6028, 6513}, {6013, 6513}, {7013, 6888}, {7014, 6888}, {7020, 6888}, {6116, 6682}};
        for (const auto& [module, type] : fixed) {
            const CatalogueRow* c = row(module);
            QVERIFY2(c, qPrintable(QString::number(module)));
            QCOMPARE(c->sortType, type);
        }
    }

    // Names the client also writes in itself: tree groups and fixed titles, so tree, tab and the
    // data initialisation list say the same.
    void fixedNamesAreTheCatalogueNames() {
        const std::pair<int, const char*> names[] = {
            {-6020, "我的办公"},        {-6027, "财务管理"},     {-6044, "合同管理"},
            {-6045, "我的销售"},        {-6046, "服务管理"},     {-6047, "营销管理"},
            {-6048, "仓库管理"},        {-6049, "本单位管理"},   {-6050, "行政管理"},
            {-6097, "团队销售"},        {-1001, "常用信息设置"}, {6019, "所有联系记录"},
            {6028, "现金银行帐户"},     {6056, "服务回访"},      {6108, "我的联系记录"},
            {7013, "常用合同条款录入"}, {6053, "统计报表分析"},  {6058, "我的协作单"},
            {6059, "我的程批文件"},     {6060, "分配我的工作"},  {6081, "我的工作报告"},
            {6090, "我的业务日志"},     {6102, "我的销售单"},    {6103, "我的机会报价"},
            {6104, "我的客户单位"},     {6105, "我的经销商"},    {6106, "我的供应商"},
            {6109, "我的服务单"},       {6115, "入库付款"},      {6083, "销售应收与开票"},
            {6086, "销售应发货"},       {6092, "产品库存警戒"},  {6110, "销售合同应结算"},
            {6111, "采购合同应结算"},   {6112, "入库应支付"},    {6113, "预存货款透支警戒"}};
        for (const auto& [number, name] : names) {
            const CatalogueRow* c = row(number);
            QVERIFY2(c, qPrintable(QString::number(number)));
            QCOMPARE(c->name, QString::fromUtf8(name));
        }
    }

    // The counters of lookup rows, users and groups, and rights rows stand at the highest id their
    // table holds, so the next id taken is free.
    void countersStandAtTheirTablesHighestId() {
        const std::pair<int, const char*> counters[] = {
            {-1002, "SELECT MAX(IDinfo) FROM TllMyBaseInfo"},
            {-1004,
             "SELECT MAX(m) FROM (SELECT MAX(iUserID) AS m FROM tllSysUser"
             " UNION ALL SELECT MAX(iUserGroupNo) FROM tllSysUserGroup)"},
            {-1005, "SELECT MAX(iID) FROM tllSysUserLicense"}};
        for (const auto& [number, top] : counters) {
            const QVariant value =
                m_db.value(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=?1"), {number});
            QVERIFY2(value.isValid(), qPrintable(QString::number(number)));
            QCOMPARE(value.toLongLong(), m_db.value(QString::fromUtf8(top)).toLongLong());
        }
        // Every other counter starts at 0: a new record gets id 1.
        QCOMPARE(m_db.value(QStringLiteral(
                                "SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo NOT IN (-1002,-1004,-1005)"
                                " AND (iValue IS NULL OR iValue<>0)"))
                     .toInt(),
                 0);
    }

    // The login context statement finds the administrator with his group.
    void administratorIsReadWithHisGroup() {
        const auto rows =
            m_db.rows(QStringLiteral("SELECT a.iUserGroupNo,a.sUserName,b.sUGroupName,a.sTitle FROM "
                                     "tllSysUser as a,tllSysUserGroup as b"
                                     " WHERE a.iUserGroupNo=b.iUserGroupNo AND a.iUserID=1"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 0);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("admin"));
        QVERIFY(!rows[0][2].toString().isEmpty());
        QCOMPARE(rows[0][2].toString(),
                 m_db.value(QStringLiteral("SELECT sUGroupName FROM tllSysUser WHERE iUserID=1")).toString());
        // Enabled, listed by the login window, no password yet, not bound to a computer.
        QCOMPARE(
            m_db.value(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iAllow=1 AND sUserName='ADMIN'"
                                      " AND sPassword='' AND iReserve4=0"))
                .toInt(),
            1);
    }

    void rightsOfANewGrant_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("importFlag");
        QTest::newRow("plain") << 6017 << "0000000001111110000000000" << 0;
        QTest::newRow("import") << 7003 << "0000000011111110000000000" << 1;
        QTest::newRow("approve and import") << 6061 << "0001000011111110000000000" << 1;
        QTest::newRow("sale bill") << 6025 << "0011011001111110000000000" << 0;
        QTest::newRow("own sale bills") << 6102 << "0011100001111110000000000" << 0;
        QTest::newRow("prices") << 6071 << "0000000001111110100000000" << 0;
        QTest::newRow("settlement") << 7017 << "0001000001111110000000000" << 0;
        QTest::newRow("group") << -6045 << "0000000001111110000000000" << 0;
    }
    void rightsOfANewGrant() {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(int, importFlag);
        const auto rows =
            m_db.rows(QStringLiteral("SELECT sPara1,iReserve1,iNew,iEdit,iDelete,iPrint,iExport,iReserve2"
                                     " FROM tllSysUserLicense WHERE iUserGroupNo=0 AND iSerNo=?1"),
                      {module});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), rights);
        QCOMPARE(rows[0][1].toInt(), importFlag);
        for (int c = 2; c <= 6; ++c) QCOMPARE(rows[0][c].toInt(), 1);
        QCOMPARE(rows[0][7].toInt(), 0);  // every category
    }

    void fixedListsHoldTheirItemsInOrder() {
        const std::pair<int, const char*> lists[] = {{-3001, "进行中,已完成,已取消"},
                                                     {-3002, "一般,重要"},
                                                     {-3003, "一般,紧急"},
                                                     {-3004, "未审核,已审核"},
                                                     {-3005, "未生效,已生效,已失效"}};
        for (const auto& [type, items] : lists) {
            QStringList names;
            for (const QVariantList& r :
                 m_db.rows(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=?1 ORDER BY IDinfo"),
                           {type}))
                names << r[0].toString();
            QCOMPARE(names.join(QLatin1Char(',')), QString::fromUtf8(items));
        }
    }

    // Every category tree a module uses is registered as a tree with a root, as the category
    // combo of a new record reads it, so a first record can be saved.
    void everyCategoryTreeHasARoot() {
        QSet<int> types;
        for (const CatalogueRow& c : std::as_const(m_catalogue))
            if (c.sortType > 0) types.insert(c.sortType);
        QVERIFY(!types.isEmpty());
        for (int type : std::as_const(types)) {
            const auto rows = m_db.rows(
                QStringLiteral(
                    "SELECT a.sSortNo,a.sName,b.iFieldType FROM TllMyBaseInfo as a,TllMyBaseInfoSet as b"
                    " WHERE (a.iTypeID=?1) AND (a.iTypeID=b.iTypeID) ORDER BY sSortNo"),
                {type});
            QVERIFY2(!rows.isEmpty(), qPrintable(QString::number(type)));
            QCOMPARE(rows[0][0].toString(), QStringLiteral("0001"));
            QCOMPARE(rows[0][2].toInt(), 3);
        }
    }

    // Data version 1013 switches on every current-version behaviour; the server build passes the
    // login's check; no demo data; the client variant row lets this client in.
    void versionRowsLetTheCurrentClientIn() {
        const auto version =
            m_db.rows(QStringLiteral("SELECT iPara1,iPara6,iPara7 FROM Tllistp WHERE iID=-1"));
        QCOMPARE(version.size(), 1);
        QCOMPARE(version[0][0].toInt(), 1013);
        QVERIFY(version[0][1].toInt() >= 200909);
        QVERIFY(version[0][2].toInt() != 10);
        for (const char* variant : {"1000161", "1000201"}) {
            const auto limits = m_db.rows(QStringLiteral("SELECT iPara4,iPara5 FROM Tllistp WHERE sPara1=?1"),
                                          {QString::fromLatin1(variant)});
            QCOMPARE(limits.size(), 1);
            QVERIFY(limits[0][0].toInt() >= 470 && limits[0][0].toInt() <= 712);
            QVERIFY(limits[0][1].toInt() == 0 || limits[0][1].toInt() >= 712);
        }
        // The login's typed-user switch reads "list the users".
        QVERIFY(m_db.value(QStringLiteral("SELECT iPara1 FROM inisys WHERE iID=-106")).toInt() != 1);
    }

    // The login asks at every login whether products exist: the table is there from the start.
    void productsTableAnswersTheLoginsQuestion() {
        const QVariant count = m_db.value(QStringLiteral("SELECT Count(iID) as Mycount FROM qdhproductinfo"));
        QVERIFY2(count.isValid(), qPrintable(m_db.lastError()));
        QCOMPARE(count.toInt(), 0);
    }
};

ORDIX_TEST(TestCoreSeed)
#include "test_coreseed.moc"

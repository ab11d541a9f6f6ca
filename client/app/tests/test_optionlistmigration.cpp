// A database made before the category trees of six modules moved off the numbers of option lists:
// the trees of meetings, work reports, work evaluations, the service knowledge base, cooperation
// slips and promotions under 6043, 6051, 6052, 6054, 6057 and 6064, with categories users added
// below their roots and values users added through "..." to the service order's rating and the
// personnel file's lists under the same numbers. Upgraded by the server at its start, each form
// offers only its own rows: the option box its values, the module's category box its categories.
#include <QComboBox>
#include <QTest>

#include "clientfixture.h"
#include "clientmodules.h"
#include "databasesetup.h"
#include "dm/tdm.h"
#include "lookup/categorycombo.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

struct Clash {
    int type;            // the option list's number, once the tree's too
    int movedTo;         // where the tree lives now
    int treeModule;      // the module whose categories it held
    const char* root;    // that tree's root, from the seed
    int optionForm;      // the form with the option box
    const char* column;  // its column
};
constexpr Clash Clashes[] = {
    {6043, 7301, 6043, "所有会议", 6012, "sCusevalu"},
    {6051, 7302, 6051, "所有工作报告", 6013, "sMarried"},
    {6052, 7303, 6052, "所有工作评估", 6013, "sPost"},
    {6054, 7304, 6054, "所有服务知识", 6013, "sOfficeRank"},
    {6057, 7305, 6057, "所有协作单", 6013, "sNation"},
    {6064, 7306, 6064, "所有促销活动", 6013, "sBankCardName"},
};

// The latest database turned back into what the older seed made, with users' rows on top.
QStringList oldDatabase() {
    int before = 0;
    for (const Migration& m : DatabaseSetup().migrations())
        if (m.number < 700) before = std::max(before, m.number);
    QStringList sql;
    int id = 9000;
    for (const Clash& c : Clashes) {
        const int category = ++id, option = ++id;
        sql << QStringLiteral("DELETE FROM TllMyBaseInfoSet WHERE iTypeID=%1").arg(c.type)
            << QStringLiteral("UPDATE TllMyBaseInfoSet SET iTypeID=%1 WHERE iTypeID=%2")
                   .arg(c.type)
                   .arg(c.movedTo)
            << QStringLiteral("UPDATE TllMyBaseInfo SET iTypeID=%1 WHERE iTypeID=%2")
                   .arg(c.type)
                   .arg(c.movedTo)
            << QStringLiteral("UPDATE TllMyTable_f SET iSortTypeNo=%1 WHERE iSortTypeNo=%2")
                   .arg(c.type)
                   .arg(c.movedTo)
            << QStringLiteral(
                   "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                   "(%1, %2, '分类%2', '000101', '分类%2')")
                   .arg(category)
                   .arg(c.type)
            << QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName) VALUES (%1, %2, '选项%2')")
                   .arg(option)
                   .arg(c.type);
    }
    sql << QStringLiteral("PRAGMA user_version=%1").arg(before);
    return sql;
}

QStringList itemsOf(const QComboBox* box) {
    QStringList out;
    for (int i = 0; box && i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

class TestOptionListMigration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = oldDatabase();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        QCOMPARE(registerClientModules(dm()).join(u'\n'), QString());
        dm().LoadLoginUser(1);
        dm().LoggedIn = true;
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void eachFormOffersOnlyItsOwnRows_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Clashes)); ++i)
            QTest::newRow(QByteArray::number(Clashes[i].type).constData()) << i;
    }
    void eachFormOffersOnlyItsOwnRows() {
        QFETCH(int, index);
        const Clash& c = Clashes[index];
        QStringList options, categories;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            if (form.TableCode() == c.optionForm)
                options = itemsOf(form.editor<QComboBox>(QString::fromLatin1(c.column)));
            else
                categories = itemsOf(form.Cbb_sSortName);
        };
        for (int code : {c.optionForm, c.treeModule})
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
        dm().recordOpener().runForm = {};
        QCOMPARE(options, QStringList{QStringLiteral("选项%1").arg(c.type)});
        QCOMPARE(categories, (QStringList{QStringLiteral("0001|") + QString::fromUtf8(c.root),
                                          QStringLiteral("000101|分类%1").arg(c.type)}));
        // The category row itself moved, so the grants naming its id still find it.
        QCOMPARE(
            m_server
                ->sql(QStringLiteral("SELECT iTypeID FROM TllMyBaseInfo WHERE sName='分类%1'").arg(c.type))
                .value(0, 0)
                .toInt(),
            c.movedTo);
    }

private:
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
};

ORDIX_TEST(TestOptionListMigration)
#include "test_optionlistmigration.moc"

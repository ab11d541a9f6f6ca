// Parameter names as a statement holds them, and what of them travels.
#include <QTest>

#include "query/clientparams.h"
#include "testregistry.h"

class TestClientParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesInStatement_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("in order, once each, case-blind")
            << QStringLiteral("UPDATE t SET sName=:asName WHERE iID=:aiID OR iFK6066=:aiID OR x=:AIid")
            << QStringList{QStringLiteral("asName"), QStringLiteral("aiID")};
        QTest::newRow("bare :a") << QStringLiteral("INSERT INTO t (sUser) VALUES (:a)")
                                 << QStringList{QStringLiteral("a")};
        QTest::newRow("not inside quotes")
            << QStringLiteral(
                   "SELECT * FROM t WHERE s=':nope' AND u=\"it's :no\" AND v=:yes AND w='O''Brien:x'")
            << QStringList{QStringLiteral("yes")};
        QTest::newRow("not inside names or dates")
            << QStringLiteral("SELECT [a:b] FROM t WHERE dDate>=#2026-12-13 08:30:00# AND iID=:aiID")
            << QStringList{QStringLiteral("aiID")};
        QTest::newRow("no parameter") << QStringLiteral("SELECT 'a:b', 1") << QStringList{};
        QTest::newRow("unterminated quote") << QStringLiteral("SELECT ':a") << QStringList{};
    }
    void namesInStatement() {
        QFETCH(QString, statement);
        QFETCH(QStringList, names);
        QCOMPARE(ClientParams::namesIn(statement), names);
    }

    void onlyBoundParametersTravel() {
        ClientParams p;
        p.reset(u"UPDATE t SET sName=:asName, fMoney=:afMoney WHERE iID=:aiID");
        p[u"ASNAME"] = QStringLiteral("x");
        p.item(2) = 7;
        p[u"afMoney"].setNull();
        const SqlParams out = p.toSqlParams();
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).name, QStringLiteral("asName"));  // the statement's spelling
        QCOMPARE(out.at(1).value, QVariant());
        QCOMPARE(out.at(2).value.toInt(), 7);

        p.reset(u"SELECT * FROM t WHERE iID=:aiID");
        QCOMPARE(p.count(), 1);
        QVERIFY(p.toSqlParams().isEmpty());  // a new statement forgets the old values
    }
};

ORDIX_TEST(TestClientParams)
#include "test_clientparams.moc"

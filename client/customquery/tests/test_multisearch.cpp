// The combined query's condition, saved rows and column set without a window: every case a row.
#include <QTest>

#include "multisearch.h"
#include "testregistry.h"

using customquery::BuiltCondition;

namespace {

using Rows = QList<QStringList>;

QStringList row(int n, const QString& caption, const QString& op, const QString& value, const QString& join,
                const QString& field, const QString& type = QStringLiteral("0")) {
    return {
        QString::number(n), QStringLiteral("("), caption, op, value, QStringLiteral(")"), join, field, type};
}

const QSet<QString> Fields{QStringLiteral("sName"),    QStringLiteral("dDate"), QStringLiteral("fMoney"),
                           QStringLiteral("iemcount"), QStringLiteral("sCity"), QStringLiteral("xFlag")};

}  // namespace

class TestMultiSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conditions_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("condition");
        QTest::newRow("text and a whole day")
            << Rows{row(1, "名称", "全模糊", "abc", "并且", "sName"),
                    row(2, "日期", "等于", "2013-09-29", "结束", "dDate", "-1")}
            << "((sName LIKE '%abc%') AND (dDate >= #2013-09-29# AND dDate < #2013-09-30#)   )";
        QTest::newRow("one money row")
            << Rows{row(1, "金额", "大于", "100", "结束", "fMoney")} << "((fMoney > 100)   )";
        QTest::newRow("or without brackets")
            << Rows{row(1, "城市", "全等于", "杭州", "或者", "sCity"),
                    row(2, "城市", "右模糊", "宁", "并且", "sCity"),
                    row(3, "人数", "大于等于", "5", "结束", "iemcount")}
            << "((sCity LIKE '杭州') OR (sCity LIKE '宁%') AND (iemcount >= 5)   )";
        QTest::newRow("date at the year's end")
            << Rows{row(1, "日期", "等于", "2025-12-31", "结束", "dDate", "-1")}
            << "((dDate >= #2025-12-31# AND dDate < #2026-01-01#)   )";
        QTest::newRow("date before") << Rows{row(1, "日期", "小于", "2024-02-29", "结束", "dDate", "-1")}
                                     << "((dDate < #2024-02-29#)   )";
        QTest::newRow("quote doubled")
            << Rows{row(1, "名称", "左模糊", "O'Neil", "结束", "sName")} << "((sName LIKE '%O''Neil')   )";
        QTest::newRow("typed wildcard escaped") << Rows{row(1, "名称", "全等于", "50%", "结束", "sName")}
                                                << "((sName LIKE '50\\%' ESCAPE '\\')   )";
        QTest::newRow("negative and decimal")
            << Rows{row(1, "金额", "不等于", "-1.5", "结束", "fMoney")} << "((fMoney <> -1.5)   )";
        QTest::newRow("other first letter adds nothing")
            << Rows{row(1, "标记", "等于", "1", "并且", "xFlag"),
                    row(2, "金额", "小于等于", "9", "结束", "fMoney")}
            << "((fMoney <= 9)   )";
    }
    void conditions() {
        QFETCH(Rows, rows);
        QFETCH(QString, condition);
        const BuiltCondition b = customquery::buildCondition(rows, Fields);
        QVERIFY(b.ok());
        QCOMPARE(b.condition, condition);
        QCOMPARE(b.sqlRows.size(), rows.size());
    }

    void refusals_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("faultRow");
        QTest::newRow("money not a number") << Rows{row(1, "名称", "全模糊", "a", "并且", "sName"),
                                                    row(2, "金额", "大于", "1-2", "结束", "fMoney")}
                                            << int(BuiltCondition::Value) << 2;
        QTest::newRow("money with a statement")
            << Rows{row(1, "金额", "大于", "0) OR (1=1", "结束", "fMoney")} << int(BuiltCondition::Value)
            << 1;
        QTest::newRow("integer with a point")
            << Rows{row(1, "人数", "等于", "1.5", "结束", "iemcount")} << int(BuiltCondition::Value) << 1;
        QTest::newRow("malformed date") << Rows{row(1, "日期", "等于", "2013-02-30", "结束", "dDate", "-1")}
                                        << int(BuiltCondition::Value) << 1;
        QTest::newRow("date with more")
            << Rows{row(1, "日期", "大于", "2013-02-03# OR 1=1 OR #1", "结束", "dDate", "-1")}
            << int(BuiltCondition::Value) << 1;
        QTest::newRow("unknown field") << Rows{row(1, "名称", "全等于", "a", "结束", "sPassword) OR (1=1")}
                                       << int(BuiltCondition::Field) << 1;
        QTest::newRow("no caption") << Rows{row(1, "", "全等于", "a", "结束", "sName")}
                                    << int(BuiltCondition::Field) << 1;
        QTest::newRow("operator of another kind")
            << Rows{row(1, "金额", "全模糊", "5", "结束", "fMoney")} << int(BuiltCondition::Operator) << 1;
        QTest::newRow("no operator") << Rows{row(1, "名称", "", "a", "结束", "sName")}
                                     << int(BuiltCondition::Operator) << 1;
    }
    void refusals() {
        QFETCH(Rows, rows);
        QFETCH(int, fault);
        QFETCH(int, faultRow);
        const BuiltCondition b = customquery::buildCondition(rows, Fields);
        QCOMPARE(int(b.fault), fault);
        QCOMPARE(b.faultRow, faultRow);
        QVERIFY(b.condition.isEmpty());
    }

    void operatorsByFirstLetter() {
        QCOMPARE(customquery::operatorsFor(QStringLiteral("sName")).join(u'|'),
                 QStringLiteral("全等于|全模糊|右模糊|左模糊"));
        for (const char* f : {"iemcount", "fMoney", "dDate"})
            QCOMPARE(customquery::operatorsFor(QString::fromLatin1(f)).join(u'|'),
                     QStringLiteral("等于|大于|小于|大于等于|小于等于|不等于"));
        QVERIFY(customquery::operatorsFor(QStringLiteral("SName")).isEmpty());
        QVERIFY(customquery::operatorsFor(QString()).isEmpty());
    }

    void savedRowsRoundTrip() {
        const Rows rows{row(1, "公司 名称", "全模糊", "a, b \"c\"", "并且", "sName"),
                        row(2, "日期", "等于", "2013-09-29", "结束", "dDate", "-1")};
        const BuiltCondition b = customquery::buildCondition(rows, Fields);
        QVERIFY(b.ok());
        QCOMPARE(b.savedRows, QStringLiteral("1,(,\"公司 名称\",全模糊,\"a, b \"\"c\"\"\",),并且,sName,0,"
                                             "2,(,日期,等于,2013-09-29,),结束,dDate,-1"));
        QCOMPARE(customquery::encodeSavedRows(rows), b.savedRows);
        QCOMPARE(customquery::decodeSavedRows(b.savedRows), rows);
    }

    void oldUnquotedTextRestores() {
        const QString old = QStringLiteral(
            "1,(,客户单位,全模糊,abc,),并且,sName,0,2,(,录入日期,等于,2013-09-29,),结束,dDate,-1");
        const Rows rows = customquery::decodeSavedRows(old);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], row(1, "客户单位", "全模糊", "abc", "并且", "sName"));
        QCOMPARE(rows[1], row(2, "录入日期", "等于", "2013-09-29", "结束", "dDate", "-1"));
        QVERIFY(customquery::decodeSavedRows(QStringLiteral("no comma")).isEmpty());
    }

    void delimitedRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("blank ends an item") << "a b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("leading blanks skipped") << "  a,  b" << QStringList{"a", "b"};
        QTest::newRow("doubled comma") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
        QTest::newRow("quoted") << "\"x, y\",\"say \"\"hi\"\"\"" << QStringList{"x, y", "say \"hi\""};
        QTest::newRow("unclosed quote") << "\"ab" << QStringList{"ab"};
    }
    void delimitedRules() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(customquery::splitDelimited(text), items);
    }

    void withheldColumns_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("fragment");
        const QString none(25, u'0');
        const QString all(25, u'1');
        QTest::newRow("sale bill cost") << 6025 << none << 0 << " AND (sFieldName<>'fReserve1')";
        QTest::newRow("service cost") << 6012 << none << 0 << " AND (sFieldName<>'fReserve1')";
        QTest::newRow("stock-out prices") << 6072 << none << 0 << " AND (sFieldName<>'fMoney')";
        QTest::newRow("contract lines") << 7012 << none << 0
                                        << " AND (sFieldName<>'fEachPrice') AND (sFieldName<>'fTotalPrice') "
                                           "AND (sFieldName<>'fdisprice') AND "
                                           "(sFieldName<>'fRealTotalPrice')";
        QTest::newRow("contract new data") << 7015 << none << 1007
                                           << " AND (sFieldName<>'fpromoney') AND "
                                              "(sFieldName<>'fbusinmoney') AND (sFieldName<>'fGrossprofit')";
        QTest::newRow("contract old data") << 7001 << none << 1006 << "";
        QTest::newRow("granted") << 6072 << all << 0 << "";
        QTest::newRow("short rights string")
            << 6025 << QStringLiteral("11111") << 0 << " AND (sFieldName<>'fReserve1')";
        QTest::newRow("other module") << 6061 << none << 0 << "";
    }
    void withheldColumns() {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(int, version);
        QFETCH(QString, fragment);
        QCOMPARE(customquery::columnStatement(module, rights, version),
                 QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND (iSerNo=") +
                     QString::number(module) + QStringLiteral(") AND (iFieldInput=0)") + fragment +
                     QStringLiteral(" ORDER BY iNo"));
    }
};

ORDIX_TEST(TestMultiSearch)
#include "test_multisearch.moc"

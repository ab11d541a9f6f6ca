// The column set: the columns a user's rights withhold, the statement that leaves them out, the
// rows it yields on the seeded catalogue, the select list built from the shown columns, and how wide
// a view makes a column for its values.
#include <QTest>
#include <QTreeWidget>

#include "columnset.h"
#include "dialogs.h"
#include "listlibraryfacts.h"
#include "listmessages.h"
#include "query/connectionpool.h"
#include "query/tclientquery.h"
#include "testregistry.h"
#include "testserver.h"

using list::ColumnSetRequest;

Q_DECLARE_METATYPE(ColumnSetRequest)

namespace {

// A rights string with '1' at the given 1-based positions.
QString rightsWith(std::initializer_list<int> ones, int length = 41) {
    QString r(length, u'0');
    for (int p : ones) r[p - 1] = u'1';
    return r;
}

ColumnSetRequest request(int base, const QString& rights, bool contractRight = true, int dataVersion = 1013) {
    ColumnSetRequest r;
    r.baseModuleCode = base;
    r.calledModuleCode = base;
    r.rights = rights;
    // The sales contracts module (7001) is the one right asked.
    r.moduleRight = [contractRight](int code) { return code != 7001 || contractRight; };
    r.traits = &listtest::libraryTraits();
    r.dataVersion = dataVersion;
    return r;
}

}  // namespace

class TestColumnSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withheld_data() {
        QTest::addColumn<ColumnSetRequest>("request");
        QTest::addColumn<QStringList>("columns");
        const QStringList cost{QStringLiteral("fReserve1"), QStringLiteral("fReserve2")};
        const QStringList contacts{QStringLiteral("sCusLM"), QStringLiteral("sPhoneCust"),
                                   QStringLiteral("sInProAdd")};
        QTest::newRow("sale bill, cost and contacts seen") << request(6025, rightsWith({6})) << QStringList();
        QTest::newRow("sale bill without position 6") << request(6025, rightsWith({})) << cost;
        QTest::newRow("sale bill, position 8 hides contacts")
            << request(6025, rightsWith({6, 8})) << contacts;
        QTest::newRow("sale bill, both") << request(6025, rightsWith({8})) << cost + contacts;
        QTest::newRow("sale bill without the contract module")
            << request(6025, rightsWith({6}), false) << QStringList{QStringLiteral("sRelCont")};
        QTest::newRow("my sale bills: position 8 does not apply")
            << request(6102, rightsWith({6, 8})) << QStringList();
        QTest::newRow("customers, position 8")
            << request(6061, rightsWith({8}))
            << QStringList{QStringLiteral("sMainlm"), QStringLiteral("sPhone"), QStringLiteral("sFax"),
                           QStringLiteral("sEmail"),  QStringLiteral("sWeb"),   QStringLiteral("sAddress")};
        QTest::newRow("products: position 6 hides the cost")
            << request(7003, rightsWith({6})) << QStringList{QStringLiteral("fReserve1")};
        QTest::newRow("products without position 6") << request(7003, rightsWith({})) << QStringList();
        QTest::newRow("contracts before 1007") << request(7001, rightsWith({}), true, 1006) << QStringList();
        QTest::newRow("contracts from 1007")
            << request(7001, rightsWith({}), true, 1007)
            << QStringList{QStringLiteral("fpromoney"), QStringLiteral("fbusinmoney"),
                           QStringLiteral("fGrossprofit")};
        QTest::newRow("stock out, position 6 is 0")
            << request(6072, rightsWith({17})) << QStringList{QStringLiteral("fReserve1")};
        QTest::newRow("stock out, short rights string: neither 1 nor 0")
            << request(6072, QStringLiteral("11111")) << QStringList{QStringLiteral("fMoney")};
        ColumnSetRequest bank = request(6031, rightsWith({}));
        bank.calledModuleCode = 6115;
        QTest::newRow("bank accounts opened as 6115")
            << bank << QStringList{QStringLiteral("finmoney"), QStringLiteral("fremain")};
    }
    void withheld() {
        QFETCH(ColumnSetRequest, request);
        QFETCH(QStringList, columns);
        QCOMPARE(list::withheldColumns(request), columns);
    }

    void statementText() {
        QCOMPARE(
            list::columnSetStatement(request(6025, rightsWith({8}))),
            QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND  (iSerNo=6025) AND "
                           "(iFieldInput=0) AND (sFieldName<>'fReserve1') AND (sFieldName<>'fReserve2') AND "
                           "(sFieldName<>'sCusLM') AND (sFieldName<>'sPhoneCust') AND "
                           "(sFieldName<>'sInProAdd') ORDER BY iNo"));
    }

    void selectList_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("selectList");
        QTest::newRow("no id") << QStringList{QStringLiteral("sName"), QStringLiteral("dDate")}
                               << " IID,SNAME,DDATE ";
        QTest::newRow("with the id") << QStringList{QStringLiteral("iID"), QStringLiteral("sName")}
                                     << " IID,SNAME ";
        QTest::newRow("a ticked iIDEmRece is not the id")
            << QStringList{QStringLiteral("sEmRece"), QStringLiteral("iIDEmRece")}
            << " IID,SEMRECE,IIDEMRECE ";
        QTest::newRow("Chinese-free letters only") << QStringList{QStringLiteral("sSelf1")} << " IID,SSELF1 ";
    }
    void selectList() {
        QFETCH(QStringList, names);
        QFETCH(QString, selectList);
        QCOMPARE(list::buildSelectList(names), selectList);
    }

    // On the seeded catalogue: the rows in order, without the withheld and never-offered columns.
    void loadsTheSeededSet() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        ConnectionPool pool;
        pool.setServer(QStringLiteral("127.0.0.1"), server.port());
        pool.setToken(server.token());
        TClientQuery q(pool);

        const auto names = [](const QList<list::ColumnRow>& rows) {
            QStringList out;
            for (const list::ColumnRow& r : rows) out << r.fieldName;
            return out;
        };
        const auto saleBill = list::loadColumnSet(q, request(6025, rightsWith({8})));
        QVERIFY(saleBill);
        const QStringList bill = names(*saleBill);
        QVERIFY(bill.contains(QStringLiteral("sCustom")));
        for (const char* gone : {"sCusLM", "sPhoneCust", "sInProAdd", "fReserve1", "fReserve2"})
            QVERIFY2(!bill.contains(QLatin1StringView(gone)), gone);

        const auto customers = list::loadColumnSet(q, request(6061, rightsWith({})));
        QVERIFY(customers);
        QCOMPARE(customers->first().fieldName, QStringLiteral("sName"));
        QCOMPARE(customers->first().caption, QStringLiteral("客户单位"));
        QVERIFY(customers->first().shown);
        QVERIFY(!names(*customers).contains(QStringLiteral("iID")));  // never offered
        for (qsizetype i = 1; i < customers->size(); ++i)
            QVERIFY(customers->at(i - 1).order <= customers->at(i).order);
        const auto source = std::find_if(customers->begin(), customers->end(),
                                         [](const list::ColumnRow& r) { return r.fieldName == u"sOringal"; });
        QVERIFY(source != customers->end());
        QVERIFY(source->groupable());
        QCOMPARE(source->lookupType(), 7073);
        QVERIFY(!q.Active());

        const auto products = list::loadColumnSet(q, request(7003, rightsWith({6})));
        QVERIFY(products);
        QVERIFY(!names(*products).contains(QStringLiteral("fReserve1")));
        QVERIFY(names(*list::loadColumnSet(q, request(7003, rightsWith({}))))
                    .contains(QStringLiteral("fReserve1")));
    }

    // After its first fill a view widens a column to its values: whole for a category, an option
    // word, a date, a figure or a document number; up to a usual company name for other text; never
    // narrower than it was, and a column hidden by its width stays hidden.
    void fittedWidth_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("lookupType");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("needed");
        QTest::addColumn<QString>("expected");  // "needed", "width" or "name": the usual name's width
        QTest::newRow("category cut") << "sSortName" << 0 << "所有销售单据" << 64 << 90 << "needed";
        QTest::newRow("category wide enough") << "sSortName" << 0 << "批发" << 96 << 40 << "width";
        QTest::newRow("option word") << "sZone" << 7069 << "电子科技" << 40 << 70 << "needed";
        QTest::newRow("date") << "dDate" << 0 << "2026-12-16" << 60 << 80 << "needed";
        QTest::newRow("document number in any column")
            << "sName" << 0 << "XS-261216-000012" << 80 << 500 << "needed";
        QTest::newRow("phone number") << "sPhone" << 0 << "0571-84977890" << 64 << 100 << "needed";
        QTest::newRow("company name")
            << "sReserve2" << 0 << "天津鼎盛电子科技有限责任公司" << 80 << 120 << "needed";
        QTest::newRow("memo beyond a name") << "sMemo" << 0 << "很长的备注" << 80 << 900 << "name";
        QTest::newRow("wider stored width kept") << "sMemo" << 0 << "短" << 300 << 40 << "width";
        QTest::newRow("hidden by its width") << "sMemo" << 0 << "短" << 0 << 40 << "width";
    }
    void fittedWidth() {
        QFETCH(QString, field);
        QFETCH(int, lookupType);
        QFETCH(QString, firstValue);
        QFETCH(int, width);
        QFETCH(int, needed);
        QFETCH(QString, expected);
        QTreeWidget view;
        list::ColumnRow row;
        row.fieldName = field;
        row.fieldType = lookupType > 0 ? 2 : 0;
        row.fieldSort = lookupType;
        list::describeColumn(row, 6061);
        // What a memo of any length gets: the usual name's width.
        list::ColumnRow memo;
        memo.fieldName = QStringLiteral("sMemo");
        const int name = list::fittedWidth(memo, QString(), 1, 100000, view);
        QVERIFY(name > 120 && name < 400);
        const int want = expected == u"needed" ? needed : expected == u"width" ? width : name;
        QCOMPARE(list::fittedWidth(row, firstValue, width, needed, view), want);
    }

    void failureShowsItsMessage() {
        ConnectionPool pool;
        pool.setServer(QStringLiteral("127.0.0.1"), 1);  // nobody listens
        pool.setTimeouts(2000, 2000);
        TClientQuery q(pool);
        ui::DialogRecorder recorder;
        QVERIFY(!list::loadColumnSet(q, request(6061, rightsWith({}))));
        QCOMPARE(recorder.entries().size(), 1);
    }
};

ORDIX_TEST(TestColumnSet)
#include "test_columnset.moc"

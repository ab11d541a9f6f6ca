// The notices of a cooperation slip's and a work assignment's save: who tells whom, with which text,
// by the login name compared exactly; a user on both sides sends both; without a subject nothing.
#include <QTest>

#include "cooperationrules.h"
#include "testregistry.h"

namespace co = office::cooperation;
namespace as = office::assignment;

using Notices = QList<office::WorkNotice>;
Q_DECLARE_METATYPE(Notices)
Q_DECLARE_METATYPE(co::Slip)
Q_DECLARE_METATYPE(as::Work)

namespace {

const QDate Day(2026, 3, 9);

co::Slip slip(const QString& initiator, const QString& cooperator, const QString& copies,
              const QString& subject = QStringLiteral("展会布置")) {
    return {.initiator = initiator,
            .initiatorDept = QStringLiteral("市场部"),
            .cooperator = cooperator,
            .cooperatorDept = QStringLiteral("设计部"),
            .copies = copies,
            .subject = subject,
            .status = QStringLiteral("进行中"),
            .date = Day};
}

as::Work work(const QString& assigner, const QString& performer, const QString& copies,
              const QString& subject = QStringLiteral("月报汇总")) {
    return {.assigner = assigner,
            .assignerDept = QStringLiteral("总经办"),
            .performer = performer,
            .performerDept = QStringLiteral("财务部"),
            .copies = copies,
            .subject = subject,
            .status = QStringLiteral("未开始"),
            .date = Day};
}

}  // namespace

class TestCooperationRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slipNotices_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<co::Slip>("slip");
        QTest::addColumn<Notices>("expected");
        const QString byInitiator = QStringLiteral("[进行中]协作单:展会布置 26-03-09 00:00市场部-admin");
        const QString byCooperator = QStringLiteral("[进行中]协作单:展会布置 26-03-09 00:00设计部-zhang");
        QTest::newRow("initiator") << "admin" << slip("admin", "zhang", "Li,wang")
                                   << Notices{{"zhang,Li,wang", byInitiator}};
        QTest::newRow("no copies: a trailing comma")
            << "admin" << slip("admin", "zhang", "") << Notices{{"zhang,", byInitiator}};
        QTest::newRow("cooperator") << "zhang" << slip("admin", "zhang", "Li")
                                    << Notices{{"admin,Li", byCooperator}};
        QTest::newRow("both sides")
            << "zhang" << slip("zhang", "zhang", "Li")
            << Notices{{"zhang,Li", QStringLiteral("[进行中]协作单:展会布置 26-03-09 00:00市场部-zhang")},
                       {"zhang,Li", byCooperator}};
        QTest::newRow("initiator without cooperator") << "admin" << slip("admin", "", "Li") << Notices{};
        QTest::newRow("a third user") << "Li" << slip("admin", "zhang", "Li") << Notices{};
        QTest::newRow("letter case counts") << "Zhang" << slip("admin", "zhang", "") << Notices{};
        QTest::newRow("no subject") << "admin" << slip("admin", "zhang", "Li", " ") << Notices{};
    }
    void slipNotices() {
        QFETCH(QString, login);
        QFETCH(co::Slip, slip);
        QFETCH(Notices, expected);
        QCOMPARE(co::noticesOf(login, slip), expected);
    }

    void assignmentNotices_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<as::Work>("work");
        QTest::addColumn<Notices>("expected");
        const QString byAssigner =
            QStringLiteral("[未开始]工作分配:月报汇总 26-03-09 00:00分配人:总经办-admin");
        const QString byPerformer =
            QStringLiteral("[未开始]工作分配:月报汇总 26-03-09 00:00执行人:财务部-zhang");
        QTest::newRow("assigner") << "admin" << work("admin", "zhang", "Li")
                                  << Notices{{"zhang,Li", byAssigner}};
        QTest::newRow("performer") << "zhang" << work("admin", "zhang", "")
                                   << Notices{{"admin,", byPerformer}};
        QTest::newRow("work for himself")
            << "admin" << work("admin", "admin", "Li")
            << Notices{{"admin,Li", byAssigner},
                       {"admin,Li",
                        QStringLiteral("[未开始]工作分配:月报汇总 26-03-09 00:00执行人:财务部-admin")}};
        QTest::newRow("no performer yet") << "admin" << work("admin", "", "Li") << Notices{};
        QTest::newRow("a third user") << "Li" << work("admin", "zhang", "Li") << Notices{};
        QTest::newRow("no subject") << "admin" << work("admin", "zhang", "Li", "") << Notices{};
    }
    void assignmentNotices() {
        QFETCH(QString, login);
        QFETCH(as::Work, work);
        QFETCH(Notices, expected);
        QCOMPARE(as::noticesOf(login, work), expected);
    }
};

ORDIX_TEST(TestCooperationRules)
#include "test_cooperationrules.moc"

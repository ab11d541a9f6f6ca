// What a work report lets each user change, when its save asks to approve, and the exact notices:
// names compared trimmed and exactly, no administrator exception.
#include <QTest>

#include "testregistry.h"
#include "workreportrules.h"

namespace rp = office::report;

namespace {

const rp::Stored Pending{QStringLiteral("zhang"), QStringLiteral("admin "), QStringLiteral("待批示")};
const rp::Stored Approved{QStringLiteral("zhang"), QStringLiteral("admin"), QStringLiteral("已批示")};
const rp::Stored Self{QStringLiteral("zhang"), QStringLiteral("zhang"), QStringLiteral("待批示")};

}  // namespace

class TestWorkReportRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partsByUser() {
        struct Row {
            const char* name;
            QString login;
            rp::Stored stored;
            bool isNew;
            rp::Parts expected;
        };
        const QList<Row> rows{
            {"new report", QStringLiteral("Li"), {}, true, {true, true, false, false, true}},
            {"reporter, pending", QStringLiteral("zhang"), Pending, false, {true, false, false, false, true}},
            {"reporter, approved",
             QStringLiteral("zhang"),
             Approved,
             false,
             {false, false, false, false, true}},
            {"approver", QStringLiteral("admin"), Pending, false, {false, true, true, true, true}},
            {"approver after approval",
             QStringLiteral("admin"),
             Approved,
             false,
             {false, true, true, true, true}},
            {"reporter approving himself",
             QStringLiteral("zhang"),
             Self,
             false,
             {true, true, true, true, true}},
            {"a third user", QStringLiteral("Li"), Pending, false, {false, false, false, false, false}},
            {"the approver's name in other letters",
             QStringLiteral("Admin"),
             Pending,
             false,
             {false, false, false, false, false}},
            {"nobody named",
             QString(),
             rp::Stored{QString(), QString(), QStringLiteral("待批示")},
             false,
             {false, false, false, false, false}},
        };
        for (const Row& r : rows) QVERIFY2(rp::partsFor(r.login, r.stored, r.isNew) == r.expected, r.name);
    }

    void theApprovalQuestion() {
        const QString verdict = QStringLiteral("同意");
        QVERIFY(rp::asksApproval(QStringLiteral("admin"), Pending, verdict, QStringLiteral("待批示")));
        QVERIFY(!rp::asksApproval(QStringLiteral("admin"), Pending, QStringLiteral("  "),
                                  QStringLiteral("待批示")));
        QVERIFY(!rp::asksApproval(QStringLiteral("admin"), Pending, verdict, QStringLiteral("已作废")));
        QVERIFY(!rp::asksApproval(QStringLiteral("zhang"), Pending, verdict, QStringLiteral("待批示")));
    }

    void notices() {
        const rp::Report report{.reporter = QStringLiteral("zhang"),
                                .reporterDept = QStringLiteral("销售部"),
                                .approver = QStringLiteral("admin"),
                                .approverDept = QStringLiteral("总经办"),
                                .subject = QStringLiteral("三月工作"),
                                .status = QStringLiteral("已批示"),
                                .date = QDate(2026, 3, 9)};
        const office::WorkNotice toReporter{
            QStringLiteral("zhang"),
            QStringLiteral("[已批示]工作报告:三月工作 26-03-09 00:00批示人:总经办-admin")};
        const office::WorkNotice toApprover{
            QStringLiteral("admin"),
            QStringLiteral("[已批示]工作报告:三月工作 26-03-09 00:00报告人:销售部-zhang")};
        QCOMPARE(rp::noticesOf(QStringLiteral("admin"), report), QList<office::WorkNotice>{toReporter});
        QCOMPARE(rp::noticesOf(QStringLiteral("zhang"), report), QList<office::WorkNotice>{toApprover});
        QVERIFY(rp::noticesOf(QStringLiteral("Li"), report).isEmpty());
        rp::Report self = report;
        self.approver = QStringLiteral("zhang");
        QCOMPARE(rp::noticesOf(QStringLiteral("zhang"), self).size(), 2);
        rp::Report untitled = report;
        untitled.subject = QStringLiteral(" ");
        QVERIFY(rp::noticesOf(QStringLiteral("admin"), untitled).isEmpty());
        rp::Report noApprover = report;
        noApprover.approver.clear();
        QVERIFY(rp::noticesOf(QStringLiteral("zhang"), noApprover).isEmpty());
    }
};

ORDIX_TEST(TestWorkReportRules)
#include "test_workreportrules.moc"

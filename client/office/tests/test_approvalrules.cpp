// Who may change which part of an approval document: the rules in order, a later one deciding for a
// user who holds two roles, and a user who is none of the people.
#include <QTest>

#include "approvalrules.h"
#include "testregistry.h"

namespace ap = office::approval;

Q_DECLARE_METATYPE(ap::Parts)
Q_DECLARE_METATYPE(ap::Stored)

namespace {

// Submitter admin, first reviewer zhang, final approver and reviewer Li.
ap::Stored document(const QString& first, const QString& final, const QString& state) {
    return {.people = {QStringLiteral("admin"), QStringLiteral("zhang"), QStringLiteral("Li"),
                       QStringLiteral("Li")},
            .firstResult = first,
            .finalResult = final,
            .state = state};
}

// submission, first review, first reviewer's name, final review, print panel, save
ap::Parts parts(bool submission, bool first, bool firstName, bool final, bool print = true,
                bool save = true) {
    return {submission, first, firstName, final, print, save};
}

}  // namespace

class TestApprovalRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partsByLoginAndState_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<ap::Stored>("doc");
        QTest::addColumn<ap::Parts>("expected");
        const ap::Stored submitted = document({}, {}, ap::StateFirstPending);
        const ap::Stored firstAgreed = document(ap::Agreed, {}, ap::StateFinalPending);
        const ap::Stored done = document(ap::Agreed, ap::Agreed, ap::StateFinalDone);
        QTest::newRow("submitter, submitted") << "admin" << submitted << parts(true, false, true, false);
        QTest::newRow("submitter, reviewed") << "admin" << firstAgreed << parts(false, false, true, false);
        QTest::newRow("first reviewer, submitted")
            << "zhang" << submitted << parts(false, true, false, false);
        QTest::newRow("first reviewer, reviewed")
            << "zhang" << firstAgreed << parts(false, false, false, false);
        QTest::newRow("final approver, pending") << "Li" << firstAgreed << parts(false, false, true, true);
        QTest::newRow("final approver, done") << "Li" << done << parts(false, false, true, false);
        // A final result without the final state (written elsewhere) leaves the part open.
        QTest::newRow("final approver, result not done")
            << "Li" << document({}, ap::Refused, ap::StateFirstPending) << parts(false, false, true, true);
        QTest::newRow("fourth user") << "wang" << submitted << parts(false, true, true, true, false, false);
        QTest::newRow("fourth user, done") << "wang" << done << parts(false, true, true, true, false, false);
        // Names are trimmed and compared exactly.
        QTest::newRow("padded login") << " admin " << submitted << parts(true, false, true, false);
        QTest::newRow("other case") << "ADMIN" << submitted << parts(false, true, true, true, false, false);
        QTest::newRow("empty login") << "" << document({}, {}, {})
                                     << parts(false, true, true, true, false, false);
        // Submitter and first reviewer at once: the first reviewer's rule opens the first review.
        ap::Stored both = submitted;
        both.people.firstReviewer = QStringLiteral("admin");
        QTest::newRow("submitter and first reviewer") << "admin" << both << parts(false, true, false, false);
        // First reviewer and final approver: the final approver's rule closes the first review.
        ap::Stored firstAndFinal = firstAgreed;
        firstAndFinal.people.firstReviewer = QStringLiteral("Li");
        QTest::newRow("first reviewer and final approver")
            << "Li" << firstAndFinal << parts(false, false, false, true);
    }
    void partsByLoginAndState() {
        QFETCH(QString, login);
        QFETCH(ap::Stored, doc);
        QFETCH(ap::Parts, expected);
        const ap::Parts got = ap::partsFor(login, doc);
        QVERIFY2(got == expected, qPrintable(QStringLiteral("%1%2%3%4%5%6")
                                                 .arg(got.submission)
                                                 .arg(got.firstReview)
                                                 .arg(got.firstReviewerName)
                                                 .arg(got.finalReview)
                                                 .arg(got.printPanel)
                                                 .arg(got.save)));
    }

    void attachmentsAreForTheSubmitterAndReviewers() {
        ap::People p{QStringLiteral("admin"), QStringLiteral("zhang"), QStringLiteral("Li"),
                     QStringLiteral("Li")};
        for (const char* user : {"admin", "zhang", "Li"})
            QVERIFY2(ap::rolesOf(QString::fromLatin1(user), p).handlesAttachments(), user);
        QVERIFY(!ap::rolesOf(QStringLiteral("wang"), p).handlesAttachments());
        // The final approver alone, once the final reviewer was written otherwise, may not.
        p.finalReviewer = QStringLiteral("zhao");
        QVERIFY(!ap::rolesOf(QStringLiteral("Li"), p).handlesAttachments());
    }
};

ORDIX_TEST(TestApprovalRules)
#include "test_approvalrules.moc"

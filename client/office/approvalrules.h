// The approval document's rules without widgets: who the login user is to a document, which parts
// of the form that user may change, and the notices each kind of save sends. The form shows the
// parts and its save reads the same answers, so a control enabled by mistake still cannot write a
// part the user may not change.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace office::approval {

inline const QString StateFirstPending = QStringLiteral("待初审");
inline const QString StateFirstDone = QStringLiteral("已初审");
inline const QString StateFinalPending = QStringLiteral("待终审");
inline const QString StateFinalDone = QStringLiteral("已终审");
inline const QString Agreed = QStringLiteral("同意");
inline const QString Refused = QStringLiteral("不同意");
inline const QString AwaitingPayment = QStringLiteral("等待拨款");

// The four people of a document, user names as stored.
struct People {
    QString submitter;      // sLMoffer
    QString firstReviewer;  // smidstconlm
    QString finalApprover;  // sLmConfirm
    QString finalReviewer;  // slastConLm
};

// What the login user is to the document; names trimmed, compared exactly.
struct Roles {
    bool submitter = false;
    bool firstReviewer = false;
    bool finalApprover = false;
    bool finalReviewer = false;
    bool any() const { return submitter || firstReviewer || finalApprover || finalReviewer; }
    // Attachments may be added or deleted by these three.
    bool handlesAttachments() const { return submitter || firstReviewer || finalReviewer; }
};
Roles rolesOf(const QString& login, const People& people);

// The stored document as the rules read it.
struct Stored {
    People people;
    QString firstResult;
    QString finalResult;
    QString state;
};

// Which parts of a stored document the user may change.
struct Parts {
    bool submission = true;         // Pnl_sLMoffer and the content memo
    bool firstReview = true;        // Pnl_smidstconlm
    bool firstReviewerName = true;  // Edt_smidstconlm and its picker
    bool finalReview = true;        // Pnl_slastConLm
    bool printPanel = true;         // Pnl_Print as a whole
    bool save = true;               // 保存

    bool operator==(const Parts&) const = default;
};
// The rules in their order, a later one deciding where two roles of one user differ.
Parts partsFor(const QString& login, const Stored& doc);

// One notice: its recipients (comma-separated user names) and its text.
struct Notice {
    QString to;
    QString text;
    bool operator==(const Notice&) const = default;
};

// What a save did, for its notices: values as written.
struct SaveFacts {
    bool newDocument = false;
    bool firstReviewed = false;  // the user passed the first-review step
    bool finalReviewed = false;  // the user passed the final-review step
    QDate date;
    QString number;
    QString subject;
    QString state;
    People people;
    QString firstResult;
    QString finalResult;
    QString copies;
};
// The notices of a save in the order they go out.
QList<Notice> noticesOf(const SaveFacts& s);

// Day 0, which an empty review date is stored as.
inline QDate zeroDay() {
    return QDate(1899, 12, 30);
}

}  // namespace office::approval

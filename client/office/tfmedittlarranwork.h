// TFmEdittlarranwork "工作分配": the record form of module 6040 (also opened through its own view
// 6060 "分配我的工作"), one work assignment over tlarranwork: an assigner hands a piece of work to a
// performer, with planned and actual dates, copies to other users and the assigner's evaluation.
// Work reports and evaluations link to it by iFk6040.
//
// Who may change what follows from the assignment as loaded (cooperationrules.h): the assigner
// everything, the performer all but the assignment itself until it is evaluated and nothing after,
// anyone else nothing. The save repeats the rules: a user they shut out cannot save, and the
// assignment's own columns are written as loaded where the user may not change them. The assigner
// of a stored assignment never changes; a new one's is the user who creates it.
//
// Empty actual dates are stored as day 0 and show empty. Notices go out after a successful write
// (mode -2) while "自动发消息" is ticked.
#pragma once

#include <QList>

#include "cooperationrules.h"
#include "record/recordform.h"

class QCheckBox;

class TFmEdittlarranwork : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6040;
    static constexpr int OwnView = 6060;

    TFmEdittlarranwork(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The people and the evaluation the rules read: as loaded, or as the editors hold them while
    // the assignment is new.
    office::assignment::Stored stored();
    // What the login user may change now.
    office::assignment::Parts parts();
    // The notices the last successful save sent (none with 自动发消息 unticked).
    const QList<office::WorkNotice>& sentNotices() const { return m_sent; }

    QCheckBox* CHB_AutoMsgRmd;

protected:
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void applyParts(const office::assignment::Parts& parts);
    // Says why the rules shut the user out of saving; false when they do.
    bool mayWrite(const office::assignment::Parts& parts);
    QString text(QStringView column) const;

    QList<office::WorkNotice> m_sent;
};

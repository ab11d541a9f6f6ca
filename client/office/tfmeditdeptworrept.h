// TFmEditdeptworrept "工作报告": the record form of module 6051 (also opened through its own view
// 6081 "我的工作报告"), one work report over tldeptworrept: a reporter reports to an approver, who
// answers with a verdict, a score and an approval text. A report may name the work assignment it
// reports on (iFk6040); opened from an assignment, a new one starts linked to it.
//
// The form has four parts: the report panel with the summary, the approval bar (approver, status,
// approval date) and the approval panel that "显示批示内容>" opens and collapses. Who may change what
// follows from the report as loaded (workreportrules.h): the reporter the report while it waits for
// approval, the approver the approval part, anyone else nothing. The save repeats the rules: a user
// they shut out cannot save, and a part the user may not change is written as loaded.
//
// An approver who saves a pending report with a verdict is asked whether it is approved. Notices go
// out after a successful write (mode -2) while "自动发消息" is ticked. No print.
#pragma once

#include <QList>

#include "record/recordform.h"
#include "workreportrules.h"

class QCheckBox;

class TFmEditdeptworrept : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6051;
    static constexpr int OwnView = 6081;

    TFmEditdeptworrept(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The people and status the rules read: as loaded.
    office::report::Stored stored();
    office::report::Parts parts();
    // The linked assignment, -1 none.
    qint64 linkedWork();
    // Whether the approval panel is open.
    bool approvalShown() const { return m_approvalShown; }
    const QList<office::WorkNotice>& sentNotices() const { return m_sent; }

    QCheckBox* CHB_AutoMsgRmd;
    QPushButton* Btn_ShowEvalue;
    QPushButton* Btn_Arranwork;
    QWidget* Pnl_Report = nullptr;
    QWidget* Pnl_EvalueN = nullptr;
    QWidget* Pnl_Evalue = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void applyParts(const office::report::Parts& parts);
    void showApproval(bool shown);
    void pickWork();
    QString text(QStringView column) const;

    QList<office::WorkNotice> m_sent;
    bool m_firstNew = true;
    bool m_approvalShown = false;
    bool m_usersListed = false;
};

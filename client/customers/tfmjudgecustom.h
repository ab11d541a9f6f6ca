// TFmJudgeCustom "审核单位资料": the newest customer companies not yet approved (at most 100), one of
// which the reviewer marks approved (tlcustomercom.sJudge := "已审核"), optionally telling its
// salesperson by an internal message. Opened from an own-records view (6104, 6105, 6106), a sales
// supervisor ("销售主管") sees only the customers whose salesperson field is exactly the name of a
// user of his group.
//
// Approving needs the audit right (position 4) of the module the window was opened with. Each row of
// LV_Main holds the company id under Qt::UserRole of column 0; column 2 is the salesperson.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class TDM;

class TFmJudgeCustom : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxRows = 100;
    // The marker of a user who is no supervisor.
    static constexpr int NoSupervisor = -100;

    TFmJudgeCustom(TDM& dm, int baseCode, int moduleCode, QWidget* parent = nullptr);

    int BaseCode;
    int ModuleCode;
    QString RightsString;
    // Comma-joined names of the supervisor's group; the group number, or NoSupervisor.
    QString SupervisedUsers;
    int SupervisorGroup = NoSupervisor;

    QCheckBox* CHB_SendMsg;
    QTreeWidget* LV_Main;
    QPushButton* SBtn_Refresh;
    QPushButton* SBtn_Judge;
    QPushButton* SBtn_Close;

public Q_SLOTS:
    // A failed query says so and leaves the list as it was.
    bool Fill();
    // True when the selected company was approved.
    bool SBtn_JudgeClick();

private:
    TDM& m_dm;
};

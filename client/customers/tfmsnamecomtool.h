// TFmsnamecomtool "重复客户分析": the customer companies that share a name with another, over the whole
// customer table whichever list opened it, each run of one name in one background colour (white and
// light grey by turns). A row opens in the company form; ticked rows are deleted in one go.
//
// Deleting needs the delete right (position 13) of the module the window was opened with. Each
// ticked company is deleted as the customer lists delete it (registry/recorddelete.h): one that
// documents, money or contact records name is refused with their numbers, the others go with their
// contacts. A company refused or whose delete failed keeps its row. Each row of LV_Main holds the
// company id under Qt::UserRole of column 0.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmsnamecomtool : public QDialog {
    Q_OBJECT
public:
    // The background of every other run of one name (stored $EEEEEE).
    static constexpr QRgb GroupShade = 0xFFEEEEEE;

    TFmsnamecomtool(TDM& dm, int moduleCode, QWidget* parent = nullptr);

    int ModuleCode;
    QString RightsString;

    QTreeWidget* LV_Main;
    QPushButton* SBtn_Analyse;
    QPushButton* SBtn_View;
    QPushButton* SBtn_Delete;
    QPushButton* SBtn_Close;
    // The delete bar and its buttons.
    QWidget* Pnl_Delete;
    QPushButton* SBtn_SelectAll;
    QPushButton* SBtn_Invert;
    QPushButton* SBtn_ExecDelete;
    QPushButton* SBtn_Cancel;

public Q_SLOTS:
    // A failed query says so, leaves the list and disables "查看" and "删除".
    bool SBtn_AnalyseClick();
    void SBtn_ViewClick();
    void SBtn_DeleteClick();
    void SBtn_CancelClick();
    // The number of companies deleted.
    int SBtn_ExecDeleteClick();

private:
    void openRow(QTreeWidgetItem* item);
    void showChecks(bool on);

    TDM& m_dm;
};

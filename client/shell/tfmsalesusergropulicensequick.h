// TFmSalesUserGropuLicensequick ("用户组"): the small dialog in which the user administration adds
// or renames one user group. Lbl_ID's "Tag" is the group number (-1: a new group) and holds the
// saved number afterwards; GroupOrder is the place a new group takes in the group lists. A rename
// changes the group's row and its users' copy of the name together (UserRights::RenameGroup), so no
// user is left with the old name.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFmSalesUserGropuLicensequick : public QDialog {
    Q_OBJECT
public:
    explicit TFmSalesUserGropuLicensequick(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* Edit_UserGropuName;
    QLabel* Lbl_ID;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Cancel;
    int GroupOrder = 0;

public Q_SLOTS:
    void SBtn_SaveClick();

private:
    // The number the group has, or 0 after a failure (shown).
    int SaveGroup(int groupNo, const QString& name);

    TDM& m_dm;
};

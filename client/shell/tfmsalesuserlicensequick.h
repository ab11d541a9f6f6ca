// TFmSalesUserLicensequick ("用户"): the small dialog in which the user administration adds or
// edits one user: the name and the group. Lbl_ID's "Tag" is the user id (-1 or 0: a new user) and
// holds the saved id afterwards; SBtn_Save's "Tag" becomes 10 once the user is saved, and the
// dialog then closes Accepted. A new user is enabled; an edit never touches the enabled state.
//
// The name is trimmed and refused when it is "admin" in any letter case, when the relays, comma
// lists or message lines could not carry it (usernamecheck.h), or when another user already has it
// (letter case aside): names key the people fields, the sales supervisor and the typed login.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFmSalesUserLicensequick : public QDialog {
    Q_OBJECT
public:
    explicit TFmSalesUserLicensequick(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* Edit_UserName;
    QComboBox* CBB_UserGroup;
    QLabel* Lbl_ID;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Cancel;

    // Fills the group list (FormCreate); a failure says so and leaves it empty.
    void FillGroups();
    // Chooses the group of that number; false when the list has none.
    bool selectGroup(int groupNo);
    // The group list's chosen number and name (-1 and empty without a choice).
    int groupNo() const;
    QString groupName() const;

public Q_SLOTS:
    void SBtn_SaveClick();

private:
    // Adds (id <= 0) or changes the user; the id it has, or 0 after a failure (shown).
    int SaveUser(int groupNo, const QString& groupName, int id, const QString& name);

    TDM& m_dm;
};

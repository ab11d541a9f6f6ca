// TFmToolModUserPassWo: the dialog in which the logged-in user changes his own login password.
//
// It always acts on the session's own user: the server's has-password and change-password
// functions take the user from the session, never from the dialog. A user without a password sees
// no old-password field. Entries are trimmed. The dialog closes (Accepted) only after the server
// stored the new password; every failure keeps it open with its message.
#pragma once

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFmToolModUserPassWo : public QDialog {
    Q_OBJECT
public:
    explicit TFmToolModUserPassWo(TDM& dm, QWidget* parent = nullptr);

    QLabel* Lbl_UserName;
    QLabel* Lbl_OldPasswo;
    QLineEdit* Edit_OldPasswo;
    QLineEdit* Edit_NewPasswo;
    QLineEdit* Edit_NewPasswo2;
    QPushButton* BitBtn_Ok;

public Q_SLOTS:
    void BitBtn_OkClick();
    void Edit_NewPasswo2Change();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow

private:
    TDM& m_dm;
    QFormLayout* m_form = nullptr;
    bool m_shown = false;
};

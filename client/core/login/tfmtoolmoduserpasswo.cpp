#include "login/tfmtoolmoduserpasswo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "login/loginmessages.h"
#include "query/accountcalls.h"
#include "query/queryfailure.h"
#include "wireservice.h"

TFmToolModUserPassWo::TFmToolModUserPassWo(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmToolModUserPassWo"));
    setWindowTitle(QString::fromUtf8("修改登陆密码"));
    Lbl_UserName = FormWidgets::label("Lbl_UserName", "", this);
    Lbl_OldPasswo = FormWidgets::label("Lbl_OldPasswo", "原密码：", this);
    Edit_OldPasswo = FormWidgets::passwordEdit("Edit_OldPasswo", this);
    Edit_NewPasswo = FormWidgets::passwordEdit("Edit_NewPasswo", this);
    Edit_NewPasswo2 = FormWidgets::passwordEdit("Edit_NewPasswo2", this);
    BitBtn_Ok = FormWidgets::button("BitBtn_Ok", "确定修改", this);
    // Enter changes the password from any of the edits; Esc closes the dialog.
    FormWidgets::setDefaultButton(this, BitBtn_Ok);

    m_form = new QFormLayout;
    m_form->addRow(QString::fromUtf8("用户："), Lbl_UserName);
    m_form->addRow(Lbl_OldPasswo, Edit_OldPasswo);
    m_form->addRow(QString::fromUtf8("新密码："), Edit_NewPasswo);
    m_form->addRow(QString::fromUtf8("确认密码："), Edit_NewPasswo2);
    auto* box = new QVBoxLayout(this);
    box->addLayout(m_form);
    box->addWidget(BitBtn_Ok, 0, Qt::AlignRight);

    connect(BitBtn_Ok, &QPushButton::clicked, this, &TFmToolModUserPassWo::BitBtn_OkClick);
    connect(Edit_NewPasswo2, &QLineEdit::textChanged, this, &TFmToolModUserPassWo::Edit_NewPasswo2Change);
    connect(Edit_NewPasswo, &QLineEdit::textChanged, this, &TFmToolModUserPassWo::Edit_NewPasswo2Change);
}

void TFmToolModUserPassWo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    Lbl_UserName->setText(m_dm.CurrentUserName);
    bool hasPassword = true;
    try {
        hasPassword = AccountCalls(m_dm.dmNormal().pool()).hasPassword();
    } catch (const WireError&) {
        // Unknown: the old password is asked for, and the server checks it.
    }
    // The whole row goes, so no gap stands where the old password was asked for.
    m_form->setRowVisible(Edit_OldPasswo, hasPassword);
    if (hasPassword)
        Edit_OldPasswo->setFocus();
    else
        Edit_NewPasswo->setFocus();
    adjustSize();
}

void TFmToolModUserPassWo::Edit_NewPasswo2Change() {
    QPalette p = Edit_NewPasswo2->palette();
    p.setColor(QPalette::Text,
               Edit_NewPasswo2->text().trimmed() != Edit_NewPasswo->text().trimmed() ? Qt::red : Qt::black);
    Edit_NewPasswo2->setPalette(p);
}

void TFmToolModUserPassWo::BitBtn_OkClick() {
    const QString newPassword = Edit_NewPasswo->text().trimmed();
    if (newPassword != Edit_NewPasswo2->text().trimmed()) {
        ui::Dialogs::show(this, client::msg::OwnPwDiffer);
        Edit_NewPasswo->setFocus();
        return;
    }
    // A hidden old-password edit stays empty, which is right for a user without a password.
    const QString oldPassword = Edit_OldPasswo->text();  // compared exactly
    PasswordChange result;
    try {
        result = AccountCalls(m_dm.dmNormal().pool()).changePassword(oldPassword, newPassword);
    } catch (const WireError& e) {
        QueryFailure::show(e, &client::msg::OwnPwFailed, this);
        Edit_NewPasswo->setFocus();
        return;
    }
    switch (result) {
        case PasswordChange::Ok:
            ui::Dialogs::show(this, client::msg::OwnPwDone);
            accept();
            return;
        case PasswordChange::WrongPassword:
        case PasswordChange::Bound:
            ui::Dialogs::show(this, client::msg::OwnPwWrongOld);
            Edit_OldPasswo->setFocus();
            return;
        case PasswordChange::TooLong:
            ui::Dialogs::show(this, client::msg::PasswordTooLong,
                              {QString::number(WireService::MaxPasswordLength)});
            Edit_NewPasswo->setFocus();
            return;
        case PasswordChange::Empty:
        case PasswordChange::Failed:
            ui::Dialogs::show(this, client::msg::OwnPwFailed);
            Edit_NewPasswo->setFocus();
            return;
    }
}

// TDM's members that open the login windows, kept beside them: the data module's folder includes
// none of the windows built on it.
#include <memory>

#include "dm/tdm.h"
#include "login/tfmmsgwaitbylogin.h"
#include "login/tfmmylogin.h"
#include "login/tfmtoolmoduserpasswo.h"

void TDM::ShowLoginWait(int mode) {
    if (mode == 0) {
        if (!m_loginWait) m_loginWait = std::make_unique<client::TFmMsgWaitByLogin>();
        m_loginWait->show();
    } else if (mode == 1 && m_loginWait) {
        m_loginWait->close();
    }
}

bool TDM::ShowLoginDialog(int, QWidget* parent) {
    TFmMyLogin login(*this, parent);
    login.exec();
    return LoggedIn;
}

void TDM::ShowChangePassword(QWidget* parent) {
    TFmToolModUserPassWo dialog(*this, parent);
    dialog.exec();
}

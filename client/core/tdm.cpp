#include "tdm.h"

#include "accountcalls.h"
#include "loginmessages.h"
#include "tdmnormal.h"
#include "tfmmylogin.h"
#include "tfmtoolmoduserpasswo.h"
#include "wireerror.h"

TDM::TDM(TdmNormal& dmNormal) : m_dmNormal(dmNormal) {
    for (auto& q : m_queries) q = std::make_unique<TMyClientQuery>(dmNormal.pool());
}

TDM::~TDM() = default;

bool TDM::ShowLoginDialog(int, QWidget* parent) {
    TFmMyLogin login(*this, parent);
    login.exec();
    return LoggedIn;
}

void TDM::ShowChangePassword(QWidget* parent) {
    TFmToolModUserPassWo dialog(*this, parent);
    dialog.exec();
}

bool TDM::CheckAdminPassword(const QString& password) {
    try {
        return AccountCalls(m_dmNormal.pool()).verifyAdminPassword(password);
    } catch (const WireError&) {
        return false;
    }
}

bool TDM::HasProducts(QWidget* parent) {
    TMyClientQuery& q = query(1);
    q.Close();
    q.SQL = QStringLiteral("SELECT Count(iID) as Mycount FROM qdhproductinfo");
    if (!q.tryOpen(client::msg::HasProductsFailed, parent)) return false;
    const bool any = q.field(u"Mycount").asInteger() > 0;
    q.Close();
    return any;
}

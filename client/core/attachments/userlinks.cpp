#include "attachments/userlinks.h"

#include "attachments/attachmentmessages.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"

int UserLinks::ImageIndex(int kind, bool isDefault) {
    switch (kind) {
        case FileLink:
            return isDefault ? 32 : 8;
        case MailAddress:
            return isDefault ? 169 : 134;
        case Favourite:
            return 138;
        default:
            return -1;
    }
}

bool UserLinks::SaveUserOption(const QString& caption, const QString& target, bool isDefault, qint64& rowId,
                               int operation) {
    if (operation >= 0) {
        if (rowId <= 0 && !QueryFailure::guard([&] { rowId = RecordIds(m_pool).NextInisysId(); },
                                               &client::msg::InisysIdFailed, m_parent))
            return false;
        TClientQuery q(m_pool);
        q.SQL = QStringLiteral(
            "INSERT INTO inisys  (iID,iPara1,iPara2,sPara1,sPara2,sPara3,sMemo,iflag) VALUES  "
            "(:aiID,:aiPara1,:aiPara2,:asPara1,:asPara2,:asPara3,:asMemo,:aiflag)");
        q.param(u"aiID") = rowId;
        q.param(u"aiPara1") = m_owner;
        q.param(u"aiPara2") = isDefault ? 1 : 0;
        q.param(u"asPara1") = caption;
        q.param(u"asPara2") = QString();
        q.param(u"asPara3") = QString();
        q.param(u"asMemo") = target;
        q.param(u"aiflag") = operation;
        return q.tryExecSQL(client::msg::UserLinkSaveFailed, m_parent);
    }
    if (operation == MakeDefaultMail) {
        // Only one of the user's own mail addresses can take the mark; anything else would clear
        // the current default and leave none.
        TClientQuery check(m_pool);
        check.SQL = QStringLiteral("SELECT iID FROM inisys WHERE iID=:aiID AND iflag=21 AND iPara1=:aiOwner");
        check.param(u"aiID") = rowId;
        check.param(u"aiOwner") = m_owner;
        if (!check.tryOpen(client::msg::UserLinkClearDefaultFailed, m_parent)) return false;
        if (check.Eof()) return true;
        ClientBatch batch(m_pool);
        ClientParams& clear =
            batch.add(QStringLiteral("UPDATE inisys SET iPara2=:aiPara2 WHERE iflag=21 AND iPara1=:aiOwner"));
        clear[u"aiPara2"] = 0;
        clear[u"aiOwner"] = m_owner;
        ClientParams& mark = batch.add(QStringLiteral(
            "UPDATE inisys SET iPara2=:aiPara2 WHERE iID=:aiID AND iflag=21 AND iPara1=:aiOwner"));
        mark[u"aiPara2"] = 1;
        mark[u"aiID"] = rowId;
        mark[u"aiOwner"] = m_owner;
        return batch.tryExec(client::msg::UserLinkSaveFailed, m_parent);
    }
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("UPDATE inisys SET sPara1=:asPara1 WHERE iID=:aiID AND iPara1=:aiOwner");
    q.param(u"asPara1") = caption;
    q.param(u"aiID") = rowId;
    q.param(u"aiOwner") = m_owner;
    return q.tryExecSQL(client::msg::UserLinkSaveFailed, m_parent);
}

std::optional<QList<UserLinks::Link>> UserLinks::LoadUserOptions(int kind) {
    TClientQuery q(m_pool);
    if (kind == Favourite)
        q.SQL = QStringLiteral(
            "SELECT * FROM inisys WHERE (iID>0) AND (iflag=80 OR iflag=21) AND iPara1=:aiOwner ORDER BY "
            "iflag,iID");
    else {
        q.SQL = QStringLiteral(
            "SELECT * FROM inisys WHERE (iID>0) AND (iflag=:aiflag) AND iPara1=:aiOwner ORDER BY iID");
        q.param(u"aiflag") = kind;
    }
    q.param(u"aiOwner") = m_owner;
    if (!q.tryOpen(client::msg::UserLinkListFailed, m_parent)) return std::nullopt;
    QList<Link> links;
    for (; !q.Eof(); q.Next())
        links << Link{q.field(u"iID").asInteger(), q.field(u"sPara1").asString(),
                      q.field(u"sMemo").asString(), int(q.field(u"iflag").asInteger()),
                      q.field(u"iPara2").asInteger() == 1};
    return links;
}

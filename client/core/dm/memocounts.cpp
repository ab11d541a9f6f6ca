// TDM::CountMemos: the numbers of the login user's notes that the main window's note button, the
// navigation page and the note list show. One COUNT statement; the user id and today are
// parameters.
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/tclientquery.h"
#include "wireerror.h"

int TDM::CountMemos(int kind) const {
    QString condition;
    bool dated = false;
    switch (kind) {
        case 10:
            condition = QStringLiteral("iUserID=:aiUser AND iIDEmRece=:aiUser");
            break;
        case 11:
            condition = QStringLiteral("iUserID=:aiUser");
            break;
        case 20:
            condition = QStringLiteral("iIDEmRece=:aiUser AND iUserID<>:aiUser");
            break;
        case 21:
        case -21:
            condition = QStringLiteral("iEmRead=0 AND iIDEmRece=:aiUser AND iUserID<>:aiUser");
            break;
        case 22:
            condition = QStringLiteral("iEmRead=1 AND iIDEmRece=:aiUser AND iUserID<>:aiUser");
            break;
        case 23:
            condition = QStringLiteral("(iEmRead=0 or dDate>=:adDate) AND iIDEmRece=:aiUser");
            dated = true;
            break;
        default:
            return 0;
    }
    TClientQuery q(m_dmNormal.pool());
    q.SQL = QStringLiteral("SELECT COUNT(iID) as mycount FROM tMemos WHERE ") + condition;
    q.param(u"aiUser") = qint64(CurrentUserId);
    if (dated) q.param(u"adDate") = m_helpers.today();
    try {
        q.Open();
    } catch (const WireError&) {
        return 0;  // the badge simply stays off
    }
    const int n = q.Eof() ? 0 : q.field(0).asInteger();
    q.Close();
    return n;
}

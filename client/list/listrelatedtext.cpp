#include <algorithm>

#include "dm/texthelpers.h"
#include "listrelated.h"
#include "query/sqlquote.h"
#include "registry/moduletraits.h"

namespace list::related {

namespace {

QString n(qint64 value) {
    return QString::number(value);
}

// A date the tables keep for "no date" (day 0 or 1), or none at all.
bool noDate(const QDateTime& at) {
    return !at.isValid() || at.date() <= QDate(1899, 12, 31);
}

}  // namespace

QString formatCondition(const QString& text, const QString& search) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (next == u's') {
                out += search;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString tabBuildStatement(int module, int extraMol, int groupNo) {
    const QString select = QStringLiteral(
        "SELECT DISTINCT a.*,b.sTableNameAli,b.sTableName,b.sIDName,b.sOwnerSortNo FROM TllTableReTable as "
        "a,TllMyTable_f as b");
    if (extraMol == 1)
        return select + QStringLiteral(" WHERE (a.iPKSerNo=") + n(module) + u')' +
               QStringLiteral(" AND (b.ishow=1)") +
               QStringLiteral(" AND (a.iFKSerNo=b.iSerNo) ORDER BY b.sOwnerSortNo");
    return select + QStringLiteral(",tllSysUserLicense as c WHERE (a.iPKSerNo=") + n(module) + u')' +
           QStringLiteral(" AND (c.iSerNo=a.iFKSerNo) AND (c.iUserGroupNo=") + n(groupNo) + u')' +
           QStringLiteral(" AND (b.ishow=1)") +
           QStringLiteral(" AND (a.iFKSerNo=b.iSerNo) ORDER BY b.sOwnerSortNo");
}

bool listsTransfersBothWays(const ModuleTraits& traits, int dataVersion, int relatedCode, int moduleCode) {
    const int base = traits.related(relatedCode).bothWaysOf;
    return dataVersion > 1003 && base != 0 && base == moduleCode;
}

QString relatedStatement(const QString& t, int base, qint64 id, const QString& condition,
                         const QString& search, bool transfers) {
    const QString extra =
        transfers ? QString(QStringLiteral(" OR ") + t + QStringLiteral(".iFKE") + n(base) + u'=' + n(id))
                  : QString();
    const QString where =
        condition.trimmed().isEmpty() ? QString() : QString(QStringLiteral(" AND ") + condition);
    const QString statement = QStringLiteral("SELECT ") + t + QStringLiteral(".* FROM ") + t +
                              QStringLiteral(" WHERE") + QStringLiteral(" (") + t + QStringLiteral(".iFK") +
                              n(base) + u'=' + n(id) + extra + u')' + where +
                              QStringLiteral(" ORDER BY dDATE DESC");
    return formatCondition(statement, search);
}

QString productLinesStatement(const ModuleTraits& traits, int b, int a, qint64 id) {
    const RelatedTraitRow& related = traits.related(a);
    if (!related.linesStatement || related.linesOfBase != b) return QString();
    return QString::fromUtf8(related.linesStatement) + n(id) + QStringLiteral(")") +
           QStringLiteral(" ORDER BY a.dDate DESC");
}

int lineModuleOf(const ModuleTraits& traits, int a) {
    const int line = traits.related(a).lineModule;
    return line != 0 ? line : a;
}

QString productMovesStatement(const ModuleTraits& traits, int a, const QString& productNo,
                              const QString& warehouse, bool allWarehouses, const QString& ownUser) {
    const RelatedTraitRow& moves = traits.related(a);
    if (!moves.movesTable) return QString();
    const QString house = allWarehouses || !moves.movesByWarehouse
                              ? QString()
                              : QString(QStringLiteral(" AND (a.swarehouse=") + sqlquote::literal(warehouse) +
                                        QStringLiteral(") "));
    const QString own = ownUser.isEmpty() || !moves.movesOwnerColumn
                            ? QString()
                            : QString(QStringLiteral(" AND (") + QLatin1StringView(moves.movesOwnerColumn) +
                                      u'=' + sqlquote::literal(ownUser) + u')');
    return QStringLiteral("SELECT a.* FROM ") + QLatin1StringView(moves.movesTable) +
           QStringLiteral(" as a  WHERE (a.") + QLatin1StringView(moves.movesProductColumn) + u'=' +
           sqlquote::literal(productNo) + QStringLiteral(") ") + house + own +
           QStringLiteral(" ORDER BY a.dDate DESC");
}

int tabKind(const ModuleTraits& traits, int b, int a) {
    int kind = 0;
    const RelatedTraitRow& related = traits.related(a);
    if (related.linesStatement && related.linesOfBase == b) kind = 1;
    if (traits.related(b).productMoves) kind = 2;
    if (related.contactTab) kind = 3;
    return kind;
}

QString newButtonCaption(const ModuleTraits& traits, int a) {
    const char* caption = traits.related(a).newButton;
    return caption ? QString::fromUtf8(caption) : u8("添加相关记录");
}

QString fixedTabCaption(const ModuleTraits& traits, int a) {
    const char* caption = traits.related(a).tabCaption;
    return caption ? QString::fromUtf8(caption) : QString();
}

QString ownViewModules(const ModuleTraits& traits, int code) {
    const char* modules = traits.related(code).ownViewModules;
    return modules ? QString::fromLatin1(modules) : QString();
}

int ownViewCode(const ModuleTraits& traits, int a) {
    const int own = traits.related(a).ownViewCode;
    return own != 0 ? own : a;
}

bool offersCards(const ModuleTraits& traits, int a) {
    return traits.related(a).cards;
}

QString cardDayText(const QDateTime& begin, const QDate& today) {
    // No stored date counts from day 0, as the tables keep it.
    const QDate day = begin.isValid() ? begin.date() : QDate(1899, 12, 30);
    const qint64 days = today.daysTo(day);
    if (days == 0) return u8("今天");
    if (days < 0) return n(-days) + u8("天前");
    return n(days) + u8("天后");
}

QString contactRecordCardText(const ContactRecordCard& c, const QDate& today) {
    const QString date = noDate(c.begin) ? QString() : c.begin.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return cardDayText(c.begin, today) + u8("：") + c.name + QStringLiteral("\r\n") + date + u' ' + c.type +
           QStringLiteral(" [") + c.habitus + u']' + QStringLiteral("\r\n") + u8("  单位：") + c.company +
           u8(" 联系人：") + c.contact + QStringLiteral("\r\n") + c.memo;
}

QString contactCardText(const ContactCard& c) {
    const QString sex = c.sex.isEmpty() ? QString() : QString(QStringLiteral(" (") + c.sex + u')');
    const QString date = noDate(c.date) ? QString() : c.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString mobile = c.mobile.isEmpty() ? QString(11, u' ') : c.mobile;
    return u8("姓名：") + c.name + sex + QStringLiteral("\r\n") + c.dept + u' ' + c.duty + u' ' + date +
           QStringLiteral("\r\n") + u8("  手机：") + mobile + u8("    邮件：") + c.mail +
           QStringLiteral("\r\n") + c.memo;
}

}  // namespace list::related

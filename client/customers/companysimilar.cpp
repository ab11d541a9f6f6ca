// The duplicate check of a new company and the rule that tells a person's name from a company's:
// TFmCustomer_Edit::IsPersonName, FindSimilarCompany and the question of the save.
//
// The search looks for a company of the same kind whose short name equals the typed one, whose
// telephone or main-contact mobile holds the typed one, whose name holds the typed one (unless that
// is a person's name), or whose fax, e-mail or address equals the typed one. Only filled fields take
// part; typed "%" and "_" match themselves. The first match by id is reported.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "busycursor.h"
#include "companykinds.h"
#include "companymessages.h"
#include "dm/tdm.h"
#include "gbk.h"
#include "query/clientfield.h"
#include "tfmcustomer_edit.h"
#include "wireerror.h"

namespace {

const char* const PersonWords[] = {"先生", "小姐", "男士", "女士", "哥", "姐",   "阿姨",
                                   "叔",   "经理", "老板", "主任", "总", "老师", "同学"};

// A LIKE pattern holding the text anywhere, its own wildcards escaped with "\".
QString containing(const QString& text) {
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

struct Member {
    const char* column;
    const char* widget;
    bool contained;
};
// In the order the statement lists them, after the short name.
constexpr Member Members[] = {
    {"sPhone", "Edt_sPhone", true},  {"sFax", "Edt_sFax", false},         {"sReserve1", "Edt_sMobel", true},
    {"sEmail", "Edt_sEmail", false}, {"sAddress", "Edt_sAddress", false},
};

}  // namespace

bool TFmCustomer_Edit::IsPersonName(const QString& text) {
    const QByteArray bytes = gbk::encode(text.trimmed());
    if (bytes.size() <= 3 || bytes.size() > 10) return false;
    const QByteArray tail = bytes.right(4);
    for (const char* word : PersonWords)
        if (tail.contains(gbk::encode(QString::fromUtf8(word)))) return true;
    return false;
}

QString TFmCustomer_Edit::similarStatement() const {
    const auto filled = [this](const char* widget) {
        auto* e = qobject_cast<QLineEdit*>(field(widget));
        return e && !e->text().trimmed().isEmpty();
    };
    // An empty short name matches nothing, but the group still needs its first member.
    QString where = filled("Edt_sSimpleName") ? QStringLiteral("(sSimpleName = :asSimpleName) ")
                                              : QStringLiteral("(1=0) ");
    for (const Member& m : Members) {
        if (!filled(m.widget)) continue;
        const QString c = QString::fromLatin1(m.column);
        where += m.contained ? QStringLiteral(" OR (%1 LIKE :a%1 ESCAPE '\\' AND %1<>'') ").arg(c)
                             : QStringLiteral(" OR (%1 = :a%1 AND %1<>'') ").arg(c);
    }
    const QString name = qobject_cast<QLineEdit*>(editor(u"sName"))->text().trimmed();
    if (!name.isEmpty() && !IsPersonName(name))
        where += QStringLiteral(" OR (sName LIKE :asName ESCAPE '\\' AND sName<>'') ");
    return QStringLiteral(
               "SELECT TOP 5 "
               "iID,sNo,sSortName,sName,sPhone,sFax,sWeb,sEmail,dDate,sResponPeople,sWritePeople "
               "FROM %1 WHERE (%2) AND (iID<>:aiID) ORDER BY iID")
        .arg(QString::fromLatin1(m_kind.table), where);
}

TFmCustomer_Edit::Similar TFmCustomer_Edit::FindSimilarCompany(qint64 currentId) {
    Similar result;
    TMyClientQuery& q = dm().query(3);
    q.Close();
    q.SQL = similarStatement();
    const auto typed = [this](const char* widget) {
        return qobject_cast<QLineEdit*>(field(widget))->text().trimmed();
    };
    if (q.SQL.Text().contains(u":asSimpleName")) q.param(u"asSimpleName") = typed("Edt_sSimpleName");
    for (const Member& m : Members) {
        const QString value = typed(m.widget);
        if (value.isEmpty()) continue;
        q.param(QString(u"a" + QString::fromLatin1(m.column))) = m.contained ? containing(value) : value;
    }
    if (q.SQL.Text().contains(u":asName")) q.param(u"asName") = containing(typed("Edt_sName"));
    q.param(u"aiID") = currentId;
    if (!q.tryOpen(customers::msg::SimilarSearchFailed, this) || q.Eof()) {
        q.Close();
        return result;
    }
    result.id = q.field(u"iID").asInteger();
    QString phones = u"[电话]:" + q.field(u"sPhone").asString() + u"\r[传真]:" + q.field(u"sFax").asString();
    const QString user = dm().CurrentUserName;
    if (ownView() && q.field(u"sResponPeople").asString() != user &&
        q.field(u"sWritePeople").asString() != user) {
        result.id = -2;
        if (!dm().HasModuleRight(m_kind.tableCode, 0, this))
            phones = QStringLiteral("[电话]:保密*****\r[传真]:保密*****");
    }
    const QDate entered = q.field(u"dDate").asDateTime().date();
    const QString date =
        !entered.isValid() || entered <= QDate(1899, 12, 31) ? QString() : entered.toString(u"yyyy-MM-dd");
    result.message = u"【已有相似记录】编号:" + q.field(u"sNo").asString() + u"\r【类别】：" +
                     q.field(u"sSortName").asString() + u"\r[名称]：" + q.field(u"sName").asString() + u'\r' +
                     phones + u"\r[业务员]：" + q.field(u"sResponPeople").asString() + u"\r[客服人员]：" +
                     q.field(u"sWritePeople").asString() + u"\r[日期]：" + date + u'\r';
    q.Close();
    return result;
}

// The decision of the save: false stops it (given up, or the similar company loaded in place).
bool TFmCustomer_Edit::duplicateCheck() {
    Similar similar;
    {
        ui::BusyCursor busy;
        similar = FindSimilarCompany(session().id());
    }
    if (similar.message.isEmpty()) return true;
    if (similar.id == -2) {
        if (ui::Dialogs::ask(this, customers::msg::SimilarOthers, {similar.message})) return true;
        ui::Dialogs::show(this, customers::msg::SimilarGivenUp);
        return false;
    }
    switch (ui::Dialogs::askYesNoCancel(this, customers::msg::SimilarFound, {similar.message})) {
        case ui::Dialogs::Answer::Yes:
            return true;
        case ui::Dialogs::Answer::Cancel:
            ui::Dialogs::show(this, customers::msg::SimilarNotSaved);
            return false;
        case ui::Dialogs::Answer::No:
            break;
    }
    // The similar company replaces the typed one whole, main contact included, so the next save
    // updates it and adds no second contact.
    loadSimilar(similar.id);
    ui::Dialogs::show(this, customers::msg::SimilarLoaded);
    return false;
}

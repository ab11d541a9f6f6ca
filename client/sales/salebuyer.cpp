// The buyer of a quote or a sale bill.
#include "salebuyer.h"

#include "dialogs.h"
#include "dm/recordservices.h"
#include "pickers/commonpicks.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "record/recordform.h"

namespace sales {

BuyerLink BuyerLink::of(const PartyChoice& choice) {
    return {.customer = choice.kind == CustomerModule ? choice.id : -1,
            .dealer = choice.kind == DealerModule ? choice.id : -1};
}

PartyPick buyerPick(const char* nameCaption, const QString& ownUser, int caller) {
    // The name and contact are declared so that 清空 empties them; a choice loads them again from
    // the record with the rest of the buyer.
    PartyPick pick{
        .pick = picks::businessCompany(nameCaption, "主联系人", caller),
        .kinds = {CustomerModule, DealerModule},
        .into = {{0, u"sCustom", PickedField::None, true}, {1, u"sCusLM", PickedField::None, true}}};
    if (!ownUser.isEmpty()) pick.pick.onlyCompaniesOf(ownUser);
    return pick;
}

PartyPick buyerContactPick(const QString& buyer, BuyerLink link, const QString& ownUser, int caller) {
    QString title = buyer + QStringLiteral(" 相关联系人");
    QString filter = QStringLiteral(" (sCompany=%1) AND ").arg(sqlquote::literal(buyer));
    if (!ownUser.isEmpty()) {
        title = QStringLiteral("我的联系人");
        filter = QStringLiteral(" ((sReserve1=%1) OR (sCompany=%2)) AND ")
                     .arg(sqlquote::literal(ownUser), sqlquote::literal(buyer));
    }
    // A contact of a customer or of a dealer, by the buyer's kind.
    const int listed = link.customer > 0 ? 6067 : link.dealer > 0 ? 6068 : 0;
    return {.pick = {.table = listed,
                     .columns = {{"sName", "联系人"},
                                 {"sTel", "办公电话"},
                                 {"sMobel", "移动电话"},
                                 {"sDept", "所属部门"},
                                 {"sCompany", "所属单位名称"}},
                     .returns = {0, 1, 2},
                     .maxChoices = 1,
                     .title = title,
                     .filter = filter,
                     .caller = caller},
            .into = {{0, u"sCusLM"}, {2, u"sPhoneCust", 1}}};
}

void addContactMobile(RecordForm& form, const RecordServices& services, BuyerLink link,
                      const MobileTexts& texts) {
    if (form.value(u"sCustom").toString().trimmed().isEmpty()) return;
    const QString contact = form.value(u"sCusLM").toString().trimmed();
    if (contact.isEmpty()) {
        ui::Dialogs::show(&form, texts.needContact);
        return;
    }
    const std::pair<qint64, int> links[] = {{link.dealer, DealerModule}, {link.customer, CustomerModule}};
    for (const auto& [companyId, kind] : links) {
        if (companyId <= 0) continue;
        TClientQuery q(services.pool);
        q.SQL = kind == DealerModule
                    ? QStringLiteral("SELECT sMobel FROM tlsalelm WHERE sName=:asName AND iFK6066=:aiFK")
                    : QStringLiteral("SELECT sMobel FROM tlcustlm WHERE sName=:asName AND iFK6061=:aiFK");
        q.param(u"asName") = contact;
        q.param(u"aiFK") = companyId;
        if (!q.tryOpen()) continue;
        // Of contacts of one name, the first that has a mobile.
        QString mobile;
        for (; !q.Eof() && mobile.isEmpty(); q.Next()) mobile = q.field(u"sMobel").asString().trimmed();
        if (mobile.isEmpty()) {
            ui::Dialogs::show(&form, texts.noMobile);
            continue;
        }
        const QString phone = form.value(u"sPhoneCust").toString();
        form.setValue(u"sPhoneCust", phone.trimmed().isEmpty() ? mobile : mobile + u',' + phone);
    }
}

}  // namespace sales

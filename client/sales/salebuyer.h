// The buyer of a quote or a sale bill: a customer or a dealer picked into the form, its contacts
// and their mobiles. Both forms take it alike; each keeps its own texts and what it shows after.
#pragma once

#include <QString>

#include "record/recordlinks.h"

class RecordForm;
struct RecordServices;

namespace sales {

constexpr int CustomerModule = 6061, DealerModule = 6066;

// The company the document is sold to, by kind; at most one of the two is set (-1: none, as for a
// walk-in buyer).
struct BuyerLink {
    qint64 customer = -1;
    qint64 dealer = -1;

    static BuyerLink of(const PartyChoice& choice);
};

// The buyer picker: one customer or dealer under the form's caption, narrowed to the user's own
// companies where ownUser is given.
PartyPick buyerPick(const char* nameCaption, const QString& ownUser, int caller);

// The buyer's contacts, the name into sCusLM and the mobile (the office phone without one) into
// sPhoneCust; with ownUser, the user's own contacts as well.
PartyPick buyerContactPick(const QString& buyer, BuyerLink link, const QString& ownUser, int caller);

// What the form says while it adds a contact's mobile.
struct MobileTexts {
    const ui::MessageText& needContact;
    const ui::MessageText& noMobile;
};

// "提取联系人手机": the stored mobile of the contact in sCusLM goes in front of sPhoneCust.
void addContactMobile(RecordForm& form, const RecordServices& services, BuyerLink link,
                      const MobileTexts& texts);

}  // namespace sales

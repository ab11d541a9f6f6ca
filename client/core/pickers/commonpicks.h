// The record picker's descriptions several forms open alike: a business company, the own company,
// an effective price list, a running sales contract, marketing plan or promotion. A form takes one and
// changes what is its own (a title, a filter) before opening the picker.
#pragma once

#include "dm/recordpick.h"

namespace picks {

// A customer (the picker switches to dealers and suppliers): name, main contact, spelling code,
// salesperson and service person; one of them, its name and main contact returned.
RecordPick businessCompany(const char* nameCaption, const char* contactCaption, int caller);
// One of the own companies with a name: name, number and office address; the name returned.
RecordPick ownCompany(const char* nameCaption, const char* numberCaption, int caller);
// One effective price list; its start date returned.
RecordPick priceList(int caller);
// One running sales contract: its status, number, name, both parties and salesperson; its number
// returned.
RecordPick salesContract(int caller);
// One running marketing plan (table 6041) or promotion, by its own table; its subject returned.
RecordPick campaign(int table, bool promotion, int caller);

}  // namespace picks

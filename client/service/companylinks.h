// The company a service record names (a customer, dealer or supplier): its name and main contact
// into the record's company and contact, read from the company's own table.
#pragma once

#include "record/recordlinks.h"

namespace service {

inline constexpr LinkedField CompanyNameAndContact[] = {{u"sCustCom", u"sName"}, {u"sCustLM", u"sMainlm"}};
inline constexpr LinkedTable CompanyTables[] = {
    {6061, "tlcustomercom", CompanyNameAndContact},
    {6066, "tlsalecustom", CompanyNameAndContact},
    {7002, "tjsupplcust", CompanyNameAndContact},
};

}  // namespace service

// The customers library's windows for the client's registry: the company form for the three kinds
// of company (6061, 6066, 7002), the contact person form for the three kinds of contact (6067 to
// 6069) and the incoming-call notes (6114), and the customer tools behind the openers
// ShowContactBirthdays, ShowCustomerApproval, ShowDuplicateCustomers and ShowCustomerQuickSearch. The client
// calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace customers {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

}  // namespace customers

// Module codes by name: the numbers of the module catalogue (TllMyTable_f.iSerNo) that the client's
// code speaks of. A module's table is keyed on its code (iFK<code> columns), so a table and the
// module that lists it share the number; own-records views ("我的...") have codes of their own whose
// base is the table's (moduletraits.h).
#pragma once

namespace modulecode {

// Parties and their contacts.
inline constexpr int Customer = 6061, Dealer = 6066, Supplier = 7002, OwnCompany = 6063;
inline constexpr int CustomerContact = 6067, DealerContact = 6068, SupplierContact = 6069;
// Sales: opportunities, bills, contracts and their product lines.
inline constexpr int Quote = 6017, QuoteLine = 6018, SaleBill = 6025, SaleBillLine = 6026, SaleReceipt = 6079,
                     Invoice = 6073, ReturnService = 6023, ReturnLine = 6024, PriceList = 6100,
                     PriceListLine = 6101, PriceChange = 6085;
inline constexpr int SalesContract = 7001, SalesContractSettlement = 7005, SalesContractChange = 7006,
                     SalesContractProgress = 7007, SalesContractLine = 7010, ContractClauseTemplate = 7013,
                     SalesContractClause = 7014;
inline constexpr int PurchaseContract = 7015, PurchaseContractLine = 7016, PurchaseContractSettlement = 7017,
                     PurchaseContractProgress = 7018, PurchaseContractChange = 7019,
                     PurchaseContractClause = 7020;
// Stock and its moves.
inline constexpr int Stock = 7003, StockIn = 6071, StockOut = 6072, StockInLine = 7011, StockOutLine = 7012,
                     PurchaseRequest = 6096;
// Money.
inline constexpr int Account = 6028, OtherMoney = 6031, Transfer = 6099, StockInPayment = 6115;
// Contact work, service and marketing.
inline constexpr int ContactRecord = 6019, ServiceOrder = 6012, ServiceKnowledge = 6054,
                     ServiceRevisit = 6056, Feedback = 6022, MarketLead = 6087, MarketingPlan = 6041,
                     Promotion = 6064, Gift = 6065, BusinessLog = 6089, StatisticsReport = 6088;
// Office and staff.
inline constexpr int Memo = 6075, Announcement = 6076, CallNote = 6114, Staff = 6013, StaffExtra = 6095,
                     Certificate = 6094, ApprovalDocument = 6015, Document = 6016, WorkAssignment = 6040,
                     WorkReport = 6051, WorkEvaluation = 6052, Cooperation = 6057, Article = 6032,
                     ArticleIssue = 6033, Letter = 6034, Vehicle = 6035, VehicleUse = 6036,
                     VehicleCare = 6082, StaffOuting = 6037, Visitor = 6038, Meeting = 6043;
// Own-records views.
inline constexpr int MyStatisticsReport = 6053, MyCooperation = 6058, MyApprovalDocument = 6059,
                     MyWorkAssignment = 6060, MyWorkReport = 6081, MyBusinessLog = 6090, MySaleBill = 6102,
                     MyQuote = 6103, MyCustomer = 6104, MyDealer = 6105, MySupplier = 6106,
                     MyContactRecord = 6108, MyServiceOrder = 6109;
// Lists of a window of their own.
inline constexpr int SaleReceivable = 6083, SaleToDeliver = 6086, StockAlert = 6092, SalesContractDue = 6110,
                     PurchaseContractDue = 6111, StockInPayable = 6112, PrepaidAlert = 6113, Sms = 6116,
                     WorkDesk = 4970, FileStore = 4990, CardBook = 5001, Calendar = 5005;
// The base-information (lookup list) module and the counter of its rows.
inline constexpr int BaseInformation = -1001, LookupRows = -1002;
// System entries.
inline constexpr int HomePage = -1, SystemUsers = -1004, UserRights = -1005, DataInitialisation = -1006,
                     Assistant = -1800;

}  // namespace modulecode

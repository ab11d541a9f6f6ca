// The names of the tool openers: the key under which a library registers a tool window
// (WindowRegistry::addToolWindow) and the data module's opener finds it. Both sides write the
// constant, so a misspelt name does not compile.
#pragma once

#include <QLatin1StringView>

namespace tool {

inline constexpr QLatin1StringView AskCustomTitle{"AskCustomTitle"};
inline constexpr QLatin1StringView EditCustomFieldCaptions{"EditCustomFieldCaptions"};
inline constexpr QLatin1StringView EditOwnCompany{"EditOwnCompany"};
inline constexpr QLatin1StringView EditTimedReminder{"EditTimedReminder"};
inline constexpr QLatin1StringView NewLedgerAccount{"NewLedgerAccount"};
inline constexpr QLatin1StringView OpenFinance{"OpenFinance"};
inline constexpr QLatin1StringView OpenHomeNavigator{"OpenHomeNavigator"};
inline constexpr QLatin1StringView OpenNoteList{"OpenNoteList"};
inline constexpr QLatin1StringView OpenSalesFlow{"OpenSalesFlow"};
inline constexpr QLatin1StringView OpenStockManagement{"OpenStockManagement"};
inline constexpr QLatin1StringView OpenWorkDesk{"OpenWorkDesk"};
inline constexpr QLatin1StringView PickFromStockList{"PickFromStockList"};
inline constexpr QLatin1StringView SendMessageToUsers{"SendMessageToUsers"};
inline constexpr QLatin1StringView ShowAlarmClock{"ShowAlarmClock"};
inline constexpr QLatin1StringView ShowAvailableStock{"ShowAvailableStock"};
inline constexpr QLatin1StringView ShowChangeCategory{"ShowChangeCategory"};
inline constexpr QLatin1StringView ShowContactBirthdays{"ShowContactBirthdays"};
inline constexpr QLatin1StringView ShowContractProductSales{"ShowContractProductSales"};
inline constexpr QLatin1StringView ShowContractSettlement{"ShowContractSettlement"};
inline constexpr QLatin1StringView ShowCostCalcTool{"ShowCostCalcTool"};
inline constexpr QLatin1StringView ShowCustomerApproval{"ShowCustomerApproval"};
inline constexpr QLatin1StringView ShowCustomerQuickSearch{"ShowCustomerQuickSearch"};
inline constexpr QLatin1StringView ShowDuplicateCustomers{"ShowDuplicateCustomers"};
inline constexpr QLatin1StringView ShowFunctionNavigator{"ShowFunctionNavigator"};
inline constexpr QLatin1StringView ShowIncomeExpenseList{"ShowIncomeExpenseList"};
inline constexpr QLatin1StringView ShowLeadsSearch{"ShowLeadsSearch"};
inline constexpr QLatin1StringView ShowMultiSearch{"ShowMultiSearch"};
inline constexpr QLatin1StringView ShowMyInfoCard{"ShowMyInfoCard"};
inline constexpr QLatin1StringView ShowNewCustomerSalesStats{"ShowNewCustomerSalesStats"};
inline constexpr QLatin1StringView ShowProductPartsList{"ShowProductPartsList"};
inline constexpr QLatin1StringView ShowProductPicker{"ShowProductPicker"};
inline constexpr QLatin1StringView ShowProductSettings{"ShowProductSettings"};
inline constexpr QLatin1StringView ShowProductSuitAnalysis{"ShowProductSuitAnalysis"};
inline constexpr QLatin1StringView ShowProductTransfer{"ShowProductTransfer"};
inline constexpr QLatin1StringView ShowReceivables{"ShowReceivables"};
inline constexpr QLatin1StringView ShowSalesFunnel{"ShowSalesFunnel"};
inline constexpr QLatin1StringView ShowSalesAssistant{"ShowSalesAssistant"};
inline constexpr QLatin1StringView ShowSalesOutstanding{"ShowSalesOutstanding"};
inline constexpr QLatin1StringView ShowSalesPeriodStats{"ShowSalesPeriodStats"};
inline constexpr QLatin1StringView ShowSalesmanChange{"ShowSalesmanChange"};
inline constexpr QLatin1StringView ShowSendSms{"ShowSendSms"};
inline constexpr QLatin1StringView ShowServiceCalendar{"ShowServiceCalendar"};
inline constexpr QLatin1StringView ShowSharedCustomerPool{"ShowSharedCustomerPool"};
inline constexpr QLatin1StringView ShowShipmentApproval{"ShowShipmentApproval"};
inline constexpr QLatin1StringView ShowSmsCenter{"ShowSmsCenter"};
inline constexpr QLatin1StringView ShowStockClosing{"ShowStockClosing"};
inline constexpr QLatin1StringView ShowStockMovementStats{"ShowStockMovementStats"};
inline constexpr QLatin1StringView ShowStockWarnAdjust{"ShowStockWarnAdjust"};
inline constexpr QLatin1StringView ShowSystemSettings{"ShowSystemSettings"};
inline constexpr QLatin1StringView ShowUsageGuide{"ShowUsageGuide"};
inline constexpr QLatin1StringView ShowVoiceCall{"ShowVoiceCall"};

// Every opener name the data modules open a tool window by.
inline constexpr QLatin1StringView All[] = {
    AskCustomTitle,
    EditCustomFieldCaptions,
    EditOwnCompany,
    EditTimedReminder,
    NewLedgerAccount,
    OpenFinance,
    OpenHomeNavigator,
    OpenNoteList,
    OpenSalesFlow,
    OpenStockManagement,
    OpenWorkDesk,
    PickFromStockList,
    SendMessageToUsers,
    ShowAlarmClock,
    ShowAvailableStock,
    ShowChangeCategory,
    ShowContactBirthdays,
    ShowContractProductSales,
    ShowContractSettlement,
    ShowCostCalcTool,
    ShowCustomerApproval,
    ShowCustomerQuickSearch,
    ShowDuplicateCustomers,
    ShowFunctionNavigator,
    ShowIncomeExpenseList,
    ShowLeadsSearch,
    ShowMultiSearch,
    ShowMyInfoCard,
    ShowNewCustomerSalesStats,
    ShowProductPartsList,
    ShowProductPicker,
    ShowProductSettings,
    ShowProductSuitAnalysis,
    ShowProductTransfer,
    ShowReceivables,
    ShowSalesFunnel,
    ShowSalesAssistant,
    ShowSalesOutstanding,
    ShowSalesPeriodStats,
    ShowSalesmanChange,
    ShowSendSms,
    ShowServiceCalendar,
    ShowSharedCustomerPool,
    ShowShipmentApproval,
    ShowSmsCenter,
    ShowStockClosing,
    ShowStockMovementStats,
    ShowStockWarnAdjust,
    ShowSystemSettings,
    ShowUsageGuide,
    ShowVoiceCall,
};

}  // namespace tool

// Messages of the sales flow panel (ids "salesflow."), and the texts it hands to the rights notice
// (TdmNormal::ConfirmHint with the administrator's picture), which records them under its own id.
#pragma once

#include "dialogs.h"

namespace sales::msg {

inline constexpr ui::MessageText FlowNoModuleRight{"salesflow.noModuleRight", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "您没有该模块权限，请联系admin授权使用"};
inline constexpr ui::MessageText FlowContactsOnly{"salesflow.contactsOnly", ui::MessageKind::Question,
                                                  "提示：",
                                                  "此模块仅适合查询联系人信息，如果要跟进联系客户，请使用【客"
                                                  "户(单位)信息】模块？点是：打开联系人模块；点否："
                                                  "打开【客户(单位)信息模块】"};
inline constexpr ui::MessageText FlowPhotoRefreshed{"salesflow.photoRefreshed", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "已经刷新该用户头像"};

inline constexpr ui::MessageText FlowRevisitsFailed{"salesflow.revisitsFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据失败20140122-01！"};
inline constexpr ui::MessageText FlowContactsFailed{"salesflow.contactsFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据失败20140217-02！"};
inline constexpr ui::MessageText FlowBirthdaysFailed{"salesflow.birthdaysFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据失败20140225-01！"};
inline constexpr ui::MessageText FlowReceivablesFailed{"salesflow.receivablesFailed", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "访问数据失败-销售管理应收款40715-01！"};
inline constexpr ui::MessageText FlowToShipFailed{"salesflow.toShipFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据失败20140719-03！"};
inline constexpr ui::MessageText FlowUsersFailed{"salesflow.usersFailed", ui::MessageKind::Warning,
                                                 ui::CaptionNotice, "提取用户失败-20140123"};

// The work review page: a failing statement of the own view ends the loading with its message.
inline constexpr ui::MessageText ReviewContactedFailed{"salesflow.reviewContactedFailed",
                                                       ui::MessageKind::Error, ui::CaptionError,
                                                       "访问数据现错误-提取联系客户20140216-010！"};
inline constexpr ui::MessageText ReviewNewCustomersFailed{"salesflow.reviewNewCustomersFailed",
                                                          ui::MessageKind::Error, ui::CaptionError,
                                                          "访问数据现错误-提取新增客户20140216-011！"};
inline constexpr ui::MessageText ReviewContactRecordsFailed{"salesflow.reviewContactRecordsFailed",
                                                            ui::MessageKind::Error, ui::CaptionError,
                                                            "访问数据现错误-提取商务联系记录20140216-012！"};
inline constexpr ui::MessageText ReviewJournalFailed{"salesflow.reviewJournalFailed", ui::MessageKind::Error,
                                                     ui::CaptionError,
                                                     "访问数据现错误-提取业务日志20140216-013！"};
inline constexpr ui::MessageText ReviewSalesFailed{"salesflow.reviewSalesFailed", ui::MessageKind::Error,
                                                   ui::CaptionError,
                                                   "访问数据现错误-提我的销售20140217-01！"};
inline constexpr ui::MessageText ReviewNoModuleRight{
    "salesflow.reviewNoModuleRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有查看此模块的权限，请到辅助系统之用户授权模块授权"};

// The codes the team view writes into the header label when a statement fails.
namespace reviewcode {
inline constexpr const char* Users = "访问数据现错误-20140216-06";
inline constexpr const char* NewCustomers = "访问数据现错误-20120216-12";
inline constexpr const char* ContactedCustomers = "访问数据现错误-20140216-14";
inline constexpr const char* ContactRecords = "访问数据现错误-20140221-01";
inline constexpr const char* Sales = "访问数据现错误-20140216-15";
}  // namespace reviewcode

// The rights notices.
namespace flowhint {
inline constexpr const char* NoReceiptRight = "您没有【财务管理】之【销售收款】权限，请联系admin授权后使用";
inline constexpr const char* NoStockOutRight =
    "您没有【仓库管理】之【出库单】模块权限，请联系admin授权后使用";
inline constexpr const char* NoSaleBillRight = "您没有【销售单】相关权限，请先联系admin给您授权";
inline constexpr const char* NoSaleBillAnalysisRight = "您没有相关销售单权限，请联系admin授权后使用";
inline constexpr const char* NoNewSaleBillRight = "您没有【开销售订单权限】请联系admin授权后使用";
}  // namespace flowhint

}  // namespace sales::msg

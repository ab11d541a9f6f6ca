// Messages of the product picker "选择" (ids "prod.picker."): its searches, the product form's
// rights, the stock analysis and the decimal places.
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText PickerSearchFailed{"prod.picker.searchFailed", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "访问数据库错误"};
inline constexpr ui::MessageText PickerNeedText{"prod.picker.needText", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请输入查询内容"};
inline constexpr ui::MessageText PickerReadFailed{"prod.picker.readFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText PickerNoAddRight{
    "prod.picker.noAddRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没新增产品的权限,请先到用户授权管理授权[产品库存]新增权限"};
inline constexpr ui::MessageText PickerNoEditRight{"prod.picker.noEditRight", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "您没编辑产品的权限,如果需要请先授权[产品库存]编辑权限"};
inline constexpr ui::MessageText PickerSelectToEdit{"prod.picker.selectToEdit", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请先选择需要编辑的产品记录"};
inline constexpr ui::MessageText PickerAnalysePendingFailed{
    "prod.picker.analyse1", ui::MessageKind::Information, ui::CaptionNotice, "分析数据失败20111101-01！"};
inline constexpr ui::MessageText PickerAnalyseUnshippedFailed{
    "prod.picker.analyse2", ui::MessageKind::Information, ui::CaptionNotice, "分析数据失败20111101-02！"};
inline constexpr ui::MessageText PickerSettingsSaved{
    "prod.picker.settingsSaved", ui::MessageKind::Information, ui::CaptionNotice, "保存设置成功"};
// The per-user settings file could not be written: nothing changed.
inline constexpr ui::MessageText PickerSettingsNotSaved{
    "prod.picker.settingsNotSaved", ui::MessageKind::Warning, ui::CaptionNotice, "保存设置失败"};

// ---- Picking into the lines, deleting them, the buyer's price history ----
inline constexpr ui::MessageText PickerNoNumber{"prod.picker.noNumber", ui::MessageKind::Warning,
                                                ui::CaptionNotice,
                                                "该产品没有编号,不能选中,请先到[产品库存]模块添加该产品编号"};
// Shown through the notice dialog under TdmNormal::RightsHintId; %1 the document's name.
inline constexpr const char* PickerZeroStockRefused =
    "您选择的产品库存数量为0，不能开【%1】,如需办理，请联系【admin】授权您：允许0库存开【%1】";
// %1: the product's number and name.
inline constexpr ui::MessageText PickerNoStockAsk{"prod.picker.noStock", ui::MessageKind::Question,
                                                  ui::CaptionNotice, "[%1]已经没有库存,您确定要选择吗?"};
// %1: the product's number and name, %2 its maximum stock.
inline constexpr ui::MessageText PickerMaxStockAsk{"prod.picker.maxStock", ui::MessageKind::Question,
                                                   ui::CaptionNotice,
                                                   "[%1]已经达到最大库存%2,您确定要选择吗?"};
inline constexpr ui::MessageText PickerDuplicate{"prod.picker.duplicate", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "您已经选择了[%1]"};
inline constexpr ui::MessageText PickerPickFromList{"prod.picker.pickFromList", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请在底部产品列表中双击选择产品"};
inline constexpr ui::MessageText PickerHistoryFailed{
    "prod.picker.historyFailed", ui::MessageKind::Information, ui::CaptionNotice, "访问数据库错误"};

}  // namespace products::msg

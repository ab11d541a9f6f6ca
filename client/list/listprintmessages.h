// Messages of the list window's printing, export, tools menu and mail.
#pragma once

#include "dialogs.h"

namespace list::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr const char* ListCaptionOk = "确定";

inline constexpr MessageText ListRelatedNoPrint{
    "list.print.relatedNoRight", MessageKind::Information, CaptionNotice,
    "您没有被授予打印此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr MessageText ListExportAllSwitch{"list.export.allPages", MessageKind::Information,
                                                 ListCaptionOk, "全部导出,将切换到不分页全部显示模式"};
inline constexpr MessageText ListExportPageSwitch{"list.export.onePage", MessageKind::Information,
                                                  ListCaptionOk, "分页导出,将切换到分页显示模式"};
inline constexpr MessageText ListExportContactsNoRight{
    "list.export.contactsNoRight", MessageKind::Information, CaptionNotice,
    "您没有被授予【导出】的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
// %1 客户, 经销商 or 供应商.
inline constexpr MessageText ListExportContactsOpen{
    "list.export.contactsOpen", MessageKind::Information, ListCaptionOk,
    "导出%1联系人信息，需要切换到%1联系人模块操作，确定后将打开联系人模块"};
inline constexpr MessageText ListExportContactsNoModule{
    "list.export.contactsNoModule", MessageKind::Information, CaptionNotice,
    "您没有管%1联系人模块的权限，请到用户授权管理中授权后再操作"};

// Envelopes.
inline constexpr MessageText ListEnvelopeNoRight{
    "list.envelope.noRight", MessageKind::Information, CaptionNotice,
    "您没有被授予打印记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr MessageText ListEnvelopeNeedsName{"list.envelope.needsName", MessageKind::Information,
                                                   CaptionNotice,
                                                   "打印单位信封信息,列头设置显示必须包含:单位名称"};
inline constexpr MessageText ListEnvelopeReadFailed{"list.envelope.readFailed", MessageKind::Information,
                                                    CaptionNotice, "提取单位联系信息报错20100422-01"};
inline constexpr MessageText ListSaleEnvelopeNoRight{
    "list.saleEnvelope.noRight", MessageKind::Information, CaptionNotice,
    "您没有被授予打印销售单记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr MessageText ListSaleEnvelopeReadFailed{
    "list.saleEnvelope.readFailed", MessageKind::Information, CaptionNotice, "提取单位信息报错20110321-01"};

// Tools. %1 the module caption.
inline constexpr MessageText ListToolsNoBatchEdit{
    "list.tools.noBatchEdit", MessageKind::Information, CaptionNotice,
    "您没有[%1]编辑权限，不能批量变更，\r请到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr MessageText ListToolsNoProductEdit{
    "list.tools.noProductEdit", MessageKind::Information, CaptionNotice,
    "您没有编辑产品的权限\r，请先到[用户授权]模块授权后再使用"};
inline constexpr MessageText ListToolsNoStockModules{
    "list.tools.noStockModules", MessageKind::Information, CaptionNotice,
    "您需要有[入库单]和[出库单]模块察看权限才能进行此统计,请先到用户授权模块授权"};
inline constexpr MessageText ListMarginNoRight{
    "list.margin.noRight", MessageKind::Information, CaptionNotice,
    "您没有被授予编辑记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr MessageText ListMarginAsk{"list.margin.ask", MessageKind::QuestionDefaultNo, CaptionNotice,
                                           "您确定要重新核算销售毛利?确定[Yes],放弃[No]"};
inline constexpr MessageText ListMarginFailed{"list.margin.failed", MessageKind::Error, CaptionError,
                                              "访问数据库出现错误-140303-13！"};

// Mail.
inline constexpr MessageText ListMailReadFailed{"list.mail.readFailed", MessageKind::Information,
                                                CaptionNotice, "访问数据库出现错误-140303-15！"};
inline constexpr MessageText ListMailNoAddress{"list.mail.noAddress", MessageKind::Information, CaptionNotice,
                                               "您选中的记录，没有填写电子邮件信息"};
inline constexpr MessageText ListMailNotOpened{"list.mail.notOpened", MessageKind::Information, CaptionNotice,
                                               "没有找到可以发送邮件的程序。"};

}  // namespace list::msg

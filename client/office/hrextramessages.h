// Messages of the HR extras and certificate forms (ids "office.hrextra.", "office.cert."). Texts
// are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

inline constexpr ui::MessageText HrExtraNeedType{"office.hrextra.needType", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请您先选类型"};
inline constexpr ui::MessageText HrExtraNeedDepartment{
    "office.hrextra.needDepartment", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择部门"};
// One entry per picked employee, after Yes.
inline constexpr ui::MessageText HrExtraAskBatch{"office.hrextra.askBatch", ui::MessageKind::Question,
                                                 ui::CaptionNotice, "您真的要批量增加记录吗?是[Yes],否[No]"};
// %1 the text typed: 金额 and 积分 must read as numbers before anything is sent.
inline constexpr ui::MessageText HrExtraBadMoney{"office.hrextra.badMoney", ui::MessageKind::Warning,
                                                 ui::CaptionNotice, "金额必须是数字：'%1'"};
inline constexpr ui::MessageText HrExtraBadPoints{"office.hrextra.badPoints", ui::MessageKind::Warning,
                                                  ui::CaptionNotice, "积分必须是数字：'%1'"};
// A failed read of the entry or of an employee, or a batch of entries that wrote nothing.
inline constexpr ui::MessageText HrExtraDbError{"office.hrextra.dbError", ui::MessageKind::Error,
                                                ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText HrExtraSaved{"office.hrextra.saved", ui::MessageKind::Information,
                                              ui::CaptionNotice, "信息已经保存！"};

// A failed read of the entry or of the linked company.
inline constexpr ui::MessageText CertDbError{"office.cert.dbError", ui::MessageKind::Error, ui::CaptionError,
                                             "访问数据库出现错误！"};
inline constexpr ui::MessageText CertSaved{"office.cert.saved", ui::MessageKind::Information,
                                           ui::CaptionNotice, "信息已经保存！"};

}  // namespace office::msg

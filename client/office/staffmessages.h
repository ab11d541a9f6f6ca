// Messages of the personnel file form (ids "office.staff."). Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

inline constexpr ui::MessageText StaffNeedDepartment{
    "office.staff.needDepartment", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择部门"};
inline constexpr ui::MessageText StaffNeedName{"office.staff.needName", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请您录入姓名"};
// Yes opens the company picker; either answer saves, the company being optional.
inline constexpr ui::MessageText StaffAskCompany{"office.staff.askCompany", ui::MessageKind::Question,
                                                 ui::CaptionNotice,
                                                 "请您先在下面选择【单位】,现在就选择?确定"};
// %1 the text typed.
inline constexpr ui::MessageText StaffBadAge{"office.staff.badAge", ui::MessageKind::Warning,
                                             ui::CaptionNotice, "年龄必须是整数：'%1'"};
inline constexpr ui::MessageText StaffBadScore{"office.staff.badScore", ui::MessageKind::Warning,
                                               ui::CaptionNotice, "岗位技能分数必须是数字：'%1'"};
inline constexpr ui::MessageText StaffPhotoUnreadable{
    "office.staff.photoUnreadable", ui::MessageKind::Warning, ui::CaptionNotice, "读取照片失败！"};
// Adding an attachment to a file not saved yet, from the menu or the button (a double click on the
// list says it the base's way).
inline constexpr ui::MessageText StaffAttachNeedsSave{"office.staff.attachNeedsSave",
                                                      ui::MessageKind::Information, ui::CaptionNotice,
                                                      "请先[保存]需要添加附件的主记录"};

}  // namespace office::msg

// Messages of the customer tools: contact birthdays, company approval, duplicate analysis and the
// quick party search. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace customers::msg {

// Contact birthdays.
inline constexpr ui::MessageText BirthdayReadFailed{"bday.readFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误-20120412-01"};
inline constexpr ui::MessageText BirthdaySmsLimit{"bday.smsLimit", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "一次群发,最多600人"};
inline constexpr ui::MessageText BirthdayNoMobiles{"bday.noMobiles", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "请先选择(打钩选中)有手机号并需要发送祝福短信的联系人"};

// Company record approval.
inline constexpr ui::MessageText JudgeReadFailed{"judge.readFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据出现错误-20121214-01！"};
inline constexpr ui::MessageText JudgeNoRow{"judge.noRow", ui::MessageKind::Information, ui::CaptionNotice,
                                            "请先在下面列表选择一条记录！"};
// Also when the company was deleted meanwhile (the update wrote no row).
inline constexpr ui::MessageText JudgeWriteFailed{"judge.writeFailed", ui::MessageKind::Error,
                                                  ui::CaptionError,
                                                  "访问数据出现错误-121214-02 审核业务单位信息！"};

// Duplicate-customer analysis.
inline constexpr ui::MessageText DuplicateReadFailed{"dup.readFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误-20130812-01"};
inline constexpr ui::MessageText DuplicateNoRow{"dup.noRow", ui::MessageKind::Information, ui::CaptionNotice,
                                                "请先选中要编辑查看的记录"};
inline constexpr ui::MessageText DuplicateNoTicked{"dup.noTicked", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请选中要删除的记录(在记录前打钩)"};
// Asked with "否" as the default answer.
inline constexpr ui::MessageText DuplicateConfirmDelete{"dup.confirmDelete",
                                                        ui::MessageKind::QuestionDefaultNo, "警告！",
                                                        "您确定要删除选中的记录吗？删除后不可恢复，确认？"};
inline constexpr ui::MessageText DuplicateDeleteFailed{"dup.deleteFailed", ui::MessageKind::Information,
                                                       ui::CaptionNotice, "删除！"};

// Quick party search.
inline constexpr ui::MessageText QuickRightFailed{"quick.rightFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText QuickNoSelection{"quick.noSelection", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先在下面列表选择要查看的记录"};
inline constexpr ui::MessageText QuickNotOwn{"quick.notOwn", ui::MessageKind::Information, ui::CaptionNotice,
                                             "您被授权只能察看自己的客户,无权察看业务员[%1]的客户"};

}  // namespace customers::msg

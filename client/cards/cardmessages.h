// Messages of the business-card book and its dialogs. Texts are UTF-8; tests assert the ids. The
// texts the users knew under the application's title are shown under "提示".
#pragma once

#include "dialogs.h"

namespace cards::msg {

// The card book window.
inline constexpr ui::MessageText CardDropOnCategory{"card.dropOnCategory", ui::MessageKind::Warning,
                                                    ui::CaptionNotice,
                                                    "若要改变联系人所属类别，请拖到相应的类别中"};
inline constexpr ui::MessageText CardSelectToDelete{"card.selectToDelete", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请先选择需要删除的记录！"};
inline constexpr ui::MessageText CardConfirmDelete{"card.confirmDelete", ui::MessageKind::QuestionDefaultNo,
                                                   ui::CaptionNotice,
                                                   "您真的要删除此记录，删除后不能恢复?[Yes]删除,[No]不删除"};
inline constexpr ui::MessageText CardDeleteFailed{"card.deleteFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText CardDeleted{"card.deleted", ui::MessageKind::Information, ui::CaptionNotice,
                                             "已经删除！"};
// Another user's shared card is listed but stays his.
inline constexpr ui::MessageText CardNotOwnDelete{"card.notOwnDelete", ui::MessageKind::Information,
                                                  ui::CaptionNotice,
                                                  "这是其他用户共享的名片，只有它的所有者才能删除。"};
// %1 how many cards were left where they were.
inline constexpr ui::MessageText CardNotOwnMove{"card.notOwnMove", ui::MessageKind::Information,
                                                ui::CaptionNotice,
                                                "其他用户共享的名片不能移动，有%1张名片保持原来的类别。"};
inline constexpr ui::MessageText CardMoveFailed{"card.moveFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
inline constexpr ui::MessageText CardListFailed{"card.listFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "打开数据库出现错误！"};

// The card editor and the contact panel.
inline constexpr ui::MessageText CardTooManyLines{"card.tooManyLines", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "最多10个自选项目"};
inline constexpr ui::MessageText CardNeedContactName{"card.needContactName", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "请输入联系人姓名"};
inline constexpr ui::MessageText CardBadBirthday{
    "card.badBirthday", ui::MessageKind::Warning, ui::CaptionNotice,
    "无效的生日。格式是  年-月-日，年要用4位表示。例如 1988-8-8"};
inline constexpr ui::MessageText CardLoadFailed{"card.loadFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "打开数据库出现错误！"};
inline constexpr ui::MessageText CardSaveFailed{"card.saveFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
// A counter row 5001 to 5004 is missing from the module catalogue.
inline constexpr ui::MessageText CardNoCounter{"card.noCounter", ui::MessageKind::Error, ui::CaptionError,
                                               "无法取得新记录的编号，没有保存。请检查模块设置。"};

// The fee and visit dialogs.
inline constexpr ui::MessageText FeeNeedTitle{"card.fee.needTitle", ui::MessageKind::Warning,
                                              ui::CaptionNotice, "请输入标题"};
inline constexpr ui::MessageText VisitNeedSubject{"card.visit.needSubject", ui::MessageKind::Warning,
                                                  ui::CaptionNotice, "请输入事项"};
inline constexpr ui::MessageText CardBadAmount{"card.badAmount", ui::MessageKind::Warning, ui::CaptionNotice,
                                               "请输入正确的金额，例如 120.50"};

}  // namespace cards::msg

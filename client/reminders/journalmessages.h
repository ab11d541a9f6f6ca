// Messages of the business journal. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace reminders::msg {

inline constexpr ui::MessageText JournalSearchEmpty{"journal.searchEmpty", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请录入查询内容"};
inline constexpr ui::MessageText JournalLocked{"journal.locked", ui::MessageKind::Information,
                                               ui::CaptionNotice, "已批示的日志不能再修改"};
// A journal the user may not save (another author's, not asked of him).
inline constexpr ui::MessageText JournalNotYours{"journal.notYours", ui::MessageKind::Information,
                                                 ui::CaptionNotice,
                                                 "这是他人的业务日志，您不是作者或批示人，不能修改"};
inline constexpr ui::MessageText JournalSaveFailed{"journal.saveFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据出现错误！"};
inline constexpr ui::MessageText JournalLoadFailed{"journal.loadFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText JournalNothingToComment{"journal.nothingToComment",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "没有业务日志可供批示，请选择业务日志"};
inline constexpr ui::MessageText JournalNotApprover{"journal.notApprover", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "您不是作者期望的批示人，不能批示"};
inline constexpr ui::MessageText JournalOwnComment{"journal.ownComment", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "作者本人不能批示自己的业务日志，不能批示"};
inline constexpr ui::MessageText JournalCommentEmpty{"journal.commentEmpty", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您录入批示内容"};

inline constexpr ui::MessageText JournalPickToDelete{"journal.pickToDelete", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "请先在左面列表中选择需要删除的日志！"};
inline constexpr ui::MessageText JournalDeleteFailed{"journal.deleteFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误-201108170-1！"};
inline constexpr ui::MessageText JournalSaveFirst{"journal.saveFirst", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先保存业务日志"};
inline constexpr ui::MessageText JournalAttachSaveFirst{
    "journal.attachSaveFirst", ui::MessageKind::Information, ui::CaptionNotice, "请先保存附件相关主记录"};
inline constexpr ui::MessageText ReviewLoadFailed{"journal.reviewLoadFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据现错误-2010914-提取商务联系！"};
inline constexpr ui::MessageText ReviewPickToEdit{"journal.reviewPickToEdit", ui::MessageKind::Information,
                                                  ui::CaptionNotice,
                                                  "请先在下面联系记录表中选择需要修改的联系记录！"};
inline constexpr ui::MessageText ReviewPickToDelete{"journal.reviewPickToDelete",
                                                    ui::MessageKind::Information, ui::CaptionNotice,
                                                    "请先在下面联系记录表中选择需要删除的联系记录！"};
inline constexpr ui::MessageText ReviewNoDeleteRight{"journal.reviewNoDeleteRight",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "您没有删除商务日程(联系回顾的权限)！"};
inline constexpr ui::MessageText ReviewDeleteFailed{"journal.reviewDeleteFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误-20111207-1！"};
inline constexpr ui::MessageText ReviewImportAsk{"journal.reviewImportAsk", ui::MessageKind::Question,
                                                 ui::CaptionNotice,
                                                 "确定要将联系记录导入到当前工作日志？确定"};

}  // namespace reminders::msg

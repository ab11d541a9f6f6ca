// Messages of the gift form and of the sale bill's gift, follow-up and attachment pages (ids "gift.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// ---- The gift form ----
inline constexpr ui::MessageText GiftWriteFailed{"gift.writeFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据库出现错误！"};
// The gift could not be read: the form stays unable to save, so no save overwrites the stored gift.
inline constexpr ui::MessageText GiftLoadFailed{"gift.loadFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误-读取记录失败！"};
// The promotion or the receiving company a new gift is filled from could not be read.
inline constexpr ui::MessageText GiftPrefillFailed{"gift.prefillFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误！"};

// ---- The sale bill's gift page ----
inline constexpr ui::MessageText GiftListFailed{"gift.listFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
inline constexpr ui::MessageText GiftNeedBuyer{"gift.needBuyer", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请先选择购买单位"};
inline constexpr ui::MessageText GiftPickToEdit{"gift.pickToEdit", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请先选择要编辑的赠品记录"};
inline constexpr ui::MessageText GiftPickToDelete{"gift.pickToDelete", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先选择要删除的赠品记录"};
inline constexpr ui::MessageText GiftConfirmDelete{"gift.confirmDelete", ui::MessageKind::Confirm,
                                                   ui::CaptionNotice,
                                                   "确认删除选中记录,删除后无法恢复？请确认"};
// The delete failed: the gift stays in the list.
inline constexpr ui::MessageText GiftDeleteFailed{"gift.deleteFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据库出现错误！"};

// ---- The sale bill's follow-up page ----
inline constexpr ui::MessageText FollowUpListFailed{"gift.followUpsFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误20100715-01！"};

}  // namespace sales::msg

// Messages of the office windows: the announcement editor and board. Texts are UTF-8; tests assert
// the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The announcement editor: a notice without a title is not sent (the announcement is stored).
inline constexpr MessageText AnnounceNeedTitle{"office.announce.needTitle", MessageKind::Information,
                                               CaptionNotice, "请您先录入公告主题"};

// The announcement board.
inline constexpr MessageText BoardSelectRecord{"office.board.selectRecord", MessageKind::Information,
                                               CaptionNotice, "请先选择需要删除的记录"};
inline constexpr MessageText BoardDeleteFailed{"office.board.deleteFailed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误！"};

}  // namespace office::msg

// Messages of the salesperson reassignment window and the shared customer pool. Texts are UTF-8;
// tests assert the ids.
#pragma once

#include "dialogs.h"

namespace customers::msg {

// The reassignment window: the save's checks, in their order.
inline constexpr ui::MessageText EmsNeedSalesman{"ems.needSalesman", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请选择需要转给的业务员"};
inline constexpr ui::MessageText EmsNeedWriter{"ems.needWriter", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请选择需要转给的客服人员"};
inline constexpr ui::MessageText EmsNeedBoth{"ems.needBoth", ui::MessageKind::Information, ui::CaptionNotice,
                                             "请选择需要转给的业务员和客服人员"};
inline constexpr ui::MessageText EmsNeedKind{"ems.needKind", ui::MessageKind::Information, ui::CaptionNotice,
                                             "请先选择是需要转给业务员还是客服人员"};
// Companies whose change failed stay ticked in the list; %1 is how many.
inline constexpr ui::MessageText EmsReassignFailed{
    "ems.reassignFailed", ui::MessageKind::Error, ui::CaptionError,
    "访问数据出现错误20090316-客户变更业务员或客服人员！\r有%1家单位没有变更，仍打钩留在列表中。"};
// Companies another user reassigned after this window listed them: left as they are, still ticked,
// and pressed again changed over what they hold now. %1 each company with its people now, one a line.
inline constexpr ui::MessageText EmsReassignMoved{
    "ems.reassignMoved", ui::MessageKind::Information, ui::CaptionNotice,
    "以下单位在列出后已被其他用户变更了业务员或客服人员，本次没有变更，仍打钩留在列表中：\r%1\r"
    "如仍要变更，请再次保存变更。"};
inline constexpr ui::MessageText EmsUsersFailed{"ems.usersFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误2009121002！"};
inline constexpr ui::MessageText EmsCountFailed{"ems.countFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误20150525-01已经联系客户信息！"};
inline constexpr ui::MessageText EmsRowsFailed{"ems.rowsFailed", ui::MessageKind::Error, ui::CaptionError,
                                               "访问数据出现错误20100525-01已经联系客户信息！"};
inline constexpr ui::MessageText EmsSearchFailed{"ems.searchFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据出现错误201110525-01已经联系客户信息！"};
// %1 is how many companies stayed where they were.
inline constexpr ui::MessageText EmsReleaseFailed{
    "ems.releaseFailed", ui::MessageKind::Error, ui::CaptionError,
    "访问数据出现错误20110713-释放客户到共享池！\r有%1家单位没有释放。"};
inline constexpr ui::MessageText EmsHandOverFailed{"ems.handOverFailed", ui::MessageKind::Error,
                                                   ui::CaptionError,
                                                   "访问数据出现错误20110329-批量客户变更业务员或客服人员！"};
inline constexpr ui::MessageText EmsDropOnNobody{"ems.dropOnNobody", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请在右面选中要接手的人！"};
inline constexpr ui::MessageText EmsNeedLeaving{"ems.needLeaving", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请先选择离职人员！"};
inline constexpr ui::MessageText EmsNeedSuccessor{"ems.needSuccessor", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先选择接手人！"};
inline constexpr ui::MessageText EmsSameUser{"ems.sameUser", ui::MessageKind::Information, ui::CaptionNotice,
                                             "离职人员和接手人不能相同！"};
inline constexpr ui::MessageText EmsHandOverNeedKind{"ems.handOverNeedKind", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先选择变更业务人员或变更客服人员"};
inline constexpr ui::MessageText EmsAskReleaseLeaving{"ems.askReleaseLeaving", ui::MessageKind::Question,
                                                      ui::CaptionNotice,
                                                      "您确定要把[%1]名下的释放到共享池?确定"};

// The shared pool.
inline constexpr ui::MessageText PoolLoadFailed{"pool.loadFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误20100525-01已经联系客户信息！"};
inline constexpr ui::MessageText PoolUpdateFailed{"pool.updateFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据出现错误20110713-变更客户！"};
inline constexpr ui::MessageText PoolNeedSearch{"pool.needSearch", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请录入查询内容"};
// Taken over by another user between our list and our take-over; %1 the companies' names.
inline constexpr ui::MessageText PoolTakenByOther{"pool.takenByOther", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "该客户已被他人接手：%1"};

}  // namespace customers::msg

// Messages of the dispatch calendar "服务调度管理" and the return visit "回访管理".
#pragma once

#include "dialogs.h"

namespace service::msg {

inline constexpr ui::MessageText DispatchStaffLoadFailed{"service.dispatch.staffLoadFailed",
                                                         ui::MessageKind::Error, ui::CaptionError,
                                                         "访问数据出现错误-提取服务记录20101230-01！"};
inline constexpr ui::MessageText DispatchUsersFailed{"service.dispatch.usersFailed", ui::MessageKind::Error,
                                                     ui::CaptionError,
                                                     "访问数据出现错误-提取服务人员信息20100104-01！"};
inline constexpr ui::MessageText DispatchMarksFailed{"service.dispatch.marksFailed", ui::MessageKind::Error,
                                                     ui::CaptionError,
                                                     "访问数据出现错误-提取服务记录20101230-02！"};
inline constexpr ui::MessageText DispatchUnassignedFailed{
    "service.dispatch.unassignedFailed", ui::MessageKind::Error, ui::CaptionError,
    "访问数据出现错误-提取已经受理服务记录20101231-01！"};
inline constexpr ui::MessageText DispatchAssignFailed{"service.dispatch.assignFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "分配服务失败-20101231-03！"};
// The order got its staff from another dispatcher since the last refresh; the window refreshes.
inline constexpr ui::MessageText DispatchAlreadyAssigned{
    "service.dispatch.alreadyAssigned", ui::MessageKind::Warning, ui::CaptionNotice, "该服务已被其他人分配"};
inline constexpr ui::MessageText DispatchSelectOrder{"service.dispatch.selectOrder",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "请先在左面未分配服务表中选择"};

inline constexpr ui::MessageText RevisitNeedStatus{"revisit.needStatus", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择状态"};
inline constexpr ui::MessageText RevisitNeedCategory{"revisit.needCategory", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText RevisitDatabaseFailed{"revisit.databaseFailed", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据库出现错误！"};

}  // namespace service::msg

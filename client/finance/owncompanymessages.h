// Messages of the own company form "编辑本单位信息".
#pragma once

#include "dialogs.h"

namespace finance::msg {

// The save's checks, shown through the notice dialog (TdmNormal::ConfirmHint, id 10001).
inline constexpr const char* OwnCompanyNeedCategory = "请您先选择类别";
inline constexpr const char* OwnCompanyNeedName = "请先填写您单位的名称";
inline constexpr const char* OwnCompanyNeedAddress = "请先填写您单位的地址";

inline constexpr ui::MessageText OwnCompanyDbError{"owncompany.db", ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据库出现错误！"};
inline constexpr ui::MessageText OwnCompanyListFailed{"owncompany.list", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "访问数据出现错误-20121231-01！"};
inline constexpr ui::MessageText OwnCompanyPickFirst{"owncompany.pick", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先选择要删除的单位名"};
inline constexpr ui::MessageText OwnCompanyDeleteAsk{"owncompany.deleteAsk", ui::MessageKind::Question,
                                                     ui::CaptionNotice, "您确定要删除选中的单位名？确认"};
inline constexpr ui::MessageText OwnCompanyDeleteFailed{"owncompany.deleteFailed", ui::MessageKind::Error,
                                                        ui::CaptionError, "删除失败-20140223-01"};

}  // namespace finance::msg

// Messages of the product settings (industry switches, decimal places) and of the stock warning
// limits tool (ids `prodset.`).
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText IndustrySaveAsk{
    "prodset.saveAsk", ui::MessageKind::Question, "保存设置",
    "确认要保存商业模式设置吗？销售单、出入库等都将以此为准，\r并且其他联网客户端需要重新登陆生效\r确认？"};
inline constexpr ui::MessageText IndustrySaveFailed{
    "prodset.saveFailed", ui::MessageKind::Error, ui::CaptionError, "保存产品行业模式显示出错20100625-01！"};
inline constexpr ui::MessageText IndustrySaved{"prodset.saved", ui::MessageKind::Information,
                                               ui::CaptionNotice, "已经提示操作保存"};
// Yes runs "保存设置" (which asks again); No closes without saving.
inline constexpr ui::MessageText IndustryChangedOnClose{"prodset.changedOnClose", ui::MessageKind::Question,
                                                        "提示：", "您修改了行业自定义，是否保存设置？确认"};

inline constexpr ui::MessageText WarnNeedWarehouse{"prodset.warnNeedWarehouse", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择仓库"};
inline constexpr ui::MessageText WarnNeedCount{"prodset.warnNeedCount", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请您先录入警戒数"};
// The key filter lets "-" alone or "1-2" through; such a text is refused before anything is written.
inline constexpr ui::MessageText WarnCountNotANumber{"prodset.warnNotANumber", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "警戒数不是有效的数字，请重新录入"};
inline constexpr ui::MessageText WarnAdjustFailed{"prodset.warnFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "修改失败20111115-01！"};

}  // namespace products::msg

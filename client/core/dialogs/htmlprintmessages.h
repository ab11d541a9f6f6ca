// Messages of the HTML template prints (ids "htmlprint.").
#pragma once

#include "dialogs.h"

namespace client::msg {

// %1 the template's path where the user may put it; Yes opens the maker's web site.
inline constexpr ui::MessageText PrintTemplateMissing{
    "htmlprint.templateMissing", ui::MessageKind::Question, ui::CaptionNotice,
    "未找到打印文件：%1\r请到Morvane网站下载模板,现在就访问？"};
// %1 the path, %2 what the system said.
inline constexpr ui::MessageText PrintTemplateUnreadable{
    "htmlprint.templateUnreadable", ui::MessageKind::Error, ui::CaptionError, "无法读取打印文件：%1\r%2"};
inline constexpr ui::MessageText PrintPageNotWritten{"htmlprint.pageNotWritten", ui::MessageKind::Error,
                                                     ui::CaptionError, "无法写入打印文件：%1\r%2"};

}  // namespace client::msg

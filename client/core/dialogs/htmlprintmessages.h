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
// %1 the page's path: written, but nothing on the machine opened it.
inline constexpr ui::MessageText PrintPageNotOpened{
    "htmlprint.pageNotOpened", ui::MessageKind::Warning, ui::CaptionNotice,
    "打印页面已写入：%1\r没有找到能打开它的程序（浏览器），请用浏览器打开这个文件后打印。"};

}  // namespace client::msg

// Messages of the report preview.
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText PdfNotSaved{"report.pdf-not-saved", ui::MessageKind::Error, ui::CaptionError,
                                             "保存PDF文件失败：\r%1"};

}  // namespace client::msg

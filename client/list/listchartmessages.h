// Messages of the list window's statistics face.
#pragma once

#include "dialogs.h"

namespace list::msg {

inline constexpr ui::MessageText ChartPickTopic{"list.chart.topic", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请先选中主题分类列表！"};
inline constexpr ui::MessageText ChartSaveAsk{"list.chart.saveAsk", ui::MessageKind::Question,
                                              ui::CaptionNotice, "是否另存当前统计图 ？是[Yes],否[No]"};
// The picture could not be written: the file that was there is kept.
inline constexpr ui::MessageText ChartSaveFailed{"list.chart.saveFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "统计图保存失败：%1"};

}  // namespace list::msg

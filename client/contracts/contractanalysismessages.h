// Messages of the contract analysis windows: the settlement overview and the product analysis of
// the sales contracts (ids "conanalysis.").
#pragma once

#include "dialogs.h"

namespace contracts::msg {

inline constexpr ui::MessageText ContractSettledSumFailed{
    "conanalysis.settledSumFailed", ui::MessageKind::Error, ui::CaptionNotice, "读取数据错误！"};
inline constexpr ui::MessageText ContractListReadFailed{"conanalysis.contractsFailed", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据出现错误-提取销售合同信息100222-01！"};
inline constexpr ui::MessageText ContractLinesReadFailed{"conanalysis.linesFailed", ui::MessageKind::Error,
                                                         ui::CaptionError,
                                                         "访问数据出现错误-提取销售合同产品100221-01！"};
inline constexpr ui::MessageText ContractSoldReadFailed{"conanalysis.soldFailed", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据出现错误-提取销售产品100221-02！"};

}  // namespace contracts::msg

// Messages of the product transfers: the transfer record, its delete in the list window and the
// transfer tool (ids "transfer."). Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace products::msg {

// The transfer record.
inline constexpr ui::MessageText TransferNeedProduct{"transfer.needProduct", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您选择要调拨的产品"};
inline constexpr ui::MessageText TransferNeedDestination{
    "transfer.needDestination", ui::MessageKind::Information, ui::CaptionNotice, "请您选择调拨后仓库类别"};
// The destination already keeps a row of the product's number (or is the row's own warehouse): a move
// would make two rows of one stock key.
inline constexpr ui::MessageText TransferDestinationHolds{
    "transfer.destinationHolds", ui::MessageKind::Information, ui::CaptionNotice,
    "调入仓库中已有该产品(编号相同)，不能整体调拨到该仓库，请使用产品调拨工具调拨数量"};
inline constexpr ui::MessageText TransferSaved{"transfer.saved", ui::MessageKind::Information,
                                               ui::CaptionNotice, "信息已经保存！"};
inline constexpr ui::MessageText TransferWriteFailed{"transfer.writeFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText TransferLoadFailed{"transfer.loadFailed", ui::MessageKind::Error,
                                                    ui::CaptionError,
                                                    "访问数据库出现错误产品调拨-20120210-01！"};
inline constexpr ui::MessageText TransferReadRowFailed{"transfer.readRow", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据库出现错误！"};

// The list window's delete of a transfer record.
inline constexpr ui::MessageText TransferDeleteMovedOn{
    "transfer.deleteMovedOn", ui::MessageKind::Information, ui::CaptionNotice,
    "该产品已不在调入仓库，或调拨前仓库已有同编号的产品，不能删除此调拨记录！"};
inline constexpr ui::MessageText TransferDeleteNoSource{"transfer.deleteNoSource",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "调拨前仓库已不存在，不能删除此调拨记录！"};

// The transfer tool.
inline constexpr ui::MessageText TransferToolLoadFailed{"transfer.tool.loadFailed", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据出现错误-提取产品信息12032601！"};
inline constexpr ui::MessageText TransferToolTargetFailed{"transfer.tool.targetFailed",
                                                          ui::MessageKind::Error, ui::CaptionError,
                                                          "访问数据出现错误-提取产品信息12032603！"};
inline constexpr ui::MessageText TransferToolSameWarehouse{
    "transfer.tool.sameWarehouse", ui::MessageKind::Information, ui::CaptionNotice, "调出和调入仓库不能相同"};
inline constexpr ui::MessageText TransferToolNeedProduct{
    "transfer.tool.needProduct", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择需要调拨的产品"};
inline constexpr ui::MessageText TransferToolNeedTarget{
    "transfer.tool.needTarget", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择要调入的仓库"};
inline constexpr ui::MessageText TransferToolBadQuantity{"transfer.tool.badQuantity",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "请您输入正确的调入数量(数字)"};
inline constexpr ui::MessageText TransferToolWriteFailed{"transfer.tool.writeFailed", ui::MessageKind::Error,
                                                         ui::CaptionError, "访问数据出现错误!-120326-02"};
// The source's stock went down after the tool showed it (another user's booking): the transfer
// would take it lower than shown, and nothing was written. %1 the stock now.
inline constexpr ui::MessageText TransferToolStockMoved{
    "transfer.tool.stockMoved", ui::MessageKind::Information, ui::CaptionNotice,
    "调出仓库的库存已被其他用户变动，当前库存现为：%1\r本次调拨未保存，请核对调拨数量后再保存"};

}  // namespace products::msg

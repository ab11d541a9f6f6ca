// Messages of the client's connection data module and query layer: what a failed call shows when
// its call site has no text of its own, a bad port in the settings file, failed file transfers.
#pragma once

#include "dialogs.h"

namespace client::msg {

// The connection failed, was lost, or the server did not answer in time.
inline constexpr ui::MessageText LostConnection{"client.query.lostConnection", ui::MessageKind::Error,
                                                ui::CaptionError, "与服务器连接丢失！"};
// The server refused the statement; %1 is its message.
inline constexpr ui::MessageText ServerError{"client.query.serverError", ui::MessageKind::Error,
                                             ui::CaptionError, "%1"};
// What a failure of each class reads when the call site has no text of its own (the server's own
// words are English, for the log).
inline constexpr ui::MessageText ServerSqlFailed{"client.query.sqlFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "服务端执行数据库操作出错，操作未完成！"};
inline constexpr ui::MessageText ServerRefused{"client.query.refused", ui::MessageKind::Error,
                                               ui::CaptionError, "服务端拒绝了此操作！"};
inline constexpr ui::MessageText ServerBadRequest{"client.query.badRequest", ui::MessageKind::Error,
                                                  ui::CaptionError, "服务端无法处理此请求！"};
inline constexpr ui::MessageText ServerFileFailed{"client.query.fileFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "服务端文件操作失败！"};
inline constexpr ui::MessageText ServerNothingChanged{"client.query.nothingChanged", ui::MessageKind::Error,
                                                      ui::CaptionError,
                                                      "数据已被其他用户修改或删除，操作未完成！"};
// Causes in the server's state, shown whatever the call site would say: the user must act.
inline constexpr ui::MessageText SessionEnded{
    "client.query.sessionEnded", ui::MessageKind::Error, ui::CaptionError,
    "您的登录已失效（服务端可能刚恢复了备份数据或已重新启动），\r请关闭程序后重新登录！"};
inline constexpr ui::MessageText ServerStorageFailed{
    "client.query.storageFailed", ui::MessageKind::Error, ui::CaptionError,
    "服务端的磁盘已满或存储出错，数据未能保存！\r请联系系统管理员。"};
// A read met the server's damaged or failing storage: nothing was being saved.
inline constexpr ui::MessageText ServerStorageUnreadable{
    "client.query.storageUnreadable", ui::MessageKind::Error, ui::CaptionError,
    "服务端的存储出错，数据未能读取！\r请联系系统管理员。"};
inline constexpr ui::MessageText ServerInMaintenance{"client.query.maintenance", ui::MessageKind::Warning,
                                                     ui::CaptionNotice,
                                                     "服务端正在备份或恢复数据，暂时不能操作，请稍后再试！"};
// A batch's answer was lost and what became of it could not be learnt: the next press asks first.
inline constexpr ui::MessageText BatchUnsettled{
    "client.query.batchUnsettled", ui::MessageKind::Error, ui::CaptionError,
    "与服务器连接丢失！\r不能确定刚才的保存是否已完成：连接恢复后请再执行一次，程序会先查明，"
    "已保存的内容不会重复保存。"};
// That batch was found stored by the next press, which therefore sent nothing.
inline constexpr ui::MessageText EarlierBatchStored{
    "client.query.earlierStored", ui::MessageKind::Information, ui::CaptionNotice,
    "上次执行时未收到服务器的应答，现已查明已经保存完成；\r为免重复，这次没有再保存，请查看保存的结果。"};
// A batch from the same place found stored, but what this press would send is not what that one
// sent (it may be that one built again from what the server holds now, or another): nothing sent
// this time, and nothing said to be stored but that earlier one.
inline constexpr ui::MessageText EarlierOtherBatchStored{
    "client.query.earlierOtherStored", ui::MessageKind::Warning, ui::CaptionNotice,
    "上次执行时未收到服务器应答的操作，现已查明已经完成；\r"
    "这次的操作没有执行，请先查看结果，需要时再执行一次。"};
// The server no longer knows what became of that batch (it restarted since): nothing sent this time.
inline constexpr ui::MessageText EarlierBatchUnknown{
    "client.query.earlierUnknown", ui::MessageKind::Warning, ui::CaptionNotice,
    "未能查明上次未收到应答的保存是否已完成，这次没有保存；\r请先查看保存的结果，需要时再执行一次。"};
// The server stopped the statement at its time limit (a search over too much, or the server busy
// with another's), or another's save held the database: nothing was saved.
inline constexpr ui::MessageText ServerBusy{"client.query.busy", ui::MessageKind::Warning, ui::CaptionNotice,
                                            "服务器忙，操作超过了服务端的时限，已撤销，未保存任何内容！\r"
                                            "请稍后再试；查询请缩小范围。"};
// The settings file holds a port that is no number; %1 the keys, %2 the file.
inline constexpr ui::MessageText BadPortSetting{"client.settings.badPort", ui::MessageKind::Warning,
                                                ui::CaptionNotice,
                                                "设置文件中【%1】不是有效的端口号,已改用默认端口\r%2"};

// A file-service call failed before any file moved (no id, a delete that did not reach the server).
inline constexpr ui::MessageText FileOperationFailed{"client.file.operationFailed", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "出现异常，操作失败"};
// A file transfer failed (the reason goes to the log, category "ordix.files").
inline constexpr ui::MessageText FileTransferFailed{"client.file.transferFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "文件传送失败，操作未完成！"};

}  // namespace client::msg

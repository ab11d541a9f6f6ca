// Messages of the record-form base: the category check, the write and the load, the printing and
// the attachment gate.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText RecordNeedCategory{"record.needCategory", MessageKind::Information,
                                                CaptionNotice, "请您先选择类别"};
inline constexpr MessageText RecordWriteFailed{"record.writeFailed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误！"};
inline constexpr MessageText RecordLoadFailed{"record.loadFailed", MessageKind::Error, CaptionError,
                                              "访问数据库出现错误-读取记录失败！"};
// The record was deleted by someone else while it was open: nothing was written.
inline constexpr MessageText RecordVanished{"record.vanished", MessageKind::Error, CaptionError,
                                            "该记录已被删除，保存未完成！"};
// A document's save that found it otherwise than the form loaded it (deleted, booked, or its booked
// lines changed by another user meanwhile): nothing was written.
inline constexpr MessageText DocumentChanged{"record.documentChanged", MessageKind::Error, CaptionError,
                                             "单据已被其他用户修改，请重新打开后再保存"};
// A figure of the record the store cannot hold exactly. %1: the field's caption, %2: the figure.
inline constexpr MessageText RecordFigureTooLarge{"record.figureTooLarge", MessageKind::Information,
                                                  CaptionNotice,
                                                  "“%1”的数值%2太大，无法准确保存，请改正后再保存。"};
// The module has no id counter in the module catalogue.
inline constexpr MessageText RecordNoCounter{"record.noCounter", MessageKind::Error, CaptionError,
                                             "模块目录中没有此模块的编号计数，无法保存！"};
// A new document's number was taken by another user's save meanwhile: it was stored under the next
// free one. %1 the number shown before, %2 the number stored.
inline constexpr MessageText RecordRenumbered{"record.renumbered", MessageKind::Information, CaptionNotice,
                                              "编号[%1]已被其他单据使用，本单据已保存为编号[%2]"};
// An existing record's number was changed to one another record holds: nothing was written.
// %1 the number.
inline constexpr MessageText RecordNumberTaken{"record.numberTaken", MessageKind::Information, CaptionNotice,
                                               "编号[%1]已经存在，请换一个编号后再保存"};
// A new record's number is held by another record (%1: "编号[...]已经存在" and what names that
// record); the caption is "提示:" and the same. Yes: the save numbers the record from its new id;
// Cancel gives the save up. The numbers of the table are unique, so there is no keeping it.
inline constexpr MessageText RecordNumberTakenAsk{
    "record.numberTakenAsk", MessageKind::Question,
    "提示:", "%1，重新编号？\r是[Yes]:自动重新编号,取消[Cancle]放弃保存"};
// The same for a table whose numbers may repeat (a product in several warehouses): No keeps it.
inline constexpr MessageText RecordNumberRepeatAsk{
    "record.numberRepeatAsk", MessageKind::Question,
    "提示:", "%1，重新编号？\r是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"};
// A save whose answer did not come back, and the server could not be asked what became of it: the
// next save first finds out, so a record stored meanwhile is not stored twice. %1: the caption of the
// button that saves (保存, 确定, 保存产品...).
inline constexpr MessageText RecordSaveUnsettled{"record.saveUnsettled", MessageKind::Error, CaptionError,
                                                 "与服务器连接丢失！\r不能确定刚才的保存是否已完成：连接恢复"
                                                 "后请再按“%1”查明，已保存的单据不会重复保存。"};
// That save was stored after all: the form shows the record as stored.
inline constexpr MessageText RecordSavedEarlier{"record.savedEarlier", MessageKind::Information,
                                                CaptionNotice,
                                                "上次保存时未收到服务器的应答，但已经保存完成；\r"
                                                "现在显示的是已保存的单据。"};
// The same, with what the user typed after that save kept over the stored record, not yet saved.
// %1: the captions of those fields; %2: the caption of the button that saves.
inline constexpr MessageText RecordSavedEarlierEditsKept{
    "record.savedEarlierEditsKept", MessageKind::Information, CaptionNotice,
    "上次保存时未收到服务器的应答，但已经保存完成；\r现在显示的是已保存的单据。之后修改的内容（%1）"
    "仍保留在窗口中，尚未保存，请再按“%2”。"};
// The same where the window takes no further save of the record as stored (a finished document):
// what was typed is still shown, for the user to take elsewhere, and is not stored.
inline constexpr MessageText RecordSavedEarlierEditsNotSaved{
    "record.savedEarlierEditsNotSaved", MessageKind::Information, CaptionNotice,
    "上次保存时未收到服务器的应答，但已经保存完成；\r现在显示的是已保存的单据，它在此窗口中不能再保存。"
    "之后修改的内容（%1）仍显示在窗口中，但没有保存。"};
// The server no longer knows what became of that save of an existing record (it restarted since):
// the form shows the record as stored now, for the user to check before saving again.
inline constexpr MessageText RecordSaveUnknown{"record.saveUnknown", MessageKind::Warning, CaptionNotice,
                                               "未能查明上次保存是否已完成，现在显示的是服务器上保存的内容，"
                                               "请核对后再保存。"};
// The same with what the user typed after that save kept over the record as stored now, not yet
// saved. %1: the captions of those fields; %2: the caption of the button that saves.
inline constexpr MessageText RecordSaveUnknownEditsKept{
    "record.saveUnknownEditsKept", MessageKind::Warning, CaptionNotice,
    "未能查明上次保存是否已完成，现在显示的是服务器上保存的内容；\r之后修改的内容（%1）仍保留在窗口中，"
    "尚未保存。请核对后再按“%2”。"};
// 新增 while a save's answer was lost and its fate not yet told: Yes clears the window (the save
// stays as it went on the server); No, the default, keeps it for a 保存 that finds out. %1: the
// caption of the button that saves.
inline constexpr MessageText RecordNewWhileSaveUnsettled{
    "record.newWhileSaveUnsettled", MessageKind::QuestionDefaultNo, CaptionNotice,
    "还不能确定刚才的保存是否已完成（可再按“%1”查明）；\r新增将清除窗口中的内容，是否继续新增？"};
// 关闭, Esc or the window's close button while a save's answer was lost and its fate not yet told:
// Yes finds it out first (as the button that saves would: a save found stored ends as saves do);
// No closes without finding out; Cancel, the default and Esc's answer, stays. %1: the caption of
// the button that saves.
inline constexpr MessageText RecordCloseWhileSaveUnsettled{
    "record.closeWhileSaveUnsettled", MessageKind::Question, CaptionNotice,
    "还不能确定刚才的保存是否已完成（可再按“%1”查明）；\r是[Yes]:先查明再关闭，否[No]:不查明，直接关闭，"
    "取消[Cancel]:留在窗口中"};
// Esc or the window's close button on a form with changes not saved: Yes closes without them; No, the
// default and Esc's answer, keeps the form as it is.
inline constexpr MessageText RecordDiscardChanges{"record.discardChanges", MessageKind::QuestionDefaultNo,
                                                  CaptionNotice, "已修改的内容尚未保存，是否放弃修改？"};
// A delete kept because other records name the record (registry/deleterules.h): nothing was
// deleted. %1: one line per kind of record, with their numbers.
inline constexpr MessageText RecordDeleteNamed{
    "record.delete.named", MessageKind::Information, CaptionNotice,
    "以下记录引用了该记录，不能删除；请先删除或处理这些记录：\r%1"};
inline constexpr MessageText RecordAttachNeedsSave{"record.attachNeedsSave", MessageKind::Information,
                                                   CaptionNotice, "请先保存附件相关主记录"};

}  // namespace client::msg

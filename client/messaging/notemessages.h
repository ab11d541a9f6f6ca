// The message boxes of the note editor and the note list (ui::Dialogs rows; tests assert the ids).
#pragma once

#include "dialogs.h"

namespace messaging::msg {

// The note editor "便签".
inline constexpr ui::MessageText NoteNeedsText{"notes.needText", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请您录入内容"};
inline constexpr ui::MessageText NoteOthersPublic{"notes.othersPublic", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "不能编辑保存其他人创建的公有便签"};
inline constexpr ui::MessageText NoteSaveFailed{"notes.saveFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误-保存便签20130515-01！"};
inline constexpr ui::MessageText NoteReceiverGone{
    "notes.receiverGone", ui::MessageKind::Warning, ui::CaptionNotice,
    "用户[%1]已不存在（已被删除），不能给他留言，便签没有保存。"};
inline constexpr ui::MessageText NotePublicNoCopies{
    "notes.publicNoCopies", ui::MessageKind::Information, ui::CaptionNotice,
    "此便签已经标记为公有(所有人可看见),不需要抄送给其他人员"};

// The note list "便签留言".
inline constexpr ui::MessageText NoteListFailed{"notes.listFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误20101102-01我的便签消息！"};
inline constexpr ui::MessageText NoteMarkAllFailed{"notes.markAllFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据出现错误-20131029-01！"};
inline constexpr ui::MessageText NoteMarkFailed{"notes.markFailed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误-20101103-01！"};
inline constexpr ui::MessageText NoteDeleteFailed{"notes.deleteFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据出现错误-20101104-1！"};
inline constexpr ui::MessageText NoteClearFailed{"notes.clearFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "访问数据出现错误-20101103-2！"};
inline constexpr ui::MessageText NoteConfirmDelete{"notes.confirmDelete", ui::MessageKind::QuestionDefaultNo,
                                                   "警告！", "确定要删除？确认"};
inline constexpr ui::MessageText NoteConfirmClear{"notes.confirmClear", ui::MessageKind::QuestionDefaultNo,
                                                  "警告！", "确定要清空[%1]？确认"};
inline constexpr ui::MessageText NoteOnlyAdminDeletesPublic{
    "notes.onlyAdminDeletesPublic", ui::MessageKind::Information, ui::CaptionNotice,
    "除了admin外，不能直接删除公有便签,如果是您自己创建的,需要先取消公有标记后再删除！"};
inline constexpr ui::MessageText NoteNoDragPublic{
    "notes.noDragPublic", ui::MessageKind::Information, ui::CaptionNotice,
    "不能直接删除公有便签,如果是您自己创建的,需要先取消公有标记后再删除！"};
// By page: my notes, received, public.
inline constexpr ui::MessageText NoteSelectToEdit[] = {
    {"notes.selectToEdit.0", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要编辑的便签！"},
    {"notes.selectToEdit.1", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要编辑的留言！"},
    {"notes.selectToEdit.2", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要编辑的备忘便签！"},
};
inline constexpr ui::MessageText NoteSelectToDelete[] = {
    {"notes.selectToDelete.0", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要删除的便签！"},
    {"notes.selectToDelete.1", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要删除的留言！"},
    {"notes.selectToDelete.2", ui::MessageKind::Information, ui::CaptionNotice,
     "请先选择需要删除的备忘便签！"},
};

}  // namespace messaging::msg

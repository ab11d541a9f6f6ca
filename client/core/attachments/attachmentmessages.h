// Messages of the attachment commands, the attachment rows and the per-user links. Texts are
// UTF-8; %1.. are filled in by the call site.
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText AttachmentServerTooOld{
    "client.att.serverTooOld", ui::MessageKind::Information, ui::CaptionNotice,
    "服务端标号必须为2008或以上，才有附件功能，请升级服务端"};
// %1 the photo's size in K.
inline constexpr ui::MessageText AttachmentPhotoTooBig{"client.att.photoTooBig", ui::MessageKind::Warning,
                                                       "提示:照片太大了",
                                                       "您选择的照片(%1K)已经大于40K,不能添加，请先压缩"};
// %1 the file name. Shown through the reminder dialog (message id 20001), never as a box.
inline constexpr ui::MessageText AttachmentConfirmAdd{
    "client.att.confirmAdd", ui::MessageKind::Question, ui::CaptionNotice,
    "提醒：附件将上传到附件文件夹(此附件文件夹非保密)\r您真的要添加附件[%1]吗?是[Yes]\r"
    "----- 特别说明：文件不能为空 -----"};
inline constexpr ui::MessageText AttachmentAddFailed{"client.att.addFailed", ui::MessageKind::Warning,
                                                     "提示fj42501",
                                                     "添加附件失败，请重试，并请注意先关闭需要添加的文件"};
inline constexpr ui::MessageText AttachmentSelectToOpen{"client.att.selectOpen", ui::MessageKind::Information,
                                                        ui::CaptionNotice, "请您先选择需要打开的附件"};
inline constexpr ui::MessageText AttachmentSelectToSave{"client.att.selectSave", ui::MessageKind::Information,
                                                        ui::CaptionNotice, "请您先选择需要另存的附件"};
inline constexpr ui::MessageText AttachmentSelectToDelete{
    "client.att.selectDelete", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择需要删除的附件"};
inline constexpr ui::MessageText AttachmentSelectToUnlink{"client.att.selectUnlink",
                                                          ui::MessageKind::Information, ui::CaptionNotice,
                                                          "请您先选择需要删除附件关联记录的附件"};
// %1 the folder.
inline constexpr ui::MessageText AttachmentSavedOpenFolder{
    "client.att.savedOpenFolder", ui::MessageKind::Question, "提示：已经另存",
    "附件已经保存到%1,是否打开此文件夹?是[Yes],否[No]"};
// Asked under the application's title, not this caption.
inline constexpr ui::MessageText AttachmentConfirmDelete{"client.att.confirmDelete",
                                                         ui::MessageKind::QuestionDefaultNo,
                                                         ui::CaptionNotice, "您确定要删除选中的附件？"};
inline constexpr ui::MessageText AttachmentFileNotFound{"client.att.fileNotFound",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "附件文件未找到，建议删除附件关联记录"};
// %1 the caption.
inline constexpr ui::MessageText AttachmentConfirmUnlink{
    "client.att.confirmUnlink", ui::MessageKind::QuestionDefaultNo, ui::CaptionNotice,
    "提醒：此操作仅删除附件关联记录，并不删除附件文件本身(附件将保留在附件文件夹中)\r"
    "您真的要删除附件[%1]关联记录吗?是[Yes]"};
inline constexpr ui::MessageText AttachmentListFailed{"client.att.listFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误m1469！"};
inline constexpr ui::MessageText AttachmentRowFailed{"client.att.rowFailed", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "访问数据库出现错误-添加附件记录！"};
inline constexpr ui::MessageText AttachmentRowDeleteFailed{
    "client.att.rowDeleteFailed", ui::MessageKind::Error, ui::CaptionError, "访问数据库出现错误101210-01！"};
inline constexpr ui::MessageText InisysIdFailed{"client.att.idFailed", ui::MessageKind::Warning,
                                                ui::CaptionNotice, "访问数据库出现错误101209-01！"};

inline constexpr ui::MessageText UserLinkClearDefaultFailed{"client.links.clearDefault",
                                                            ui::MessageKind::Warning, ui::CaptionNotice,
                                                            "访问数据库出现错误101210-03！"};
inline constexpr ui::MessageText UserLinkSaveFailed{"client.links.saveFailed", ui::MessageKind::Warning,
                                                    ui::CaptionNotice, "访问数据库出现错误m1467！"};
inline constexpr ui::MessageText UserLinkListFailed{"client.links.listFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误m1468！"};
inline constexpr ui::MessageText UserPhotoQueryFailed{"client.photo.queryFailed", ui::MessageKind::Warning,
                                                      ui::CaptionNotice, "访问数据出现错误-20131105"};

}  // namespace client::msg

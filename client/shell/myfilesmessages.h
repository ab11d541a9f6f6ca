// Messages of the my-files store "我的文件夹". Each failed statement names its own location code.
#pragma once

#include "dialogs.h"

namespace shell::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr const char* CaptionAsk = "提示：";

inline constexpr MessageText MyFilesReadFailed{"myfiles.read", MessageKind::Error, CaptionError,
                                               "访问数据出现错误09040701！"};
inline constexpr MessageText MyFilesInsertFailed{"myfiles.insert", MessageKind::Error, CaptionError,
                                                 "访问数据出现错误09040702！"};
inline constexpr MessageText MyFilesListFailed{"myfiles.list", MessageKind::Error, CaptionError,
                                               "访问数据出现错误09040703！"};
inline constexpr MessageText MyFilesDeleteFailed{"myfiles.delete", MessageKind::Error, CaptionError,
                                                 "访问数据出现错误09040704！"};
inline constexpr MessageText MyFilesUpdateFailed{"myfiles.update", MessageKind::Error, CaptionError,
                                                 "访问数据出现错误09040705！"};
inline constexpr MessageText MyFilesSearchEmpty{"myfiles.searchEmpty", MessageKind::Information,
                                                CaptionNotice, "请先录入要查询的文件名！"};
inline constexpr MessageText MyFilesSameName{
    "myfiles.sameName", MessageKind::QuestionDefaultNo, CaptionAsk,
    "已经有同名文件了，您确定要继续上传到我的文件夹？确认：[Yes]是,[No]否"};
inline constexpr MessageText MyFilesTooBig{"myfiles.tooBig", MessageKind::Information, CaptionNotice,
                                           "文件太大，空间不足，不能上传！"};
inline constexpr const char* MyFilesUploadReminder =
    "您确定要将此文件上传到我的文件夹(此附件文件夹非保密)？\r----- 特别说明：文件不能为空 -----";
inline constexpr MessageText MyFilesUploadFailed{"myfiles.uploadFailed", MessageKind::Warning, CaptionNotice,
                                                 "出现异常，操作失败"};
inline constexpr MessageText MyFilesSelectToOpen{"myfiles.selectOpen", MessageKind::Information,
                                                 CaptionNotice, "请先选择要打开的附件记录"};
inline constexpr MessageText MyFilesSelectToSave{"myfiles.selectSave", MessageKind::Information,
                                                 CaptionNotice, "请先选择要另存的附件记录"};
inline constexpr MessageText MyFilesSelectToDescribe{"myfiles.selectDescribe", MessageKind::Information,
                                                     CaptionNotice, "请先选择要保存描述说明的附件记录"};
inline constexpr MessageText MyFilesNotCreatorDescribe{"myfiles.notCreatorDescribe", MessageKind::Information,
                                                       CaptionNotice,
                                                       "您不是此附件的[创建人]，不能保存此附件的描述说明"};
inline constexpr MessageText MyFilesDescribed{"myfiles.described", MessageKind::Information, CaptionNotice,
                                              "描述已经保存！"};
inline constexpr MessageText MyFilesSelectToSet{"myfiles.selectSet", MessageKind::Information, CaptionNotice,
                                                "请先选择要设置的附件记录"};
inline constexpr MessageText MyFilesAskPrivate{
    "myfiles.askPrivate", MessageKind::Question, CaptionAsk,
    "您确定要设置为[私有]，设置后其他人不能查看？确认：[Yes]是,[No]否"};
inline constexpr MessageText MyFilesMadePrivate{"myfiles.private", MessageKind::Information, CaptionNotice,
                                                "已经设为私有！"};
inline constexpr MessageText MyFilesNotCreatorPrivate{"myfiles.notCreatorPrivate", MessageKind::Information,
                                                      CaptionNotice,
                                                      "您不是此附件的[创建人]，不能[私有]此附件"};
inline constexpr MessageText MyFilesNotCreatorPublic{"myfiles.notCreatorPublic", MessageKind::Information,
                                                     CaptionNotice,
                                                     "您不是此附件的[创建人]，不能[公有]此附件"};
inline constexpr MessageText MyFilesAskPublic{
    "myfiles.askPublic", MessageKind::Question, CaptionAsk,
    "您确定要设置为[公有]，设置后所有用户都能查看？确认：[Yes]是,[No]否"};
inline constexpr MessageText MyFilesMadePublic{"myfiles.public", MessageKind::Information, CaptionNotice,
                                               "已经设为公有！"};
inline constexpr MessageText MyFilesNotCreatorShare{"myfiles.notCreatorShare", MessageKind::Information,
                                                    CaptionNotice,
                                                    "您不是此附件的[创建人]，不能[共享]此附件"};
inline constexpr MessageText MyFilesAskShare{
    "myfiles.askShare", MessageKind::Question, CaptionAsk,
    "您确定要设置用户[%1][共享]此附件，设置后即能查看？确认：[Yes]是,[No]否"};
inline constexpr MessageText MyFilesMadeShared{"myfiles.shared", MessageKind::Information, CaptionNotice,
                                               "已经设为共享！"};
inline constexpr MessageText MyFilesNotCreatorDelete{"myfiles.notCreatorDelete", MessageKind::Information,
                                                     CaptionNotice, "您不是此附件的[创建人]，不能删除此附件"};
inline constexpr MessageText MyFilesSelectToDelete{"myfiles.selectDelete", MessageKind::Information,
                                                   CaptionNotice, "请先选择要删除的附件记录"};
inline constexpr MessageText MyFilesAskDelete{"myfiles.askDelete", MessageKind::QuestionDefaultNo, CaptionAsk,
                                              "您确定要删除此附件吗？确认：[Yes]是,[No]否"};
inline constexpr MessageText MyFilesFileGone{"myfiles.fileGone", MessageKind::Information, CaptionNotice,
                                             "服务端处附件文件不存在，建议删除附件关联记录"};
// The file service could not delete the stored file: the record stays, so the file is not lost
// from sight.
inline constexpr MessageText MyFilesFileNotDeleted{
    "myfiles.fileNotDeleted", MessageKind::Warning, CaptionNotice,
    "服务端附件文件删除失败(代码%1)，此文档记录已保留，请稍后重试"};
inline constexpr MessageText MyFilesOwnFile{"myfiles.ownFile", MessageKind::Information, CaptionNotice,
                                            "此附件的创建人就是您自己"};
inline constexpr MessageText MyFilesSaveRecordFirst{"myfiles.saveFirst", MessageKind::Information,
                                                    CaptionNotice, "请先保存附件相关主记录"};

}  // namespace shell::msg

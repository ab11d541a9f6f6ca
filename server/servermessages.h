// The server's messages.
#pragma once

#include "dialogs.h"

namespace server::msg {

inline constexpr const char* Title = "Morvane企管软件服务端";

// Another server holds the data folder %1; the text tells where to find it: its tray icon, its window,
// or (running without a window) its process, %2.
inline constexpr ui::MessageText AlreadyRunning{
    "server.alreadyRunning", ui::MessageKind::Warning, Title,
    "Morvane服务端,已经运行,请从屏幕右下角的托盘中查找!\r数据文件夹：%1"};
inline constexpr ui::MessageText AlreadyRunningWindow{
    "server.alreadyRunningWindow", ui::MessageKind::Warning, Title,
    "Morvane服务端,已经运行,请在屏幕上查找它的窗口!\r数据文件夹：%1"};
inline constexpr ui::MessageText AlreadyRunningHeadless{
    "server.alreadyRunningHeadless", ui::MessageKind::Warning, Title,
    "Morvane服务端,已经在后台运行(没有窗口),进程号 %2\r数据文件夹：%1\r"
    "要结束它，请在它的终端按 Ctrl+C，或执行 kill %2"};
inline constexpr ui::MessageText StartFailed{"server.startFailed", ui::MessageKind::Warning, Title,
                                             "开始服务出错,请确认你所指定的端口未被占用!"};
inline constexpr ui::MessageText StopFailed{"server.stopFailed", ui::MessageKind::Warning, Title,
                                            "终止服务出错,请确认你所指定的端口未被占用!"};
inline constexpr ui::MessageText DatabaseError{"server.databaseError", ui::MessageKind::Error,
                                               ui::CaptionError, "访问数据库出现错误20100112-001！"};
// The database could neither be opened nor created; %1 says why.
inline constexpr ui::MessageText DatabaseUnavailable{"server.databaseUnavailable", ui::MessageKind::Error,
                                                     ui::CaptionNotice, "未找到数据库，程序退出\r%1"};
// The database file is damaged; %1 the file, %2 what the check found. The file is left as it was.
inline constexpr ui::MessageText DatabaseDamaged{
    "server.databaseDamaged", ui::MessageKind::Error, Title,
    "数据库文件已损坏：%1\r损坏情况：%"
    "2\r服务端不能使用它，程序退出。\r请在服务端的“数据备份恢复”中恢复最近的备份"
    "（或停止服务端后把 DBBackup 中的备份复制为 VXDB.db），并联系系统管理员"};
// The lock file of the data folder cannot be made; %1 the folder, %2 why.
inline constexpr ui::MessageText DataFolderUnusable{
    "server.dataFolderUnusable", ui::MessageKind::Error, Title,
    "无法使用数据文件夹：%1\r原因：%2\r服务端无法启动，请联系系统管理员"};
// The database file cannot be written; %1 the file, %2 why.
inline constexpr ui::MessageText DatabaseReadOnly{
    "server.databaseReadOnly", ui::MessageKind::Error, Title,
    "数据库文件不能写入：%1\r原因：%2\r服务端无法保存数据，程序退出，请联系系统管理员"};
// The database comes from a newer server; %1 the file, %2 its version, %3 this server's. The file is
// left as it was.
inline constexpr ui::MessageText DatabaseTooNew{
    "server.databaseTooNew", ui::MessageKind::Error, Title,
    "数据库文件比本程序新：%1\r数据库版本：%2，本程序支持的版本：%3\r"
    "请使用更新版本的服务端，数据库文件未作任何改动，程序退出"};
inline constexpr ui::MessageText ConfirmExit{
    "server.confirmExit", ui::MessageKind::Question, Title,
    "您退出服务端前,请注意备份数据?\r选择[是 Yes]退出；选择[否 No]不退出"};
// A port value in Settings.ini that is no port number; %1 names the keys.
inline constexpr ui::MessageText BadPort{"server.badPort", ui::MessageKind::Warning, Title,
                                         "设置文件中的端口号无效，已使用默认端口：%1"};

// The client launcher.
inline constexpr ui::MessageText ChooseProgram{"server.chooseProgram", ui::MessageKind::Information,
                                               ui::CaptionNotice, "请先选择要登陆的软件"};
// The program could not be started; %1 is its path.
inline constexpr ui::MessageText StartProgramFailed{"server.startProgramFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "无法启动程序：%1"};

// The port dialog.
inline constexpr ui::MessageText SettingsMissing{"server.netset.fileMissing", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "没有找到设置文件"};
inline constexpr ui::MessageText NeedAddress{"server.netset.needAddress", ui::MessageKind::Information,
                                             ui::CaptionNotice, "保存失败！请录入【服务端IP地址】"};
inline constexpr ui::MessageText NeedServerPort{"server.netset.needServerPort", ui::MessageKind::Information,
                                                ui::CaptionNotice, "保存失败！请录入【端口号S】"};
// A port that is no whole number 1..65535; %1 names the field.
inline constexpr ui::MessageText NetsetBadPort{"server.netset.badPort", ui::MessageKind::Information,
                                               ui::CaptionNotice, "保存失败！【%1】必须是1到65535之间的数字"};
// The file could not be written; %1 is the system's reason.
inline constexpr ui::MessageText SettingsWriteFailed{"server.netset.writeFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "保存失败！无法写入设置文件：%1"};

// The database tools.
inline constexpr const char* CaptionWarning = "警告！";
inline constexpr const char* CaptionTip = "提示！";
inline constexpr const char* CaptionFault = "错误！";
inline constexpr ui::MessageText ConfirmBackup{"server.tools.confirmBackup",
                                               ui::MessageKind::QuestionDefaultNo, CaptionWarning,
                                               "请确认在备份数据以前没有其他用户在使用\r*** "
                                               "所有的【客户端】都已经退出 ***\r?确认：[Yes]备份,[No]不备份"};
inline constexpr ui::MessageText BackupCancelled{"server.tools.backupCancelled", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "您已经取消备份"};
inline constexpr ui::MessageText ConfirmOverwrite{"server.tools.confirmOverwrite",
                                                  ui::MessageKind::QuestionDefaultNo, "请您确认！",
                                                  "您新指定的数据库已经存在，是否覆盖原有文件？"};
inline constexpr ui::MessageText BackupOverDatabase{
    "server.tools.backupOverDatabase", ui::MessageKind::Error, CaptionFault,
    "本操作不能覆盖现有数据库，请您重输入备份的数据库名或存放路径！"};
inline constexpr ui::MessageText BackupDone{"server.tools.backupDone", ui::MessageKind::Information,
                                            CaptionTip, "数据库已成功备份！"};
inline constexpr ui::MessageText BackupFailed{
    "server.tools.backupFailed", ui::MessageKind::Error, CaptionFault,
    "可能还有其他用户在使用系统数据库，备份数据库失败！请检查后重试"};
inline constexpr ui::MessageText ConfirmRestore{
    "server.tools.confirmRestore", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "恢复备份数据库，将用指定的数据库替换当前数据库.\r您要立即恢复备份数据库？确认"};
inline constexpr ui::MessageText NotOurDatabase{"server.tools.notOurDatabase", ui::MessageKind::Error,
                                                CaptionWarning,
                                                "您选择的不是本系统的数据库,恢复备份操作无法进行！"};
// The backup comes from a newer server, whose tables this one does not know.
inline constexpr ui::MessageText NewerDatabase{
    "server.tools.newerDatabase", ui::MessageKind::Error, CaptionWarning,
    "您选择的备份来自更新版本的服务端，本服务端无法使用,恢复备份操作无法进行！"};
inline constexpr ui::MessageText RestoreDone{"server.tools.restoreDone", ui::MessageKind::Information,
                                             CaptionTip, "恢复备份完成！"};
inline constexpr ui::MessageText RestoreFailed{
    "server.tools.restoreFailed", ui::MessageKind::Error, CaptionFault,
    "可能还有其他用户使用，无法恢复备份。\r*** 建议:关闭【服务端】，重新启动【服务端】，再操作恢复备份数据"};
inline constexpr ui::MessageText ConfirmCompact{
    "server.tools.confirmCompact", ui::MessageKind::QuestionDefaultNo, "提示：整理前请先备份数据",
    "确认没有其它用户在使用数据库？确认：[Yes]整理,[No]不整理"};
inline constexpr ui::MessageText DatabaseInUse{
    "server.tools.databaseInUse", ui::MessageKind::Information, ui::CaptionNotice,
    "打开数据库出现错误，退出操作！\r可能原因：还有其他用户在使用"};
inline constexpr ui::MessageText CompactDone{"server.tools.compactDone", ui::MessageKind::Information,
                                             CaptionTip, "数据库修复整理压缩成功！"};
inline constexpr ui::MessageText CompactFailed{"server.tools.compactFailed", ui::MessageKind::Error,
                                               CaptionFault,
                                               "数据库整理时发生异常！\r请检查是否有其他用户在使用本系统"};
inline constexpr ui::MessageText ToolsSettingsMissing{"server.tools.settingsMissing", ui::MessageKind::Error,
                                                      Title, "未找到设置文件"};
inline constexpr ui::MessageText BackupSettingsSaved{"server.tools.settingsSaved",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "已经保存设置,重新启动服务端生效"};
// Settings.ini could not be written; %1 is the system's reason.
inline constexpr ui::MessageText BackupSettingsWriteFailed{"server.tools.settingsWriteFailed",
                                                           ui::MessageKind::Error, ui::CaptionError,
                                                           "保存失败！无法写入设置文件：%1"};
// Status texts of the automatic backup (after the time "yyyy-MM-dd hh:mm ").
inline constexpr const char* AutoBackupDone = "数据自动备份完成";
inline constexpr const char* AutoBackupFailed = "数据自动备份失败，请手动备份数据";
inline constexpr const char* AutoBackupDoneToday = "今日已经备份，不能再次自动备份，如需要，请手动备份数据";

}  // namespace server::msg

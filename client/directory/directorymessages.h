// Messages of the company-directory window and its import. Texts are UTF-8; tests assert the ids.
// The service's own words come back in three tables beside these (directoryservice.h).
#pragma once

#include "dialogs.h"

namespace directory::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr const char* CaptionNoticeColon = "提示:";
inline constexpr const char* CaptionServiceError = "Error";

// No base address in Settings.ini (DirectoryUrl) nor in the environment.
inline constexpr MessageText NotConfigured{"dir.notConfigured", MessageKind::Information, CaptionNotice,
                                           "没有配置企业名录服务：请在Settings.ini中设置DirectoryUrl"};

// Showing the window and the logins.
inline constexpr MessageText OperatorOnly{"dir.operatorOnly", MessageKind::Information, CaptionNotice,
                                          "账号登陆失败：只有admin和使用专员[%1]可以使用账号登录"};
inline constexpr MessageText OperatorOnlyFormal{
    "dir.operatorOnlyFormal", MessageKind::Information, CaptionNotice,
    "账号登陆失败：只有【admin】和使用专员【%1】可以使用账号登录"};
inline constexpr MessageText QuickNeedUser{"dir.quickNeedUser", MessageKind::Information, CaptionNotice,
                                           "请先录入登陆用户"};
inline constexpr MessageText WrongUserName{"dir.wrongUserName", MessageKind::Information, CaptionNotice,
                                           "请录入正确的用户名"};
inline constexpr MessageText QuickNeedPassword{"dir.quickNeedPassword", MessageKind::Information,
                                               CaptionNotice, "请先录入登陆密码"};
inline constexpr MessageText AdminOnly{"dir.adminOnly", MessageKind::Information, CaptionNotice,
                                       "admin才能设置"};
inline constexpr MessageText AdminOnlyShow{"dir.adminOnlyShow", MessageKind::Information, CaptionNotice,
                                           "admin才能显示帐户密码"};
inline constexpr MessageText NeedOperator{"dir.needOperator", MessageKind::Information, CaptionNotice,
                                          "请先指定使用专员"};
inline constexpr MessageText NeedAccount{"dir.needAccount", MessageKind::Information, CaptionNotice,
                                         "请先录入帐号"};
inline constexpr MessageText NeedPassword{"dir.needPassword", MessageKind::Information, CaptionNotice,
                                          "请先录入密码"};
inline constexpr MessageText BadAccount{"dir.badAccount", MessageKind::Information, CaptionNotice,
                                        "帐号不正确，请重新录入"};
inline constexpr MessageText SaveLoginFailed{"dir.saveLoginFailed", MessageKind::Information, CaptionNotice,
                                             "保存失败，请检查账户密码是否正确,再试"};
inline constexpr MessageText AccountUpdated{"dir.accountUpdated", MessageKind::Information, CaptionNotice,
                                            "保存设置更新信息成功"};
inline constexpr MessageText AccountInserted{"dir.accountInserted", MessageKind::Information, CaptionNotice,
                                             "保存设置新增帐户成功"};
inline constexpr MessageText SaveFailed{"dir.saveFailed", MessageKind::Information, CaptionNotice,
                                        "保存失败"};
inline constexpr MessageText EncodeFailed{"dir.encodeFailed", MessageKind::Information, CaptionNotice,
                                          "保存失败,请重试20140218-02！"};
inline constexpr MessageText InsertFailed{"dir.insertFailed", MessageKind::Information, CaptionNotice,
                                          "访问数据出现错误20140218-03！"};
inline constexpr MessageText UpdateFailed{"dir.updateFailed", MessageKind::Information, CaptionNotice,
                                          "访问数据出现错误20140218-04！"};
inline constexpr MessageText LoadFailed{"dir.loadFailed", MessageKind::Error, CaptionError,
                                        "访问数据出现错误-20140218-01！"};
inline constexpr MessageText AskClear{"dir.askClear", MessageKind::QuestionDefaultNo, CaptionNotice,
                                      "您真的要清除登陆设置吗？"};
inline constexpr MessageText Cleared{"dir.cleared", MessageKind::Information, CaptionNotice, "清除完毕"};

// The login's codes (the account layer's answers).
inline constexpr MessageText Login301{"dir.login301", MessageKind::Error, CaptionError, "请录入登陆用户"};
inline constexpr MessageText Login302{"dir.login302", MessageKind::Error, CaptionError, "请录入登陆密码"};
inline constexpr MessageText Login402{"dir.login402", MessageKind::Information, CaptionNoticeColon,
                                      "[Lumbrel]当前用户已登陆,同一个帐号,同时只能登陆一个"};
inline constexpr MessageText Login501{"dir.login501", MessageKind::Error, CaptionError,
                                      "网络繁忙，请稍后重试"};
inline constexpr MessageText Login502{"dir.login502", MessageKind::Error, CaptionError,
                                      "服务器繁忙，请稍后重试"};
inline constexpr MessageText Login503{"dir.login503", MessageKind::Error, CaptionError,
                                      "服务器错误，请稍后重试"};
inline constexpr MessageText Login504{"dir.login504", MessageKind::Error, CaptionError,
                                      "出现未知错误，请稍后重试-登陆"};
inline constexpr MessageText Login40101{"dir.login40101", MessageKind::Error, CaptionError, "用户名错误"};
inline constexpr MessageText Login40102{"dir.login40102", MessageKind::Error, CaptionError, "密码错误"};

// The search and the pages.
inline constexpr MessageText NeedProvince{"dir.needProvince", MessageKind::Information, CaptionNotice,
                                          "请先选择[省份]"};
inline constexpr MessageText NeedCity{"dir.needCity", MessageKind::Information, CaptionNotice,
                                      "请先选择[城市]"};
inline constexpr MessageText NeedKeyword{"dir.needKeyword", MessageKind::Information, CaptionNotice,
                                         "请先录入查询内容"};
inline constexpr MessageText RegionsTimeout{"dir.regionsTimeout", MessageKind::Error, CaptionServiceError,
                                            "网络超时,请退出,重新登陆"};
inline constexpr MessageText RegionsUnknown{"dir.regionsUnknown", MessageKind::Error, CaptionServiceError,
                                            "出现未知错误-搜02"};
inline constexpr MessageText RegionsDatabase{"dir.regionsDatabase", MessageKind::Error, CaptionServiceError,
                                             "服务器数据库连接出错,请退出,重新登陆"};
inline constexpr MessageText SearchTimeout{"dir.searchTimeout", MessageKind::Error, CaptionServiceError,
                                           "网络超时"};
inline constexpr MessageText SearchUnknown{"dir.searchUnknown", MessageKind::Error, CaptionServiceError,
                                           "出现未知错误-搜索"};
inline constexpr MessageText SearchFailed{"dir.searchFailed", MessageKind::Error, CaptionServiceError,
                                          "搜索失败"};
inline constexpr MessageText PageTimeout{"dir.pageTimeout", MessageKind::Error, CaptionServiceError,
                                         "网络超时，请注销，重新登陆"};
inline constexpr MessageText PageUnknown{"dir.pageUnknown", MessageKind::Error, CaptionServiceError,
                                         "出现未知错误20151019"};
inline constexpr MessageText LastPage{"dir.lastPage", MessageKind::Information, CaptionNotice,
                                      "已经最后一页"};
inline constexpr MessageText SearchAgain{"dir.searchAgain", MessageKind::Information, CaptionNotice,
                                         "请重新查询"};

// The import panel.
inline constexpr MessageText ImportNeedResults{"dir.importNeedResults", MessageKind::Information,
                                               CaptionNotice, "请先搜索企业名录"};
inline constexpr MessageText ImportNeedCategory{"dir.importNeedCategory", MessageKind::Information,
                                                CaptionNotice, "请先选择[客户类别]"};
inline constexpr MessageText NeedTicked{"dir.needTicked", MessageKind::Information, CaptionNotice,
                                        "请先选择客户(记录前打钩)"};
inline constexpr MessageText NeedSalesperson{"dir.needSalesperson", MessageKind::Information, CaptionNotice,
                                             "您还没选择分配给那个业务员"};
inline constexpr MessageText ImportDone{"dir.importDone", MessageKind::Information, CaptionNotice,
                                        "操作完毕，导入[%1]条记录"};
inline constexpr MessageText ImportDoneDuplicates{"dir.importDoneDuplicates", MessageKind::Information,
                                                  CaptionNotice,
                                                  "操作完毕，导入[%1]条记录，未导入的重复记录[%2]条"};
// The same where the answers of some companies' saves were lost and what became of them could not
// be learnt: %3 such companies, not counted in %1; the customer list shows whether they are there.
inline constexpr MessageText ImportDoneUnknown{
    "dir.importDoneUnknown", MessageKind::Warning, CaptionNotice,
    "操作完毕，导入[%1]条记录，未导入的重复记录[%2]条；\r另有[%3]条未收到服务器的应答，不能确定是否已导入，"
    "请查看客户资料"};
// Importing needs the add right of the customer module (or of the own-customers view).
inline constexpr MessageText ImportNoAddRight{"dir.importNoAddRight", MessageKind::Information, CaptionNotice,
                                              "您没有【新增】权限,请联系您公司的管理员【admin】，授权后使用"};

}  // namespace directory::msg

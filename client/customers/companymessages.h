// Messages of the company record form: its save checks, the duplicate check and the contacts of
// the company. Texts are UTF-8, line breaks CR; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace customers::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// Loading and saving the company.
inline constexpr MessageText CompanyLoadFailed{"company.loadFailed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误-20140228-01！"};
inline constexpr MessageText CompanyWriteFailed{"company.writeFailed", MessageKind::Error, CaptionError,
                                                "保存数据操作失败！-保客户单位信息！"};
inline constexpr MessageText CompanyNeedCategory{"company.needCategory", MessageKind::Information,
                                                 CaptionNotice, "类别不能为空"};
inline constexpr MessageText CompanyNeedMainContact{"company.needMainContact", MessageKind::Information,
                                                    CaptionNotice, "请录入主联系人"};
// %1 the customer-service person.
inline constexpr MessageText CompanyNoSalesperson{
    "company.noSalesperson", MessageKind::Question, CaptionNotice,
    "您没有录入[业务员],客服人员[%1]替代?选[Yes]客服人员替代,选[No]不录入业务员"};
inline constexpr MessageText CompanyOtherSalesperson{
    "company.otherSalesperson", MessageKind::QuestionDefaultNo, "提示：",
    "您在【我的客户】模块中把该客户资料的业务员修改为别人？确定\r\r "
    "修改后，您在【我的客户】模块中将看不到该客户资料，只能在【团队销售】之【所有客户单位】中查看"};
// A registered capital that is no number ("-", "1-2"): nothing is written.
inline constexpr MessageText CompanyCapitalNoNumber{"company.capitalNoNumber", MessageKind::Information,
                                                    CaptionNotice, "注册资金必须是数字，请修改"};

// The duplicate check. %1 the description of the similar company.
inline constexpr MessageText SimilarSearchFailed{"similar.searchFailed", MessageKind::Error, CaptionNotice,
                                                 "判断客户重复出错-20140228-02！"};
inline constexpr MessageText SimilarOthers{"similar.others", MessageKind::QuestionDefaultNo, CaptionNotice,
                                           "%11)选择是[Yes]即保存；2)选择否[No],放弃操作"};
inline constexpr MessageText SimilarFound{
    "similar.found", MessageKind::Question, CaptionNotice,
    "%11)选择是[Yes]即保存；2)选择否[No]不保存,并调出相似记录；3)选择取消[Cancel],放弃操作"};
inline constexpr MessageText SimilarGivenUp{"similar.givenUp", MessageKind::Information, CaptionNotice,
                                            "放弃操作"};
inline constexpr MessageText SimilarNotSaved{"similar.notSaved", MessageKind::Information, CaptionNotice,
                                             "放弃保存"};
inline constexpr MessageText SimilarLoaded{"similar.loaded", MessageKind::Information, CaptionNotice,
                                           "已经调出相似记录"};

// The contacts of the company.
inline constexpr MessageText CompanyContactLoadFailed{"company.contactLoadFailed", MessageKind::Error,
                                                      CaptionError, "访问数据出现错误20100120-02！"};
inline constexpr MessageText CompanyContactNamesFailed{"company.contactNamesFailed", MessageKind::Error,
                                                       CaptionError, "访问数据库出现错误！"};
inline constexpr MessageText CompanyContactListFailed{"company.contactListFailed", MessageKind::Error,
                                                      CaptionError,
                                                      "访问数据出现错误-提取客户单位联系人20100428-01！"};
inline constexpr MessageText CompanySetMainFailed{"company.setMainFailed", MessageKind::Error, CaptionError,
                                                  "保存设置主联系人出错20100427-003！"};
inline constexpr MessageText CompanyDeleteContactFailed{"company.deleteContactFailed", MessageKind::Error,
                                                        CaptionError, "删除联系人失败错误-20100428-003！"};
inline constexpr MessageText CompanySaveFirst{"company.saveFirst", MessageKind::Information, CaptionNotice,
                                              "请先保存单位信息"};
inline constexpr MessageText CompanyEnterAndSaveFirst{"company.enterAndSaveFirst", MessageKind::Information,
                                                      CaptionNotice, "请先录入并保存单位信息！"};
inline constexpr MessageText CompanyPickContact{"company.pickContact", MessageKind::Information,
                                                CaptionNotice, "请先选择需要编辑的联系人"};
inline constexpr MessageText CompanyPickContactToDelete{
    "company.pickContactToDelete", MessageKind::Information, CaptionNotice, "请先选择要删除的联系人"};
inline constexpr MessageText CompanyDeleteContact{"company.deleteContact", MessageKind::QuestionDefaultNo,
                                                  CaptionNotice, "您确定要删除此联系人？是[Yes],否[No]"};

// The business history and follow-up of the company. %1 the record word ("[所有联系记录]",
// "[我的联系记录]" or "联系记录").
inline constexpr MessageText HistoryContactsFailed{"history.contactsFailed", MessageKind::Error, CaptionError,
                                                   "访问数据出现错误20100120-01！"};
inline constexpr MessageText HistoryQuotesFailed{"history.quotesFailed", MessageKind::Error, CaptionError,
                                                 "访问数据出现错误20120416-01！"};
inline constexpr MessageText HistorySaleBillsFailed{"history.saleBillsFailed", MessageKind::Error,
                                                    CaptionError, "访问数据出现错误20140723-01！"};
inline constexpr MessageText HistoryNoContactAdd{
    "history.noContactAdd", MessageKind::Information, CaptionNotice,
    "您没有%1的新增权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText HistoryNoContactEdit{
    "history.noContactEdit", MessageKind::Information, CaptionNotice,
    "您没有联系记录的编辑权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText HistoryNoContactDelete{
    "history.noContactDelete", MessageKind::Information, CaptionNotice,
    "您没有%1的删除权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText HistoryPickContactRecord{"history.pickContactRecord", MessageKind::Information,
                                                      CaptionNotice, "请先选择需要删除的联系"};
inline constexpr MessageText HistoryDeleteFailed{"history.deleteFailed", MessageKind::Error, CaptionError,
                                                 "删除联系失败20120802-01"};
inline constexpr MessageText HistoryNoQuoteAdd{
    "history.noQuoteAdd", MessageKind::Information, CaptionNotice,
    "您没有商机报价的新增权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText HistoryNoQuoteEdit{"history.noQuoteEdit", MessageKind::Information,
                                                CaptionNotice,
                                                "您没有商机报价的编辑权限，请先到[用户授权]模块授权！"};
inline constexpr MessageText HistoryNoQuoteNew{"history.noQuoteNew", MessageKind::Information, CaptionNotice,
                                               "您没有商机报价的新增权限，请先到[用户授权]模块授权！"};
inline constexpr MessageText HistoryNextDateNeedsCompany{
    "history.nextDateNeedsCompany", MessageKind::Information, CaptionNotice, "请先录入并保存客户信息"};
// Also when the company is gone: the statement changed no row.
inline constexpr MessageText HistoryNextDateFailed{"history.nextDateFailed", MessageKind::Error, CaptionError,
                                                   "保存下次联系日期出错20121129-01！"};
inline constexpr MessageText HistoryDatesFailed{"history.datesFailed", MessageKind::Error, CaptionError,
                                                "访问数据库出现错误-20111223-01"};
inline constexpr MessageText HistoryAskAddContact{
    "history.askAddContact", MessageKind::Question, CaptionNotice,
    "您可以添加联系记录，系统将自动保存上次联系日期，现在添加？确认"};
inline constexpr MessageText HistoryTodayFailed{"history.todayFailed", MessageKind::Error, CaptionError,
                                                "访问数据出现错误-提取今日待回访客户20140521-01"};

// Custom fields.
inline constexpr MessageText CustomShownFailed{"custom.shownFailed", MessageKind::Error, CaptionError,
                                               "访问数据出现错误20130930-02"};
inline constexpr MessageText CustomOptionsFailed{"custom.optionsFailed", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误-20121113-01！"};
inline constexpr MessageText CustomOwnCustomers{
    "custom.ownCustomers", MessageKind::Information, CaptionNotice,
    "[我的客户单位]模块，不能设置自定义，要在团队客户销售的[所有客户单位管理]模块才可以"};
inline constexpr MessageText CustomOwnDealers{
    "custom.ownDealers", MessageKind::Information, CaptionNotice,
    "[我的经销商]模块，不能设置自定义，要在团队客户销售的[所有经销商管理]模块才可以"};
inline constexpr MessageText CustomOwnSuppliers{
    "custom.ownSuppliers", MessageKind::Information, CaptionNotice,
    "[我的供应商]模块，不能设置自定义，要在团队客户销售的[所有供应商管理]模块才可以"};

// The outside actions: web address and mail.
inline constexpr MessageText CompanyNeedWeb{"company.needWeb", MessageKind::Information, CaptionNotice,
                                            "请录入网址！"};
inline constexpr MessageText CompanyNeedMail{"company.needMail", MessageKind::Information, CaptionNotice,
                                             "请录入邮件地址！"};

}  // namespace customers::msg

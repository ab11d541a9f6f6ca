// Messages of the shared data module's services: refused rights, the user and record helpers, the
// user lists, the custom-field settings and the print settings.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// Refused rights, by position of the rights string. They are shown in the notice dialog
// (TdmNormal::ConfirmHint, message id 10001), which records them under that id.
inline constexpr MessageText RightAudit{"dm.right.audit", MessageKind::Information, CaptionNotice,
                                        "您没有【审核】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightImport{"dm.right.import", MessageKind::Information, CaptionNotice,
                                         "您没有【导入】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightUse{"dm.right.use", MessageKind::Information, CaptionNotice,
                                      "您没有使用该模块权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightAdd{"dm.right.add", MessageKind::Information, CaptionNotice,
                                      "您没有【新增】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightEdit{"dm.right.edit", MessageKind::Information, CaptionNotice,
                                       "您没有【编辑】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightDelete{"dm.right.delete", MessageKind::Information, CaptionNotice,
                                         "您没有【删除】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightPrint{"dm.right.print", MessageKind::Information, CaptionNotice,
                                        "您没有【打印】权限,请联系您公司的管理员【admin】，授权后使用"};
inline constexpr MessageText RightExport{"dm.right.export", MessageKind::Information, CaptionNotice,
                                         "您没有【导出】权限,请联系您公司的管理员【admin】，授权后使用"};
// The module is not in the user's module tree.
inline constexpr MessageText NoModuleRight{
    "dm.right.module", MessageKind::Information, CaptionNotice,
    "您没有使用该模块的权限，请到[设置帮助]之[用户授权]模块授权后使用！"};

// Record helpers.
inline constexpr MessageText CheckNumberFailed{"dm.number.failed", MessageKind::Error, CaptionError,
                                               "访问数据出现错误940711！"};
// The table to search for a number is none of the module catalogue's; %1 the name.
inline constexpr MessageText CheckNumberBadTable{"dm.number.badTable", MessageKind::Error, CaptionError,
                                                 "编号检查失败：【%1】不是模块目录中的数据表"};

// User lists.
inline constexpr MessageText UserListFailed{"dm.users.list", MessageKind::Error, CaptionError,
                                            "访问数据库出现错误m1425！"};
inline constexpr MessageText GroupUsersFailed{"dm.users.group", MessageKind::Information, CaptionNotice,
                                              "访问数据出现错误-提取本组用户20121113-01！"};

// Custom-field captions and field settings.
inline constexpr MessageText CaptionsFailed{"dm.fields.captions", MessageKind::Error, CaptionError,
                                            "访问数据库出现错误m1424"};
inline constexpr MessageText FieldSwitchFailed{"dm.fields.switch", MessageKind::Error, CaptionError,
                                               "访问数据出现错误npro20100626-01！"};
inline constexpr MessageText CustomFieldsFailed{"dm.fields.custom", MessageKind::Information, CaptionNotice,
                                                "访问数据出现错误20130930-01"};
inline constexpr MessageText ProductAttributesFailed{"dm.fields.product", MessageKind::Information,
                                                     CaptionNotice, "访问数据出现错误20160106-01"};

// Print settings.
inline constexpr MessageText SettingsNotSaved{"dm.settings.notSaved", MessageKind::Error, CaptionError,
                                              "保存设置失败：用户设置文件不能写入"};
inline constexpr MessageText PrintSettingsSaved{"dm.print.saved", MessageKind::Information, CaptionNotice,
                                                "保存设置成功"};

// TDM.HasProducts.
inline constexpr MessageText HasProductsFailed{"dm.hasProducts", MessageKind::Information, CaptionNotice,
                                               "访问数据出现错误-20140421-01！"};

}  // namespace client::msg

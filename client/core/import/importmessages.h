// Messages of the Excel import (tfmexldatainport.h, excelimport.h).
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText ImportWrongExtension{"import.wrongExtension", MessageKind::Information,
                                                  CaptionNotice,
                                                  "数据导入指定为Excel格式!您选择的文件不符合格式要求"};
inline constexpr MessageText ImportNoFileToScan{"import.noFileToScan", MessageKind::Information,
                                                CaptionNotice, "请您先选择要导入的文档！"};
inline constexpr MessageText ImportNoFile{"import.noFile", MessageKind::Information, "提示！",
                                          "请您先选择要导入的文件！"};
inline constexpr MessageText ImportNeedHeader{"import.needHeader", MessageKind::Information, CaptionNotice,
                                              "请先在左下列头列表中选择[确定列头]！"};
inline constexpr MessageText ImportNeedCategory{"import.needCategory", MessageKind::Information,
                                                CaptionNotice, "请先选择要导入到的类别！"};
inline constexpr MessageText ImportDatabaseError{"import.databaseError", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误！"};
inline constexpr MessageText ImportDuplicateTestError{"import.duplicateTestError", MessageKind::Information,
                                                      CaptionNotice, "访问数据出现错误940716！"};
// The module has no id counter in the module catalogue: nothing can be written.
inline constexpr MessageText ImportNoCounter{"import.noCounter", MessageKind::Error, CaptionError,
                                             "模块目录中没有此模块的编号计数，无法导入！"};
inline constexpr MessageText ImportNeedChecked{"import.needChecked", MessageKind::Information, CaptionNotice,
                                               "请在需要处理的重复记录前打钩!"};
inline constexpr MessageText ImportConfirmOverwrite{
    "import.confirmOverwrite", MessageKind::ConfirmDefaultCancel, CaptionNotice,
    "您确定要覆盖导入这些重复记录吗?所有相似记录都将被更新且不可恢复!"};
// %1 the file, %2 the writer's reason.
inline constexpr MessageText ImportTemplateFailed{"import.templateFailed", MessageKind::Error, "错误提示",
                                                  "导入模板生成失败：%1\r%2"};
// The template was written, but the desktop has no program for it; %1 the file.
inline constexpr MessageText ImportTemplateNotOpened{"import.templateNotOpened", MessageKind::Information,
                                                     CaptionNotice,
                                                     "导入模板已生成：%1\r没有找到可以打开它的程序。"};

// The list window's import entries without position 9 of the module's rights string.
inline constexpr MessageText ImportNoRight{
    "import.noRight", MessageKind::Information, CaptionNotice,
    "您没有被授予【导入】记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};

}  // namespace client::msg

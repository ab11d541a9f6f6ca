// Messages of the lookup lists: the combo fillers, the category trees and the option editor
// "常用下拉选项设置". Line breaks in texts are CR.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The combo fillers: the connection data module's and the shared data module's twin.
inline constexpr MessageText LookupGrantFailed{"lookup.grant", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误-提取选项信息2801！"};
inline constexpr MessageText LookupOptionsFailed{"lookup.options", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误2802提取下拉选项！"};
inline constexpr MessageText LookupGrantFailedDm{"lookup.grant.dm", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误m1404！"};
inline constexpr MessageText LookupOptionsFailedDm{"lookup.options.dm", MessageKind::Error, CaptionError,
                                                   "访问数据库出现错误m1405！"};
inline constexpr MessageText LookupTreeFailed{"lookup.tree", MessageKind::Error, CaptionError,
                                              "打开数据库出现错误！"};

// The option editor: reading.
inline constexpr MessageText EditorOptionsFailed{"lookup.editor.options", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误m1449！"};
inline constexpr MessageText EditorKindsFailed{"lookup.editor.kinds", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误m1450！"};
inline constexpr MessageText EditorCodesFailed{"lookup.editor.codes", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误m1451！"};

// The option editor: rights of the base-information module on the tree page.
inline constexpr MessageText EditorNoAddRight{
    "lookup.editor.right.add", MessageKind::Information, CaptionNotice,
    "您没有[基本信息]的新增权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText EditorNoEditRight{
    "lookup.editor.right.edit", MessageKind::Information, CaptionNotice,
    "您没有[基本信息]的修改权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr MessageText EditorNoDeleteRight{
    "lookup.editor.right.delete", MessageKind::Information, CaptionNotice,
    "您没有[基本信息]的删除权限，请到[设置帮助]之[用户授权]模块授权后使用！"};

// The personal ("我的") modules: only the administrator edits categories there.
inline constexpr MessageText EditorPersonalEdit{
    "lookup.editor.personal.edit", MessageKind::Information, CaptionNotice,
    "请联系[admin]设置分类\r\r非admin用户不能在[我的模块]中编辑分类，需要在对应[团队管理模块]中编辑\r"
    "例如：我的客户类别需要在客户管理中编辑，或者在基本信息设置中编辑"};
inline constexpr MessageText EditorPersonalDelete{
    "lookup.editor.personal.delete", MessageKind::Information, CaptionNotice,
    "请联系[admin]删除\r\r非admin用户不能在[我的模块]中删除分类，需要在对应团队模块中编辑删除\r"
    "例如：我的客户类别需要在客户管理中编辑删除，或者在基本信息设置中编辑删除"};

// Saving.
inline constexpr MessageText EditorChooseKind{"lookup.editor.chooseKind", MessageKind::Information,
                                              CaptionNotice, "请先在左边选择基本信息名称！"};
inline constexpr MessageText EditorTypeText{"lookup.editor.typeText", MessageKind::Information, CaptionNotice,
                                            "请录入要增加的内容！"};
inline constexpr MessageText EditorTypeChange{"lookup.editor.typeChange", MessageKind::Information,
                                              CaptionNotice, "请录入增修改的内容！"};
// %1 the text.
inline constexpr MessageText EditorDuplicateAdd{"lookup.editor.duplicateAdd", MessageKind::QuestionDefaultNo,
                                                CaptionNotice, "已经有此信息[%1],是否需要重复增加?确定"};
inline constexpr MessageText EditorDuplicateChange{"lookup.editor.duplicateChange",
                                                   MessageKind::QuestionDefaultNo, CaptionNotice,
                                                   "已经有此信息[%1],是否需要重复?确定"};
inline constexpr MessageText EditorSaveFailed{"lookup.editor.saveFailed", MessageKind::Error, CaptionError,
                                              "保存数据库出现错误！"};
inline constexpr MessageText EditorNoGrant{"lookup.editor.noGrant", MessageKind::Information, "增加类别无效",
                                           "您没有任何管理此信息类别的授权！"};
inline constexpr MessageText EditorChooseParent{"lookup.editor.chooseParent", MessageKind::Information,
                                                "增加类别", "请选择要增加类别的上级类别！"};
inline constexpr MessageText EditorChooseOption{"lookup.editor.chooseOption", MessageKind::Information,
                                                CaptionNotice, "请先在下面列表选择要修改信息内容！"};
inline constexpr MessageText EditorChooseCategory{"lookup.editor.chooseCategory", MessageKind::Information,
                                                  "修改类别", "请选择要修改的类别！"};
inline constexpr MessageText EditorTooManyChildren{"lookup.editor.tooMany", MessageKind::Error, CaptionError,
                                                   "已经超出100个的限制！"};
inline constexpr MessageText EditorAddFailed{"lookup.editor.addFailed", MessageKind::Error, CaptionError,
                                             "添加失败-保存数据出现错误！"};
inline constexpr MessageText EditorRenameFailed{"lookup.editor.renameFailed", MessageKind::Error,
                                                CaptionError, "保存数据出现错误-修改类别！"};
// The rename of a category together with the records and contacts that carry it.
inline constexpr MessageText EditorRenameRecordsFailed{"lookup.editor.renameRecords", MessageKind::Error,
                                                       CaptionError,
                                                       "保存数据出现错误-修改相关记录类别名称20120929-01！"};

// Deleting.
inline constexpr MessageText EditorDeleteChooseKind{"lookup.editor.deleteChooseKind",
                                                    MessageKind::Information, CaptionNotice,
                                                    "请先在左边选择基本信息类别！"};
inline constexpr MessageText EditorDeleteChooseOption{"lookup.editor.deleteChooseOption",
                                                      MessageKind::Information, CaptionNotice,
                                                      "请先在右下方列表选择要删除的基本信息！"};
inline constexpr MessageText EditorDeleteFailed{"lookup.editor.deleteFailed", MessageKind::Error,
                                                CaptionError, "删除数据出现错误！"};
inline constexpr MessageText EditorDeleteChooseCategory{"lookup.editor.deleteChooseCategory",
                                                        MessageKind::Information, "删除类别",
                                                        "请先在右下方选择要删除的类别！"};
// %1 the category's name. The question ends with a line break.
inline constexpr MessageText EditorDeleteSubtree{"lookup.editor.deleteSubtree",
                                                 MessageKind::QuestionDefaultNo, "警告！",
                                                 "您确定要删除此类别[%1]及其下级类别,删除后无法恢复?确定\r"};
inline constexpr MessageText EditorTreeOnly{"lookup.editor.treeOnly", MessageKind::Information, CaptionNotice,
                                            "仅用于分类树删除"};
inline constexpr MessageText EditorDeleteRoot{"lookup.editor.deleteRoot", MessageKind::Information,
                                              CaptionNotice, "不能直接删除根类别，需要先删除子类别"};

}  // namespace client::msg

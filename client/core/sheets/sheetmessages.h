// Messages of the workbook reader and of the exports to workbooks.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// Reading. %1 the file's path, %2 the reason where there is one.
inline constexpr MessageText ReadCannotOpen{"sheets.read.open", MessageKind::Error, CaptionError,
                                            "无法打开文件：%1\r%2"};
inline constexpr MessageText ReadBroken{"sheets.read.broken", MessageKind::Error, CaptionError,
                                        "文件不是Excel工作簿，或已损坏：%1\r%2\r未读取任何数据。"};
// A workbook of Excel 4.0 or earlier; %1 the file's path.
inline constexpr MessageText ReadOldVersion{
    "sheets.read.oldVersion", MessageKind::Error, CaptionError,
    "这是Excel 4.0或更早版本的工作簿，无法读取：%1\r请在表格程序中另存为Excel 97-2003工作簿（.xls）"
    "或Excel工作簿（.xlsx），再导入。\r未读取任何数据。"};
// %1 the file's path.
inline constexpr MessageText ReadProtected{
    "sheets.read.protected", MessageKind::Error, CaptionError,
    "工作簿有密码保护，无法读取：%1\r请在表格程序中取消密码后另存，再导入。\r未读取任何数据。"};
// %1 the file's path, %2 the encryption.
inline constexpr MessageText ReadEncrypted{
    "sheets.read.encrypted", MessageKind::Error, CaptionError,
    "工作簿已加密，无法读取：%1\r%"
    "2\r请在表格程序中打开它，取消加密（密码）后另存，再导入。\r未读取任何数据。"};
inline constexpr MessageText ReadTooLarge{"sheets.read.tooLarge", MessageKind::Error, CaptionError,
                                          "工作簿超出可以读取的大小：%1\r%2\r未读取任何数据。"};

// Exporting. %1 the file's path, %2 the reason.
inline constexpr MessageText ExportFailed{"sheets.export.failed", MessageKind::Information, CaptionNotice,
                                          "导出失败，没有生成文件：%1\r%2"};
inline constexpr MessageText ExportCancelled{"sheets.export.cancelled", MessageKind::Information,
                                             CaptionNotice, "导出已取消，没有生成文件。"};
// The workbook was saved but the desktop has no program that opens it.
inline constexpr MessageText ExportNotOpened{"sheets.export.notOpened", MessageKind::Information,
                                             CaptionNotice, "已导出到：%1\r没有找到可以打开它的程序。"};

}  // namespace client::msg

// The members table of the office registers: one row per register (module, caption, table, number
// prefix, category label, attachments, footer of the panel print, save and load messages). The
// vehicle and goods registers add their rows here.
#pragma once

#include "officeregister.h"
#include "registermessages.h"

namespace office::registers {

inline constexpr RegisterMember StaffOuting{.module = 6037,
                                            .caption = "人员外出登记",
                                            .table = "tlemoutlit",
                                            .prefix = "RD-",
                                            .writeFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember Letters{.module = 6034,
                                        .caption = "编辑往来信函",
                                        .table = "tllettermang",
                                        .prefix = "XH-",
                                        .attachments = true,
                                        .writeFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember Visitors{.module = 6038,
                                         .caption = " 编辑人员来访登记",
                                         .table = "tlcomvisit",
                                         .prefix = "LF-",
                                         .categoryLabel = "类别：",
                                         .printFooter = false,
                                         .writeFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember Meetings{.module = 6043,
                                         .caption = "编辑会议管理",
                                         .table = "tlmeetimang",
                                         .prefix = "HY-",
                                         .attachments = true,
                                         .writeFailed = &msg::MeetingWriteFailed,
                                         .loadFailed = &msg::MeetingLoadFailed};
inline constexpr RegisterMember Documents{.module = 6016,
                                          .caption = "文档管理",
                                          .table = "tlmanagedoc",
                                          .prefix = "WD-",
                                          .categoryLabel = "文档类别:",
                                          .attachments = true,
                                          .writeFailed = &msg::RegisterWriteFailed};

}  // namespace office::registers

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
inline constexpr RegisterMember Vehicles{.module = 6035,
                                         .caption = "编辑车辆管理",
                                         .table = "tlcarmang",
                                         .prefix = "CL-",
                                         .attachments = true,
                                         .writeFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember VehicleUses{.module = 6036,
                                            .caption = "车辆使用管理记录",
                                            .table = "tlcarusemang",
                                            .prefix = "YC-",
                                            .writeFailed = &msg::RegisterWriteFailed,
                                            .loadFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember VehicleUpkeep{.module = 6082,
                                              .caption = "车辆护养",
                                              .table = "tlcarsupport",
                                              .prefix = "HC-",
                                              .writeFailed = &msg::UpkeepWriteFailed,
                                              .loadFailed = &msg::RegisterWriteFailed};
inline constexpr RegisterMember Goods{.module = 6032,
                                      .caption = "编辑物品管理",
                                      .table = "tlcommomanag",
                                      .prefix = "WP-",
                                      .attachments = true,
                                      .writeFailed = &msg::GoodsWriteFailed};
inline constexpr RegisterMember GoodsIssues{.module = 6033,
                                            .caption = "编辑用品领用记录",
                                            .table = "tlcommoshoin",
                                            .prefix = "LY-",
                                            .categoryLabel = "部门类别:",
                                            .writeFailed = &msg::RegisterWriteFailed};

}  // namespace office::registers

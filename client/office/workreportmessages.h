// Messages of the work report and work evaluation forms. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

// The work report: the checks of a new one, in the order they run.
inline constexpr ui::MessageText ReportNeedReporter{
    "office.report.needReporter", ui::MessageKind::Information, ui::CaptionNotice, "请您选择[报告人]"};
inline constexpr ui::MessageText ReportNeedApprover{
    "office.report.needApprover", ui::MessageKind::Information, ui::CaptionNotice, "请您选择[批示人]"};
// %1 the box's caption, %2 the text typed. Checked before the record takes an id.
inline constexpr ui::MessageText ReportBadNumber{"office.report.badNumber", ui::MessageKind::Warning,
                                                 ui::CaptionNotice, "%1必须是数字：'%2'"};
inline constexpr ui::MessageText ReportAskApproved{"office.report.askApproved", ui::MessageKind::Question,
                                                   ui::CaptionNotice,
                                                   "是否将状态更改为[已批示]?是[Yes],否[No]"};
inline constexpr ui::MessageText ReportLoadFailed{"office.report.loadFailed", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "读取数据错误！"};
// A stored report saved by someone who is neither its reporter nor its approver.
inline constexpr ui::MessageText ReportNotYours{"office.report.notYours", ui::MessageKind::Information,
                                                ui::CaptionNotice,
                                                "您不是此工作报告的报告人或批示人，不能保存"};

// The work evaluation.
inline constexpr ui::MessageText EvaluationLoadFailed{"office.evaluation.loadFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};

// The subject of a linked work assignment could not be read.
inline constexpr ui::MessageText RelatedWorkFailed{"office.relatedWork.failed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误！"};

}  // namespace office::msg

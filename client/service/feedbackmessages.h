// Messages of the feedback form "用户反馈" and the returns form "退货服务".
#pragma once

#include "dialogs.h"

namespace service::msg {

inline constexpr ui::MessageText FeedbackNeedCategory{"feedback.needCategory", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText FeedbackNeedSubject{"feedback.needSubject", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先录入主题"};
inline constexpr ui::MessageText FeedbackNeedStatus{"feedback.needStatus", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请您先选择状态"};
inline constexpr ui::MessageText FeedbackNeedResult{"feedback.needResult", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请您先录入处理结果"};
inline constexpr ui::MessageText FeedbackNeedVisitResult{
    "feedback.needVisitResult", ui::MessageKind::Information, ui::CaptionNotice, "请您先录入回访结果"};
// Yes, No and Cancel: the handler's and the visitor's stage.
inline constexpr ui::MessageText FeedbackHandledAsk{
    "feedback.handledAsk", ui::MessageKind::Question, ui::CaptionNotice,
    "您是否需要将状态置为[已处理待回访]?\r  1)选择 [Yes]:已处理待回访\r  2)选择  [No]:已处理已完成\r"
    "  3)选择[Cancel]:不改动状态"};
inline constexpr ui::MessageText FeedbackVisitedAsk{
    "feedback.visitedAsk", ui::MessageKind::Question, ui::CaptionNotice,
    "您是否需要将状态置为[已回访已完成]?\r  1)选择 [Yes]:已回访已完成\r  2)选择  [No]:已回访未完成\r"
    "  3)选择[Cancel]:不改动状态"};
// %1: the text of the cost field.
inline constexpr ui::MessageText FeedbackNotMoney{"feedback.notMoney", ui::MessageKind::Error,
                                                  ui::CaptionError, "“%1”不是有效的金额，请改正后再试。"};
inline constexpr ui::MessageText FeedbackDatabaseFailed{"feedback.databaseFailed", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据库出现错误！"};

inline constexpr ui::MessageText ReturnNeedCategory{"return.needCategory", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText ReturnNeedStatus{"return.needStatus", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请您先选择状态"};
inline constexpr ui::MessageText ReturnSaved{"return.saved", ui::MessageKind::Information, ui::CaptionNotice,
                                             "信息已经保存！"};
inline constexpr ui::MessageText ReturnDatabaseFailed{"return.databaseFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};

}  // namespace service::msg

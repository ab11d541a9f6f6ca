// Messages of the sale bill's and the quote's prints (ids "salesprint.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// The bill or the quote could not be read for its HTML page: the unfilled template is still written
// and opened, so the user sees what did not fill.
inline constexpr ui::MessageText SaleBillPrintReadFailed{"salesprint.billReadFailed", ui::MessageKind::Error,
                                                         ui::CaptionError,
                                                         "访问数据出现错误销售单打印-20100310-01！"};
inline constexpr ui::MessageText QuotePrintReadFailed{"salesprint.quoteReadFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据出现错误-20100205-05！"};
// The fax number of the quote's customer or dealer could not be read; the fax line goes without it.
inline constexpr ui::MessageText QuoteFaxLookupFailed{"salesprint.faxLookupFailed", ui::MessageKind::Error,
                                                      ui::CaptionNotice, "访问数据库出现错误-20131206-01"};

}  // namespace sales::msg

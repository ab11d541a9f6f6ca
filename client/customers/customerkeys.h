// The per-user values the customer windows keep (strings, as the user settings hold them), each
// named once here; the windows read and write them through TDM's ReadRegString/WriteRegString.
#pragma once

namespace customerkeys {
// The company form: "保存后发消息给" ("1" on, one value for the three kinds) and the recipients by
// kind (comma-joined user names); "新增重复判断" ("1" on).
inline constexpr const char* CompanyAutoMessage = "qdmsgcomauto";
inline constexpr const char* CustomerRecipients = "qdmsgcomkh";
inline constexpr const char* DealerRecipients = "qdmsgcomjx";
inline constexpr const char* SupplierRecipients = "qdmsgcomgy";
inline constexpr const char* DuplicateCheckOnNew = "qdkhdwAtuoSame";
// The contact-record form: its message after a save ("1" on) and the recipients.
inline constexpr const char* ContactAutoMessage = "qdmsgbusin";
inline constexpr const char* ContactRecipients = "qdmsgswlx";
// The approval window: the message to the salesperson ("1" on).
inline constexpr const char* ApprovalMessage = "qdcustomjudeok";
}  // namespace customerkeys

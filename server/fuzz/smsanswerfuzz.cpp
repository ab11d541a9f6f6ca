// Fuzz target of the SMS service's answer reader, the code that reads what the outside service
// (or whatever answers at its address) sends back. The input is read as the answer to each
// operation: it gives a code or an error with a text, never both and never neither, and a code
// only where the answer holds the operation's result element.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "smsservice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(SmsService::MaxAnswer)) return 0;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* operation : {"Send", "BatchSend", "SelSum", "UpdPwd"}) {
        const QString op = QString::fromLatin1(operation);
        const SmsResult r = SmsService::parseAnswer(op, body);
        if (r.ok != r.error.isEmpty()) __builtin_trap();
        if (r.ok && !body.contains((op + QStringLiteral("Result")).toUtf8())) __builtin_trap();
    }
    return 0;
}

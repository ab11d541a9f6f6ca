#include "usernamecheck.h"

UserNameCheck::Verdict UserNameCheck::check(QStringView name) {
    if (name.isEmpty()) return Verdict::Empty;
    for (QChar c : name) {
        if (c == u',') return Verdict::Comma;
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            return Verdict::ControlCharacter;
    }
    if (name.contains(u"$&%@") || name.contains(u"@U")) return Verdict::FrameMark;
    if (name.contains(u" To ")) return Verdict::ToMark;
    if (name.contains(u"]:")) return Verdict::ReplyMark;
    if (name.front() == u'"') return Verdict::LeadingQuote;
    return Verdict::Ok;
}

QString UserNameCheck::offendingPart(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok:
        case Verdict::Empty:
            return QString();
        case Verdict::Comma:
            return QStringLiteral(",");
        case Verdict::ControlCharacter:
            return QString::fromUtf8("换行或控制字符");
        case Verdict::FrameMark:
            return QStringLiteral("$&%@ / @U");
        case Verdict::ToMark:
            return QStringLiteral("\" To \"");
        case Verdict::ReplyMark:
            return QStringLiteral("]:");
        case Verdict::LeadingQuote:
            return QString::fromUtf8("开头的双引号");
    }
    return QString();
}

// UserNameCheck: which user and group names the suite can carry. A user name travels inside relay
// frames (relayframe.h: fields end at "@U" and "$&%@", chat frames end at a line end), inside comma
// lists (people fields, the relays' online lists, where an item that begins with a double quote is
// read as a quoted string) and inside the message window's lines (" To " parts sender from
// receivers, "]:" ends the header of a line). A name holding any of these would be cut or misread
// wherever it travels, so the administration refuses it before it is stored.
//
// Blanks and quotes inside a name are fine: statements bind names as parameters, and the user
// picker splits only at its own separator.
#pragma once

#include <QString>
#include <QStringView>

class UserNameCheck {
public:
    enum class Verdict {
        Ok,
        Empty,
        Comma,
        ControlCharacter,  // line ends, tabs and the other C0/C1 controls
        FrameMark,         // "$&%@" or "@U"
        ToMark,            // " To "
        ReplyMark,         // "]:"
        LeadingQuote,
    };

    // The verdict on a name as it will be stored (the caller trims it first).
    static Verdict check(QStringView name);
    // The part of the name the verdict is about, as the user should see it in a message ("," or
    // "$&%@" or "换行"); empty for Ok and Empty.
    static QString offendingPart(Verdict verdict);
};

#include "wireerror.h"

WireError::WireError(Class errorClass, const QString& message, const QString& detail)
    : m_class(errorClass), m_message(message), m_detail(detail) {
    m_what =
        (className(errorClass) + u": " + message + (detail.isEmpty() ? QString() : u" (" + detail + u')'))
            .toUtf8();
}

QString WireError::lostConnectionText() {
    return QStringLiteral("与服务器连接丢失！");
}

QString WireError::className(Class errorClass) {
    switch (errorClass) {
        case Class::Transport:
            return QStringLiteral("transport");
        case Class::Timeout:
            return QStringLiteral("timeout");
        case Class::Sql:
            return QStringLiteral("sql");
        case Class::NotLoggedIn:
            return QStringLiteral("not-logged-in");
        case Class::Refused:
            return QStringLiteral("refused");
        case Class::BadRequest:
            return QStringLiteral("bad-request");
        case Class::File:
            return QStringLiteral("file");
        case Class::NothingChanged:
            return QStringLiteral("nothing-changed");
    }
    return QStringLiteral("unknown");
}

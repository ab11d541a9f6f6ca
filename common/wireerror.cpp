#include "wireerror.h"

WireError::WireError(Class errorClass, const QString& message, const QString& detail)
    : m_class(errorClass), m_message(message), m_detail(detail) {
    m_what =
        (className(errorClass) + u": " + message + (detail.isEmpty() ? QString() : u" (" + detail + u')'))
            .toUtf8();
}

WireError WireError::ofBatchStatement(Class errorClass, const QString& message, qint64 statement) {
    WireError e(errorClass, message,
                statement >= 0 ? QStringLiteral("statement %1 of the batch").arg(statement + 1) : QString());
    e.m_failedStatement = statement < 0 ? -1 : statement;
    return e;
}

WireError WireError::earlier(Class earlierClass, qint64 batchId) {
    WireError e(earlierClass,
                earlierClass == Class::EarlierStored ? QStringLiteral("an earlier batch was stored after all")
                : earlierClass == Class::EarlierOtherStored
                    ? QStringLiteral("another earlier batch was stored after all")
                    : QStringLiteral("an earlier batch's outcome is unknown"),
                QStringLiteral("batch %1; this one was not sent").arg(batchId));
    e.m_batchId = batchId;
    return e;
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
        case Class::Storage:
            return QStringLiteral("storage");
        case Class::Maintenance:
            return QStringLiteral("maintenance");
        case Class::Unreadable:
            return QStringLiteral("unreadable");
        case Class::Busy:
            return QStringLiteral("busy");
        case Class::EarlierStored:
            return QStringLiteral("earlier-stored");
        case Class::EarlierUnknown:
            return QStringLiteral("earlier-unknown");
        case Class::EarlierOtherStored:
            return QStringLiteral("earlier-other-stored");
    }
    return QStringLiteral("unknown");
}

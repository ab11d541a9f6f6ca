#include "directoryaccount.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "directoryservice.h"

namespace directory {

namespace {

// The code of an answer, with the fields beside it.
int codeOf(const QByteArray& body, QJsonObject* fields = nullptr) {
    if (body.isEmpty()) return DirectoryAccount::NetworkBusy;
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(body, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) return DirectoryAccount::OtherError;
    const QJsonValue code = d.object().value(QLatin1String("code"));
    bool ok = code.isDouble();
    int n = code.toInt();
    if (code.isString()) n = code.toString().toInt(&ok);
    if (!ok) return DirectoryAccount::OtherError;
    if (fields) *fields = d.object();
    return n;
}

}  // namespace

bool DirectoryAccount::isLoginFailure(int code) {
    switch (code) {
        case NoUser:
        case NoPassword:
        case LoggedInElsewhere:
        case NetworkBusy:
        case ServerBusy:
        case ServerError:
        case OtherError:
        case WrongUser:
        case WrongPassword:
            return true;
        default:
            return false;
    }
}

QUrl DirectoryAccount::endpoint(const char* script, const QString& uid) const {
    QByteArray e = m_base.toEncoded() + script;
    if (!uid.isNull()) e += "?u=" + percentEncode(uid);
    return QUrl::fromEncoded(e, QUrl::StrictMode);
}

int DirectoryAccount::login(const QString& user, const QString& password, QString& out) {
    out.clear();
    if (user.isEmpty()) return NoUser;
    if (password.isEmpty()) return NoPassword;
    const QByteArray form = "u=" + formEncode(user) + "&pw=" + formEncode(password);
    QJsonObject fields;
    const int code = codeOf(m_calls.post(endpoint("Login.php"), form), &fields);
    if (isLoginFailure(code)) return code;
    const QString uid = fields.value(QLatin1String("uid")).toString();
    // A login without a UID is none: nothing could name it afterwards.
    if (uid.isEmpty()) return OtherError;
    out = uid + u'|' + fields.value(QLatin1String("expiry")).toString();
    return code;
}

int DirectoryAccount::heartbeat(const QString& uid) {
    if (uid.isEmpty()) return NoUser;
    return codeOf(m_heartbeat.get(endpoint("Heartbeat.php", uid)));
}

void DirectoryAccount::logout(const QString& uid) {
    if (uid.isEmpty()) return;
    m_calls.get(endpoint("Logout.php", uid));
}

}  // namespace directory

// The outside SMS web service, as the server calls it: SOAP 1.1 over HTTP(S), document style,
// UTF-8. Only four operations are used, each one request with every parameter a string:
//
//   SelSum(CorpID, Pwd)                                   the messages left on the account
//   Send(CorpID, Pwd, Mobile, Content, Cell, SendTime)    one number
//   BatchSend(CorpID, Pwd, Mobile, Content, Cell, SendTime)  a list of numbers
//   UpdPwd(CorpID, Pwd, NewPwd)                           changes the account's password
//
// Cell and SendTime go out empty (the message leaves at once). The SOAP action is the namespace
// followed by the operation's name. The answer's code is the text of the first element whose local
// name is the operation's name + "Result", read as an integer. Anything else - a SOAP fault, an
// HTTP error, no connection, no answer within the time-out, an answer over MaxAnswer bytes, XML
// that does not parse, a result that is not an integer - is an error with a readable text, never
// a code.
//
// A call blocks its thread (a request worker) on a connection of its own, opened for the one
// request and closed after its answer; a request is never sent twice, not even when the connection
// breaks before any answer (the service may have sent the message already). Addresses are never
// logged: an http address carries the account's password in clear on the way.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

class SettingsFile;

struct SmsSettings {
    // The default port and path of the service, for an address given as a bare host.
    static constexpr int DefaultPort = 999;
    static constexpr const char* DefaultPath = "/ws/LinkWS.asmx";
    // The longest a call may take: below the client's wait for the server's answer.
    static constexpr int MaxTimeoutSeconds = 25;

    QUrl endpoint;  // invalid: no service configured
    QString serviceNamespace;
    QString backendUrl;
    QString rechargeUrl;
    int timeoutMs = 20000;

    bool configured() const { return endpoint.isValid() && !endpoint.isEmpty(); }

    // From the server's Settings.ini (loaded).
    static SmsSettings fromFile(const SettingsFile& file);
    // The endpoint of an address text: "host" or "host:port" gives the default http address; a full
    // http or https address is taken as it stands. Invalid for anything else.
    static QUrl endpointOf(const QString& text);
};

struct SmsResult {
    bool ok = false;
    int code = 0;
    QString error;  // when not ok

    static SmsResult failure(const QString& text) { return {false, 0, text}; }
};

class SmsService {
public:
    static constexpr qint64 MaxAnswer = 64 * 1024;
    using Params = QList<std::pair<QString, QString>>;

    explicit SmsService(SmsSettings settings) : m_settings(std::move(settings)) {}

    SmsResult selSum(const QString& corpId, const QString& password);
    SmsResult updPwd(const QString& corpId, const QString& password, const QString& newPassword);
    // Send or BatchSend, as sendOperation chooses for the trimmed number text.
    SmsResult send(const QString& corpId, const QString& password, const QString& mobile,
                   const QString& content);

    // "Send" for a number text of exactly 11 characters after trimming, whatever they are (one
    // mobile number); "BatchSend" for any other length (a list of numbers is always longer).
    static QString sendOperation(const QString& mobile);

    // The request body of an operation.
    static QByteArray envelope(const QString& serviceNamespace, const QString& operation,
                               const Params& params);
    // The code of an answer body; an error for a fault or a body without an integer result.
    static SmsResult parseAnswer(const QString& operation, const QByteArray& body);

    SmsResult call(const QString& operation, const Params& params);

private:
    SmsSettings m_settings;
};

// FakeSmsService: a stand-in for the outside SMS web service, on 127.0.0.1 only. It takes SOAP
// 1.1 posts over plain HTTP/1.1 (one request per connection), records each one - headers, the
// operation, its parameters in order - and answers as the test set it: an operation's result
// code, a SOAP fault, XML that does not parse, a result that is no integer, an HTTP error, an
// oversized body, an answer after a pause, a chunked answer, or a connection closed without answer.
//
// It serves on a thread of its own: the server's functions call the service from a request worker
// while the test's client blocks without an event loop. Every member may be used from the test's
// thread at any time.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include <utility>

class QThread;

namespace testkit {

class FakeSmsService {
public:
    enum class Answer {
        Code,        // 200 and "<operation>Result" holding the operation's code
        Fault,       // 500 and a SOAP fault
        Malformed,   // 200 and XML broken after the result
        NotInteger,  // 200 and a result of letters
        HttpError,   // 404 and no envelope
        Oversized,   // 200 and a body far over the caller's limit
        Slow,        // the code answer after slowMs
        Close,       // the connection closed without an answer
        Chunked,     // the code answer in chunks, without a length
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray soapAction;
        QByteArray contentType;
        QByteArray body;
        QString operation;  // local name of the Body's first element
        QString operationNamespace;
        QList<std::pair<QString, QString>> params;  // in the order sent
        QString param(const QString& name) const;
    };

    FakeSmsService();
    ~FakeSmsService();
    FakeSmsService(const FakeSmsService&) = delete;
    FakeSmsService& operator=(const FakeSmsService&) = delete;

    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port>/ws/LinkWS.asmx"
    QString url() const;
    static constexpr const char* Namespace = "http://sms.example.test/";

    // The code an operation answers (SelSum 500, Send and BatchSend 0, UpdPwd 0 until set).
    void setCode(const QString& operation, int code);
    void setAnswer(Answer answer, int slowMs = 0);

    QList<Request> requests() const;
    void clearRequests();

    // For the serving thread.
    struct State;

private:
    std::shared_ptr<State> m_state;
    QThread* m_thread = nullptr;
    quint16 m_port = 0;
};

}  // namespace testkit

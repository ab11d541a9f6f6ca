// The LAN search's name-service sweep: one node status request to each address of a range, in
// ascending order, waiting at most the reply wait for an answer before the next. The request goes to
// each of the given ports: the name service's, and the one the suite's server answers on (a Linux
// computer runs no name service, but a running server answers there with its computer's name).
//
// The thread owns its UDP socket and reads the answers itself; each machine that answered goes to the
// window as a signal, so the window's found list and controls are touched on the window's thread only.
// An address this run may not contact (see LanSearchRange::mayContact) is passed over unsent.
#pragma once

#include <QThread>

#include "connect/lansearchrange.h"
#include "connect/ttgroupnet.h"

class QUdpSocket;

class TComread : public QThread {
    Q_OBJECT
public:
    // A port 0 in ports is left out.
    TComread(const LanSearchRange& range, const QList<quint16>& ports, int replyWaitMs,
             QObject* parent = nullptr);

Q_SIGNALS:
    void probing(const QString& ip);
    void answered(const TTGroupNet& machine);
    // The socket could not be opened; the sweep sent nothing.
    void socketFailed();

protected:
    void run() override;

private:
    void readAnswers(QUdpSocket& socket);

    LanSearchRange m_range;
    QList<quint16> m_ports;
    int m_replyWaitMs;
};

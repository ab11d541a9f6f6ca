#include "connect/tcomread.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "connect/nbstatcodec.h"

TComread::TComread(const LanSearchRange& range, const QList<quint16>& ports, int replyWaitMs, QObject* parent)
    : QThread(parent), m_range(range), m_replyWaitMs(replyWaitMs) {
    for (quint16 p : ports)
        if (p && !m_ports.contains(p)) m_ports << p;
}

void TComread::run() {
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        Q_EMIT socketFailed();
        return;
    }
    const QByteArray request = NbstatCodec::nodeStatusRequest();
    const QList<quint32> addresses = m_range.addresses();
    for (quint32 a : addresses) {
        if (isInterruptionRequested()) return;
        Q_EMIT probing(LanSearchRange::addressText(a));
        if (!LanSearchRange::mayContact(a)) continue;
        for (quint16 port : m_ports) socket.writeDatagram(request, QHostAddress(a), port);
        // An answer ends the wait at once; one that comes later is read at the next address.
        if (!socket.hasPendingDatagrams()) socket.waitForReadyRead(m_replyWaitMs);
        readAnswers(socket);
    }
}

void TComread::readAnswers(QUdpSocket& socket) {
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket.receiveDatagram(NbstatCodec::MaxDatagram);
        const QString ip = QHostAddress(d.senderAddress().toIPv4Address()).toString();
        if (const auto machine = NbstatCodec::parseAnswer(d.data(), ip)) Q_EMIT answered(*machine);
    }
}

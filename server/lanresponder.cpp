#include "lanresponder.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUdpSocket>

#include "gbk.h"
#include "nodestatus.h"

namespace {
constexpr int MaxRequest = 512;
const QByteArray Workgroup = QByteArrayLiteral("WORKGROUP");
}  // namespace

LanResponder::LanResponder(QObject* parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_name(computerName()), m_mac(cardAddress()) {
    connect(m_socket, &QUdpSocket::readyRead, this, &LanResponder::readRequests);
}

LanResponder::~LanResponder() = default;

bool LanResponder::listen(const QHostAddress& address, quint16 port) {
    close();
    return m_socket->bind(address, port);
}

void LanResponder::close() {
    m_socket->close();
}

quint16 LanResponder::port() const {
    return m_socket->state() == QAbstractSocket::BoundState ? m_socket->localPort() : 0;
}

QString LanResponder::errorString() const {
    return m_socket->errorString();
}

QByteArray LanResponder::computerName() {
    QString name = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).toUpper();
    if (name.isEmpty()) name = QStringLiteral("SERVER");
    return gbk::encode(name).left(15);
}

QByteArray LanResponder::cardAddress() {
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : all) {
        if (!(i.flags() & QNetworkInterface::IsRunning) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        const QByteArray mac = QByteArray::fromHex(i.hardwareAddress().remove(QLatin1Char(':')).toLatin1());
        if (mac.size() == 6 && mac != QByteArray(6, '\0')) return mac;
    }
    return QByteArray(6, '\0');
}

void LanResponder::readRequests() {
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram(MaxRequest);
        if (!NodeStatus::isRequest(d.data())) continue;
        m_socket->writeDatagram(
            NodeStatus::answer(d.data().left(2), {{m_name, 0x20, false}, {Workgroup, 0x00, true}}, m_mac),
            d.senderAddress(), quint16(d.senderPort()));
    }
}

#include "chatrelay.h"

QStringList OnlineRow::headers() {
    return {QStringLiteral("用户名称"), QStringLiteral("用户编号"), QStringLiteral("连接"), QString()};
}

QString OnlineRow::cell(int column) const {
    switch (column) {
        case 0:
            return userName;
        case 1:
            return userId;
        case 2:
            return QString::number(handle);
        default:
            return {};
    }
}

ChatRelay::ChatRelay(SessionCheck sessionCheck, QObject* parent)
    : RelayServer(QStringLiteral("chat"), RelayFrameReader::Stream::ToChatRelay, std::move(sessionCheck),
                  MaxUnsentBytes, parent) {}

int ChatRelay::rowOf(Handle handle) const {
    const auto& rows = m_table.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].handle == handle) return i;
    return -1;
}

void ChatRelay::frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) {
    switch (frame.kind) {
        case 'F':
            announce(handle, who, frame);
            break;
        case 'L':
            BroadcastChatList('L', QString());
            break;
        case 'S':
            route(handle, who, frame);
            break;
        default:
            break;
    }
}

void ChatRelay::announce(Handle handle, const RelayIdentity& who, const RelayFrame& frame) {
    const auto f = frame.fields();
    const QString id = QString::number(who.userId);
    if (!f || f->a != id || f->b != who.userName) return;
    // A second F on a connection replaces its row rather than leaving one that never goes.
    const OnlineRow row{who.userName, id, handle};
    const int i = rowOf(handle);
    if (i >= 0)
        m_table.replace(i, row);
    else
        m_table.append(row);
    BroadcastChatList('F', who.userName);
}

void ChatRelay::route(Handle handle, const RelayIdentity& who, const RelayFrame& frame) {
    const auto f = frame.fields();
    if (!f || !f->b.startsWith(u'[')) return;
    const QString& body = f->b;
    const qsizetype close = body.indexOf(u"]:");
    if (close < 0) return;
    const QStringView head = QStringView(body).sliced(1, close - 1);
    const qsizetype to = head.indexOf(u" To ");
    if (to < 0 || head.left(to) != who.userName) return;

    QString ids = f->a;
    QString names = head.sliced(to + 4).toString();
    if (!ids.endsWith(u',')) ids.append(u',');
    if (!names.endsWith(u',')) names.append(u',');
    const QStringList idList = RelayFrame::splitList(ids);
    if (RelayFrame::splitList(names).size() < idList.size()) return;
    if (std::all_of(idList.begin(), idList.end(), [](const QString& id) { return id.isEmpty(); })) return;

    const QString undelivered = RouteChatMessage(who.userName, ids, names, body.mid(close + 2));
    if (undelivered != u"@") send(handle, RelayFrame::toChatClient('E', undelivered, body));
}

QString ChatRelay::RouteChatMessage(const QString& senderName, const QString& recipientIds,
                                    const QString& recipientNames, const QString& messageText) {
    const QStringList ids = RelayFrame::splitList(recipientIds);
    const QStringList names = RelayFrame::splitList(recipientNames);
    QString undeliveredIds, undeliveredNames;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        if (id.isEmpty()) continue;
        const QString name = i < names.size() ? names[i] : QString();
        const QByteArray out = RelayFrame::toChatClient(
            'S', id, QString(u'[' + senderName + u" To " + name + u"]:" + messageText));
        bool delivered = false;
        for (const OnlineRow& row : m_table.rows())
            if (row.userId == id && send(row.handle, out)) delivered = true;
        if (!delivered) {
            undeliveredIds.prepend(id + u',');
            undeliveredNames.prepend(name + u',');
        }
    }
    return undeliveredIds + u'@' + undeliveredNames;
}

void ChatRelay::BroadcastChatList(char kind, const QString& userName) {
    const auto& rows = m_table.rows();
    if (rows.isEmpty()) return;
    QString ids, names;
    for (const OnlineRow& row : rows) {
        ids.prepend(row.userId + u',');
        names.prepend(row.userName + u',');
    }
    const bool tail = kind == 'F' || kind == 'O';
    const QByteArray out =
        RelayFrame::toChatClient(kind, ids, names, tail ? QStringView(userName) : QStringView());
    // One row per connection, so each connection receives the list once.
    for (const OnlineRow& row : rows) send(row.handle, out);
}

void ChatRelay::connectionClosed(Handle handle) {
    const int i = rowOf(handle);
    if (i < 0) return;
    const QString name = m_table.at(i).userName;
    m_table.removeAt(i);
    if (!name.trimmed().isEmpty()) BroadcastChatList('O', name);
}

void ChatRelay::allClosed() {
    m_table.clear();
}

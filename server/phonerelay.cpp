#include "phonerelay.h"

namespace {

const QString Call = QStringLiteral("CALL");
const QString Answer = QStringLiteral("REPY");
const QString HangUp = QStringLiteral("OFFD");

}  // namespace

QStringList CallRow::headers() {
    return {QStringLiteral("序号"), QStringLiteral("状态"),     QStringLiteral("主叫"),
            QStringLiteral("被叫"), QStringLiteral("主叫连接"), QStringLiteral("被叫连接")};
}

QString CallRow::cell(int column) const {
    switch (column) {
        case 0:
            return QString::number(number);
        case 1:
            return state;
        case 2:
            return caller;
        case 3:
            return callee;
        case 4:
            return QString::number(callerHandle);
        case 5:
            return QString::number(calleeHandle);
        default:
            return {};
    }
}

PhoneRelay::PhoneRelay(SessionCheck sessionCheck, QObject* parent)
    : RelayServer(QStringLiteral("phone"), RelayFrameReader::Stream::Voice, std::move(sessionCheck),
                  MaxUnsentBytes, parent) {}

void PhoneRelay::frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) {
    if (frame.type == RelayFrame::Type::Audio) {
        forwardAudio(handle, frame);
        return;
    }
    if (frame.kind != RelayFrame::Signal) return;
    const auto f = frame.fields();
    if (!f) return;
    const QString verb = f->b.left(4);
    const QString callee = f->b.mid(4);
    // A party speaks only for itself: the caller of CALL, whoever hangs up, the callee who answers.
    if (verb == Call || verb == HangUp) {
        if (f->a != who.userName) return;
    } else if (verb == Answer) {
        if (callee != who.userName) return;
    } else {
        return;
    }
    signal(handle, f->a, verb, callee);
}

void PhoneRelay::signal(Handle handle, const QString& caller, const QString& verb, const QString& callee) {
    bool forwarded = false;
    bool updated = false;
    const auto& rows = m_table.rows();
    for (int i = 0; i < rows.size(); ++i) {
        const CallRow& r = rows[i];
        if (verb == Call && r.state == Answer && (r.caller == callee || r.callee == callee)) {
            send(handle, RelayFrame::signal(caller, u"BUSY", callee));
            return;
        }
        if (verb == HangUp && (r.caller == caller || r.callee == caller)) {
            const Handle partner = r.caller == caller ? r.calleeHandle : r.callerHandle;
            const QByteArray out = RelayFrame::signal(r.caller, HangUp, r.callee);
            m_table.removeAt(i);
            if (partner != NoConnection) send(partner, out);
            return;
        }
        if (verb == Call && r.caller == caller) {
            // Calling again updates the caller's one row; a callee still connected from the earlier
            // call hears the new call at once.
            CallRow u = r;
            if (u.calleeHandle != NoConnection &&
                send(u.calleeHandle, RelayFrame::signal(caller, Call, callee)))
                forwarded = true;
            u.state = Call;
            u.callee = callee;
            u.callerHandle = handle;
            u.calleeHandle = NoConnection;
            m_table.replace(i, u);
            updated = true;
            break;
        }
        if (verb == Answer && r.callee == callee && r.caller == caller) {
            if (!isOpen(r.callerHandle)) {
                // The caller is gone: the call with it, and the answer fails (REPE below).
                m_table.removeAt(i);
                break;
            }
            CallRow u = r;
            u.state = Answer;
            u.calleeHandle = handle;
            m_table.replace(i, u);
            send(handle, RelayFrame::signal(caller, u"REPO", callee));
            forwarded = send(u.callerHandle, RelayFrame::signal(u.caller, Answer, u.callee));
            break;
        }
    }
    if (forwarded) return;
    if (verb == Call) {
        if (!updated)
            m_table.append(CallRow{int(rows.size()) + 1, Call, caller, callee, handle, NoConnection});
        send(handle, RelayFrame::signal(caller, u"CALO", callee));
    } else if (verb == Answer) {
        send(handle, RelayFrame::signal(caller, u"REPE", callee));
    }
}

void PhoneRelay::forwardAudio(Handle handle, const RelayFrame& frame) {
    for (const CallRow& r : m_table.rows()) {
        if (r.callerHandle == handle) {
            if (r.calleeHandle != NoConnection) send(r.calleeHandle, frame.bytes);
            return;
        }
        if (r.calleeHandle == handle) {
            send(r.callerHandle, frame.bytes);
            return;
        }
    }
}

void PhoneRelay::connectionClosed(Handle handle) {
    // Every call of the connection ends, not only the first: a row left behind would keep its
    // partner in a dead call and answer BUSY to everyone calling either party.
    for (int i = 0; i < m_table.rowCount();) {
        const CallRow r = m_table.at(i);
        if (r.callerHandle != handle && r.calleeHandle != handle) {
            ++i;
            continue;
        }
        const Handle partner = r.callerHandle == handle ? r.calleeHandle : r.callerHandle;
        m_table.removeAt(i);
        if (partner != NoConnection) send(partner, RelayFrame::signal(r.caller, HangUp, r.callee));
    }
}

void PhoneRelay::allClosed() {
    m_table.clear();
}

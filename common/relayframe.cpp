#include "relayframe.h"

#include <QtEndian>

#include "gbk.h"

QByteArrayView RelayFrame::pcm() const {
    if (type != Type::Audio) return {};
    return QByteArrayView(bytes).sliced(AudioHeaderSize);
}

std::optional<RelayFrame::Fields> RelayFrame::fields() const {
    const qsizetype mark = text.indexOf(FieldMark);
    if (mark < 0) return std::nullopt;
    return Fields{text.left(mark), text.mid(mark + FieldMark.size())};
}

QByteArray RelayFrame::toRelay(char kind, QStringView a, QStringView b) {
    QByteArray out;
    out.reserve(Prefix.size() + 1 + a.size() * 2 + 2 + b.size() * 2 + End.size() + 1);
    out.append(Prefix)
        .append(kind)
        .append(gb18030::encode(a))
        .append("@U")
        .append(gb18030::encode(b))
        .append(End);
    return out;
}

QByteArray RelayFrame::toChatClient(char kind, QStringView a, QStringView b, QStringView tail) {
    return toRelay(kind, a, b).append(gb18030::encode(tail)).append('\n');
}

QByteArray RelayFrame::signal(QStringView caller, QStringView verb, QStringView callee) {
    return toRelay(Signal, caller, QString(verb.toString() + callee));
}

QByteArray RelayFrame::audio(QByteArrayView pcm) {
    if (pcm.size() > MaxAudioBytes) return {};
    QByteArray out(AudioHeaderSize + pcm.size(), Qt::Uninitialized);
    memcpy(out.data(), Prefix.data(), Prefix.size());
    out[4] = Audio;
    qToBigEndian<quint16>(quint16(pcm.size()), out.data() + 5);
    if (!pcm.isEmpty()) memcpy(out.data() + AudioHeaderSize, pcm.data(), pcm.size());
    return out;
}

QByteArray RelayFrame::token(QByteArrayView sessionToken) {
    return toRelay(Token, QString::fromLatin1(sessionToken.toByteArray().toHex()), {});
}

std::optional<QByteArray> RelayFrame::tokenOf(const RelayFrame& frame) {
    const auto f = frame.fields();
    if (frame.kind != Token || !f || f->a.isEmpty() || f->a.size() % 2 != 0) return std::nullopt;
    for (QChar c : f->a)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) return std::nullopt;
    return QByteArray::fromHex(f->a.toLatin1());
}

QStringList RelayFrame::splitList(QStringView list) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (true) {
        while (i < n && list[i] != u',' && list[i] <= u' ') ++i;
        QString item;
        if (i < n && list[i] == u'"') {
            ++i;
            while (i < n) {
                if (list[i] == u'"') {
                    if (i + 1 < n && list[i + 1] == u'"') {
                        item.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(list[i++]);
            }
            while (i < n && list[i] != u',') ++i;
        } else {
            const qsizetype start = i;
            while (i < n && list[i] != u',') ++i;
            item = list.sliced(start, i - start).toString();
        }
        items.append(item);
        if (i >= n) break;
        ++i;  // the comma
    }
    return items;
}

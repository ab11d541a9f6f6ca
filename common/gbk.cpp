#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace gbk {

QByteArray encode(QStringView text) {
    // A fresh encoder per call: converters hold state and the calls come from several threads.
    QStringEncoder encoder("GBK", QStringConverter::Flag::Default);
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString decode(QByteArrayView bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Default);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

int byteLength(QStringView text) {
    return int(encode(text).size());
}

QString leftBytes(QStringView text, int bytes) {
    // No character takes more than two bytes in GBK, so a text of twice its length fits whole.
    if (text.size() * 2 <= qsizetype(qMax(bytes, 0))) return text.toString();
    // One encoder for the whole walk: making one costs far more than a character's encoding. ASCII
    // is one byte and needs no encoder at all.
    std::optional<QStringEncoder> encoder;
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        const qsizetype step = c.isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        int size = 1;
        if (c.unicode() >= 0x80) {
            if (!encoder) encoder.emplace("GBK", QStringConverter::Flag::Default);
            size = int(QByteArray(encoder->encode(text.mid(end, step))).size());
        }
        if (used + size > bytes) break;
        used += size;
        end += step;
    }
    return text.left(end).toString();
}

}  // namespace gbk

#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int size = byteLength(text.mid(end, step));
        if (used + size > bytes) break;
        used += size;
        end += step;
    }
    return text.left(end).toString();
}

}  // namespace gbk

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

}  // namespace gbk

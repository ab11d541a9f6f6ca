#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

// A fresh converter per call: converters hold state and the calls come from several threads.
QStringEncoder encoderFor(const char* codec) {
    QStringEncoder encoder(codec, QStringConverter::Flag::Default);
    Q_ASSERT(encoder.isValid());
    return encoder;
}

QStringDecoder decoderFor(const char* codec) {
    QStringDecoder decoder(codec, QStringConverter::Flag::Default);
    Q_ASSERT(decoder.isValid());
    return decoder;
}

}  // namespace

namespace gbk {

QByteArray encode(QStringView text) {
    return encoderFor("GBK").encode(text);
}

QString decode(QByteArrayView bytes) {
    return decoderFor("GBK").decode(bytes);
}

QByteArray encodeHtml(QStringView text) {
    QStringEncoder encoder = encoderFor("GBK");
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype from = 0;  // the start of the characters GBK holds, not yet written
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            ++i;
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype step = pair ? 2 : 1;
        char32_t code = c.unicode();
        bool held = false;
        if (pair) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
        } else if (c.isSurrogate()) {
            code = 0xFFFD;
        } else {
            const QByteArray one = encoder.encode(text.sliced(i, 1));
            held = one != "?";
        }
        if (!held) {
            out += encoder.encode(text.sliced(from, i - from));
            out += "&#x" + QByteArray::number(quint32(code), 16).toUpper() + ';';
            from = i + step;
        }
        i += step;
    }
    out += encoder.encode(text.sliced(from));
    return out;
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

namespace gb18030 {

QByteArray encode(QStringView text) {
    return encoderFor("GB18030").encode(text);
}

QString decode(QByteArrayView bytes) {
    QStringDecoder decoder = decoderFor("GB18030");
    // GBK as Windows writes it has the euro sign as the single byte 0x80, which GB18030 writes as
    // A2E3 and does not read: a peer that speaks GBK is read as before. Elsewhere 0x80 is only ever
    // the second byte of a character, so the walk below goes character by character.
    QString text;
    qsizetype from = 0, i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x80) {
            text += decoder.decode(bytes.sliced(from, i - from));
            text += QChar(0x20AC);
            from = ++i;
        } else if (b < 0x80 || b == 0xFF || i + 1 >= bytes.size()) {
            ++i;
        } else {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            i += next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
    }
    if (from == 0) return decoder.decode(bytes);
    if (from < bytes.size()) text += decoder.decode(bytes.sliced(from));
    return text;
}

QString uncarried(QStringView text) {
    if (decode(encode(text)) == text) return {};
    QString lost;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView c = text.sliced(i, step);
        if (decode(encode(c)) != c && !lost.contains(c)) lost += c;
        i += step;
    }
    return lost;
}

}  // namespace gb18030

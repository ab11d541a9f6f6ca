#include "stringcodec.h"

#include <QRandomGenerator>

#include "gbk.h"
#include "settingsfile.h"

CodecKeys CodecKeys::fromSettings(const SettingsFile& file) {
    CodecKeys k;
    auto read = [&file](const SettingKey& key, QByteArray& target) {
        const QString v = file.value(key.key());
        if (!v.isEmpty()) target = gb18030::encode(v);
    };
    read(settingkeys::CodecKey, k.defaultKey);
    read(settingkeys::CodecKeyCatalogue, k.catalogue);
    read(settingkeys::CodecKeyChat, k.chat);
    read(settingkeys::CodecKeyAccount, k.account);
    return k;
}

StringCodec::StringCodec(QByteArray defaultKey, SeedSource seed)
    : m_defaultKey(std::move(defaultKey)), m_seed(std::move(seed)) {
    if (m_defaultKey.isEmpty()) m_defaultKey = CodecKeys().defaultKey;
}

const QByteArray& StringCodec::effectiveKey(const QByteArray& key) const {
    return key.isEmpty() ? m_defaultKey : key;
}

QByteArray StringCodec::encodeBytes(const QByteArray& text, const QByteArray& key) const {
    if (text.trimmed().isEmpty()) return {};
    const QByteArray& k = effectiveKey(key);
    const int seed = (m_seed ? m_seed() : int(QRandomGenerator::global()->bounded(256))) & 0xFF;
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(2 + 2 * text.size());
    auto put = [&out](int v) {
        out += hex[(v >> 4) & 0xF];
        out += hex[v & 0xF];
    };
    put(seed);
    int prev = seed;
    qsizetype pos = 0;
    for (const char c : text) {
        const int b = static_cast<unsigned char>(c);
        const int v = ((prev + b) % 255) ^ static_cast<unsigned char>(k.at(pos));
        pos = (pos + 1) % k.size();
        put(v);
        prev = v;
    }
    return out;
}

QString StringCodec::encode(const QString& text, const QByteArray& key) const {
    return QString::fromLatin1(encodeBytes(gb18030::encode(text), key));
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<QByteArray> StringCodec::decodeBytes(const QByteArray& coded, const QByteArray& key) const {
    if (coded.trimmed().isEmpty()) return QByteArray();
    // A seed without data, or a seed and a lone digit, has no byte to give back.
    if (coded.size() < 4) return std::nullopt;
    const QByteArray& k = effectiveKey(key);
    auto pair = [&coded](qsizetype i) {
        const int hi = hexValue(coded.at(i)), lo = hexValue(coded.at(i + 1));
        return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
    };
    int prev = pair(0);
    if (prev < 0) return std::nullopt;
    QByteArray out;
    out.reserve(coded.size() / 2);
    qsizetype pos = 0;
    for (qsizetype i = 2; i + 1 < coded.size(); i += 2) {
        const int v = pair(i);
        if (v < 0) return std::nullopt;
        const int w = v ^ static_cast<unsigned char>(k.at(pos));
        pos = (pos + 1) % k.size();
        const int b = w > prev ? w - prev : w - prev + 255;
        out += static_cast<char>(b & 0xFF);
        prev = v;
    }
    return out;
}

std::optional<QString> StringCodec::decode(const QString& coded, const QByteArray& key) const {
    // Coded text is pure ASCII; anything else is malformed.
    for (const QChar c : coded)
        if (c.unicode() > 0x7F) return std::nullopt;
    const std::optional<QByteArray> bytes = decodeBytes(coded.toLatin1(), key);
    if (!bytes) return std::nullopt;
    return gb18030::decode(*bytes);
}

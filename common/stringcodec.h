// The reversible text codec: text to hexadecimal digits under a key, and back.
//
// It hides text from a casual look at the database - the coded columns of the module catalogue,
// chat text, stored service accounts. It is obfuscation, not encryption: nothing may rely on it for
// secrecy, and passwords are not stored with it.
//
// Representation: the text in GB18030 bytes (GBK's bytes for every character GBK holds, so text
// coded by a peer that speaks GBK reads the same); the coded form is two hex digits of a random
// seed byte, then two digits per text byte, v = ((prev + b) mod 255) XOR key[k], prev starting at
// the seed and then the previous coded byte, k cycling over the key. The encoder writes upper-case
// digits, the decoder reads either case.
//
// The four keys are settings (see CodecKeys): every program's Settings.ini must hold the same values,
// and changing one means re-encoding the stored data.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "settingskeys.h"

class SettingsFile;

// The codec's keys. Each is a Settings.ini key whose default is the value the stored data was coded
// with (the key table, settingskeys.h, holds them).
struct CodecKeys {
    QByteArray defaultKey = settingkeys::CodecKey.textDefault;
    QByteArray catalogue = settingkeys::CodecKeyCatalogue.textDefault;
    QByteArray chat = settingkeys::CodecKeyChat.textDefault;
    QByteArray account = settingkeys::CodecKeyAccount.textDefault;

    // The keys from a loaded settings file, each falling back to its default.
    static CodecKeys fromSettings(const SettingsFile& file);
};

class StringCodec {
public:
    // Seed source: a value in 0..255 per call. The default draws from QRandomGenerator.
    using SeedSource = std::function<int()>;

    explicit StringCodec(QByteArray defaultKey = CodecKeys().defaultKey, SeedSource seed = {});

    // Empty when text is empty or blanks only; otherwise codes the text as given, blanks included.
    // An empty key means the default key.
    QString encode(const QString& text, const QByteArray& key = QByteArray()) const;

    // The plain text; empty for an empty or blank coded text; std::nullopt when the coded text is
    // malformed (a pair that is not hexadecimal, or a seed without data). A last digit without a
    // partner is ignored.
    std::optional<QString> decode(const QString& coded, const QByteArray& key = QByteArray()) const;

    // The same on bytes, for callers that hold the bytes already.
    QByteArray encodeBytes(const QByteArray& text, const QByteArray& key) const;
    std::optional<QByteArray> decodeBytes(const QByteArray& coded, const QByteArray& key) const;

private:
    const QByteArray& effectiveKey(const QByteArray& key) const;

    QByteArray m_defaultKey;
    SeedSource m_seed;
};

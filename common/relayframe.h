// The frames of the two relays - the message relay on the chat port and the voice relay on the phone
// port - and the builders that both the server and the clients use.
//
// Text frames, in GB18030 (GBK's own bytes for every character GBK holds):
//   "QD%@" + kind (one letter) + field A + "@U" + field B + "$&%@" [+ tail]
//   Field A runs from the sixth character up to the first "@U", field B from there up to the first
//   "$&%@". Voice signalling is kind P with B = verb (four letters) + callee name.
// Audio frames (voice port, both directions): "QD%@L" + PCM length (two bytes, big-endian) + PCM,
//   8000 samples a second, 8 bits, mono.
// Token frames (both ports, client to relay): "QD%@A" + session token in hex + "@U" + "$&%@".
//   A relay connection counts only after it presented the token of its login.
//
// Frame ends. TCP merges and splits writes as it likes, so every frame ends where a reader can see
// it from the bytes alone:
// - A frame sent to a relay, and a voice signalling frame either way, ends right after its first
//   "$&%@". Its fields are user ids, user names and codec-encoded text (hex digits); a user name
//   must hold neither "$&%@" nor a line end. '$' and the line end are never a later byte of a
//   GB18030 character, so the end is found on the raw bytes.
// - A chat frame sent by the relay ends with a line end "\n" after its tail: F and O carry the name
//   of the user who came or left after "$&%@", the other kinds an empty tail. Names hold no line end.
// - An audio frame ends after the PCM its length announces, so samples that look like a frame are
//   never read as one, and a signalling frame right after the audio is never swallowed.
// - Line ends between frames are skipped, so a sender may end any frame with one.
// - Bytes that do not begin with "QD%@" are skipped up to the next frame end and not reported.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class RelayFrame {
public:
    enum class Type { Text, Audio };

    static constexpr QByteArrayView Prefix{"QD%@"};
    static constexpr QByteArrayView End{"$&%@"};
    static constexpr QStringView FieldMark{u"@U"};
    static constexpr char Audio = 'L';   // audio on the voice port; the list request on the chat port
    static constexpr char Token = 'A';   // session token, both ports
    static constexpr char Signal = 'P';  // voice signalling
    static constexpr int AudioHeaderSize = 7;
    // The PCM of one audio frame; clients send 1625 bytes (about 0.2 s).
    static constexpr int MaxAudioBytes = 16384;

    Type type = Type::Text;
    char kind = 0;
    // The whole frame as it came, end marks included: relays forward audio unchanged.
    QByteArray bytes;
    // Text frames: what lies between the kind letter and "$&%@", from GB18030.
    QString text;
    // Chat frames from the relay: what lies between "$&%@" and the line end.
    QString tail;

    // Audio frames: the samples.
    QByteArrayView pcm() const;

    // Fields A and B of a text frame; nothing when the text holds no "@U".
    struct Fields {
        QString a;
        QString b;
    };
    std::optional<Fields> fields() const;

    // Frames sent to a relay (and, through signal(), voice signalling either way).
    static QByteArray toRelay(char kind, QStringView a, QStringView b);
    // Chat frames sent by the relay: the text frame, its tail and the line end.
    static QByteArray toChatClient(char kind, QStringView a, QStringView b, QStringView tail = {});
    // "QD%@P" + caller + "@U" + verb + callee + "$&%@".
    static QByteArray signal(QStringView caller, QStringView verb, QStringView callee);
    // Empty when the PCM is longer than MaxAudioBytes.
    static QByteArray audio(QByteArrayView pcm);
    static QByteArray token(QByteArrayView sessionToken);
    // The token of a token frame's text; nothing when it is not hex digits.
    static std::optional<QByteArray> tokenOf(const RelayFrame& frame);

    // Comma lists: items each followed by ",". Splitting cuts at every comma (so "5,12," gives "5",
    // "12", ""), drops blanks and control characters at the start of an item and reads an item that
    // begins with a double quote as a quoted string ("" inside stands for one quote).
    static QStringList splitList(QStringView list);
};

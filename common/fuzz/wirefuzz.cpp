// Fuzz target of the frame decoder, the code that reads what any peer sends before it has logged in.
//
// An input that begins with the frame magic is a byte stream: it is fed to a frame reader in pieces
// of growing size and every whole payload is decoded. Any other input is decoded as one payload. A
// payload is tried as a request and as an answer; whatever decodes must encode again, and that
// encoding must decode to the same encoding (nothing is lost or invented on the way).
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"

namespace {

template <typename Message>
void roundTrip(const QByteArray& payload) {
    const std::optional<Message> decoded = Message::decode(payload);
    if (!decoded) return;
    const QByteArray once = decoded->encode();
    const std::optional<Message> again = Message::decode(once);
    if (!again || again->encode() != once) __builtin_trap();
}

void decodePayload(const QByteArray& payload) {
    roundTrip<WireRequest>(payload);
    roundTrip<WireAnswer>(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size < sizeof WireFrame::Magic || memcmp(data, WireFrame::Magic, sizeof WireFrame::Magic) != 0) {
        decodePayload(input);
        return 0;
    }
    WireFrameReader reader;
    qsizetype piece = 1;
    for (qsizetype pos = 0; pos < input.size(); pos += piece, piece = piece * 2 + 1) {
        if (!reader.feed(QByteArrayView(input).sliced(pos, qMin(piece, input.size() - pos)))) break;
        while (const std::optional<QByteArray> payload = reader.next()) decodePayload(*payload);
    }
    return 0;
}

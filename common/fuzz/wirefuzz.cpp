// Fuzz target of the frame decoder, the code that reads what any peer sends before it has logged in.
//
// An input that begins with the frame magic is a byte stream: it is fed to a frame reader in pieces
// of growing size and every whole payload is decoded. Any other input is decoded as one payload. A
// payload is tried as a request and as an answer; whatever decodes must encode again, and that
// encoding must decode to the same encoding (nothing is lost or invented on the way). A batch's
// statements must keep what they expect to change: an expectation that encodes as nothing would
// pass the comparison of encodings while the server stopped checking it; so must a batch its id. An
// answer read with its dataset kept as cells must be taken or refused as the values' reading takes
// it, and its cells must read the same values (compared by their encoding).
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "datasetcells.h"
#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"

namespace {

void sameInvariants(const WireAnswer&, const WireAnswer&) {}

void sameInvariants(const WireRequest& decoded, const WireRequest& again) {
    // A batch that lost its id would run again where the server answers its first run.
    if (decoded.batchId != again.batchId) __builtin_trap();
    if (decoded.statements.size() != again.statements.size()) __builtin_trap();
    for (qsizetype i = 0; i < decoded.statements.size(); ++i) {
        const RowExpectation& e = decoded.statements[i].expectedRows;
        if (e != again.statements[i].expectedRows) __builtin_trap();
        if (e.kind == RowExpectation::Kind::Exactly && e.rows < 0) __builtin_trap();
    }
}

template <typename Message>
void roundTrip(const QByteArray& payload) {
    const std::optional<Message> decoded = Message::decode(payload);
    if (!decoded) return;
    const QByteArray once = decoded->encode();
    const std::optional<Message> again = Message::decode(once);
    if (!again || again->encode() != once) __builtin_trap();
    sameInvariants(*decoded, *again);
}

void sameAsCells(const QByteArray& payload) {
    const std::optional<WireAnswer> values = WireAnswer::decode(payload);
    DatasetCells cells;
    const std::optional<WireAnswer> kept = WireAnswer::decode(payload, nullptr, &cells);
    if (values.has_value() != kept.has_value()) __builtin_trap();
    if (!values || values->kind != WireAnswer::Kind::Dataset) return;
    const qsizetype rows = cells.rowCount(), columns = cells.columns().size();
    for (qsizetype r = -1; r <= rows; ++r) {
        for (int c = -1; c <= columns; ++c) {
            const QVariant cell = cells.value(r, c);
            const bool inside = r >= 0 && r < rows && c >= 0 && c < columns;
            if (!inside && cell.isValid()) __builtin_trap();
            // A NaN is not equal to itself: doubles are compared by the encodings below.
            if (inside && cell.typeId() != QMetaType::Double && cell != values->dataset.value(r, c))
                __builtin_trap();
        }
    }
    if (WireAnswer::ofDataset(1, cells.toDataset()).encode() !=
        WireAnswer::ofDataset(1, values->dataset).encode())
        __builtin_trap();
}

void decodePayload(const QByteArray& payload) {
    roundTrip<WireRequest>(payload);
    roundTrip<WireAnswer>(payload);
    sameAsCells(payload);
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

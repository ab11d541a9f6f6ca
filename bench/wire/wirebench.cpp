// What the wire costs: a list page's dataset through the encoder and the decoder, and one small
// query's round trip over loopback to the test peer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include "processsetup.h"
#include "testpeer.h"
#include "wireanswer.h"
#include "wireclient.h"

namespace {

// A list page: 20 columns of the usual kinds, the text in Chinese.
Dataset listPage(int rows) {
    Dataset d;
    const FieldType kinds[] = {FieldType::Integer, FieldType::Text, FieldType::Text, FieldType::Float,
                               FieldType::DateTime};
    for (int c = 0; c < 20; ++c) d.columns.append({QStringLiteral("col%1").arg(c), kinds[c % 5]});
    const QDateTime when(QDate(2025, 12, 12), QTime(9, 30));
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int c = 0; c < 20; ++c) {
            switch (kinds[c % 5]) {
                case FieldType::Integer:
                    row.append(qint64(r * 20 + c));
                    break;
                case FieldType::Text:
                    row.append(QStringLiteral("北京某某科技有限公司%1").arg(r));
                    break;
                case FieldType::Float:
                    row.append(r * 1.25);
                    break;
                default:
                    row.append(when.addDays(r));
                    break;
            }
        }
        d.rows.append(row);
    }
    return d;
}

void encodeDataset(benchmark::State& state) {
    const WireAnswer answer = WireAnswer::ofDataset(1, listPage(int(state.range(0))));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray frame = answer.toFrame();
        bytes = frame.size();
        benchmark::DoNotOptimize(frame.constData());
    }
    state.counters["frame_bytes"] = double(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(encodeDataset)->Arg(40)->Arg(5000)->Unit(benchmark::kMicrosecond);

void decodeDataset(benchmark::State& state) {
    const QByteArray payload = WireAnswer::ofDataset(1, listPage(int(state.range(0)))).encode();
    for (auto _ : state) {
        const std::optional<WireAnswer> answer = WireAnswer::decode(payload);
        if (!answer) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(answer->dataset.rows.constData());
    }
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(decodeDataset)->Arg(40)->Arg(5000)->Unit(benchmark::kMicrosecond);

void loopbackRoundTrip(benchmark::State& state) {
    testkit::TestPeer peer;
    peer.answerWith(WireAnswer::ofDataset(0, listPage(int(state.range(0)))));
    WireClient client(peer.host(), peer.port());
    for (auto _ : state)
        benchmark::DoNotOptimize(client.query(QStringLiteral("SELECT TOP 40 * FROM t")).rowCount());
}
BENCHMARK(loopbackRoundTrip)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

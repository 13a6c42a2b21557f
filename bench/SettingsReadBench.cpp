// Reading a settings file of many small fields: the time per field must not grow with their
// number (a repeat check that compared names pairwise made 400,000 fields take minutes).
#include <Message.h>
#include <MessageCodec.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A flattened message of count int8 fields named "f0", "f1", … in the documented layout.
std::vector<uint8> ManyFields(uint32 count)
{
    std::vector<uint8> body;
    auto put32 = [&body](uint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            body.push_back(uint8(value >> shift));
    };
    for (uint32 i = 0; i < count; ++i) {
        std::string name = "f" + std::to_string(i);
        body.push_back(0x01);
        body.push_back(uint8(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        put32(B_INT8_TYPE);
        put32(1);
        put32(1);
        body.push_back(uint8(i));
    }
    std::vector<uint8> flat;
    std::swap(flat, body);
    put32(BPrivate::MessageCodec::kMagic);
    put32(BPrivate::MessageCodec::kVersion);
    put32(FourCC("pref"));
    put32(count);
    put32(uint32(flat.size()));
    body.insert(body.end(), flat.begin(), flat.end());
    return body;
}

// Reads `rounds` messages of `count` fields per iteration, so both cases read 400,000 fields
// and their times compare directly; the counter is the time per field.
void ReadFields(benchmark::State& state, uint32 count, int rounds)
{
    const std::vector<uint8> flat = ManyFields(count);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            BMessage message;
            if (message.Unflatten(flat.data(), flat.size()) != B_OK)
                state.SkipWithError("the message did not read back");
            benchmark::DoNotOptimize(message.what);
        }
    }
    state.counters["per_field"] =
        benchmark::Counter(double(count) * rounds, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(ReadFields, many, 400000u, 1)
    ->Name("settings/read_400000_fields")
    ->Unit(benchmark::kMillisecond);
// The same fields in messages small enough for the caches: the difference per field is what
// the larger message's memory costs (a miss in the name index for each field), not its work.
BENCHMARK_CAPTURE(ReadFields, fewer, 10000u, 40)
    ->Name("settings/read_10000_fields_40_times")
    ->Unit(benchmark::kMillisecond);

} // namespace

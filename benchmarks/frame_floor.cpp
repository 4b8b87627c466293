// The full-frame copy, measured once for the ratios and as a benchmark of its own.
#include "frame_floor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace tandemo::bench {

namespace {

constexpr size_t FRAME_BYTES = 240 * 320 * sizeof(uint32_t);

// The target starts a cache line into its buffer: when source and target lie at the same
// offset in their 4 KB pages, stores alias loads and some processors copy ten times slower.
struct Frames {
    std::vector<uint8_t> source = std::vector<uint8_t>(FRAME_BYTES, 0x5A);
    std::vector<uint8_t> buffer = std::vector<uint8_t>(FRAME_BYTES + 64, 1);
    uint8_t* target() { return buffer.data() + 64; }
};

double measureFrameCopy()
{
    Frames frames;
    std::vector<double> samples;
    for (int i = 0; i < 401; ++i) {
        auto start = std::chrono::steady_clock::now();
        std::memcpy(frames.target(), frames.source.data(), FRAME_BYTES);
        benchmark::ClobberMemory();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        samples.push_back(took.count());
        frames.source[i % FRAME_BYTES] ^= 1;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

void BM_FullFrameCopy(benchmark::State& state)
{
    Frames frames;
    for (auto _ : state) {
        std::memcpy(frames.target(), frames.source.data(), FRAME_BYTES);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FRAME_BYTES));
}
BENCHMARK(BM_FullFrameCopy)->Unit(benchmark::kMicrosecond);

} // namespace

double frameCopySeconds()
{
    static const double seconds = measureFrameCopy();
    return seconds;
}

} // namespace tandemo::bench

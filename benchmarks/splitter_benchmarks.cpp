// Benchmarks: rendering the splitter bar's images.
#include "app/environment.h"
#include "program/program_host.h"
#include "splitter/splitter_bitmap.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// The whole bar image of the default settings: gradient, rules, caption and five glyphs.
void BM_RenderSplitterBitmap(benchmark::State& state)
{
    tandemo::test::ProgramHost host("qvga");
    host.run([&] {
        environment.screenWidth = GetSystemMetrics(SM_CXSCREEN);
        environment.screenHeight = GetSystemMetrics(SM_CYSCREEN);
        for (auto _ : state) {
            bool rendered = RenderSplitterBitmap();
            benchmark::DoNotOptimize(rendered);
        }
        FreeSplitterBitmaps();
    });
}
BENCHMARK(BM_RenderSplitterBitmap)->Unit(benchmark::kMicrosecond);

} // namespace

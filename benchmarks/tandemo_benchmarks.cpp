// Benchmarks: rendering the splitter bar's images, and a headless boot of the default device
// until Tandemo's eye is shown.
#include "app/environment.h"
#include "program/program_host.h"
#include "session.h"
#include "splitter/splitter_bitmap.h"
#include "user/window_manager.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// The whole bar image of the default settings: gradient, rules, caption and five glyphs.
void BM_RenderSplitterBitmap(benchmark::State& state)
{
    tandemo::test::ProgramHost host("qvga");
    host.run([&] {
        screenWidth = GetSystemMetrics(SM_CXSCREEN);
        screenHeight = GetSystemMetrics(SM_CYSCREEN);
        for (auto _ : state) {
            bool rendered = RenderSplitterBitmap();
            benchmark::DoNotOptimize(rendered);
        }
        FreeSplitterBitmaps();
    });
}
BENCHMARK(BM_RenderSplitterBitmap)->Unit(benchmark::kMicrosecond);

// From a new device to the eye on screen: shell start, Tandemo start, three-second splash.
void BM_HeadlessBootToEye(benchmark::State& state)
{
    for (auto _ : state) {
        tandemo::test::TempDir stateDir;
        ce::Device device(*ce::DeviceProfile::find("qvga"), stateDir.path());
        ce::emu::registerImages(device, tandemo::test::BuildOutputDir());
        device.boot();
        device.kernel().launch(u"tandemo.exe", u"");
        device.advance(3000);
        HWND eye = FindWindowW(L"TDFloat", nullptr);
        if (eye == nullptr || !IsWindowVisible(eye))
            state.SkipWithError("the eye is not shown after the splash");
    }
}
BENCHMARK(BM_HeadlessBootToEye)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

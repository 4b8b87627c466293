// Benchmarks: a headless boot of the default device until Tandemo's eye is shown.
#include "running_tandemo.h"
#include "session.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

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

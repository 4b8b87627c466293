// Benchmarks: opening the eye's menu with many other windows running.
#include "running_tandemo.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// A tap on the eye until the menu is open (Switch To rebuilt from every running window),
// then a tap outside to close it again, with this many extra top-level windows.
void BM_OpenMenu(benchmark::State& state)
{
    tandemo::bench::RunningTandemo tandemo;
    int windows = static_cast<int>(state.range(0));
    tandemo::bench::registerManyWindows(tandemo.device, u"many.exe", windows, [](int) {
        return RECT{0, 26, 240, 294};
    });
    tandemo.run("launch tandemo.exe\nwait 3100\nlaunch many.exe\n");
    ce::Input& input = tandemo.device.windows().input();
    for (auto _ : state) {
        input.stylusDown(POINT{8, 8});
        input.stylusUp(POINT{8, 8});
        tandemo.device.runUntilIdle();
        input.stylusDown(POINT{230, 310});
        input.stylusUp(POINT{230, 310});
        tandemo.device.runUntilIdle();
    }
}
BENCHMARK(BM_OpenMenu)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

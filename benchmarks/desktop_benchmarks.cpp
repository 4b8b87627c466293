// Benchmarks: the desktop window with nothing changing on the screen, on SDL's offscreen
// video driver and real time, as an interactive run spends its idle seconds.
#include "running_tandemo.h"

#include "desktop/desktop_run.h"
#include "user/compositor.h"
#include "user/window_manager.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Tandemo and Notes running, the eye shown, nothing moving but Notes' caret: each iteration
// lets the desktop loop run for one real second. Reports the share of a core the loop takes,
// and how often a second of device time composed and presented the screen.
void BM_DesktopIdle(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    tandemo::bench::RunningTandemo tandemo;
    tandemo.run("launch notes.exe\nlaunch tandemo.exe\nwait 3500\n");
    std::optional<ce::emu::DesktopRun> desktop;
    try {
        desktop.emplace(tandemo.device);
    } catch (const ce::emu::DesktopUnavailable& error) {
        state.SkipWithError(error.what());
        return;
    }
    // The first rounds show the screen once.
    desktop->loop().runUntil([] { return false; }, 10);
    const ce::Compositor& compositor = tandemo.device.windows().compositor();
    uint64_t changes = compositor.changeCount();
    uint64_t presents = desktop->window().presentCount();
    uint64_t deviceStart = tandemo.device.clock().now();
    double cpu = 0, wall = 0;
    uint64_t rounds = 0;
    for (auto _ : state) {
        double cpuBefore = threadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        auto end = start + std::chrono::seconds(1);
        desktop->loop().runUntil(
            [end, &rounds] {
                ++rounds;
                return std::chrono::steady_clock::now() >= end;
            },
            1 << 30);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += threadCpuSeconds() - cpuBefore;
    }
    double deviceSeconds = static_cast<double>(tandemo.device.clock().now() - deviceStart) / 1000;
    state.counters["core_percent"] = benchmark::Counter(100.0 * cpu / wall);
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds) / wall);
    state.counters["composed_per_s"] =
        benchmark::Counter(static_cast<double>(compositor.changeCount() - changes) / deviceSeconds);
    state.counters["presented_per_s"] = benchmark::Counter(
        static_cast<double>(desktop->window().presentCount() - presents) / deviceSeconds);
}
BENCHMARK(BM_DesktopIdle)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// Benchmarks: dragging the splitter bar between two captured applications, alone on the device
// and with many windows of another process below the panes; and what a window costs in memory.
#include "running_tandemo.h"
#include "user/compositor.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <windows.h>

namespace {

// One stylus move of the drag, up to the newly composed screen: both panes are refitted and
// the bar moves. Kept out of line so that a profiler can count it alone.
[[gnu::noinline]] void dragStep(ce::Device& device, int step)
{
    device.windows().input().stylusMove(POINT{60, (step % 2) ? 120 : 200});
    device.runUntilIdle();
    device.windows().compositor().compose();
}

// Tandemo with Notes captured at the top and Inbox at the bottom, the stylus down on the bar;
// `below` windows of another process, started first, lie below the panes (small windows
// tiling the screen).
void BM_DragStepWithTwoCapturedApplications(benchmark::State& state)
{
    tandemo::bench::RunningTandemo tandemo;
    int below = static_cast<int>(state.range(0));
    tandemo::bench::registerManyWindows(tandemo.device, u"below.exe", below, [](int i) {
        LONG x = (i % 6) * 40, y = 26 + (i / 6 % 9) * 30;
        return RECT{x, y, x + 40, y + 30};
    });
    tandemo.run("launch tandemo.exe\nwait 3100\nlaunch below.exe\n"
                "launch notes.exe\ntap @TDFloat\nmenu Capture > \"Capture Top\"\n"
                "launch inbox.exe\ntap @TDFloat\nmenu Capture > \"Capture Bottom\"\n"
                "down 60 160\n");
    int step = 0;
    for (auto _ : state)
        dragStep(tandemo.device, step++);
    // The drag really moved the bar with the top pane's window ending where the bar begins.
    RECT notes{}, bar{};
    GetWindowRect(FindWindowW(nullptr, L"Notes"), &notes);
    GetWindowRect(FindWindowW(L"TDSplitter", nullptr), &bar);
    if (notes.bottom != bar.top || (bar.top != 113 && bar.top != 193))
        state.SkipWithError("the bar was not dragged between two captured applications");
    tandemo.device.windows().input().stylusUp(POINT{60, 160});
    tandemo.device.runUntilIdle();
}
BENCHMARK(BM_DragStepWithTwoCapturedApplications)
    ->ArgName("windowsBelow")
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// The memory a top-level window takes: a process makes 200 windows of 60 x 40 pixels, whose
// own pixels are 9 600 bytes each. Reports the heap bytes per window and their ratio to that.
void BM_MemoryPerTopLevelWindow(benchmark::State& state)
{
    constexpr int kWindows = 200, kWidth = 60, kHeight = 40;
    double perWindow = 0;
    for (auto _ : state) {
        tandemo::bench::RunningTandemo tandemo;
        tandemo::bench::registerManyWindows(tandemo.device, u"small.exe", kWindows, [](int i) {
            LONG x = (i % 4) * kWidth, y = 26 + (i / 4 % 6) * kHeight;
            return RECT{x, y, x + kWidth, y + kHeight};
        });
        tandemo.run("launch small.exe\n");
        size_t before = mallinfo2().uordblks;
        tandemo.run("launch small.exe\n");
        perWindow = static_cast<double>(mallinfo2().uordblks - before) / kWindows;
    }
    state.counters["bytes_per_window"] = benchmark::Counter(perWindow);
    state.counters["of_own_pixels"] = benchmark::Counter(perWindow / (kWidth * kHeight * 4));
}
BENCHMARK(BM_MemoryPerTopLevelWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Benchmarks: dragging the splitter bar between two captured applications.
#include "running_tandemo.h"
#include "user/compositor.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// One stylus move while dragging the bar between two captured applications, up to the newly
// composed screen: both panes are refitted and the bar moves.
void BM_DragStepWithTwoCapturedApplications(benchmark::State& state)
{
    tandemo::bench::RunningTandemo tandemo;
    tandemo.run("launch tandemo.exe\nwait 3100\n"
                "launch notes.exe\ntap @TDFloat\nmenu Capture > \"Capture Top\"\n"
                "launch inbox.exe\ntap @TDFloat\nmenu Capture > \"Capture Bottom\"\n"
                "down 60 160\n");
    ce::Input& input = tandemo.device.windows().input();
    int step = 0;
    for (auto _ : state) {
        input.stylusMove(POINT{60, (step++ % 2) ? 120 : 200});
        tandemo.device.runUntilIdle();
        tandemo.device.windows().compositor().compose();
    }
    // The drag really moved the bar with the top pane's window ending where the bar begins.
    RECT notes{}, bar{};
    GetWindowRect(FindWindowW(nullptr, L"Notes"), &notes);
    GetWindowRect(FindWindowW(L"TDSplitter", nullptr), &bar);
    if (notes.bottom != bar.top || (bar.top != 113 && bar.top != 193))
        state.SkipWithError("the bar was not dragged between two captured applications");
    input.stylusUp(POINT{60, 160});
    tandemo.device.runUntilIdle();
}
BENCHMARK(BM_DragStepWithTwoCapturedApplications)->Unit(benchmark::kMicrosecond);

} // namespace

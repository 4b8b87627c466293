// Benchmarks: rendering the splitter bar's images, and a headless boot of the default device
// until Tandemo's eye is shown.
#include "app/environment.h"
#include "base/text.h"
#include "program/program_host.h"
#include "session.h"
#include "splitter/splitter_bitmap.h"
#include "script_parser.h"
#include "script_runner.h"
#include "user/compositor.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <string>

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

// A device with Tandemo started and past its splash.
struct RunningTandemo {
    RunningTandemo() : device(*ce::DeviceProfile::find("qvga"), stateDir.path())
    {
        ce::emu::registerImages(device, tandemo::test::BuildOutputDir());
        device.boot();
    }
    void run(const char* script)
    {
        ce::emu::ScriptRunner(device).run(ce::emu::ScriptParser::parse(script));
    }
    tandemo::test::TempDir stateDir;
    ce::Device device;
};

// One stylus move while dragging the bar between two captured applications, up to the newly
// composed screen: both panes are refitted and the bar moves.
void BM_DragStepWithTwoCapturedApplications(benchmark::State& state)
{
    RunningTandemo tandemo;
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

// A tap on the eye until the menu is open (Switch To rebuilt from every running window),
// then a tap outside to close it again, with this many extra top-level windows.
void BM_OpenMenu(benchmark::State& state)
{
    RunningTandemo tandemo;
    int windows = static_cast<int>(state.range(0));
    tandemo.device.kernel().registerBuiltin(u"many.exe", [windows](ce::Process& process) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = process.instance();
        windowClass.lpszClassName = L"ManyWindows";
        RegisterClassW(&windowClass);
        for (int i = 0; i < windows; ++i) {
            std::u16string title = u"Window " + ce::utf8ToUtf16(std::to_string(i));
            CreateWindowExW(0, L"ManyWindows", reinterpret_cast<LPCWSTR>(title.c_str()), WS_VISIBLE,
                            0, 26, 240, 268, nullptr, nullptr, process.instance(), nullptr);
        }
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
BENCHMARK(BM_OpenMenu)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

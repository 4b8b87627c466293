// Benchmarks: rendering the splitter bar's images, and the GDI calls it is made of.
#include "app/environment.h"
#include "program/program_host.h"
#include "splitter/splitter_bitmap.h"

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// The bar's size on the default device.
constexpr int barWidth = 240;
constexpr int barHeight = 14;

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

// A memory device context with a bar-sized bitmap of the screen's depth selected.
struct Bar {
    HDC dc;
    HBITMAP bitmap;
};

Bar MakeBar()
{
    HDC screen = GetDC(NULL);
    Bar bar{CreateCompatibleDC(screen), CreateCompatibleBitmap(screen, barWidth, barHeight)};
    ReleaseDC(NULL, screen);
    SelectObject(bar.dc, bar.bitmap);
    return bar;
}

// The context goes first, which lets the bitmap go.
void FreeBar(const Bar& bar)
{
    DeleteDC(bar.dc);
    DeleteObject(bar.bitmap);
}

// Every pixel of the bar set one by one, as the gradient is drawn.
void BM_SetPixelOverBar(benchmark::State& state)
{
    tandemo::test::ProgramHost host("qvga");
    host.run([&] {
        Bar bar = MakeBar();
        for (auto _ : state) {
            for (int y = 0; y < barHeight; y++) {
                for (int x = 0; x < barWidth; x++) {
                    benchmark::DoNotOptimize(SetPixel(bar.dc, x, y, RGB(x, y, 128)));
                }
            }
        }
        FreeBar(bar);
        state.SetItemsProcessed(state.iterations() * barWidth * barHeight);
    });
}
BENCHMARK(BM_SetPixelOverBar)->Unit(benchmark::kMicrosecond);

// One bar-sized copy between two memory contexts.
void BM_BitBltBar(benchmark::State& state)
{
    tandemo::test::ProgramHost host("qvga");
    host.run([&] {
        Bar source = MakeBar();
        Bar target = MakeBar();
        PatBlt(source.dc, 0, 0, barWidth, barHeight, WHITENESS);
        for (auto _ : state) {
            benchmark::DoNotOptimize(
                BitBlt(target.dc, 0, 0, barWidth, barHeight, source.dc, 0, 0, SRCCOPY));
        }
        FreeBar(source);
        FreeBar(target);
        state.SetItemsProcessed(state.iterations() * barWidth * barHeight);
    });
}
BENCHMARK(BM_BitBltBar)->Unit(benchmark::kMicrosecond);

} // namespace

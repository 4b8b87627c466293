// Benchmarks: typing into Notes as a script types, every key delivered and painted.
#include "apps/sample_apps.h"
#include "script_parser.h"
#include "script_runner.h"
#include "device/device.h"
#include "support/temp_dir.h"
#include "user/window.h"
#include "user/window_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include <windows.h>

namespace {

// `characters` keys as a script types them: lines of `lineLength` characters of prose, each
// but the last ended with `key enter`.
std::string typingScript(int characters, int lineLength)
{
    static const std::string prose = "The quick brown fox jumps over the lazy dog, then 42 more. ";
    std::string script;
    size_t next = 0;
    int typed = 0;
    while (typed < characters) {
        int length = std::min(lineLength, characters - typed);
        std::string line;
        for (int i = 0; i < length; ++i, ++next)
            line += prose[next % prose.size()];
        // The script trims a line's ends, so none starts or ends with a space.
        line.front() = line.front() == ' ' ? '-' : line.front();
        line.back() = line.back() == ' ' ? '-' : line.back();
        script += "type " + line + "\n";
        typed += length;
        if (typed < characters) {
            script += "key enter\n";
            ++typed;
        }
    }
    return script;
}

// A booted device with Notes in front, its edit control holding the focus.
struct NotesInFront {
    NotesInFront() : device(*ce::DeviceProfile::find("qvga"), stateDir.path())
    {
        ce::apps::registerSampleApps(device.kernel());
        device.boot();
        ce::emu::ScriptRunner(device).run(ce::emu::ScriptParser::parse("launch notes.exe\n"));
    }
    tandemo::test::TempDir stateDir;
    ce::Device device;
};

// range(0) characters typed in lines of range(1): the cost of a key follows the line it
// changes, so the total grows with the characters, not with their square.
void BM_TypeIntoNotes(benchmark::State& state)
{
    const int characters = static_cast<int>(state.range(0));
    const int lineLength = static_cast<int>(state.range(1));
    const ce::emu::Script script =
        ce::emu::ScriptParser::parse(typingScript(characters, lineLength));
    const int lineBreaks = (characters - 1) / (lineLength + 1);
    const int expectedLength = characters + lineBreaks; // each enter puts "\r\n"
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<NotesInFront> notes(std::in_place);
        state.ResumeTiming();
        ce::emu::ScriptRunner(notes->device).run(script);
        state.PauseTiming();
        const ce::Window* edit =
            notes->device.windows().find(notes->device.windows().focusWindow());
        if (edit == nullptr || edit->title().size() != static_cast<size_t>(expectedLength))
            state.SkipWithError("the edit does not hold every character typed");
        notes.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_TypeIntoNotes)
    ->Args({4000, 40})
    ->Args({16000, 40})
    ->Args({100000, 40})
    ->Args({100000, 1000})
    ->Args({100000, 100000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

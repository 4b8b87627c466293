// A device with Tandemo's images registered and booted, which benchmarks drive by script.
#pragma once

#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/process.h"
#include "program/program_host.h"
#include "script_parser.h"
#include "script_runner.h"
#include "session.h"
#include "support/temp_dir.h"
#include "base/text.h"

#include <string>

#include <windows.h>

namespace tandemo::bench {

// A booted default device, driven by script.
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

// Registers `image`, a process that makes `count` visible top-level windows of a class of its
// own, window i at place(i), titled "Window i".
template <typename Place>
void registerManyWindows(ce::Device& device, const char16_t* image, int count, Place place)
{
    device.kernel().registerBuiltin(image, [count, place](ce::Process& process) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = process.instance();
        windowClass.lpszClassName = L"ManyWindows";
        RegisterClassW(&windowClass);
        for (int i = 0; i < count; ++i) {
            std::u16string title = u"Window " + ce::utf8ToUtf16(std::to_string(i));
            RECT r = place(i);
            CreateWindowExW(0, L"ManyWindows", reinterpret_cast<LPCWSTR>(title.c_str()), WS_VISIBLE,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                            process.instance(), nullptr);
        }
    });
}

} // namespace tandemo::bench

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

} // namespace tandemo::bench

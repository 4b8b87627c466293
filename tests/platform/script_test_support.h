// Carrying out script text on a device from a test, as the emulator carries out a script.
#pragma once

#include "device/device.h"
#include "script_parser.h"
#include "script_runner.h"

#include <string>

namespace scripttest {

inline void run(ce::Device& device, const std::string& source)
{
    ce::emu::ScriptRunner(device).run(ce::emu::ScriptParser::parse(source));
}

// The error that stops `source`, or "(no error)" when it runs to the end.
inline std::string errorOf(ce::Device& device, const std::string& source)
{
    try {
        run(device, source);
    } catch (const ce::emu::ScriptError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace scripttest

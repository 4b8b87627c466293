// tandemo-emu [options] [SCRIPT]: runs the simulated Pocket PC with Tandemo.
#include "message_trace.h"
#include "session.h"
#include "stop_signals.h"

#include "base/device_profile.h"
#include "base/faults.h"
#include "shell/shell.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// Checks every --fault before the run: a malformed one, a function the device does not have or
// that cannot fail, a shell window or a font family the device never has is a bad command line.
bool faultsMakeSense(const ce::emu::SessionOptions& options)
{
    // An unknown profile is the session's to report.
    const ce::DeviceProfile* profile = ce::DeviceProfile::find(options.profile);
    if (profile == nullptr)
        return true;
    ce::FaultTargets targets{ce::Shell::windowClasses(), profile->fontFamilies};
    for (const std::string& argument : options.faults) {
        try {
            ce::Faults().add(argument);
            ce::checkFaultTarget(argument, targets);
        } catch (const std::invalid_argument& error) {
            std::cerr << "tandemo-emu: --fault: " << error.what() << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ce::emu::SessionOptions options;
    CLI::App app{"Runs Tandemo on the simulated Pocket PC.", "tandemo-emu"};
    std::string script;
    std::string stateDir;
    std::string screenshot;
    std::string dump;
    std::string record;
    // An empty name is a mistake (an unset shell variable), not a request for no file.
    const CLI::Validator nonEmpty(
        [](const std::string& value) {
            return value.empty() ? std::string("an empty name names no file") : std::string();
        },
        "", "NONEMPTY");
    app.add_option("--profile", options.profile, "the device profile (default qvga)");
    app.add_option("--state", stateDir,
                   "the device's persistent state folder (registry.reg and files); a fresh "
                   "temporary one without it")
        ->check(nonEmpty);
    app.add_option("--screenshot", screenshot, "at the end, the screen as PNG")->check(nonEmpty);
    app.add_option("--dump", dump, "at the end, the device state as JSON")->check(nonEmpty);
    app.add_option("--record", record,
                   "the screen from boot to the end as an animated GIF, a frame per change")
        ->check(nonEmpty);
    app.add_flag("--headless", options.headless,
                 "no desktop window (also when there is no display); scripts always run headless");
    app.add_option("--fault", options.faults,
                   "repeatable: no-window:CLASS, no-font:FAMILY, no-resource:ID, "
                   "fail:FUNCTION[:N], fail:FUNCTION@N")
        ->allow_extra_args(false)
        ->take_all();
    std::optional<std::string> trace;
    app.add_option("--trace", trace,
                   "messages or messages:CLASS: print every message delivered to a window (of "
                   "that class) on standard output");
    app.add_option("SCRIPT", script, "the script to run headless")->check(nonEmpty);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    if (!stateDir.empty())
        options.stateDir = stateDir;
    if (!screenshot.empty())
        options.screenshot = screenshot;
    if (!dump.empty())
        options.dump = dump;
    if (!record.empty())
        options.record = record;
    if (!script.empty())
        options.script = script;
    if (trace) {
        try {
            options.traceClass = ce::emu::traceClassOf(*trace);
        } catch (const std::invalid_argument& error) {
            std::cerr << "tandemo-emu: " << error.what() << "\n";
            return 2;
        }
    }
    if (!faultsMakeSense(options))
        return 2;
    int status = ce::emu::runSession(options, std::cerr);
    // Stopped by a signal: end by it too, so that a calling shell or loop sees why.
    for (int signal : {SIGINT, SIGTERM}) {
        if (status == ce::emu::exitStatusOfStop(signal)) {
            std::cout.flush();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }
    return status;
}

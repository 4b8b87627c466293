// tandemo-emu [options] [SCRIPT]: runs the simulated Pocket PC with Tandemo.
#include "message_trace.h"
#include "session.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    ce::emu::SessionOptions options;
    CLI::App app{"Runs Tandemo on the simulated Pocket PC.", "tandemo-emu"};
    std::string script;
    std::string stateDir;
    std::string screenshot;
    std::string dump;
    app.add_option("--profile", options.profile, "the device profile (default qvga)");
    app.add_option("--state", stateDir,
                   "the device's persistent state folder (registry.reg and files); a fresh "
                   "temporary one without it");
    app.add_option("--screenshot", screenshot, "at the end, the screen as PNG");
    app.add_option("--dump", dump, "at the end, the device state as JSON");
    app.add_flag("--headless", options.headless,
                 "no desktop window (also when there is no display); scripts always run headless");
    app.add_option("--fault", options.faults,
                   "repeatable: no-window:CLASS, no-font:FAMILY, no-resource:ID, "
                   "fail:FUNCTION[:N]")
        ->allow_extra_args(false)
        ->take_all();
    std::string trace;
    app.add_option("--trace", trace,
                   "messages or messages:CLASS: print every message delivered to a window (of "
                   "that class) on standard output");
    app.add_option("SCRIPT", script, "the script to run headless");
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
    if (!script.empty())
        options.script = script;
    if (!trace.empty()) {
        try {
            options.traceClass = ce::emu::traceClassOf(trace);
        } catch (const std::invalid_argument& error) {
            std::cerr << "tandemo-emu: " << error.what() << "\n";
            return 2;
        }
    }
    return ce::emu::runSession(options, std::cerr);
}

// One run of the emulator: the state folder, the device with its profile and faults, the
// images it can start, and what to do (a script, or the default start of Tandemo).
#pragma once

#include "script.h"
#include "script_runner.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ce {
class Device;
}

namespace ce::emu {

class DeviceRecording;
class MessageTrace;

// Bad input that stops the emulator before or after the run (not a script line).
class EmulatorError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SessionOptions {
    std::string profile = "qvga";
    std::optional<std::filesystem::path> stateDir;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dump;
    // --record: the screen from boot to the end of the run, as an animated GIF.
    std::optional<std::filesystem::path> record;
    bool headless = false;
    std::vector<std::string> faults;
    std::optional<std::filesystem::path> script;
    // Where tandemo.so and tandemo.res are; empty means next to the running executable.
    std::filesystem::path binDir;
    // --trace messages[:CLASS]: the class whose messages are printed, "" for every window;
    // nothing for no trace. The lines go to `traceOutput` (standard output when null).
    std::optional<std::string> traceClass;
    std::ostream* traceOutput = nullptr;
};

// How long the default run lasts headless: past the three-second splash.
constexpr uint32_t kDefaultRunMs = 3500;
// The applications the default run starts before Tandemo, the last one in front. Stubborn
// and the help viewer are there for particular situations and start only when asked.
inline constexpr const char16_t* kDefaultApplications[] = {u"tool.exe", u"calendar.exe",
                                                           u"inbox.exe", u"notes.exe"};

class Session {
  public:
    // Makes the state folder and the device, registers the images. Throws EmulatorError.
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Device& device() { return *device_; }
    const std::filesystem::path& stateDir() const { return stateDir_; }

    // Finds out before the run whether every output can be written: --screenshot, --dump,
    // --record and the files `script` writes, unless a file lies in the state folder, where the run
    // may make its folder first. Throws EmulatorError, or ScriptError naming the script's line.
    void checkOutputs(const Script* script) const;
    // Boots the device (the shell starts), recording from then on with --record.
    void boot();
    // Runs the script. Throws ScriptError.
    void runScript(const Script& script);
    // Launches the default applications and tandemo.exe, running the device until idle
    // after each. Throws EmulatorError.
    void launchDefaultApplications();
    // Without a script, headless: launches the default applications and tandemo.exe, and
    // lets kDefaultRunMs of device time pass.
    void runDefault();
    // Without a script and not headless: the same applications in the desktop window until
    // it is closed; without a display, says so on `errors` and runs as runDefault does.
    void runInteractive(std::ostream& errors);
    // The --screenshot, --dump and --record outputs. Throws EmulatorError.
    void writeOutputs();
    // Ends the device's processes and writes its registry. Throws EmulatorError when the
    // registry could not be written, so a lost setting is never reported as success.
    void shutdown();

  private:
    // A runner for this device: stops at StopSignals' checkpoints and names the missing
    // program module when a script launches tandemo.exe without it.
    ScriptRunner makeRunner();

    SessionOptions options_;
    std::filesystem::path stateDir_;
    bool temporaryState_ = false;
    std::string missingProgram_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<MessageTrace> trace_;
    std::unique_ptr<DeviceRecording> recording_;
};

// The folder of the running executable (/proc/self/exe).
std::filesystem::path executableFolder();
// Registers the sample applications and tandemo.exe (the module and its resources in
// `binDir`), and installs the program's help files (`binDir`/help) into the device's \Windows
// folder; false when the module or its resources are not there (tandemo.exe is then not
// registered, so launching it is an unknown image).
bool registerImages(Device& device, const std::filesystem::path& binDir);

// The whole run: parses nothing, reports every error on `errors` as "tandemo-emu: ..." or
// "FILE:LINE: ..." (the script as given), and answers the exit status. A headless run stops
// at its next checkpoint on SIGINT or SIGTERM, with exitStatusOfStop(signal).
int runSession(const SessionOptions& options, std::ostream& errors);

} // namespace ce::emu

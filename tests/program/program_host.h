// A simulated device with a process that stands for the program, so that the program's own
// functions (linked into this test binary) can be called as that process. Also converts the
// program's UTF-16 text for the assertions, which never use gtest's wide-string forms.
#pragma once

#include "device/device.h"
#include "kernel/kernel.h"
#include "support/temp_dir.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tandemo::test {

// The registry key the program keeps its settings under.
inline const WCHAR SETTINGS_KEY[] = L"SOFTWARE\\Norvaldt\\Tandemo";

std::string Utf8(const WCHAR* text);
std::u16string Utf16(const WCHAR* text);
// The test binary's folder, where the build also puts tandemo.so and tandemo.res.
std::filesystem::path BuildOutputDir();

// Gives every process-wide record of the program its start values (this binary has one copy
// of them for all tests), freeing what the pane slots hold, and points appInstance at the
// given instance.
void ResetProgramState(HINSTANCE instance);

class ProgramHost {
  public:
    // boot: start the shell (task bar, Today screen, SIP) before the program's process.
    explicit ProgramHost(const char* profile = "qvga", bool boot = true, ce::Faults faults = {});
    // The same on a device built from a profile of the test's own.
    explicit ProgramHost(const ce::DeviceProfile& profile, bool boot = true,
                         ce::Faults faults = {});
    ~ProgramHost();

    ce::Device& device() { return device_; }
    // The device's state folder: registry.reg and the device's files ("My Documents", ...).
    const std::filesystem::path& stateDir() const { return state_.path(); }
    ce::Process& process() { return *process_; }
    // The program process's instance handle, with the program's compiled resources behind it.
    HINSTANCE instance() const;

    // Runs body as the program process's main thread.
    void run(const std::function<void()>& body);

    // Starts the real program module as "tandemo.exe".
    ce::Process* launchProgram(std::u16string_view commandLine);

  private:
    TempDir state_;
    ce::Device device_;
    ce::Process* process_ = nullptr;
};

} // namespace tandemo::test

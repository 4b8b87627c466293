// A booted device with the shell, the sample applications and a "probe.exe" process whose
// thread owns recording windows: the ground for the shell and emulator tests.
#pragma once

#include "session.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

#include "device/device.h"
#include "kernel/kernel.h"
#include "shell/shell.h"
#include "user/window_manager.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace shelltest {

// Boots a device from a named profile, with optional faults, and starts a probe process on it
// whose windows report their messages to a recorder. Tests create windows on the probe's thread,
// act through the shell or the window manager, pump until the device is idle and then read the
// recorder. The free functions below wrap window queries so that their results can be compared and
// printed in test failures.
inline const WCHAR kProbeClass[] = u"ShellProbe";

// Members are destroyed in reverse order, so the device goes first, then the folder it was given,
// then the recorder; keep the declarations in this order. probe_ is a plain pointer that this
// class does not delete.
class ShellDevice {
  public:
    // The profile name must be a known one, since the result of the lookup is dereferenced at
    // once. Faults are parsed before the device exists because its constructor takes them over.
    explicit ShellDevice(const std::string& profile = "qvga",
                         const std::vector<std::string>& faults = {})
    {
        ce::Faults parsed;
        for (const std::string& fault : faults)
            parsed.add(fault);
        device_ = std::make_unique<ce::Device>(*ce::DeviceProfile::find(profile), dir_.path(),
                                               std::move(parsed));
        ce::emu::registerImages(*device_, ce::emu::executableFolder());
        // Registered before the launch below, which finds the image by this name. The class is
        // registered under the process's own instance, the same one createProbeWindow passes when
        // it creates a window.
        device_->kernel().registerBuiltin(u"probe.exe", [](ce::Process& process) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = tandemo::test::MessageRecorder::recordingProc;
            wc.hInstance = process.instance();
            wc.lpszClassName = kProbeClass;
            RegisterClassW(&wc);
        });
        device_->boot();
        probe_ = device_->kernel().launch(u"probe.exe", u"");
    }

    ce::Device& device() { return *device_; }
    ce::Shell& shell() { return device_->shell(); }
    ce::WindowManager& windows() { return device_->windows(); }
    ce::Process& probe() { return *probe_; }
    const std::filesystem::path& stateDir() const { return dir_.path(); }

    // A top-level window of the probe's thread that records its messages.
    HWND createProbeWindow(const std::string& label, DWORD style = WS_VISIBLE,
                           RECT r = {0, 26, 240, 294}, DWORD exStyle = 0)
    {
        // Makes the probe's main thread the current one for this block, so the new window belongs
        // to it and not to the thread running the test.
        ce::Kernel::ThreadScope scope(probe_->mainThread());
        // The rectangle holds edges while the call wants a size: the default {0, 26, 240, 294}
        // becomes 240 by 268 at (0, 26).
        HWND hwnd = CreateWindowExW(exStyle, kProbeClass, reinterpret_cast<const WCHAR*>(u"Probe"),
                                    style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    nullptr, nullptr, probe_->instance(), nullptr);
        // The label can be attached only now, as the handle is not known until creation has
        // returned.
        recorder.name(hwnd, label);
        return hwnd;
    }

    // Starts a sample application and runs until it is idle.
    ce::Process* launch(const char16_t* image, const char16_t* commandLine = u"")
    {
        ce::Process* process = device_->kernel().launch(image, commandLine);
        device_->runUntilIdle();
        return process;
    }
    void pump() { device_->runUntilIdle(); }

    tandemo::test::MessageRecorder recorder;

  private:
    tandemo::test::TempDir dir_;
    std::unique_ptr<ce::Device> device_;
    ce::Process* probe_ = nullptr;
};

inline RECT windowRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

inline bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string rectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// A null class or title matches any, so callers may search by either one alone.
inline HWND findWindow(const char16_t* className, const char16_t* title = nullptr)
{
    return FindWindowW(reinterpret_cast<const WCHAR*>(className),
                       reinterpret_cast<const WCHAR*>(title));
}

// A failed query gives length 0 and so an empty string. The buffer holds at most 63 characters and
// the terminator.
inline std::u16string classOf(HWND hwnd)
{
    WCHAR name[64] = {};
    int length = GetClassNameW(hwnd, name, 64);
    return std::u16string(reinterpret_cast<const char16_t*>(name), length > 0 ? length : 0);
}

} // namespace shelltest

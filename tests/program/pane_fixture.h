// Fixtures of the pane, splitter, float button and menu tests.
//
// ScriptedDevice runs the real program module ("tandemo.exe") beside the sample applications
// and drives it with emulator script lines; the tests look at the result through the public
// window API only.
//
// InProcessProgram starts the program's own code, linked into this binary, as the process
// of a ProgramHost, so that the tests can also set and read the program's process-wide state.
#pragma once

#include "program/program_host.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class Settings;

namespace tandemo::test {

class ScriptedDevice {
  public:
    explicit ScriptedDevice(const char* profile = "qvga");
    ~ScriptedDevice();

    ce::Device& device() { return device_; }
    // Runs emulator script lines; a line that cannot be carried out fails the test.
    void Run(const std::string& script);
    // Launches tandemo.exe and lets the splash go.
    void StartProgram();

  private:
    TempDir state_;
    ce::Device device_;
};

class InProcessProgram {
  public:
    // Starts the program with the settings of a first run, changed by `adjust`;
    // `letSplashGo` lets its three-second splash pass.
    explicit InProcessProgram(const std::function<void(Settings&)>& adjust = {},
                              bool letSplashGo = true);
    // The same on a device built from the given profile.
    explicit InProcessProgram(const ce::DeviceProfile& profile,
                              const std::function<void(Settings&)>& adjust = {},
                              bool letSplashGo = true);
    ~InProcessProgram();
    // Device time at which the program's windows were created.
    DWORD createdAt() const { return createdAt_; }

    ProgramHost& host() { return host_; }
    ce::Device& device() { return host_.device(); }
    // Launches a sample application and answers its main window (found by title).
    HWND Launch(std::u16string_view image, LPCWSTR title);
    // A window of a plain recorder class in a process of its own ("plain.exe"), which does
    // not size itself on the SIP notification. Its messages go to the current MessageRecorder.
    HWND CreatePlainWindow(const RECT& rect, DWORD style = WS_VISIBLE, HWND parent = NULL,
                           DWORD exStyle = 0);
    // Ends the process of the window from outside, without messages.
    void Kill(HWND window);
    // Makes the window the foreground window and lets the device settle.
    void Activate(HWND window);
    // Sends a message to a window as the program's thread and lets the device settle.
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Settle();
    // Stylus events at screen points, each delivered before the call returns.
    void StylusDown(int x, int y);
    void StylusMove(int x, int y);
    void StylusUp(int x, int y);
    // Down and up at one point, the stylus held `ms` in between.
    void Tap(int x, int y, uint32_t ms = 100);

  private:
    ProgramHost host_;
    DWORD createdAt_ = 0;
    ce::Process* plain_ = nullptr;
};

RECT WindowRect(HWND window);
// The given top-level windows in their z-order, from the top.
std::vector<HWND> StackOrder(std::initializer_list<HWND> windows);
RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom);
std::string Describe(const RECT& rect);
bool SameRect(const RECT& a, const RECT& b);
#define EXPECT_RECT(expected, actual)                                                              \
    EXPECT_TRUE(::tandemo::test::SameRect(expected, actual))                                       \
        << "expected " << ::tandemo::test::Describe(expected) << ", got "                          \
        << ::tandemo::test::Describe(actual)

} // namespace tandemo::test

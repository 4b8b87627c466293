/*
 * Two ways to run the program on an emulated device: ScriptedDevice feeds script lines to a booted
 * device, while InProcessProgram runs the program's code as the process of its host. In the
 * second, host_.run makes calls as the program, and Settle then runs the device until it is idle,
 * so that a test sees the finished state. Settings are reset and adjusted before the main window
 * is created, and reset again at the end, because the next test shares them.
 */
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "app/main_window.h"
#include "apps/sample_apps.h"
#include "script_parser.h"
#include "script_runner.h"
#include "session.h"
#include "settings/settings.h"
#include "user/input.h"
#include "user/window_manager.h"

#include "kernel/process.h"
#include "kernel/thread.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

namespace tandemo::test {

namespace {

// The settings the tests rely on, as a first run has them (the record is shared by all tests
// of this binary and never reaches a registry here).
void ResetSettings()
{
    Settings* settings = GetSettings();
    settings->setRevision(0);
    settings->setEyePosition(POINT{112, 5});
    settings->setEyeAnimation(true);
    settings->setSipAutosize(true);
    settings->setAutoCapture(true);
    settings->setWindowAutosize(true);
}

} // namespace

// The name must be that of a known profile, as the result of find is dereferenced at once. state_
// is declared before device_, so the directory exists before the device is built and is removed
// after it.
ScriptedDevice::ScriptedDevice(const char* profile)
    : device_(*ce::DeviceProfile::find(profile), state_.path())
{
    ce::emu::registerImages(device_, BuildOutputDir());
    device_.boot();
}

ScriptedDevice::~ScriptedDevice() = default;

void ScriptedDevice::Run(const std::string& script)
{
    // An exception becomes a non-fatal failure: the rest of the script is dropped, but the test
    // goes on.
    try {
        ce::emu::ScriptRunner(device_).run(ce::emu::ScriptParser::parse(script));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

void ScriptedDevice::StartProgram()
{
    Run("launch tandemo.exe\nwait 3500\n");
}

InProcessProgram::InProcessProgram(const std::function<void(Settings&)>& adjust, bool letSplashGo)
    : InProcessProgram(*ce::DeviceProfile::find("qvga"), adjust, letSplashGo)
{
}

InProcessProgram::InProcessProgram(const ce::DeviceProfile& profile,
                                   const std::function<void(Settings&)>& adjust, bool letSplashGo)
    : host_(profile)
{
    // The host gave every process-wide record its start values; the settings are the one
    // object the tests share.
    ResetSettings();
    // This has to come before CreateMainWindow for the program to start with the changed values.
    // An empty function is skipped, since calling it would throw.
    if (adjust) {
        adjust(*GetSettings());
    }
    ce::apps::registerSampleApps(device().kernel());
    bool created = false;
    // Read before the windows exist and before the clock is advanced for the splash, so that tests
    // can count start-up times from it.
    createdAt_ = device().clock().now();
    host_.run([&] { created = RegisterMainClass(host_.instance()) && CreateMainWindow(NULL); });
    EXPECT_TRUE(created);
    // The splash goes and the float button shows.
    if (letSplashGo) {
        device().advance(3500);
    }
}

InProcessProgram::~InProcessProgram()
{
    // The host is still alive here, as members are destroyed after this body.
    ResetProgramState(host_.instance());
    ResetSettings();
}

HWND InProcessProgram::Launch(std::u16string_view image, LPCWSTR title)
{
    EXPECT_NE(device().kernel().launch(image, u""), nullptr);
    // The new process needs to run before its window can be found by title.
    Settle();
    HWND window = FindWindowW(NULL, title);
    EXPECT_NE(window, nullptr) << Utf8(title);
    return window;
}

HWND InProcessProgram::CreatePlainWindow(const RECT& rect, DWORD style, HWND parent, DWORD exStyle)
{
    // Launched once and kept: later plain windows join the same process, so Kill on one of them
    // ends the process of the others too.
    if (plain_ == nullptr) {
        device().kernel().registerBuiltin(u"plain.exe", [](ce::Process&) {});
        plain_ = device().kernel().launch(u"plain.exe", u"");
    }
    HWND window = NULL;
    {
        // Makes the plain process's main thread the current one, so the window belongs to
        // plain.exe and not to the program.
        ce::Kernel::ThreadScope scope(plain_->mainThread());
        window =
            createRecordingWindow(plain_->instance(), L"PlainWindow", style, rect, parent, exStyle);
    }
    Settle();
    EXPECT_NE(window, nullptr);
    return window;
}

void InProcessProgram::Kill(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    ce::Process* process = device().kernel().findProcess(pid);
    // A failed ASSERT leaves only this function; the calling test continues.
    ASSERT_NE(process, nullptr);
    device().kernel().kill(*process);
    Settle();
}

void InProcessProgram::Activate(HWND window)
{
    host_.run([&] { SetForegroundWindow(window); });
    Settle();
}

LRESULT InProcessProgram::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    host_.run([&] { result = SendMessageW(window, message, wParam, lParam); });
    // The message itself has been answered by now; this lets work that it posted finish.
    Settle();
    return result;
}

void InProcessProgram::Settle()
{
    device().runUntilIdle();
}

void InProcessProgram::StylusDown(int x, int y)
{
    device().windows().input().stylusDown(POINT{x, y});
    Settle();
}

void InProcessProgram::StylusMove(int x, int y)
{
    device().windows().input().stylusMove(POINT{x, y});
    Settle();
}

void InProcessProgram::StylusUp(int x, int y)
{
    device().windows().input().stylusUp(POINT{x, y});
    Settle();
}

void InProcessProgram::Tap(int x, int y, uint32_t ms)
{
    StylusDown(x, y);
    device().advance(ms);
    StylusUp(x, y);
}

RECT WindowRect(HWND window)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

std::vector<HWND> StackOrder(std::initializer_list<HWND> windows)
{
    std::vector<HWND> order;
    // Walks the desktop's children from the top down. A window that is not among them is left out,
    // so a result shorter than the request means that one is gone or is not top-level.
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window != NULL;
         window = GetWindow(window, GW_HWNDNEXT)) {
        for (HWND wanted : windows) {
            if (wanted == window) {
                order.push_back(window);
            }
        }
    }
    return order;
}

RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom)
{
    return RECT{left, top, right, bottom};
}

std::string Describe(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace tandemo::test

// The device under load: with Tandemo's two panes captured, a thousand windows of the sample
// applications are opened, moved and closed (or their processes killed) while the bar is
// dragged between rounds; at the end every window is accounted for and the registry holds
// the record a restart reads back.
#include "base/text.h"
#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/process.h"
#include "script_parser.h"
#include "script_runner.h"
#include "session.h"
#include "state_dump.h"
#include "support/temp_dir.h"
#include "user/menu_table.h"
#include "user/timer_list.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A sample application and the window of it that is moved and closed.
struct SampleApp {
    const char* image;
    const char16_t* windowClass;
};
constexpr SampleApp kLoadedApps[] = {{"calendar.exe", u"Calendar.View"},
                                     {"tool.exe", u"Find.Dialog"},
                                     {"notes.exe", u"Notes.MainWnd"},
                                     {"inbox.exe", u"Inbox.MainWnd"},
                                     {"stubborn.exe", u"Stubborn.MainWnd"}};
constexpr int kAppCount = static_cast<int>(std::size(kLoadedApps));
constexpr int kWindowsOpened = 1000;

// Each window of a dump's tree, depth first, as "hwnd class 'title' pid": what the window
// is, without its geometry (the panes move with the bar).
void listWindows(const json& windows, const std::string& indent, std::vector<std::string>& out)
{
    for (const json& window : windows) {
        out.push_back(indent + std::to_string(window["hwnd"].get<long>()) + " " +
                      window["class"].get<std::string>() + " '" +
                      window["title"].get<std::string>() + "' " +
                      std::to_string(window["pid"].get<long>()));
        listWindows(window["children"], indent + "  ", out);
    }
}

std::vector<std::string> windowsOf(const json& dump)
{
    std::vector<std::string> out;
    listWindows(dump["windows"], "", out);
    return out;
}

size_t windowCount(const json& windows)
{
    size_t count = 0;
    for (const json& window : windows)
        count += 1 + windowCount(window["children"]);
    return count;
}

// A booted device with Tandemo, Notes captured in the top pane and Inbox in the bottom one,
// Notes in front.
class DeviceUnderLoad : public ::testing::Test {
  protected:
    DeviceUnderLoad() : device_(*ce::DeviceProfile::find("qvga"), state_.path())
    {
        ce::emu::registerImages(device_, ce::emu::executableFolder());
        device_.boot();
        run("launch tandemo.exe\nwait 3500\nlaunch notes.exe\ntap @TDFloat\n"
            "menu Capture > \"Capture Top\"\nlaunch inbox.exe\ntap @TDFloat\n"
            "menu Capture > \"Capture Bottom\"\nswitch Notes\n");
        notes_ = FindWindowW(TEXT("Notes.MainWnd"), nullptr);
        inbox_ = FindWindowW(TEXT("Inbox.MainWnd"), nullptr);
        bar_ = FindWindowW(TEXT("TDSplitter"), nullptr);
    }

    void run(const std::string& script)
    {
        ce::emu::ScriptRunner(device_).run(ce::emu::ScriptParser::parse(script));
    }
    ce::WindowManager& windows() { return device_.windows(); }

    // The top-level window of that class that the process owns, else null.
    const ce::Window* windowOf(const ce::Process& process, const char16_t* windowClass)
    {
        for (const ce::Window* window : windows().topLevelWindows()) {
            if (window->processId() == process.id() &&
                ce::equalsIgnoreCase(window->windowClass().name(), windowClass))
                return window;
        }
        return nullptr;
    }

    // Opens one round of windows, moves each, then closes them (every third round the
    // processes are killed instead).
    void loadRound(int round, std::vector<ce::Process*>& ended)
    {
        std::vector<std::pair<ce::Process*, HWND>> opened;
        for (int i = 0; i < kAppCount; ++i) {
            const SampleApp& app = kLoadedApps[(round + i) % kAppCount];
            ce::Process* process = device_.kernel().launch(ce::utf8ToUtf16(app.image), u"");
            ASSERT_NE(process, nullptr) << app.image;
            device_.runUntilIdle();
            const ce::Window* window = windowOf(*process, app.windowClass);
            ASSERT_NE(window, nullptr) << "round " << round << ": no window of " << app.image;
            opened.emplace_back(process, window->handle());
        }
        for (auto [process, handle] : opened) {
            RECT target{10 + round % 20, 40 + round % 30, 210 + round % 20, 240 + round % 30};
            {
                ce::Kernel::ThreadScope scope(process->mainThread());
                MoveWindow(handle, target.left, target.top, target.right - target.left,
                           target.bottom - target.top, TRUE);
            }
            device_.runUntilIdle();
            RECT moved{};
            GetWindowRect(handle, &moved);
            EXPECT_TRUE(EqualRect(&moved, &target))
                << "round " << round << ": window " << handle << " did not move";
        }
        device_.advance(100);
        bool kill = round % 3 == 0;
        for (auto [process, handle] : opened) {
            if (kill)
                device_.kernel().kill(*process);
            else
                PostMessageW(handle, WM_CLOSE, 0, 0);
            device_.runUntilIdle();
            EXPECT_FALSE(process->running()) << "round " << round << ": pid " << process->id();
            EXPECT_EQ(process->exitCode(), kill ? std::nullopt : std::optional<int>(0));
            EXPECT_FALSE(IsWindow(handle));
            ended.push_back(process);
        }
    }

    // Brings the captured Notes forward (the bar shows only over its panes) and drags the bar
    // so that its middle goes to `y`; both panes must follow it.
    void dragBarTo(int y, int round)
    {
        run("switch Notes\n");
        RECT bar{};
        GetWindowRect(bar_, &bar);
        run("drag 60 " + std::to_string((bar.top + bar.bottom) / 2) + " 60 " + std::to_string(y) +
            " 3\n");
        RECT moved{}, top{}, bottom{};
        GetWindowRect(bar_, &moved);
        GetWindowRect(notes_, &top);
        GetWindowRect(inbox_, &bottom);
        EXPECT_NEAR((moved.top + moved.bottom) / 2, y, 1) << "round " << round;
        EXPECT_EQ(top.bottom, moved.top) << "round " << round;
        EXPECT_EQ(bottom.top, moved.bottom) << "round " << round;
        EXPECT_EQ(top.right - top.left, 240) << "round " << round;
        EXPECT_EQ(bottom.right - bottom.left, 240) << "round " << round;
    }

    tandemo::test::TempDir state_;
    ce::Device device_;
    HWND notes_ = nullptr;
    HWND inbox_ = nullptr;
    HWND bar_ = nullptr;
};

TEST_F(DeviceUnderLoad, AThousandWindowsComeAndGoAndLeaveTheDeviceAsItWas)
{
    ASSERT_NE(notes_, nullptr);
    ASSERT_NE(inbox_, nullptr);
    ASSERT_NE(bar_, nullptr);
    const json before = ce::emu::dumpState(device_);
    const size_t handles = windows().handles().size();
    const size_t menus = windows().menus().size();
    const size_t timers = windows().timers().timers().size();

    std::vector<ce::Process*> ended;
    for (int round = 0; round * kAppCount < kWindowsOpened; ++round) {
        ASSERT_NO_FATAL_FAILURE(loadRound(round, ended));
        ASSERT_EQ(windows().handles().size(), handles) << "round " << round;
        dragBarTo(100 + (round * 37) % 120, round);
        if (HasFailure())
            FAIL() << "stopped after round " << round;
    }
    ASSERT_EQ(ended.size(), static_cast<size_t>(kWindowsOpened));

    const json after = ce::emu::dumpState(device_);
    EXPECT_EQ(windowsOf(after), windowsOf(before));
    EXPECT_EQ(windows().handles().size(), windowCount(after["windows"]));
    EXPECT_EQ(windows().menus().size(), menus);
    EXPECT_EQ(windows().timers().timers().size(), timers);
    // A process's classes end with it.
    int classesLeft = 0;
    for (const ce::Process* process : ended) {
        for (const SampleApp& app : kLoadedApps) {
            WNDCLASSW found{};
            classesLeft += GetClassInfoW(process->instance(), app.windowClass, &found) != 0;
        }
    }
    EXPECT_EQ(classesLeft, 0);
    EXPECT_EQ(after["registry"], before["registry"]);

    // Tandemo saves its record at exit; a restart reads back what the device held.
    run("tap @TDFloat\nmenu Exit\n");
    const json exited = ce::emu::dumpState(device_)["registry"];
    const json& record = exited["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
    EXPECT_EQ(record, before["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"]);
    EXPECT_EQ(record.size(), 16u);
    ASSERT_TRUE(device_.shutdown());
    ce::Device restarted(*ce::DeviceProfile::find("qvga"), state_.path());
    restarted.boot();
    EXPECT_EQ(ce::emu::dumpState(restarted)["registry"], exited);
}

} // namespace

// The SIP watcher: which shows and hides of the SIP window reach the FloatButton as
// UM_SIPCHANGE, how the SIP is kept at its place, the input method change, and that the SIP
// window gets its own procedure back.
#include "app/environment.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/sip_watcher.h"
#include "program/program_host.h"
#include "shell/shell.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tandemo::test::createRecordingWindow;
using tandemo::test::MessageRecorder;
using tandemo::test::ProgramHost;
using tandemo::test::WindowMessage;

constexpr UINT PLACE = SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT SHOW = PLACE | SWP_SHOWWINDOW;
constexpr UINT HIDE = PLACE | SWP_HIDEWINDOW;

struct Placement {
    int x, y, cx, cy;
    UINT flags;
};

struct SipReport {
    WORD shown;
    WORD height;
};

// Stand-ins for the MainWindow, the FloatButton and an application in front, made by the
// program's process.
class SipWatcherTest : public ::testing::Test {
  protected:
    SipWatcherTest()
    {
        host.run([&] {
            environment.MainWindow =
                createRecordingWindow(host.instance(), L"MainStandIn", 0, {0, 0, 1, 1});
            environment.FloatButton =
                createRecordingWindow(host.instance(), L"FloatStandIn", WS_POPUP, {0, 0, 16, 16});
            application = createRecordingWindow(host.instance(), L"Application",
                                                WS_POPUP | WS_VISIBLE, {0, 26, 240, 294});
            SetForegroundWindow(application);
        });
        recorder.name(environment.FloatButton, "float button");
        recorder.name(application, "application");
    }

    std::vector<WindowMessage> Reports(const std::vector<SipReport>& reports, HWND foreground)
    {
        std::vector<WindowMessage> messages;
        for (const SipReport& report : reports)
            messages.push_back({environment.FloatButton, UM_SIPCHANGE, (WPARAM)foreground,
                                (LPARAM)MAKELONG(report.shown, report.height)});
        return messages;
    }

    MessageRecorder recorder;
    ProgramHost host{"qvga"};
    HWND application = NULL;
};

// A SIP window of our own, 80 pixels high above the menu bar, moved as the table says.
TEST_F(SipWatcherTest, ReportsShowsAndHidesAtTheSamePlaceOnly)
{
    struct Case {
        const char* scenario;
        std::vector<Placement> moves;
        std::vector<SipReport> reports;
        RECT finalRect;
        // The window's own state, which the watcher's sipVisible need not follow.
        bool windowShown;
        bool sipVisible;
        int sipTop;
        int sipHeight;
    };
    const Case cases[] = {
        {.scenario = "shown at its place",
         .moves = {{0, 214, 240, 80, SHOW}},
         .reports = {{1, 80}},
         .finalRect = {0, 214, 240, 294},
         .windowShown = true,
         .sipVisible = true,
         .sipTop = 214,
         .sipHeight = 80},
        {.scenario = "shown, then hidden",
         .moves = {{0, 214, 240, 80, SHOW}, {0, 214, 240, 80, HIDE}},
         .reports = {{1, 80}, {0, 80}},
         .finalRect = {0, 214, 240, 294},
         .windowShown = false,
         .sipVisible = false,
         .sipTop = 214,
         .sipHeight = 80},
        // A hide at another y is put back unseen, so the watcher still counts the SIP as shown
        // when it is shown again: that show carries the show flag and is not reported.
        {.scenario = "a show while already counted as shown",
         .moves = {{0, 214, 240, 80, SHOW}, {0, 100, 240, 80, HIDE}, {0, 214, 240, 80, SHOW}},
         .reports = {{1, 80}},
         .finalRect = {0, 214, 240, 294},
         .windowShown = true,
         .sipVisible = true,
         .sipTop = 214,
         .sipHeight = 80},
        // A show at another y is put back unseen, so the watcher still counts the SIP as hidden
        // when it is hidden: that hide carries the hide flag and is not reported.
        {.scenario = "a hide while already counted as hidden",
         .moves = {{0, 100, 240, 80, SHOW}, {0, 214, 240, 80, HIDE}},
         .reports = {},
         .finalRect = {0, 214, 240, 294},
         .windowShown = false,
         .sipVisible = false,
         .sipTop = 214,
         .sipHeight = 80},
        {.scenario = "shown with a new height",
         .moves = {{0, 184, 240, 110, SHOW}},
         .reports = {},
         .finalRect = {0, 184, 240, 294},
         .windowShown = true,
         .sipVisible = true,
         .sipTop = 184,
         .sipHeight = 110},
        {.scenario = "moved to another y at the same height",
         .moves = {{5, 100, 230, 80, PLACE}},
         .reports = {},
         .finalRect = {5, 214, 235, 294},
         .windowShown = false,
         .sipVisible = false,
         .sipTop = 214,
         .sipHeight = 80},
        // The put-back finds the window already shown, so its change carries no show flag,
        // and the outer change was handled as a move: this show goes unreported.
        {.scenario = "shown at another y: put back, the show unseen",
         .moves = {{0, 100, 240, 80, SHOW}},
         .reports = {},
         .finalRect = {0, 214, 240, 294},
         .windowShown = true,
         .sipVisible = false,
         .sipTop = 214,
         .sipHeight = 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        host.run([&] {
            HWND sip =
                createRecordingWindow(host.instance(), L"SipStandIn", WS_POPUP, {0, 214, 240, 294});
            ASSERT_TRUE(InstallSipWatcher(sip, NULL));
            recorder.watch({UM_SIPCHANGE});
            for (const Placement& move : test.moves)
                SetWindowPos(sip, NULL, move.x, move.y, move.cx, move.cy, move.flags);
            EXPECT_EQ(recorder.take(), Reports(test.reports, application));
            RECT rect;
            GetWindowRect(sip, &rect);
            EXPECT_EQ(rect.left, test.finalRect.left);
            EXPECT_EQ(rect.top, test.finalRect.top);
            EXPECT_EQ(rect.right, test.finalRect.right);
            EXPECT_EQ(rect.bottom, test.finalRect.bottom);
            EXPECT_EQ(IsWindowVisible(sip) != FALSE, test.windowShown);
            EXPECT_EQ(sipWatcher.sipVisible, test.sipVisible);
            EXPECT_EQ(sipWatcher.sipTop, test.sipTop);
            EXPECT_EQ(sipWatcher.sipHeight, test.sipHeight);
            RemoveSipWatcher();
            DestroyWindow(sip);
        });
    }
}

TEST_F(SipWatcherTest, EveryMessageStillReachesTheSipWindowsOwnProcedure)
{
    host.run([&] {
        HWND sip =
            createRecordingWindow(host.instance(), L"SipStandIn", WS_POPUP, {0, 214, 240, 294});
        ASSERT_TRUE(InstallSipWatcher(sip, NULL));
        recorder.watch({WM_WINDOWPOSCHANGED, WM_SETTINGCHANGE, WM_USER + 77});
        SendMessageW(sip, WM_USER + 77, 5, 6);
        SendMessageW(sip, WM_SETTINGCHANGE, 0, 0);
        SendMessageW(sip, WM_SETTINGCHANGE, SPI_SETCURRENTIM, 0);
        SetWindowPos(sip, NULL, 0, 214, 240, 80, SHOW);
        std::vector<WindowMessage> reached = recorder.take();
        ASSERT_EQ(reached.size(), 4u);
        EXPECT_EQ(reached[0], (WindowMessage{sip, WM_USER + 77, 5, 6}));
        EXPECT_EQ(reached[1], (WindowMessage{sip, WM_SETTINGCHANGE, 0, 0}));
        EXPECT_EQ(reached[2], (WindowMessage{sip, WM_SETTINGCHANGE, SPI_SETCURRENTIM, 0}));
        EXPECT_EQ(reached[3].message, (UINT)WM_WINDOWPOSCHANGED);
        RemoveSipWatcher();
    });
}

// The wParam is whatever window is in front when the change is seen.
TEST_F(SipWatcherTest, NamesTheForegroundWindowOfTheMoment)
{
    host.run([&] {
        HWND sip =
            createRecordingWindow(host.instance(), L"SipStandIn", WS_POPUP, {0, 214, 240, 294});
        ASSERT_TRUE(InstallSipWatcher(sip, NULL));
        HWND other = createRecordingWindow(host.instance(), L"Other", WS_POPUP | WS_VISIBLE,
                                           {0, 26, 240, 200});
        recorder.watch({UM_SIPCHANGE});
        SetForegroundWindow(other);
        SetWindowPos(sip, NULL, 0, 214, 240, 80, SHOW);
        SetForegroundWindow(application);
        SetWindowPos(sip, NULL, 0, 214, 240, 80, HIDE);
        std::vector<WindowMessage> expected = Reports({{1, 80}}, other);
        std::vector<WindowMessage> hidden = Reports({{0, 80}}, application);
        expected.insert(expected.end(), hidden.begin(), hidden.end());
        EXPECT_EQ(recorder.take(), expected);
        RemoveSipWatcher();
    });
}

TEST_F(SipWatcherTest, RefusesAMissingOrUnsubclassableSipWindow)
{
    host.run([&] {
        EXPECT_FALSE(InstallSipWatcher(NULL, NULL));
        EXPECT_EQ(sipWatcher.savedProc, nullptr);
        HWND sip =
            createRecordingWindow(host.instance(), L"SipStandIn", WS_POPUP, {0, 214, 240, 294});
        host.device().faults().failNext("SetWindowLongW");
        EXPECT_FALSE(InstallSipWatcher(sip, NULL));
        EXPECT_EQ(sipWatcher.savedProc, nullptr);
        RemoveSipWatcher();
    });
}

// The shell's own SIP, shown and hidden by the shell, and its input method changed.
TEST_F(SipWatcherTest, FollowsTheShellsSip)
{
    ce::Shell& shell = host.device().shell();
    HWND sip = shell.sipWindow();
    HWND button = shell.sipButton();
    LONG ownProcedure = 0;
    host.run([&] {
        ownProcedure = GetWindowLongW(sip, GWL_WNDPROC);
        ASSERT_TRUE(InstallSipWatcher(sip, button));
        EXPECT_EQ(sipWatcher.sipButton, button);
        EXPECT_FALSE(sipWatcher.sipVisible);
        EXPECT_EQ(sipWatcher.sipTop, 214);
        EXPECT_EQ(sipWatcher.sipHeight, 80);
        recorder.watch({UM_SIPCHANGE});
    });

    shell.showSip(true);
    shell.showSip(false);
    host.run([&] { EXPECT_EQ(recorder.take(), Reports({{1, 80}, {0, 80}}, application)); });

    // A setting change of another kind reaches the SIP and leaves it up.
    shell.showSip(true);
    host.run([&] {
        recorder.take();
        SendMessageW(sip, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    });
    EXPECT_TRUE(shell.sipVisible());

    // A new input method resizes the SIP (not reported) and then forces it down.
    ASSERT_TRUE(shell.selectInputMethod(u"Large Keyboard"));
    EXPECT_FALSE(shell.sipVisible());
    host.run([&] {
        EXPECT_EQ(recorder.take(), Reports({{0, 110}}, application));
        EXPECT_EQ(sipWatcher.sipTop, 184);
        EXPECT_EQ(sipWatcher.sipHeight, 110);

        RemoveSipWatcher();
        EXPECT_EQ(GetWindowLongW(sip, GWL_WNDPROC), ownProcedure);
        EXPECT_EQ(sipWatcher.savedProc, nullptr);
    });
}

} // namespace

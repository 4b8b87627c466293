// The task bar's X and ok, the task list switch, bringing the Today screen forward, and the
// Today screen's answers to the refresh messages.
#include "shell_test_device.h"

#include "shell/today_screen.h"
#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/input.h"
#include "user/shell_position_flags.h"

#include <algorithm>

using namespace shelltest;

namespace {

// Drives the task bar and the Today screen of a booted test device and checks the effect through
// recorded messages, window state and screen pixels. A typical test creates or launches a window,
// clears the recorder so that setup messages do not count, acts by a stylus tap, a posted message
// or a shell call, and then reads back what happened. A tap pumps the device after the stylus goes
// down and again after it goes up, so the press is handled before the release arrives. Each test,
// and each row of a table, boots its own device, so foreground and z-order never carry over.
void tap(ShellDevice& device, POINT point)
{
    ce::Input& input = device.windows().input();
    input.stylusDown(point);
    device.pump();
    input.stylusUp(point);
    device.pump();
}

// The task bar's right-hand button.
constexpr POINT kTaskBarButton = {240 - 13, 13};

// Keeps the flags in the order the changes were recorded. An empty result means no position change
// since the recorder was last cleared.
std::vector<UINT> positionFlagsOf(ShellDevice& device, HWND hwnd)
{
    std::vector<UINT> flags;
    for (const auto& m : device.recorder.messagesOf(hwnd)) {
        if (m.message == WM_WINDOWPOSCHANGED)
            flags.push_back(m.posFlags);
    }
    return flags;
}

// Both the message and its wParam must match in the same recorded entry; lParam is not looked at.
bool received(ShellDevice& device, HWND hwnd, UINT message, WPARAM wParam)
{
    auto messages = device.recorder.messagesOf(hwnd);
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.message == message && m.wParam == wParam; });
}

TEST(ShellTaskBar, XSendsTheForegroundApplicationToTheBack)
{
    ShellDevice device;
    HWND app = device.createProbeWindow("app");
    ASSERT_TRUE(SetForegroundWindow(app));
    device.recorder.clear();

    // The point is (227, 13): 13 pixels in from the right edge of the 240-pixel screen and halfway
    // down the 26-pixel bar.
    tap(device, kTaskBarButton);

    std::vector<UINT> flags = positionFlagsOf(device, app);
    // Exactly one position change is allowed, so flags[0] below describes the whole move.
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_NE(flags[0] & ce::kMinimizedToBackFlag, 0u);
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
    // Sent to the back is not hidden: the window keeps its visible state and merely loses the
    // foreground.
    EXPECT_TRUE(IsWindowVisible(app));
    EXPECT_FALSE(received(device, app, WM_COMMAND, IDOK));
}

// Each row has a single trait that is enough to turn the button from X into ok. The checks mirror
// those of the X test: IDOK arrives, nothing is repositioned, and the window stays in the
// foreground.
TEST(ShellTaskBar, OkButtonSendsIdokForCaptionOkAndDialogLikeWindows)
{
    struct Case {
        const char* label;
        DWORD style;
        DWORD exStyle;
    };
    const Case cases[] = {
        {"caption ok", WS_VISIBLE, WS_EX_CAPTIONOKBTN},
        {"caption", WS_VISIBLE | WS_CAPTION, 0},
        {"tool window", WS_VISIBLE, WS_EX_TOOLWINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShellDevice device;
        HWND app = device.createProbeWindow(c.label, c.style, {0, 26, 240, 294}, c.exStyle);
        ASSERT_TRUE(SetForegroundWindow(app));
        device.recorder.clear();
        tap(device, kTaskBarButton);
        EXPECT_TRUE(received(device, app, WM_COMMAND, IDOK));
        EXPECT_TRUE(positionFlagsOf(device, app).empty());
        EXPECT_EQ(GetForegroundWindow(), app);
    }
}

TEST(ShellTaskBar, OkClosesInboxComposeWindowOnItsThread)
{
    ShellDevice device;
    device.launch(u"inbox.exe");
    HWND inbox = findWindow(u"Inbox.MainWnd", u"Inbox");
    ASSERT_NE(inbox, nullptr);
    // The menu bar's first button is "New".
    tap(device, POINT{26, 307});
    // The null class matches any class, so the window is found by its title alone.
    HWND compose = findWindow(nullptr, u"New Message");
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(GetWindowThreadProcessId(compose, nullptr), GetWindowThreadProcessId(inbox, nullptr));
    EXPECT_EQ(GetForegroundWindow(), compose);

    ASSERT_TRUE(device.shell().okForeground());
    // The device has to run until idle before the checks, so that the compose window's thread can
    // finish closing it.
    device.pump();
    EXPECT_FALSE(IsWindow(compose));
    EXPECT_EQ(GetForegroundWindow(), inbox);
}

TEST(ShellTaskBar, TodayPushesTheOthersDownAndComesToTheFront)
{
    ShellDevice device;
    HWND first = device.createProbeWindow("first");
    HWND second = device.createProbeWindow("second");
    ASSERT_TRUE(SetForegroundWindow(second));
    device.recorder.clear();

    ASSERT_TRUE(device.shell().bringTodayForward());

    // Both windows are checked, the one that was in the foreground and the one behind it.
    for (HWND pushed : {first, second}) {
        std::vector<UINT> flags = positionFlagsOf(device, pushed);
        // all_of is true for an empty range, so without this check a window that was never moved
        // would pass.
        ASSERT_FALSE(flags.empty()) << device.recorder.nameOf(pushed);
        EXPECT_TRUE(std::all_of(flags.begin(), flags.end(),
                                [](UINT f) { return (f & ce::kPushedByTodayFlag) != 0; }));
    }
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
    // The Today screen is now the front-most ordinary window, its menu bar right above it.
    HWND front = nullptr;
    // GW_CHILD of the desktop gives the top of the z-order and GW_HWNDNEXT walks downwards, so the
    // first window that passes the filter is the front-most ordinary one.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr;
         h = GetWindow(h, GW_HWNDNEXT)) {
        // Owned windows (the Today screen's menu bar) stay just above their owner.
        if ((GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0 && IsWindowVisible(h) &&
            GetWindow(h, GW_OWNER) == nullptr) {
            front = h;
            break;
        }
    }
    EXPECT_EQ(front, device.shell().desktop());
}

TEST(ShellTaskBar, SwitchToAHiddenApplicationWindowActivatesTheWindowItOwns)
{
    ShellDevice device;
    device.launch(u"calendar.exe");
    HWND frame = findWindow(nullptr, u"Calendar");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsWindowVisible(frame));
    ASSERT_TRUE(device.shell().bringTodayForward());
    ASSERT_EQ(GetForegroundWindow(), device.shell().desktop());

    ASSERT_TRUE(device.shell().switchTo(frame));
    HWND front = GetForegroundWindow();
    // The foreground goes to a window owned by the hidden frame, not to the frame that was asked
    // for.
    EXPECT_EQ(GetWindow(front, GW_OWNER), frame);
    EXPECT_TRUE(IsWindowVisible(front));
    WCHAR title[8] = {1};
    EXPECT_EQ(GetWindowTextW(front, title, 8), 0);
}

TEST(ShellToday, RefreshMessagesRepaintTheView)
{
    struct Case {
        const char* label;
        bool toView;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int refreshes;
    };
    using ce::TodayScreen;
    // WM_USER is 1024, so WM_USER + 3 is 1027 and WM_USER + 6 is 1030. The last three rows each
    // change one thing in a working row (the wParam, the timer number or the receiving window) and
    // must cause no refresh.
    const Case cases[] = {
        {"view 1027", true, WM_USER + 3, 0, 0, 1},
        {"host 1030", false, WM_USER + 6, 0x08001573, 3655, 1},
        {"host timer 3655", false, WM_TIMER, 3655, 0, 1},
        {"host 1030 other wParam", false, WM_USER + 6, 0x08001574, 3655, 0},
        {"host other timer", false, WM_TIMER, 3654, 0, 0},
        {"view 1030", true, WM_USER + 6, 0x08001573, 3655, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShellDevice device;
        ce::Shell& shell = device.shell();
        // Only the difference is compared, so refreshes made during boot do not matter.
        int before = shell.todayRefreshCount();
        HWND target = c.toView ? shell.todayView() : shell.todayHost();
        ASSERT_TRUE(PostMessageW(target, c.message, c.wParam, c.lParam));
        device.pump();
        EXPECT_EQ(shell.todayRefreshCount() - before, c.refreshes);
    }
}

} // namespace

namespace {

TEST(ShellToday, RefreshPaintsOverWhatWasDrawnOnTheView)
{
    ShellDevice device;
    HWND view = device.shell().todayView();
    ce::Bitmap& screen = device.device().gdi().screen();
    // Composes first, because drawing on a window reaches the screen bitmap only when the
    // compositor runs.
    auto composedPixel = [&](int x, int y) {
        device.windows().compositor().compose();
        return screen.pixel(x, y);
    };
    COLORREF background = composedPixel(120, 250);

    HDC dc = GetDC(view);
    ASSERT_NE(dc, nullptr);
    // In the view's own coordinates. The view starts 26 pixels down the screen, so the blot covers
    // y 226 to 266 there and includes the sampled pixel (120, 250).
    RECT blot = {100, 200, 140, 240};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &blot, black);
    DeleteObject(black);
    ReleaseDC(view, dc);
    // Proves that the blot was really visible; otherwise the final comparison would hold even if
    // the refresh painted nothing.
    ASSERT_EQ(composedPixel(120, 250), RGB(0, 0, 0));

    ASSERT_TRUE(PostMessageW(view, WM_USER + 3, 0, 0));
    device.pump();
    EXPECT_EQ(composedPixel(120, 250), background);
}

} // namespace

// Menu bars made by SHCreateMenuBar: one per application window, owned by it, on its thread,
// at the bottom of the screen; their buttons send WM_COMMAND to the owner.
#include "shell_test_device.h"

#include "aygshell.h"
#include "shell/menu_bar.h"
#include "user/input.h"

#include <algorithm>

using namespace shelltest;

namespace {

// Asks SHCreateMenuBar for bars and checks their owner, thread, place and visibility, the requests
// it refuses, and what a tap on a button does. barFor fills in a request, and the call writes the
// new window to its hwndMB. Taps go through the device's input as a down and an up, each followed
// by a pump so that the windows handle it before the next step. The recorder is cleared just
// before a tap, so only messages caused by the tap are counted.
SHMENUBARINFO barFor(HWND owner, DWORD flags = SHCMBF_EMPTYBAR)
{
    SHMENUBARINFO info = {};
    info.cbSize = 32; // the size on the device
    info.hwndParent = owner;
    info.dwFlags = flags;
    return info;
}

TEST(ShellMenuBar, IsOwnedByTheWindowOnItsThreadAtTheBottom)
{
    ShellDevice device;
    HWND owner = device.createProbeWindow("owner");
    SHMENUBARINFO info = barFor(owner);
    {
        // The bar belongs to the thread that makes the call, so the call is made as the probe's
        // main thread; the thread id is compared below.
        ce::Kernel::ThreadScope scope(device.probe().mainThread());
        ASSERT_TRUE(SHCreateMenuBar(&info));
    }
    HWND bar = info.hwndMB;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(classOf(bar), u"menu_worker");
    EXPECT_EQ(GetWindow(bar, GW_OWNER), owner);
    EXPECT_EQ(GetWindowThreadProcessId(bar, nullptr), device.probe().mainThread().id());
    EXPECT_TRUE(sameRect(windowRect(bar), RECT{0, 294, 240, 320})) << rectText(windowRect(bar));
    EXPECT_TRUE(IsWindowVisible(bar));

    // It goes with its owner.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(bar));
}

TEST(ShellMenuBar, HiddenFlagAndVgaPlace)
{
    ShellDevice device("vga");
    HWND owner = device.createProbeWindow("owner", WS_VISIBLE, {0, 52, 480, 588});
    // The hidden bar still gets its place. Sizes are double those of the smaller screen: 52 high
    // instead of 26, from 588 to 640.
    SHMENUBARINFO info = barFor(owner, SHCMBF_EMPTYBAR | SHCMBF_HIDDEN);
    ASSERT_TRUE(SHCreateMenuBar(&info));
    EXPECT_FALSE(IsWindowVisible(info.hwndMB));
    EXPECT_TRUE(sameRect(windowRect(info.hwndMB), RECT{0, 588, 480, 640}));
}

TEST(ShellMenuBar, RefusesBadRequests)
{
    ShellDevice device;
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    SHMENUBARINFO noOwner = barFor(nullptr);
    EXPECT_FALSE(SHCreateMenuBar(&noOwner));
    HWND owner = device.createProbeWindow("owner");
    SHMENUBARINFO stale = barFor(owner);
    // The request was filled in while the owner lived and now names a window that is gone. The
    // refusal has to leave hwndMB null.
    DestroyWindow(owner);
    EXPECT_FALSE(SHCreateMenuBar(&stale));
    EXPECT_EQ(stale.hwndMB, nullptr);

    HWND other = device.createProbeWindow("other");
    // The fault takes the next call only, so the same request works the second time.
    device.device().faults().add("fail:SHCreateMenuBar");
    SHMENUBARINFO failing = barFor(other);
    EXPECT_FALSE(SHCreateMenuBar(&failing));
    EXPECT_TRUE(SHCreateMenuBar(&failing));
}

TEST(ShellMenuBar, SuppressedClassMakesNoBar)
{
    ShellDevice device("qvga", {"no-window:menu_worker"});
    HWND owner = device.createProbeWindow("owner");
    SHMENUBARINFO info = barFor(owner);
    EXPECT_FALSE(SHCreateMenuBar(&info));
    // The Today screen's own bar has this class too, so with the class suppressed no such window
    // exists at all.
    EXPECT_EQ(findWindow(u"menu_worker"), nullptr);
}

TEST(ShellMenuBar, ButtonTapPostsItsCommandToTheOwner)
{
    ShellDevice device;
    HWND owner = device.createProbeWindow("owner");
    SHMENUBARINFO info = barFor(owner);
    {
        ce::Kernel::ThreadScope scope(device.probe().mainThread());
        ASSERT_TRUE(SHCreateMenuBar(&info));
    }
    // The command id goes in wParam and the button's text in lParam.
    ASSERT_TRUE(
        SendMessageW(info.hwndMB, ce::SHCMBM_ADDBUTTON, 4711, reinterpret_cast<LPARAM>(u"New")));
    device.recorder.clear();

    ce::Input& input = device.windows().input();
    // The bar runs from 294 to 320, so 307 is its middle. The button is at the left end, and x 150
    // further down is past it.
    POINT first = {20, 307};
    input.stylusDown(first);
    device.pump();
    input.stylusUp(first);
    device.pump();

    auto messages = device.recorder.messagesOf(owner);
    auto commands = std::count_if(messages.begin(), messages.end(), [](const auto& m) {
        return m.message == WM_COMMAND && LOWORD(m.wParam) == 4711;
    });
    EXPECT_EQ(commands, 1);
    // A tap beside the buttons sends nothing.
    device.recorder.clear();
    POINT empty = {150, 307};
    input.stylusDown(empty);
    device.pump();
    input.stylusUp(empty);
    device.pump();
    messages = device.recorder.messagesOf(owner);
    EXPECT_TRUE(std::none_of(messages.begin(), messages.end(),
                             [](const auto& m) { return m.message == WM_COMMAND; }));
}

} // namespace

namespace {

TEST(ShellMenuBar, TodayScreenHasOneWhoseButtonsStartApplications)
{
    ShellDevice device;
    // No application has been started yet, so the bar found is the one of the Today screen.
    HWND bar = findWindow(u"menu_worker");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetWindow(bar, GW_OWNER), device.shell().desktop());
    EXPECT_TRUE(sameRect(windowRect(bar), RECT{0, 294, 240, 320}));

    ce::MenuBar* today = device.shell().menuBar(bar);
    ASSERT_NE(today, nullptr);
    // Checked before the second button is used, because an index past the end would be undefined.
    ASSERT_EQ(today->buttons().size(), 2u);
    EXPECT_EQ(today->buttons()[1].text, u"Inbox");
    const RECT& button = today->buttons()[1].rect;
    ce::Input& input = device.windows().input();
    // Button rectangles count from the bar's corner and the stylus takes screen positions, so 294
    // is added to y. The bar starts at x 0, so x needs nothing.
    POINT inbox = {(button.left + button.right) / 2, 294 + (button.top + button.bottom) / 2};
    input.stylusDown(inbox);
    device.pump();
    input.stylusUp(inbox);
    device.pump();
    HWND started = findWindow(u"Inbox.MainWnd", u"Inbox");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(GetForegroundWindow(), started);
}

} // namespace

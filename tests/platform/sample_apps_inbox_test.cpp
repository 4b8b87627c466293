// The Inbox sample: its message list makes room for the status bar at the bar's own height,
// it lists its messages, and "New Message" keeps its text filling the window.
#include "device/device.h"
#include "kernel/kernel.h"
#include "session.h"
#include "support/temp_dir.h"
#include "commctrl.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Boots an emulated device, launches inbox.exe on it and reads the resulting windows back through
// ordinary window calls. Each test builds its own BootedDevice, which registers the images and
// boots in its constructor. The test then launches the program and runs the device until idle
// before it looks for a window, because the window has to have been created and laid out by then.
struct BootedDevice {
    BootedDevice() : device(*ce::DeviceProfile::find("qvga"), state.path())
    {
        ce::emu::registerImages(device, ce::emu::executableFolder());
        device.boot();
    }
    // Declared before device because members are built in this order and destroyed in reverse: the
    // folder exists when the device gets its path, and outlives it.
    tandemo::test::TempDir state;
    ce::Device device;
};

RECT rectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::u16string textOf(HWND window)
{
    WCHAR buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

TEST(InboxSample, TheListEndsWhereTheStatusBarBegins)
{
    BootedDevice booted;
    ASSERT_NE(booted.device.kernel().launch(u"inbox.exe", u""), nullptr);
    booted.device.runUntilIdle();
    HWND inbox = FindWindowW(TEXT("Inbox.MainWnd"), TEXT("Inbox"));
    ASSERT_NE(inbox, nullptr);
    HWND list = nullptr;
    HWND status = nullptr;
    for (HWND child = GetWindow(inbox, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[32] = {};
        GetClassNameW(child, name, 32);
        std::u16string className(reinterpret_cast<const char16_t*>(name));
        if (className == u"SysListView32")
            list = child;
        else if (className == u"msctls_statusbar32")
            status = child;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_NE(status, nullptr);
    // All three rectangles are in screen coordinates, so the edges of parent and children compare
    // directly.
    RECT main = rectOf(inbox);
    RECT listRect = rectOf(list);
    RECT statusRect = rectOf(status);
    EXPECT_EQ(main.top, 26);
    EXPECT_EQ(main.bottom, 294);
    EXPECT_EQ(statusRect.bottom, main.bottom);
    EXPECT_EQ(listRect.top, main.top);
    EXPECT_EQ(listRect.bottom, statusRect.top);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(textOf(status), u"3 messages");
}

TEST(InboxSample, NewMessageKeepsItsTextFillingTheWindow)
{
    BootedDevice booted;
    ASSERT_NE(booted.device.kernel().launch(u"inbox.exe", u""), nullptr);
    booted.device.runUntilIdle();
    HWND inbox = FindWindowW(TEXT("Inbox.MainWnd"), TEXT("Inbox"));
    ASSERT_NE(inbox, nullptr);
    // Posting only queues the command; the compose window is looked up after the next run has
    // handled it.
    PostMessageW(inbox, WM_COMMAND, 1001, 0);
    booted.device.runUntilIdle();
    HWND compose = FindWindowW(nullptr, TEXT("New Message"));
    ASSERT_NE(compose, nullptr);
    // No run follows, so the text must already have its new size when SetWindowPos returns. The
    // new bottom edge is 167 + 127 = 294.
    SetWindowPos(compose, nullptr, 0, 167, 240, 127, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND text = GetWindow(compose, GW_CHILD);
    ASSERT_NE(text, nullptr);
    RECT client{};
    GetClientRect(compose, &client);
    RECT textRect = rectOf(text);
    // The client rectangle starts at 0,0, so its bottom and right are the height and width.
    EXPECT_EQ(textRect.bottom - textRect.top, client.bottom);
    EXPECT_EQ(textRect.right - textRect.left, client.right);
}

} // namespace

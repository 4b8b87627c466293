// The SIP: shown and hidden at the same place with SWP_SHOWWINDOW / SWP_HIDEWINDOW, the
// SHSip* entry points, the SIP button, and input method changes.
#include "shell_test_device.h"

#include "aygshell.h"
#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/input.h"
#include "windowsx.h"

#include <algorithm>

using namespace shelltest;

namespace {

// The position records the SIP window receives, seen through a subclass as the program
// installs one.
struct SipPositions {
    // The records are static because a window procedure is a plain function with no object to keep
    // them in. They are shared by every SipPositions, so only one window can be watched at a time.
    static std::vector<WINDOWPOS>& changed()
    {
        static std::vector<WINDOWPOS> records;
        return records;
    }
    static WNDPROC& previous()
    {
        static WNDPROC proc = nullptr;
        return proc;
    }
    // Copies the record, since the pointer in lParam is good only while the message is handled.
    // Every message then goes on to the procedure that was there before, so the SIP window works
    // as usual.
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_WINDOWPOSCHANGED)
            changed().push_back(*reinterpret_cast<WINDOWPOS*>(lParam));
        return CallWindowProcW(previous(), hwnd, message, wParam, lParam);
    }
    explicit SipPositions(HWND sip)
    {
        // The records outlive a test, so those left by an earlier one are dropped before the new
        // procedure is put in.
        changed().clear();
        previous() = SubclassWindow(sip, proc);
    }
};

SIPINFO sipInfo()
{
    SIPINFO info = {};
    // The call checks the size first; one that is too small is refused, as a test below shows with
    // 8.
    info.cbSize = sizeof(info);
    EXPECT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    return info;
}

TEST(ShellSip, ShowAndHideAreOnePositionChangeEachAtTheSamePlace)
{
    ShellDevice device;
    HWND sip = device.shell().sipWindow();
    SipPositions positions(sip);

    ASSERT_TRUE(SHSipPreference(nullptr, SIP_UP));
    // The forced and the plain way down are both tried and have to look the same to the window.
    ASSERT_TRUE(SHSipPreference(nullptr, SIP_FORCEDOWN));
    ASSERT_TRUE(SHSipPreference(nullptr, SIP_UP));
    ASSERT_TRUE(SHSipPreference(nullptr, SIP_DOWN));

    const UINT expectedShowHide[] = {SWP_SHOWWINDOW, SWP_HIDEWINDOW, SWP_SHOWWINDOW,
                                     SWP_HIDEWINDOW};
    // Four calls give four records, so no call moves the window in a separate step. The check also
    // keeps the loop within the vector.
    ASSERT_EQ(SipPositions::changed().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const WINDOWPOS& pos = SipPositions::changed()[i];
        SCOPED_TRACE(i);
        // Other flags may be set as well, so only the two that show or hide are compared.
        EXPECT_EQ(pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW), expectedShowHide[i]);
        EXPECT_EQ(pos.x, 0);
        EXPECT_EQ(pos.y, 214);
        EXPECT_EQ(pos.cx, 240);
        // 214 and 80 make 294, the top of the menu bar.
        EXPECT_EQ(pos.cy, 80);
    }
    EXPECT_TRUE(sameRect(windowRect(sip), RECT{0, 214, 240, 294}));
}

TEST(ShellSip, SipInfoFollowsTheSip)
{
    ShellDevice device;
    SIPINFO down = sipInfo();
    EXPECT_EQ(down.fdwFlags & SIPF_ON, 0u);
    // The rectangle is reported while the SIP is down too: it is the place where it will appear.
    EXPECT_TRUE(sameRect(down.rcSipRect, RECT{0, 214, 240, 294}));
    EXPECT_TRUE(sameRect(down.rcVisibleDesktop, RECT{0, 26, 240, 320}))
        << rectText(down.rcVisibleDesktop);

    ASSERT_TRUE(SHSipPreference(nullptr, SIP_UP));
    SIPINFO up = sipInfo();
    EXPECT_EQ(up.fdwFlags & SIPF_ON, static_cast<DWORD>(SIPF_ON));
    // The visible desktop ends where the SIP begins, so its bottom goes from 320 to 214 while its
    // top stays at 26.
    EXPECT_TRUE(sameRect(up.rcVisibleDesktop, RECT{0, 26, 240, 214}))
        << rectText(up.rcVisibleDesktop);
    EXPECT_TRUE(IsWindowVisible(device.shell().sipWindow()));

    // SPI_SETSIPINFO without SIPF_ON puts it down again.
    up.fdwFlags &= ~SIPF_ON;
    // Passes back the structure that was read, with only the flag changed.
    ASSERT_TRUE(SHSipInfo(SPI_SETSIPINFO, 0, &up, 0));
    EXPECT_FALSE(IsWindowVisible(device.shell().sipWindow()));
}

TEST(ShellSip, BadRequestsFailWithoutChangingTheSip)
{
    ShellDevice device;
    SIPINFO small = {};
    small.cbSize = 8;
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &small, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, nullptr, 0));
    // An action of the system call that this function does not take is refused as well.
    EXPECT_FALSE(SHSipInfo(SPI_SETWORKAREA, 0, nullptr, 0));
    // 7 fits the enumeration but is none of its states; a value beyond it would be undefined
    // in the caller already.
    EXPECT_FALSE(SHSipPreference(nullptr, static_cast<SIPSTATE>(7)));

    device.device().faults().add("fail:SHSipPreference");
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
    // The failed call must not have shown the SIP before it returned.
    EXPECT_FALSE(IsWindowVisible(device.shell().sipWindow()));
    // Only the next call failed.
    EXPECT_TRUE(SHSipPreference(nullptr, SIP_UP));
    EXPECT_TRUE(IsWindowVisible(device.shell().sipWindow()));
}

TEST(ShellSip, TappingTheSipButtonToggles)
{
    ShellDevice device;
    HWND button = device.shell().sipButton();
    RECT r = windowRect(button);
    POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ce::Input& input = device.windows().input();
    // The screen has to be composed before the pixel is read, or it would still hold the picture
    // from before the tap. The point is just inside the button's top left corner.
    auto buttonPixel = [&] {
        device.windows().compositor().compose();
        return device.device().gdi().screen().pixel(r.left + 2, r.top + 3);
    };
    // Taken while the SIP is down, as the colour that later readings are compared with.
    COLORREF up = buttonPixel();
    // Three taps show that the button goes up, down and up again, not just up once.
    for (bool expected : {true, false, true}) {
        input.stylusDown(centre);
        device.pump();
        input.stylusUp(centre);
        device.pump();
        EXPECT_EQ(device.shell().sipVisible(), expected);
        // The button is drawn pressed while the SIP is up.
        EXPECT_EQ(buttonPixel() != up, expected);
    }
    // The button is still not the foreground window: it never takes activation.
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
}

TEST(ShellSip, SipKeysTypeIntoTheFocusWindow)
{
    ShellDevice device;
    device.launch(u"notes.exe");
    HWND notes = findWindow(u"Notes.MainWnd", u"Notes");
    ASSERT_NE(notes, nullptr);
    HWND edit = GetWindow(notes, GW_CHILD);
    ASSERT_TRUE(device.shell().showSip(true));
    RECT sip = windowRect(device.shell().sipWindow());
    // The second row holds q w e r ...: tap its "q" (after the wide Tab key).
    int rowHeight = (sip.bottom - sip.top) / 5;
    // The SIP is 240 by 80, so a row is 16 high. The middle of the second row is at 214 + 16 + 8 =
    // 238, and x is 240 * 10 / 48 = 50.
    POINT q = {sip.left + (sip.right - sip.left) * 10 / 48, sip.top + rowHeight + rowHeight / 2};
    ce::Input& input = device.windows().input();
    input.stylusDown(q);
    device.pump();
    input.stylusUp(q);
    device.pump();

    // The edit control belongs to the Notes process, so its text is read as its own thread.
    ce::Kernel::ThreadScope scope(
        *device.device().kernel().findThread(GetWindowThreadProcessId(edit, nullptr)));
    WCHAR text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"q");
    // Tapping a key must leave Notes in front, or the letters would have no focus window to go to.
    EXPECT_EQ(GetForegroundWindow(), notes);
}

TEST(ShellSip, ChangingTheInputMethodResizesAtTheSameBottomAndTellsEveryWindow)
{
    ShellDevice device;
    HWND probe = device.createProbeWindow("probe");
    device.recorder.clear();
    // The height grows from 80 to 110 while the bottom stays at 294, so the top moves up from 214
    // to 184.
    ASSERT_TRUE(device.shell().selectInputMethod(u"Large Keyboard"));
    EXPECT_TRUE(sameRect(device.shell().sipRect(), RECT{0, 184, 240, 294}))
        << rectText(device.shell().sipRect());
    auto received = device.recorder.messagesOf(probe);
    auto settingChanges = std::count_if(received.begin(), received.end(), [](const auto& m) {
        return m.message == WM_SETTINGCHANGE && m.wParam == SPI_SETCURRENTIM;
    });
    // The probe is an ordinary window with no part in the change, and it is told once, not once
    // for each step.
    EXPECT_EQ(settingChanges, 1);

    ASSERT_TRUE(device.shell().selectInputMethod(u"Keyboard"));
    EXPECT_TRUE(sameRect(device.shell().sipRect(), RECT{0, 214, 240, 294}));
    // An unknown name is refused and the method chosen before it stays in use.
    EXPECT_FALSE(device.shell().selectInputMethod(u"Handwriting"));
    EXPECT_EQ(device.shell().currentInputMethod().name, u"Keyboard");
}

} // namespace

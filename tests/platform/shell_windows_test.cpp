// The shell's windows: classes, titles, places per profile, threads, the Today screen's
// tree, and windows left out by faults.
#include "shell_test_device.h"

#include "kernel/process.h"

#include "aygshell.h"

using namespace shelltest;

namespace {

// Checks the windows the shell puts up at boot: their places, visibility, threads and nesting, and
// what is absent when a fault suppresses one. Expected rectangles arrive as test parameters, one
// set per profile, and are compared with what the window API reports for windows found by class
// and title. The window calls name no device, so each test keeps its ShellDevice in scope while it
// asks. The fault tests boot a device with the fault already set, because the windows are created
// during boot.
struct ShellPlace {
    const char* profile;
    RECT taskBar;
    RECT today;
    RECT sip;
    RECT sipButton;
};

class ShellPlaces : public ::testing::TestWithParam<ShellPlace> {};

TEST_P(ShellPlaces, WindowsLieWhereTheProfileSays)
{
    const ShellPlace& place = GetParam();
    ShellDevice device(place.profile);

    struct Expected {
        const char16_t* className;
        const char16_t* title;
        RECT rect;
        bool visible;
        bool topmost;
    };
    // The last two columns are visible and topmost. The SIP window exists from boot but is hidden,
    // and the Today screen is the only one of the four that is not topmost.
    const Expected expected[] = {
        {u"HHTaskBar", nullptr, place.taskBar, true, true},
        {u"DesktopExplorerWindow", u"Desktop", place.today, true, false},
        {u"SipWndClass", nullptr, place.sip, false, true},
        {u"MS_SIPBUTTON", u"MS_SIPBUTTON", place.sipButton, true, true},
    };
    for (const Expected& e : expected) {
        // The class name is narrowed character by character, which works because these names are
        // plain ASCII.
        SCOPED_TRACE(std::string(place.profile) + " " +
                     std::string(e.className,
                                 e.className + std::char_traits<char16_t>::length(e.className)));
        HWND hwnd = findWindow(e.className, e.title);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_TRUE(sameRect(windowRect(hwnd), e.rect)) << rectText(windowRect(hwnd));
        EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, e.visible);
        EXPECT_EQ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, e.topmost);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        // Whichever thread a window runs on, it must belong to the shell's process.
        EXPECT_EQ(pid, device.shell().process()->id());
    }
    // The work area runs from the bottom of the task bar to the bottom of the SIP button. For
    // "qvga" that is {0, 26, 240, 320}, so it takes in the bottom strip that the Today screen,
    // ending at 294, leaves free.
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(
        sameRect(work, RECT{0, place.taskBar.bottom, place.taskBar.right, place.sipButton.bottom}))
        << rectText(work);
}

// The "vga" numbers are exactly twice the "qvga" ones, for example a task bar 52 pixels high
// instead of 26.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ShellPlaces,
    ::testing::Values(
        ShellPlace{
            "qvga", {0, 0, 240, 26}, {0, 26, 240, 294}, {0, 214, 240, 294}, {204, 294, 240, 320}},
        ShellPlace{
            "vga", {0, 0, 480, 52}, {0, 52, 480, 588}, {0, 428, 480, 588}, {408, 588, 480, 640}}),
    [](const auto& info) { return std::string(info.param.profile); });

TEST(ShellWindows, TodayScreenHasHostAndViewAndTheFaceWhereTheProfileHasOne)
{
    for (const char* profile : {"qvga", "qvga-ce30"}) {
        SCOPED_TRACE(profile);
        ShellDevice device(profile);
        HWND desktop = findWindow(u"DesktopExplorerWindow", u"Desktop");
        ASSERT_NE(desktop, nullptr);
        // The nesting is desktop, host, view. GW_CHILD gives the top-most child, so this also
        // requires the host and the view to be the first children of their parents.
        HWND host = GetWindow(desktop, GW_CHILD);
        ASSERT_NE(host, nullptr);
        HWND view = GetWindow(host, GW_CHILD);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(host, device.shell().todayHost());
        EXPECT_EQ(view, device.shell().todayView());
        EXPECT_TRUE(sameRect(windowRect(view), windowRect(desktop)));

        // The face is a sibling of the view, directly behind it in the z-order under the same
        // host. A null result means the view is the last child.
        HWND face = GetWindow(view, GW_HWNDNEXT);
        bool wantFace = ce::DeviceProfile::find(profile)->todayFace;
        EXPECT_EQ(face != nullptr, wantFace);
        if (face != nullptr) {
            EXPECT_EQ(classOf(face), u"pFaceTodayCLS");
        }
    }
}

// Equal process ids with different thread ids show a second thread inside the shell, while the
// task bar stays on the main thread.
TEST(ShellWindows, SipRunsOnAThreadOfItsOwnInTheShellProcess)
{
    ShellDevice device;
    DWORD sipPid = 0;
    DWORD barPid = 0;
    DWORD sipTid = GetWindowThreadProcessId(device.shell().sipWindow(), &sipPid);
    DWORD barTid = GetWindowThreadProcessId(device.shell().taskBar(), &barPid);
    EXPECT_EQ(sipPid, barPid);
    EXPECT_NE(sipTid, barTid);
    EXPECT_EQ(barTid, device.shell().process()->mainThread().id());
}

TEST(ShellWindows, TheTodayScreenIsInFrontAfterBoot)
{
    ShellDevice device;
    EXPECT_EQ(GetForegroundWindow(), device.shell().desktop());
}

// Boots once per suppressed class and then looks for all five, so both a window that is wrongly
// missing and one that is wrongly present are caught.
TEST(ShellWindows, FaultLeavesOutExactlyTheNamedWindow)
{
    const char16_t* classes[] = {u"HHTaskBar", u"DesktopExplorerWindow", u"SipWndClass",
                                 u"MS_SIPBUTTON", u"pFaceTodayCLS"};
    for (const char16_t* suppressed : classes) {
        std::string name(suppressed, suppressed + std::char_traits<char16_t>::length(suppressed));
        SCOPED_TRACE(name);
        ShellDevice device("qvga", {"no-window:" + name});
        for (const char16_t* other : classes) {
            // The face is a child window and FindWindowW searches top-level windows only, so the
            // shell is asked for it instead.
            bool present = other == std::u16string_view(u"pFaceTodayCLS")
                               ? device.shell().todayFace() != nullptr
                               : findWindow(other) != nullptr;
            // The face lives inside the Today screen's tree. Suppressing DesktopExplorerWindow
            // therefore removes two entries, itself and the face, and leaves the other three.
            bool dependsOnDesktop = other == std::u16string_view(u"pFaceTodayCLS") &&
                                    suppressed == std::u16string_view(u"DesktopExplorerWindow");
            // The pointers can be compared directly here, because both loops walk the same array.
            EXPECT_EQ(present, other != suppressed && !dependsOnDesktop)
                << std::string(other, other + std::char_traits<char16_t>::length(other));
        }
    }
}

// Both ways of asking, the shell's own call and the aygshell function, have to report failure.
TEST(ShellWindows, WithoutTheSipWindowTheSipCannotBeShown)
{
    ShellDevice device("qvga", {"no-window:SipWndClass"});
    EXPECT_FALSE(device.shell().showSip(true));
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
}

} // namespace

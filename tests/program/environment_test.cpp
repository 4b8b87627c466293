// Environment discovery: the interface fonts per screen density, the shell key, the search
// for a child window by class, the platform tests and the Today refresh messages, and the
// windows CreateAppWindows makes or the reasons it fails.
#include "app/environment.h"
#include "app/main_window.h"
#include "app/sip_watcher.h"
#include "program/program_host.h"
#include "splitter/splitter_bitmap.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using tandemo::test::createRecordingWindow;
using tandemo::test::ProgramHost;
using tandemo::test::Utf8;

// Gives a window's class name as UTF-8, so that it compares directly with narrow literals. The
// buffer starts zeroed: if GetClassNameW fails, the result is an empty string and the comparison
// fails cleanly instead of reading stray memory.
std::string ClassOf(HWND window)
{
    WCHAR name[64] = {0};
    GetClassNameW(window, name, 64);
    return Utf8(name);
}

// Turns an optional fault into a set of none or one. Null gives the empty set, so a table row that
// names no device fault can pass its field straight to the ProgramHost constructor.
ce::Faults FaultsOf(const char* argument)
{
    ce::Faults faults;
    if (argument != nullptr)
        faults.add(argument);
    return faults;
}

TEST(UiFonts, AreTahomaAtEightAndAHalfPointsForTheScreenDensity)
{
    struct Case {
        const char* profile;
        // A negative lfHeight asks for a character height instead of a cell height. It is points
        // times dpi over 72: 8.5 * 96 / 72 = 11.33, cut to 11, and 8.5 * 144 / 72 = 17.
        LONG height;
    };
    // On VGA the program is a legacy program: it sees 96 dpi, and its fonts are drawn at
    // twice the height.
    const Case cases[] = {{"qvga", -11}, {"qvga-144dpi", -17}, {"vga", -11}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.profile);
        ProgramHost host(test.profile);
        // An ASSERT inside this lambda returns from the lambda, not from the test, so after a
        // fatal failure the loop still goes on to the next profile.
        host.run([&] {
            EXPECT_TRUE(DiscoverEnvironment());
            ASSERT_NE(environment.uiFont, nullptr);
            ASSERT_NE(environment.uiBoldFont, nullptr);
            LOGFONTW normal;
            LOGFONTW bold;
            // GetObjectW returns 0 on failure and then leaves the structure unfilled, so the field
            // checks below must not run on it.
            ASSERT_NE(GetObjectW(environment.uiFont, sizeof(normal), &normal), 0);
            ASSERT_NE(GetObjectW(environment.uiBoldFont, sizeof(bold), &bold), 0);
            EXPECT_EQ(normal.lfHeight, test.height);
            EXPECT_EQ(bold.lfHeight, test.height);
            EXPECT_EQ(normal.lfWeight, FW_NORMAL);
            EXPECT_EQ(bold.lfWeight, FW_BOLD);
            // Width 0 leaves the character width to the font mapper, which picks it to suit the
            // height.
            EXPECT_EQ(normal.lfWidth, 0);
            EXPECT_EQ(normal.lfItalic, 0);
            EXPECT_EQ(normal.lfUnderline, 0);
            EXPECT_EQ(Utf8(normal.lfFaceName), "Tahoma");
        });
    }
}

TEST(UiFonts, StayNullWithoutTahomaAndTheStartGoesOn)
{
    // A missing typeface is not a reason to stop: discovery reports success and leaves both
    // handles null instead of putting another font there. Code that uses these fonts therefore has
    // to allow for null.
    ProgramHost host("qvga-notahoma");
    host.run([&] {
        EXPECT_TRUE(DiscoverEnvironment());
        EXPECT_EQ(environment.uiFont, nullptr);
        EXPECT_EQ(environment.uiBoldFont, nullptr);
    });
}

// A failed screen metric (0) is made good from the screen's device context, so the screen is
// measured whichever query fails.
TEST(DiscoverEnvironment, MeasuresTheScreenAndFindsTheTaskBar)
{
    // Pass 0 arms no fault and is the baseline. Passes 1 and 2 each fail one GetSystemMetrics call
    // and must end with the same width and height as the baseline.
    for (int failingCall : {0, 1, 2}) {
        SCOPED_TRACE(failingCall);
        ProgramHost host("vga");
        if (failingCall != 0)
            host.device().faults().failNth("GetSystemMetrics", failingCall);
        host.run([&] {
            ASSERT_TRUE(DiscoverEnvironment());
            // The legacy program's view of the 480 x 640 screen.
            EXPECT_EQ(environment.screenWidth, 240);
            EXPECT_EQ(environment.screenHeight, 320);
            EXPECT_EQ(environment.taskBar, FindWindowW(L"HHTaskBar", NULL));
            // The comparison above also holds when both handles are null, so the handle needs this
            // check of its own.
            EXPECT_NE(environment.taskBar, nullptr);
        });
    }
}

TEST(DiscoverEnvironment, FailsWithoutTaskBarOrShellKey)
{
    struct Case {
        const char* scenario;
        // Given to the host's constructor, so the window is absent from the start and not just
        // hidden from one call.
        const char* deviceFault = nullptr;
        // Armed after the boot, so that the shell's own start is not affected.
        const char* callFault = nullptr;
        bool result;
    };
    const Case cases[] = {
        {.scenario = "everything there", .result = true},
        {.scenario = "no task bar", .deviceFault = "no-window:HHTaskBar", .result = false},
        {.scenario = "the shell key cannot be opened",
         .callFault = "fail:RegCreateKeyExW",
         .result = false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga", true, FaultsOf(test.deviceFault));
        if (test.callFault != nullptr)
            host.device().faults().add(test.callFault);
        // The first row has no fault and expects true. It shows that the false results of the
        // other rows come from their faults and not from the common setup.
        host.run([&] { EXPECT_EQ(DiscoverEnvironment(), test.result); });
    }
}

// The shell's "TBOpt" is created as 21 when missing; an existing value is left as it is.
TEST(DiscoverEnvironment, MakesSureTheTaskBarOptionExists)
{
    struct Case {
        const char* scenario;
        // No type means that the value is deleted and not written again, which makes the "missing"
        // case. Otherwise storedData is written with this type.
        std::optional<DWORD> storedType;
        std::vector<BYTE> storedData;
        DWORD expectedType;
        // Raw bytes, low byte first: a DWORD of 21 is {21, 0, 0, 0}, and the text "x" is one
        // UTF-16 character followed by its two-byte terminator. The text row shows that the
        // value's existence decides, not its type: a REG_SZ is not replaced by a DWORD.
        std::vector<BYTE> expectedData;
    };
    const Case cases[] = {
        {.scenario = "missing",
         .storedType = std::nullopt,
         .storedData = {},
         .expectedType = REG_DWORD,
         .expectedData = {21, 0, 0, 0}},
        {.scenario = "a DWORD of 7",
         .storedType = REG_DWORD,
         .storedData = {7, 0, 0, 0},
         .expectedType = REG_DWORD,
         .expectedData = {7, 0, 0, 0}},
        {.scenario = "a text",
         .storedType = REG_SZ,
         .storedData = {'x', 0, 0, 0},
         .expectedType = REG_SZ,
         .expectedData = {'x', 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga");
        host.run([&] {
            HKEY key = NULL;
            ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shell", 0, NULL, 0,
                                      0, NULL, &key, NULL),
                      ERROR_SUCCESS);
            // The value may already be there when the lambda starts, so each case clears it first.
            // The result is ignored because a value that was not there is just as good.
            RegDeleteValueW(key, L"TBOpt");
            if (test.storedType)
                RegSetValueExW(key, L"TBOpt", 0, *test.storedType, test.storedData.data(),
                               (DWORD)test.storedData.size());
            ASSERT_TRUE(DiscoverEnvironment());
            BYTE data[16];
            // Goes in as the capacity of the buffer and comes back as the number of bytes stored.
            // The vector built from it below therefore checks the length of the value as well as
            // its content.
            DWORD size = sizeof(data);
            DWORD type = 0;
            ASSERT_EQ(RegQueryValueExW(key, L"TBOpt", NULL, &type, data, &size), ERROR_SUCCESS);
            EXPECT_EQ(type, test.expectedType);
            EXPECT_EQ(std::vector<BYTE>(data, data + size), test.expectedData);
            RegCloseKey(key);
        });
    }
}

// root
//   Alpha
//     Beta
//       Deep.Target
//     Gamma
//   Deep.Target            (a later match in pre-order)
//     Inner                (below a match: never looked at)
//   AVeryLongClassNameOfTwentyNine
//   Leaf
TEST(FindDescendantByClass, SearchesDepthFirstInPreOrderIgnoringCase)
{
    ProgramHost host("qvga", false);
    host.run([&] {
        HINSTANCE instance = host.instance();
        const RECT place = {0, 0, 10, 10};
        const DWORD child = WS_CHILD | WS_VISIBLE;
        HWND root = createRecordingWindow(instance, L"Root", WS_POPUP, place);
        HWND alpha = createRecordingWindow(instance, L"Alpha", child, place, root);
        HWND beta = createRecordingWindow(instance, L"Beta", child, place, alpha);
        HWND deep = createRecordingWindow(instance, L"Deep.Target", child, place, beta);
        HWND gamma = createRecordingWindow(instance, L"Gamma", child, place, alpha);
        // This window has the same class as deep but sits directly below the root, while deep is
        // three levels down. A breadth-first search would meet this one first; expecting deep
        // shows that all of Alpha's subtree is searched before the root's next child.
        HWND later = createRecordingWindow(instance, L"Deep.Target", child, place, root);
        HWND inner = createRecordingWindow(instance, L"Inner", child, place, later);
        HWND longName =
            createRecordingWindow(instance, L"AVeryLongClassNameOfTwentyNine", child, place, root);
        HWND leaf = createRecordingWindow(instance, L"Leaf", child, place, root);
        ASSERT_NE(leaf, nullptr);

        struct Case {
            const char* scenario;
            HWND from;
            const WCHAR* className;
            HWND found;
        };
        // A window's class name counts only up to its 23rd character. "AVeryLongClassNameOfTwe"
        // has exactly 23 and finds longName, while the full name finds nothing although a window
        // has that very class. Whoever calls the search for a long class must pass the shortened
        // name.
        const Case cases[] = {
            {.scenario = "three levels deep",
             .from = root,
             .className = L"Deep.Target",
             .found = deep},
            {.scenario = "letter case ignored",
             .from = root,
             .className = L"dEEP.tARGET",
             .found = deep},
            {.scenario = "a sibling after a subtree",
             .from = root,
             .className = L"gamma",
             .found = gamma},
            {.scenario = "below another match's level",
             .from = later,
             .className = L"Inner",
             .found = inner},
            {.scenario = "the first 23 characters of a long name",
             .from = root,
             .className = L"AVeryLongClassNameOfTwe",
             .found = longName},
            {.scenario = "a name longer than 23 characters",
             .from = root,
             .className = L"AVeryLongClassNameOfTwentyNine",
             .found = nullptr},
            {.scenario = "no such class", .from = root, .className = L"Missing", .found = nullptr},
            {.scenario = "the start window itself is not a candidate",
             .from = alpha,
             .className = L"Alpha",
             .found = nullptr},
            {.scenario = "a window without children",
             .from = leaf,
             .className = L"Leaf",
             .found = nullptr},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.scenario);
            EXPECT_EQ(FindDescendantByClass(test.from, test.className), test.found);
        }
    });
}

// A QVGA device that reports the given system version and platform type.
ce::DeviceProfile Edition(uint32_t major, uint32_t minor,
                          const char16_t* platformType = u"PocketPC")
{
    // The profile is copied, so the changes below stay in this copy and the next call starts again
    // from the plain "qvga" values.
    ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
    profile.osMajor = major;
    profile.osMinor = minor;
    profile.platformType = platformType;
    return profile;
}

TEST(PlatformTests, AskForThePocketPcEditionsOfWindowsCe3And420)
{
    struct Case {
        const char* scenario;
        ce::DeviceProfile profile;
        const char* fault = nullptr;
        bool ce3;
        bool ce420;
    };
    // The two tests differ in how strict they are: CE 3 accepts any minor version, while 4.20
    // needs the minor version to be exactly 20, so 4.21 is refused. Both compare the platform type
    // with its letter case, and a type that cannot be read counts as no match.
    const Case cases[] = {
        {.scenario = "3.0", .profile = Edition(3, 0), .ce3 = true, .ce420 = false},
        {.scenario = "3.1: any minor version of 3",
         .profile = Edition(3, 1),
         .ce3 = true,
         .ce420 = false},
        {.scenario = "4.20", .profile = Edition(4, 20), .ce3 = false, .ce420 = true},
        {.scenario = "4.21", .profile = Edition(4, 21), .ce3 = false, .ce420 = false},
        {.scenario = "5.1", .profile = Edition(5, 1), .ce3 = false, .ce420 = false},
        {.scenario = "4.20 of another platform",
         .profile = Edition(4, 20, u"Smartphone"),
         .ce3 = false,
         .ce420 = false},
        {.scenario = "3.0, the platform type in another letter case",
         .profile = Edition(3, 0, u"pocketpc"),
         .ce3 = false,
         .ce420 = false},
        {.scenario = "4.20, the platform type cannot be read",
         .profile = Edition(4, 20),
         .fault = "fail:SystemParametersInfoW",
         .ce3 = false,
         .ce420 = false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host(test.profile, false);
        host.run([&] {
            // This test comes before the fault is armed, so the fault can affect only the 4.20
            // test below.
            EXPECT_EQ(IsPocketPcCe3(), test.ce3);
            // Only the edition of Windows CE 4.20 reads the platform type on this profile.
            if (test.fault != nullptr)
                host.device().faults().add(test.fault);
            EXPECT_EQ(IsPocketPcCe420(), test.ce420);
        });
    }
}

// What RefreshToday posts, per platform: (window, message, wParam, lParam) in order.
TEST(RefreshToday, PostsTheRefreshMessagesOfThePlatform)
{
    // The rows name their target by role because the windows do not exist yet when the table is
    // built. The loop below turns each role into the handle made for the case.
    enum Target { VIEW, HOST };
    struct Posted {
        Target target;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct Case {
        const char* scenario;
        ce::DeviceProfile profile;
        std::vector<Posted> posted;
    };
    // The Pocket PC editions of 3.x and 4.20 get this single message, sent to the view. The other
    // rows, including 4.20 on another platform, get the two host messages below.
    const std::vector<Posted> viewRefresh = {{VIEW, WM_USER + 3, 0, 0}};
    // The order matters: the WM_USER + 6 message has to be queued ahead of the timer message. The
    // same 3655 is the lParam of the first and the timer identifier, in wParam, of the second.
    const std::vector<Posted> hostRefresh = {{HOST, WM_USER + 6, 0x08001573, 3655},
                                             {HOST, WM_TIMER, 3655, 0}};
    const Case cases[] = {
        {"3.0", Edition(3, 0), viewRefresh},
        {"3.1", Edition(3, 1), viewRefresh},
        {"4.20", Edition(4, 20), viewRefresh},
        {"4.21", Edition(4, 21), hostRefresh},
        {"5.1", Edition(5, 1), hostRefresh},
        {"4.20 of another platform", Edition(4, 20, u"Smartphone"), hostRefresh},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host(test.profile, false);
        host.run([&] {
            const RECT place = {0, 26, 240, 294};
            // RefreshToday takes its windows from the environment, so setting these two fields
            // replaces the whole discovery. The windows must be in place before the call.
            environment.todayHost =
                createRecordingWindow(host.instance(), L"TodayHost", WS_POPUP, place);
            environment.todayView = createRecordingWindow(host.instance(), L"TodayView", WS_CHILD,
                                                          place, environment.todayHost);
            RefreshToday();
            std::vector<tandemo::test::WindowMessage> queued;
            MSG message;
            // Drains the queue without dispatching, so the messages are seen exactly as posted.
            // The null window takes messages for every window of this thread, so one posted to a
            // wrong window is caught too.
            while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE))
                queued.push_back({message.hwnd, message.message, message.wParam, message.lParam});
            std::vector<tandemo::test::WindowMessage> expected;
            for (const Posted& posted : test.posted)
                expected.push_back(
                    {posted.target == VIEW ? environment.todayView : environment.todayHost,
                     posted.message, posted.wParam, posted.lParam});
            // Compares the whole sequence: a missing, additional or reordered message fails the
            // case.
            EXPECT_EQ(queued, expected);
        });
    }
}

class CreateAppWindowsTest : public ::testing::Test {
  protected:
    // Runs the two start steps as the MainWindow's creation does, with a stand-in MainWindow;
    // armFaults runs just before CreateAppWindows.
    static bool Start(ProgramHost& host, const std::function<void()>& armFaults = {})
    {
        // Stays false when discovery fails, in which case CreateAppWindows is not called at all.
        bool started = false;
        host.run([&] {
            // The main window must exist before the two steps, since the sort buffer is created as
            // its child.
            environment.MainWindow =
                createRecordingWindow(host.instance(), L"MainStandIn", 0, RECT{0, 0, 240, 320});
            if (!DiscoverEnvironment())
                return;
            // An empty function is skipped. Arming between the two steps keeps the calls made by
            // DiscoverEnvironment from using up a fault meant for CreateAppWindows; a fault on the
            // first SystemParametersInfoW call, for example, has to hit the work area query.
            if (armFaults)
                armFaults();
            started = CreateAppWindows();
        });
        return started;
    }
};

TEST_F(CreateAppWindowsTest, MakesTheProgramsWindowsHidden)
{
    ProgramHost host("qvga");
    ASSERT_TRUE(Start(host));
    // A second run on the same host: the windows and the environment filled by Start are still
    // there to be examined.
    host.run([&] {
        RECT rect;
        ASSERT_TRUE(GetWindowRect(environment.SplitterBar, &rect));
        EXPECT_EQ(rect.left, 0);
        // The bar is 14 pixels high, from 280 to 294, which leaves 26 pixels below it on the 320
        // pixel screen. Its width comes from the work area, so a wrong work area shows up here as
        // well.
        EXPECT_EQ(rect.top, 280);
        EXPECT_EQ(rect.right, environment.workArea.right);
        EXPECT_EQ(rect.bottom, 294);
        EXPECT_EQ(ClassOf(environment.SplitterBar), "TDSplitter");
        EXPECT_EQ((DWORD)GetWindowLongW(environment.SplitterBar, GWL_STYLE) & WS_POPUP,
                  (DWORD)WS_POPUP);
        EXPECT_NE(GetWindowLongW(environment.SplitterBar, GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
        // For a popup GetParent reports the owner, for a child window the parent. Null here and
        // from GW_OWNER means that the bar is a top-level window that belongs to no other.
        EXPECT_EQ(GetParent(environment.SplitterBar), nullptr);
        EXPECT_EQ(GetWindow(environment.SplitterBar, GW_OWNER), nullptr);
        EXPECT_FALSE(IsWindowVisible(environment.SplitterBar));

        ASSERT_TRUE(GetWindowRect(environment.FloatButton, &rect));
        EXPECT_EQ(rect.right - rect.left, 16);
        EXPECT_EQ(rect.bottom - rect.top, 16);
        EXPECT_EQ(ClassOf(environment.FloatButton), "TDFloat");
        const DWORD floatExStyle = (DWORD)GetWindowLongW(environment.FloatButton, GWL_EXSTYLE);
        // Both bits are compared at once; a plain test for non-zero would pass with just one of
        // them set.
        EXPECT_EQ(floatExStyle & (WS_EX_NOACTIVATE | WS_EX_TOPMOST),
                  (DWORD)(WS_EX_NOACTIVATE | WS_EX_TOPMOST));
        EXPECT_FALSE(IsWindowVisible(environment.FloatButton));

        EXPECT_EQ(ClassOf(environment.SortBuffer), "COMBOBOX");
        EXPECT_EQ(GetParent(environment.SortBuffer), environment.MainWindow);
        // CBS_SORT makes the combo box keep its strings in order as they are added.
        EXPECT_NE(GetWindowLongW(environment.SortBuffer, GWL_STYLE) & CBS_SORT, 0);

        EXPECT_EQ(environment.workArea.top, 26);
        EXPECT_EQ(environment.workArea.bottom, 320);
        EXPECT_EQ(environment.desktopWindow, FindWindowW(L"DesktopExplorerWindow", L"Desktop"));
        // The Today windows form a chain: the host is the first child of the desktop window, and
        // the view is the first child of the host.
        EXPECT_EQ(environment.todayHost, GetWindow(environment.desktopWindow, GW_CHILD));
        EXPECT_EQ(environment.todayView, GetWindow(environment.todayHost, GW_CHILD));
        EXPECT_NE(environment.AppMenu, nullptr);
        EXPECT_NE(environment.SwitchToMenu, nullptr);
        EXPECT_EQ(sipWatcher.sipWindow, FindWindowW(L"SipWndClass", NULL));
        EXPECT_EQ(sipWatcher.sipButton, FindWindowW(L"MS_SIPBUTTON", L"MS_SIPBUTTON"));
        EXPECT_EQ(ClassOf(environment.todayFaceWindow), "pFaceTodayCLS");
        // The start leaves the SIP window subclassed, recorded in the global sipWatcher. It is
        // undone here, while the host and its windows still exist, so that nothing is carried into
        // the next test.
        RemoveSipWatcher();
    });
}

// Without an answer from the work area query the panes would have no width: the work area is
// then the screen below the task bar, or below y 26 when the task bar cannot be measured either.
TEST_F(CreateAppWindowsTest, AFailedWorkAreaQueryTakesTheScreenBelowTheTaskBar)
{
    struct Case {
        const char* profile;
        std::vector<const char*> failing;
        // The last two rows expect the same rectangle because the task bar's measured bottom edge
        // and the fixed fallback are both 26.
        RECT workArea;
    };
    const Case cases[] = {
        {"qvga", {"SystemParametersInfoW"}, {0, 26, 240, 320}},
        // The legacy program's view of the VGA screen.
        {"vga", {"SystemParametersInfoW"}, {0, 26, 240, 320}},
        {"vga", {"SystemParametersInfoW", "GetWindowRect"}, {0, 26, 240, 320}},
    };
    for (const Case& test : cases) {
        // The last failing function is part of the label because two rows share the "vga" profile.
        SCOPED_TRACE(test.profile + std::string(" ") + test.failing.back());
        ProgramHost host(test.profile);
        ASSERT_TRUE(Start(host, [&] {
            for (const char* function : test.failing)
                host.device().faults().failNext(function);
        }));
        host.run([&] {
            EXPECT_EQ(environment.workArea.left, test.workArea.left);
            EXPECT_EQ(environment.workArea.top, test.workArea.top);
            EXPECT_EQ(environment.workArea.right, test.workArea.right);
            EXPECT_EQ(environment.workArea.bottom, test.workArea.bottom);
            RECT bar;
            ASSERT_TRUE(GetWindowRect(environment.SplitterBar, &bar));
            // The bar's right edge follows the replacement work area; with an empty one the bar
            // would have no width.
            EXPECT_EQ(bar.right, test.workArea.right);
            RemoveSipWatcher();
        });
    }
}

TEST_F(CreateAppWindowsTest, OptionalShellWindowsMayBeMissing)
{
    struct Case {
        const char* profile;
        const char* fault;
    };
    // The first profile has no face window of its own accord and needs no fault. A null fault
    // therefore also selects, further down, which of the two missing windows is checked.
    const Case cases[] = {{"qvga-ce30", nullptr}, {"qvga", "no-window:MS_SIPBUTTON"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.profile);
        ProgramHost host(test.profile, true, FaultsOf(test.fault));
        ASSERT_TRUE(Start(host));
        host.run([&] {
            if (test.fault == nullptr)
                EXPECT_EQ(environment.todayFaceWindow, nullptr)
                    << "this Today screen has no face window";
            else
                EXPECT_EQ(sipWatcher.sipButton, nullptr);
            RemoveSipWatcher();
        });
    }
}

// The operation stops at the failing step: what the earlier steps made exists, nothing of the
// later ones does.
TEST_F(CreateAppWindowsTest, FailsWhenAMandatoryPieceIsMissing)
{
    struct Case {
        const char* scenario;
        // Left out of the device from the start.
        const char* deviceFault = nullptr;
        // Or: the nth call of this function in CreateAppWindows fails.
        const char* function = nullptr;
        // Has a meaning only together with function; rows with a device fault leave it at 0.
        int nth = 0;
        // 2 splash, 3 classes, 4 images, 5 Today windows, 6 menu, 7 own windows, 8 SIP.
        int failingStep;
        // Step 3 registers two classes, so its number alone does not say how far it got. If the
        // first RegisterClassW fails, neither class exists; if the second fails, TDSplitter is
        // already registered and TDFloat is not.
        bool splitterClassRegistered;
    };
    const Case cases[] = {
        {.scenario = "no Today screen",
         .deviceFault = "no-window:DesktopExplorerWindow",
         .failingStep = 5,
         .splitterClassRegistered = true},
        {.scenario = "no SIP window",
         .deviceFault = "no-window:SipWndClass",
         .failingStep = 8,
         .splitterClassRegistered = true},
        {.scenario = "no splash dialog",
         .deviceFault = "no-resource:162",
         .failingStep = 2,
         .splitterClassRegistered = false},
        {.scenario = "no application menu",
         .deviceFault = "no-resource:119",
         .failingStep = 6,
         .splitterClassRegistered = true},
        {.scenario = "the splash cannot be created",
         .function = "CreateDialogIndirectParamW",
         .nth = 1,
         .failingStep = 2,
         .splitterClassRegistered = false},
        {.scenario = "TDSplitter cannot be registered",
         .function = "RegisterClassW",
         .nth = 1,
         .failingStep = 3,
         .splitterClassRegistered = false},
        {.scenario = "TDFloat cannot be registered",
         .function = "RegisterClassW",
         .nth = 2,
         .failingStep = 3,
         .splitterClassRegistered = true},
        {.scenario = "the bar bitmap cannot be made",
         .function = "CreateCompatibleBitmap",
         .nth = 1,
         .failingStep = 4,
         .splitterClassRegistered = true},
        {.scenario = "the menu cannot be loaded",
         .function = "LoadMenuW",
         .nth = 1,
         .failingStep = 6,
         .splitterClassRegistered = true},
        {.scenario = "the SIP cannot be subclassed",
         .function = "SetWindowLongW",
         .nth = 1,
         .failingStep = 8,
         .splitterClassRegistered = true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scenario);
        ProgramHost host("qvga", true, FaultsOf(test.deviceFault));
        EXPECT_FALSE(Start(host, [&] {
            if (test.function != nullptr)
                host.device().faults().failNth(test.function, test.nth);
        }));
        host.run([&] {
            WNDCLASSW windowClass;
            EXPECT_EQ(GetClassInfoW(environment.appInstance, L"TDSplitter", &windowClass) != FALSE,
                      test.splitterClassRegistered);
            // A check of the form "failingStep > n" means that step n was completed. A failure in
            // step 3 gives 3 > 3, false, so TDFloat must be missing; a failure in step 4 gives
            // true.
            EXPECT_EQ(GetClassInfoW(environment.appInstance, L"TDFloat", &windowClass) != FALSE,
                      test.failingStep > 3);
            // With the menu failing in step 6, for example, the bar image (6 > 4) and the Today
            // windows (6 > 5) must exist, but neither the menus (6 > 6) nor the own windows (6 >
            // 7). The checks for null rely on these globals being null when each case starts.
            EXPECT_EQ(renderedImages.barDC != NULL, test.failingStep > 4) << "the bar image";
            EXPECT_EQ(environment.todayView != NULL, test.failingStep > 5) << "the Today windows";
            EXPECT_EQ(environment.SwitchToMenu != NULL, test.failingStep > 6) << "the menus";
            EXPECT_EQ(environment.SortBuffer != NULL, test.failingStep > 7) << "the own windows";
            // Holds for every row, also when step 8 itself fails: a saved procedure without a
            // subclass in place would mislead a later removal.
            EXPECT_EQ(sipWatcher.savedProc, nullptr) << "no subclass is left behind";
            EXPECT_EQ(environment.todayFaceWindow, nullptr) << "the last step is not reached";
            // Both cleanups run for every row, however early it stopped, so they must cope with
            // having nothing to undo. Rows that fail after step 4 do leave a bar image, which has
            // to go before the next case.
            RemoveSipWatcher();
            FreeSplitterBitmaps();
        });
    }
}

} // namespace

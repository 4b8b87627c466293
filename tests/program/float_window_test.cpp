// The float button: its first start and stored position, tap against long press, dragging,
// the blink timetable, and the pane work it carries out for other windows' procedures.
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "app/messages.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "settings/settings.h"

#include "app/sip_watcher.h"
#include "splitter/splitter_bitmap.h"
#include "splitter/splitter_window.h"

#include <aygshell.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::ScriptedDevice;
using tandemo::test::WindowRect;

using tandemo::test::SETTINGS_KEY;

// Looks the window up by class afresh at each call, so a test that restarts the program doesn't
// compare against a handle from the earlier start. NULL means no such window exists.
HWND Eye()
{
    return FindWindowW(L"TDFloat", NULL);
}

// Windows gives popup menus the class #32768, so a non-NULL result means that a menu is open
// somewhere on the device, not which one it is.
HWND OpenMenu()
{
    return FindWindowW(L"#32768", NULL);
}

// Succeeds only when the value holds exactly the given number of bytes. A longer value makes the
// query fail, and a shorter one is caught by the size comparison. The registry type is not
// compared.
bool ReadValue(LPCWSTR name, void* data, DWORD size)
{
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SETTINGS_KEY, 0, 0, &key) != ERROR_SUCCESS) {
        return false;
    }
    // Goes in as the room in the buffer and comes back as the stored size, which is why it is a
    // copy of the parameter.
    DWORD read = size;
    LONG result = RegQueryValueExW(key, name, NULL, NULL, static_cast<BYTE*>(data), &read);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && read == size;
}

TEST(FloatButtonStart, AFirstStartPutsTheEyeAtTheCornerAndStoresRevisionTwoAtOnce)
{
    ScriptedDevice device;
    device.StartProgram();
    ASSERT_NE(Eye(), nullptr);
    EXPECT_RECT(MakeRect(0, 0, 16, 16), WindowRect(Eye()));
    EXPECT_TRUE(IsWindowVisible(Eye()));
    EXPECT_EQ(GetParent(Eye()), nullptr);

    // Written while the program still runs, not only at its exit.
    DWORD revision = 0;
    // Starts at -1 so that a read that leaves the buffer untouched cannot pass for the expected
    // (0, 0).
    LONG position[2] = {-1, -1};
    EXPECT_TRUE(ReadValue(L"Upgrade", &revision, sizeof(revision)));
    EXPECT_EQ(revision, 2u);
    EXPECT_TRUE(ReadValue(L"Eye Position", position, sizeof(position)));
    EXPECT_EQ(position[0], 0);
    EXPECT_EQ(position[1], 0);
}

TEST(FloatButtonStart, AStoredPositionBeyondTheScreenIsPulledBackOnlyWhenPastTheEdge)
{
    // Each axis is judged by itself. On a 240 x 320 screen an x of 241 is past the edge and
    // becomes 240 - 16 = 224, while 240 itself stays although nothing of the eye is visible there.
    // The bytes are little-endian: f4010000 is 0x1f4, or 500.
    struct {
        const char* stored; // two little-endian 32-bit values
        RECT expected;
    } const cases[] = {
        {"f4010000f4010000", {224, 304, 240, 320}}, // (500, 500)
        {"f000000040010000", {240, 320, 256, 336}}, // (240, 320): just off the screen
        {"6400000032000000", {100, 50, 116, 66}},   // (100, 50)
        {"f1000000ffffffff", {224, -1, 240, 15}},   // (241, -1): a negative value stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedDevice device;
        // A first run writes every value; the second start reads the changed position.
        device.StartProgram();
        // The program has to be closed before the value is changed, because its exit saves the
        // current position and would overwrite the new one.
        device.Run("close Tandemo\n"
                   "reg set HKLM\\SOFTWARE\\Norvaldt\\Tandemo \"Eye Position\" binary " +
                   std::string(c.stored) + "\n");
        device.StartProgram();
        EXPECT_RECT(c.expected, WindowRect(Eye()));
    }
}

TEST(FloatButtonPress, ALiftBeforeThreeHundredMillisecondsIsATap)
{
    ScriptedDevice device;
    device.StartProgram();
    // The point (8, 8) is the middle of the 16 x 16 eye in its first position, and 250 ms ends the
    // press before the long-press timer is due.
    device.Run("hold 8 8 250\n");
    EXPECT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(device.device().beeps(), 0);
}

TEST(FloatButtonPress, AHoldOfThreeHundredMillisecondsBeepsAndOpensNoMenu)
{
    ScriptedDevice device;
    device.StartProgram();
    // The limit itself already counts as a long press: 300 ms is enough to beep, and the lift that
    // follows is no longer a tap. The stylus doesn't move, so the eye keeps its place.
    device.Run("hold 8 8 300\n");
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(device.device().beeps(), 1);
    EXPECT_RECT(MakeRect(0, 0, 16, 16), WindowRect(Eye()));
}

TEST(FloatButtonPress, ADragStopsAtTheTopLeftCornerButNotAtTheOtherEdges)
{
    ScriptedDevice device;
    device.StartProgram();
    // The wait must come before the move, because dragging begins only once the 300 ms have passed
    // on the button. The eye was gripped 8 pixels in on both axes, so the stylus at (100, 100)
    // puts its corner at (92, 92).
    device.Run("down 8 8\nwait 300\nmove 100 100\n");
    EXPECT_RECT(MakeRect(92, 92, 108, 108), WindowRect(Eye()));
    // Without the limit the corner would be at (3 - 8, 2 - 8) = (-5, -6); both coordinates are
    // raised to 0.
    device.Run("move 3 2\n");
    EXPECT_RECT(MakeRect(0, 0, 16, 16), WindowRect(Eye()));
    // At the far corner the eye goes past the screen's edges: no limit there.
    device.Run("move 239 319\n");
    EXPECT_RECT(MakeRect(231, 311, 247, 327), WindowRect(Eye()));
    // The touch screen reports no point beyond its edges.
    device.Run("move 250 330\nmove -20 400\n");
    // The last point (-20, 400) arrives as (0, 319). Less the grip of 8 that is (-8, 311), and
    // only the negative x is corrected.
    EXPECT_RECT(MakeRect(0, 311, 16, 327), WindowRect(Eye()));
    // The grip is still 8 after the stops at the edges: 50 - 8 = 42 and 60 - 8 = 52. A grip
    // recomputed at the corner would give other numbers here.
    device.Run("move 50 60\nup\n");
    EXPECT_RECT(MakeRect(42, 52, 58, 68), WindowRect(Eye()));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(device.device().beeps(), 1);

    // Away from the corner the eye is held where it was picked up: 3 and 4 pixels into it.
    device.Run("down 45 56\nwait 300\n");
    EXPECT_RECT(MakeRect(42, 52, 58, 68), WindowRect(Eye()));
    // With the new grip of (3, 4) the corner goes to (60 - 3, 80 - 4) = (57, 76), the position
    // read back from the registry below.
    device.Run("move 60 80\nup\n");
    EXPECT_RECT(MakeRect(57, 76, 73, 92), WindowRect(Eye()));
    EXPECT_EQ(device.device().beeps(), 2);

    // The dragged position is what the program saves at its exit.
    device.Run("close Tandemo\n");
    LONG position[2] = {-1, -1};
    EXPECT_TRUE(ReadValue(L"Eye Position", position, sizeof(position)));
    EXPECT_EQ(position[0], 57);
    EXPECT_EQ(position[1], 76);
}

TEST(FloatButtonPress, APressThatLeavesTheButtonBeforeTheTimerStartsNoDrag)
{
    ScriptedDevice device;
    device.StartProgram();
    // The stylus is outside the 16 x 16 eye when the 300 ms run out. Neither the wait nor the
    // later move may revive the press, so there is no beep and the eye stays put.
    device.Run("down 8 8\nmove 60 60\nwait 300\nmove 100 100\nup\n");
    EXPECT_EQ(device.device().beeps(), 0);
    EXPECT_RECT(MakeRect(0, 0, 16, 16), WindowRect(Eye()));
}

TEST(FloatButtonAnimation, TheEyeBlinksOnItsTimetable)
{
    InProcessProgram program;
    // The timetable counts from the button's creation, not from the test's start, so time spent
    // starting up doesn't shift the samples.
    const DWORD created = program.createdAt();
    // Milliseconds from the button's creation, and whether the eye is open then.
    struct {
        DWORD at;
        bool open;
    } const timetable[] = {
        {4340, true},   {4360, false},  {4520, false}, {4530, true},   {12090, true},
        {12110, false}, {12290, false}, {12310, true}, {12490, true},  {12510, false},
        {12690, false}, {12710, true},  {24240, true}, {24260, false}, {24420, false},
        {24430, true},  {32010, false}, {44140, true}, {44160, false}, {44330, true},
    };
    // The samples lie close before and after each change. A single blink (4360) is followed by a
    // double one (12110 and 12510), and the pattern comes again after 19900 ms: 4360, 24260 and
    // 44160, and likewise 12110 and 32010.
    for (const auto& entry : timetable) {
        DWORD now = program.device().clock().now();
        // The clock can only go forward and the subtraction below is unsigned, so an entry earlier
        // than the current time would turn into a huge advance. New entries must therefore keep
        // the table in ascending order.
        ASSERT_GE(created + entry.at, now);
        program.device().advance(created + entry.at - now);
        EXPECT_EQ(eye.eyeFrame != 0, entry.open) << "at " << entry.at << " ms";
    }
}

TEST(FloatButtonAnimation, WithoutAnimationTheEyeStaysOpen)
{
    InProcessProgram program([](Settings& settings) { settings.setEyeAnimation(false); });
    // At each of these times the eye is closed in the timetable above, so an animation that still
    // ran would show up in every pass.
    for (DWORD at : {4360, 12110, 12510, 24260}) {
        DWORD now = program.device().clock().now();
        program.device().advance(program.createdAt() + at - now);
        EXPECT_EQ(eye.eyeFrame, 1) << "at " << at << " ms";
        EXPECT_EQ(eye.blinkCount, 0) << "at " << at << " ms";
    }
}

// A window three levels down in a plain application, captured into the top pane: its parent,
// grandparent and great-grandparent are listed in that order.
struct CapturedChain {
    // Nests the windows as outer, middle, inner and then the captured one. The list holds the
    // captured window's ancestors only, nearest first, so the captured window itself is not in it.
    explicit CapturedChain(InProcessProgram& program)
    {
        outer = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
        middle = program.CreatePlainWindow(MakeRect(0, 0, 200, 200), WS_CHILD | WS_VISIBLE, outer);
        inner = program.CreatePlainWindow(MakeRect(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, middle);
        HWND captured =
            program.CreatePlainWindow(MakeRect(0, 0, 50, 50), WS_CHILD | WS_VISIBLE, inner);
        program.host().run([&] { CapturePane(true, captured); });
        program.Settle();
    }

    // Follows the next links from the head and so says nothing about the tail pointer. Tests have
    // to check Tail() as well, since a stale tail would go unnoticed here.
    static std::vector<HWND> Listed()
    {
        std::vector<HWND> listed;
        for (RelatedLink* link = topPane.ancestorHead; link != NULL; link = link->next) {
            listed.push_back(link->window);
        }
        return listed;
    }
    // Head and Tail give NULL for an empty list instead of reading through a null link.
    static HWND Head() { return topPane.ancestorHead ? topPane.ancestorHead->window : NULL; }
    static HWND Tail() { return topPane.ancestorTail ? topPane.ancestorTail->window : NULL; }

    HWND outer = NULL;
    HWND middle = NULL;
    HWND inner = NULL;
};

// What an ancestor's procedure sends when the ancestor is destroyed.
void Unlink(InProcessProgram& program, HWND window)
{
    // The 1 in wParam selects the top pane, whose list the tests look at; lParam carries the
    // window to drop.
    program.Send(environment.FloatButton, UM_UNLINK, 1, reinterpret_cast<LPARAM>(window));
}

TEST(FloatButtonUnlink, DropsOneNodeAndKeepsHeadAndTailRight)
{
    // These values are indexes into the windows array built in the loop, so both must keep the
    // same order. NOT_LISTED picks the task bar, a real window that is no ancestor of the captured
    // one.
    enum Removed { INNER, MIDDLE, OUTER, NOT_LISTED };
    struct {
        const char* name;
        Removed removed;
        std::vector<Removed> left;
    } const cases[] = {
        {"the first", INNER, {MIDDLE, OUTER}},
        {"the middle one", MIDDLE, {INNER, OUTER}},
        {"the last", OUTER, {INNER, MIDDLE}},
        {"a window not listed", NOT_LISTED, {INNER, MIDDLE, OUTER}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessProgram program;
        CapturedChain chain(program);
        const HWND windows[] = {chain.inner, chain.middle, chain.outer, environment.taskBar};
        // Checks the starting list first; otherwise a capture that listed nothing could be
        // mistaken for an unlink fault.
        ASSERT_EQ(CapturedChain::Listed(),
                  (std::vector<HWND>{chain.inner, chain.middle, chain.outer}));
        Unlink(program, windows[c.removed]);
        std::vector<HWND> left;
        for (Removed kept : c.left) {
            left.push_back(windows[kept]);
        }
        EXPECT_EQ(CapturedChain::Listed(), left);
        // Every case leaves at least two windows, so front() and back() are valid. The emptied
        // list has its own test.
        EXPECT_EQ(CapturedChain::Head(), left.front());
        EXPECT_EQ(CapturedChain::Tail(), left.back());
    }
}

TEST(FloatButtonUnlink, UnlinkingTheOnlyNodeEmptiesTheList)
{
    InProcessProgram program;
    CapturedChain chain(program);
    // Takes the nodes off from the front until one is left that is head and tail at once. Removing
    // that one has to clear both pointers, not just one of them.
    Unlink(program, chain.inner);
    Unlink(program, chain.middle);
    EXPECT_EQ(CapturedChain::Listed(), std::vector<HWND>{chain.outer});
    EXPECT_EQ(CapturedChain::Head(), chain.outer);
    EXPECT_EQ(CapturedChain::Tail(), chain.outer);
    Unlink(program, chain.outer);
    EXPECT_EQ(topPane.ancestorHead, nullptr);
    EXPECT_EQ(topPane.ancestorTail, nullptr);
}

TEST(FloatButtonCapture, ADialogLikeWindowIsRefusedAndAnOrdinaryOneTakesThePane)
{
    // The splitter stays where it is when the SIP comes up.
    InProcessProgram program([](Settings& settings) { settings.setSipAutosize(false); });
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND find = program.Launch(u"tool.exe", L"Find");
    program.host().run([&] {
        ApplySplitPreset(SPLIT_MIDDLE, false);
        CapturePane(true, notes);
    });

    program.Send(environment.FloatButton, UM_CAPTURE, 1, reinterpret_cast<LPARAM>(find));
    // The refusal must come before the old window is let go, so Notes is still in the pane after
    // the attempt with Find.
    EXPECT_EQ(topPane.window, notes);

    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    // Taken before the capture, to show afterwards that releasing Notes did not move it.
    RECT notesBefore = WindowRect(notes);
    program.host().run([] { SHSipPreference(NULL, SIP_UP); });
    program.Settle();
    // The SIP must really be up at this point, or the later check that the capture lowers it would
    // prove nothing.
    ASSERT_TRUE(IsSipShown());
    program.Send(environment.FloatButton, UM_CAPTURE, 1, reinterpret_cast<LPARAM>(inbox));
    EXPECT_EQ(topPane.window, inbox);
    EXPECT_FALSE(IsSipShown()) << "the SIP goes down for the captured window";
    // The top pane at the middle preset: from 26 down to the bar at 153. With SIP autosizing off,
    // the SIP has not shifted that edge.
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(inbox));
    // Released without refit: Notes stays where the pane had it.
    EXPECT_RECT(notesBefore, WindowRect(notes));
}

TEST(FloatButtonCapture, AWindowOfTheOtherPaneIsNotCapturedTwice)
{
    InProcessProgram program;
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    program.host().run([&] {
        ApplySplitPreset(SPLIT_MIDDLE, false);
        CapturePane(true, notes);
        CapturePane(false, inbox);
    });
    // Asks for the top pane to take the window that the bottom pane holds. Nothing may change on
    // either side: Notes is not released and Inbox does not move across.
    program.Send(environment.FloatButton, UM_CAPTURE, 1, reinterpret_cast<LPARAM>(inbox));
    EXPECT_EQ(topPane.window, notes);
    EXPECT_EQ(bottomPane.window, inbox);
}

} // namespace

namespace {

// Invalidating and then updating makes the window paint before the pixel is read, so the colour
// belongs to the present state and not to an earlier paint. The device context is released before
// returning.
COLORREF PaintedPixel(HWND window, int x, int y)
{
    InvalidateRect(window, NULL, FALSE);
    UpdateWindow(window);
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST(FloatButtonPaint, TheOpenOrTheClosedEyeIsCopiedIn)
{
    InProcessProgram program;
    // Paints the eye as it is the given time after the start.
    auto pixelAt = [&](DWORD ms) {
        // Advances by the difference to the current time, in unsigned arithmetic, so successive
        // calls must ask for later and later times.
        program.device().advance(program.createdAt() + ms - program.device().clock().now());
        COLORREF colour = 0;
        // The pixel (5, 7) lies on the iris when the eye is open and on the lid when it is closed,
        // so one point tells the two images apart.
        program.host().run([&] { colour = PaintedPixel(environment.FloatButton, 5, 7); });
        return colour;
    };
    // The first blink closes the eye from 4.35 s to 4.525 s.
    EXPECT_EQ(pixelAt(4300), RGB(0, 0, 255)) << "the blue iris";
    EXPECT_EQ(pixelAt(4400), RGB(153, 255, 153)) << "the green lid";
    EXPECT_EQ(pixelAt(4600), RGB(0, 0, 255)) << "open again";
}

TEST(FloatButtonPaint, TheBarShowsItsRenderedImage)
{
    InProcessProgram program;
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.host().run([&] { CapturePane(true, notes); });
    program.host().run([&] {
        // The points include the first and the last pixel of the 240 x 14 bar, so an image copied
        // with an offset or cut short would differ at one of them.
        for (POINT point : {POINT{0, 0}, POINT{120, 7}, POINT{230, 5}, POINT{239, 13}}) {
            EXPECT_EQ(PaintedPixel(environment.SplitterBar, point.x, point.y),
                      GetPixel(renderedImages.barDC, point.x, point.y))
                << point.x << "," << point.y;
        }
    });
}

TEST(FloatButtonRestack, TheButtonStaysOnTopWithTheSipButtonSipAndTaskBarBelowIt)
{
    InProcessProgram program([](Settings& settings) { settings.setSipAutosize(false); });
    HWND sip = sipWatcher.sipWindow;
    HWND sipButton = sipWatcher.sipButton;
    program.host().run([] { SHSipPreference(NULL, SIP_UP); });
    program.Settle();
    // Called directly here, so the order that follows is the result of this function with the SIP
    // up.
    program.host().run([] { RestackFloatButton(); });
    EXPECT_EQ(
        tandemo::test::StackOrder({environment.FloatButton, sipButton, sip, environment.taskBar}),
        (std::vector<HWND>{environment.FloatButton, sipButton, sip, environment.taskBar}));
    // StackOrder compares the listed windows with one another; this check adds that no window at
    // all lies above the button.
    EXPECT_EQ(GetWindow(environment.FloatButton, GW_HWNDPREV), nullptr);

    // With the SIP down its window is left where it is.
    program.host().run([&] {
        SHSipPreference(NULL, SIP_DOWN);
        // The SIP window is sent to the bottom on purpose. A restack that raised it regardless of
        // the SIP's state would bring it back above the task bar.
        SetWindowPos(sip, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RestackFloatButton();
    });
    EXPECT_EQ(
        tandemo::test::StackOrder({environment.FloatButton, sipButton, sip, environment.taskBar}),
        (std::vector<HWND>{environment.FloatButton, sipButton, environment.taskBar, sip}));

    // Hiding the button does not restack the others.
    program.host().run([&] {
        // Puts the task bar above everything first. If hiding the button set off a restack, the
        // task bar would lose that place.
        SetWindowPos(environment.taskBar, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(environment.FloatButton, SW_HIDE);
    });
    EXPECT_EQ(GetWindow(environment.taskBar, GW_HWNDPREV), nullptr);
}

} // namespace

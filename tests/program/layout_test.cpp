// Splitter placement and layout: the geometry of every preset on a 240 x 320 screen, the SIP
// cases, clamping, the swap, the order in which the panes are refitted and the z-order.
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "app/messages.h"
#include "app/sip_watcher.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_window.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::StackOrder;
using tandemo::test::WindowRect;

// Notes in the top pane and Inbox in the bottom pane, captured by the program's own code.
class TwoPanes : public ::testing::Test {
  protected:
    // Notes goes to the top pane and the window titled Stubborn to the bottom one. The preset is
    // applied before the captures, so each test begins with the bar at 153 and both windows fitted
    // to it.
    TwoPanes()
    {
        notes = program.Launch(u"notes.exe", L"Notes");
        stubborn = program.Launch(u"stubborn.exe", L"Stubborn");
        program.host().run([&] {
            ApplySplitPreset(SPLIT_MIDDLE, true);
            CapturePane(true, notes);
            CapturePane(false, stubborn);
        });
        program.Settle();
    }

    // Settles after the preset, so that a test can read window rectangles straight after this
    // call.
    void Apply(SplitPreset preset)
    {
        program.host().run([&] { ApplySplitPreset(preset, true); });
        program.Settle();
    }

    // Takes the y that the bar is to have after the exchange, so one call can swap the windows and
    // move the bar.
    void Swap(LONG y)
    {
        program.host().run([&] { SwapPanes(y, true); });
        program.Settle();
    }

    InProcessProgram program;
    HWND notes = NULL;
    HWND stubborn = NULL;
};

// The bottom window and its pane are kept apart because they differ: the window ends at 294 while
// the pane's rectangle runs on to 320.
struct PresetCase {
    const char* name;
    SplitPreset preset;
    LONG splitterY;
    RECT topWindow;
    RECT bottomWindow;
    RECT bottomPaneRect;
};

// The bar is 14 pixels high, so the bottom pane starts at the splitter's y plus 14: 153 + 14 =
// 167. At the outer presets one window shrinks to no height, at 26 for the top one and at 280 + 14
// = 294 for the bottom one. The middle is (26 + 280) / 2 = 153.
const PresetCase kPresetCases[] = {
    {.name = "top",
     .preset = SPLIT_TOP,
     .splitterY = 26,
     .topWindow = {0, 26, 240, 26},
     .bottomWindow = {0, 40, 240, 294},
     .bottomPaneRect = {0, 40, 240, 320}},
    {.name = "middle",
     .preset = SPLIT_MIDDLE,
     .splitterY = 153,
     .topWindow = {0, 26, 240, 153},
     .bottomWindow = {0, 167, 240, 294},
     .bottomPaneRect = {0, 167, 240, 320}},
    {.name = "bottom",
     .preset = SPLIT_BOTTOM,
     .splitterY = 280,
     .topWindow = {0, 26, 240, 280},
     .bottomWindow = {0, 294, 240, 294},
     .bottomPaneRect = {0, 294, 240, 320}},
};

TEST_F(TwoPanes, EveryPresetPlacesTheBarAndBothWindows)
{
    for (const PresetCase& c : kPresetCases) {
        SCOPED_TRACE(c.name);
        Apply(c.preset);
        EXPECT_EQ(layout.splitterPos.x, 0);
        EXPECT_EQ(layout.splitterPos.y, c.splitterY);
        EXPECT_RECT(MakeRect(0, c.splitterY, 240, c.splitterY + 14),
                    WindowRect(environment.SplitterBar));
        EXPECT_RECT(c.topWindow, WindowRect(notes));
        EXPECT_RECT(c.bottomWindow, WindowRect(stubborn));
        EXPECT_RECT(c.bottomPaneRect, bottomPane.paneRect);
    }
}

// The rectangles are those expected while the SIP is up. The state after it goes down is the same
// in both cases and is checked in the loop.
struct SipCase {
    const char* name;
    bool topInFront;
    LONG splitterY;
    RECT topWindow;
    RECT bottomWindow;
};

TEST_F(TwoPanes, AShownSipGivesThePaneInFrontTheScreenAboveItAndTheHideRestores)
{
    const SipCase cases[] = {
        // The bottom window is not refitted: it keeps its middle-preset place.
        {.name = "top pane in front",
         .topInFront = true,
         .splitterY = 201,
         .topWindow = {0, 26, 240, 201},
         .bottomWindow = {0, 167, 240, 294}},
        // The bottom pane ends above the SIP; the top window keeps its place.
        {.name = "bottom pane in front",
         .topInFront = false,
         .splitterY = 26,
         .topWindow = {0, 26, 240, 153},
         .bottomWindow = {0, 40, 240, 214}},
    };
    for (const SipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the middle, so that the position restored at the end is 153
        // whatever the case before did.
        Apply(SPLIT_MIDDLE);
        HWND front = c.topInFront ? notes : stubborn;
        program.Activate(front);
        // wParam names the window in front, which decides the pane that gets the room. The low
        // word of lParam says whether the SIP is shown and the high word gives its height. With 80
        // the bottom window ends at 294 - 80 = 214.
        program.Send(environment.FloatButton, UM_SIPCHANGE, reinterpret_cast<WPARAM>(front),
                     MAKELPARAM(1, 80));
        EXPECT_EQ(layout.splitterPos.y, c.splitterY);
        EXPECT_EQ(layout.keptSipHeight, 80);
        EXPECT_RECT(c.topWindow, WindowRect(notes));
        EXPECT_RECT(c.bottomWindow, WindowRect(stubborn));

        program.Send(environment.FloatButton, UM_SIPCHANGE, reinterpret_cast<WPARAM>(front),
                     MAKELPARAM(0, 80));
        // The hide brings back the bar as well as both windows, including the one that was not
        // refitted when the SIP came up.
        EXPECT_EQ(layout.splitterPos.y, 153);
        EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(notes));
        EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(stubborn));
    }
}

// With another application in front, a SIP change leaves the layout alone, unless an earlier
// SIP change moved the splitter and it was not put back yet.
TEST_F(TwoPanes, ASipChangeForAWindowInNeitherPaneRestoresOnlyWhatTheSipMoved)
{
    // Tries both a show and a hide, since neither may move the bar when the task bar is the window
    // in front and no SIP change has moved the splitter before.
    for (WORD shown : {1, 0}) {
        SCOPED_TRACE(shown);
        Apply(SPLIT_MIDDLE);
        // Never set: a restore now would squeeze the top pane to nothing.
        ASSERT_EQ(layout.rememberedSplitterPos.y, 0);
        program.Send(environment.FloatButton, UM_SIPCHANGE,
                     reinterpret_cast<WPARAM>(environment.taskBar), MAKELPARAM(shown, 80));
        EXPECT_EQ(layout.splitterPos.y, 153);
        EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(notes));
    }

    // The SIP came up over the top pane's window, then another application came forward.
    program.Activate(notes);
    program.Send(environment.FloatButton, UM_SIPCHANGE, reinterpret_cast<WPARAM>(notes),
                 MAKELPARAM(1, 80));
    ASSERT_EQ(layout.splitterPos.y, 201);
    // The window named here is in neither pane, yet the hide still restores, because the earlier
    // show had moved the bar from 153 to 201.
    program.Send(environment.FloatButton, UM_SIPCHANGE,
                 reinterpret_cast<WPARAM>(environment.taskBar), MAKELPARAM(0, 80));
    EXPECT_EQ(layout.splitterPos.y, 153) << "put back where it was before the SIP";
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(notes));
    // Once only: after the user drags the bar from 153 to 100 (remembering 153), a later change
    // with another application in front leaves it.
    program.StylusDown(50, 160);
    // The stylus went down 7 pixels into the bar (160 - 153), and the bar keeps that distance: 107
    // - 7 = 100.
    program.StylusMove(50, 107);
    program.StylusUp(50, 107);
    ASSERT_EQ(layout.splitterPos.y, 100);
    program.Send(environment.FloatButton, UM_SIPCHANGE,
                 reinterpret_cast<WPARAM>(environment.taskBar), MAKELPARAM(1, 80));
    EXPECT_EQ(layout.splitterPos.y, 100);
}

TEST_F(TwoPanes, SipChangesAreIgnoredWithSipAutosizeOff)
{
    // Switched off while the program is running, so the setting has to be looked at when the
    // message arrives and not only at the start.
    GetSettings()->setSipAutosize(false);
    program.Activate(notes);
    program.Send(environment.FloatButton, UM_SIPCHANGE, reinterpret_cast<WPARAM>(notes),
                 MAKELPARAM(1, 80));
    EXPECT_EQ(layout.splitterPos.y, 153);
    // Not even the height is recorded: a message that is ignored leaves no trace in the layout.
    EXPECT_EQ(layout.keptSipHeight, 0);
}

// The band runs from 26 to 280, both included, and 280 leaves just room for the 14-pixel bar above
// 294. A y inside the band is kept, while x becomes 0 whatever it was.
TEST(ClampSplitter, KeepsTheBarAtXZeroAndInsideItsBand)
{
    InProcessProgram program;
    struct {
        POINT in;
        POINT out;
    } const cases[] = {
        {{0, 10}, {0, 26}},   {{0, 300}, {0, 280}}, {{-5, 100}, {0, 100}},
        {{7, 100}, {0, 100}}, {{0, 26}, {0, 26}},   {{0, 280}, {0, 280}},
    };
    for (const auto& c : cases) {
        // ClampSplitter changes the point it is given, so it works on a copy of the constant case.
        POINT position = c.in;
        ClampSplitter(&position);
        EXPECT_EQ(position.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(position.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST_F(TwoPanes, APresetThatAsksTooMuchEndsAtTheBandsEdges)
{
    for (int y : {10, 300}) {
        // SPLIT_RESTORE takes its target from the remembered position, which makes it a way to ask
        // for a y outside the band. The x of 5 shows that the horizontal part is corrected too.
        program.host().run([&] { RememberSplitterPos(POINT{5, y}); });
        Apply(SPLIT_RESTORE);
        EXPECT_EQ(layout.splitterPos.x, 0);
        EXPECT_EQ(layout.splitterPos.y, y < 100 ? 26 : 280);
    }
}

TEST_F(TwoPanes, SwapExchangesTheWindowsWithEverythingRecordedForThem)
{
    // Starts away from 153, so the swap has to move the bar as well as exchange the windows.
    Apply(SPLIT_TOP);
    // The saved procedure belongs to the window, not to the pane. If it stayed behind in the swap,
    // messages for Notes would be passed on to the procedure of the other window.
    WNDPROC notesProc = topPane.savedWindowProc;
    Swap(153);
    EXPECT_EQ(topPane.window, stubborn);
    EXPECT_EQ(bottomPane.window, notes);
    EXPECT_EQ(bottomPane.savedWindowProc, notesProc);
    EXPECT_EQ(layout.splitterPos.y, 153);
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(stubborn));
    EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(notes));
}

TEST_F(TwoPanes, SwapWithOneEmptyPaneMovesTheOtherAcross)
{
    // Empties the bottom pane. The swap must then carry the emptiness over to the top as well,
    // rather than leave Notes recorded in both panes.
    program.host().run([&] { ReleasePane(false, true); });
    Swap(153);
    EXPECT_EQ(topPane.window, nullptr);
    EXPECT_EQ(bottomPane.window, notes);
    EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(notes));
}

// Records, in order, which of the watched windows saw its position change.
class PositionSpy {
  public:
    // Installs Proc and keeps the procedure it replaces, which is needed both to pass messages on
    // and to undo the change.
    static void Watch(HWND window) { entries_.push_back({window, SubclassWindow(window, Proc)}); }
    // Puts the old procedures back but leaves the recorded order alone, so Take can still be
    // called afterwards.
    static void Unwatch()
    {
        for (const Entry& entry : entries_) {
            SubclassWindow(entry.window, entry.previous);
        }
        entries_.clear();
    }
    // Hands over the record and empties it in one step, so the next case starts with nothing left
    // from this one.
    static std::vector<HWND> Take()
    {
        std::vector<HWND> order;
        order.swap(order_);
        return order;
    }

  private:
    struct Entry {
        HWND window;
        WNDPROC previous;
    };
    // A window procedure has no object to work on, so the records are static and the previous
    // procedure is found by the window's handle.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        WNDPROC previous = NULL;
        for (const Entry& entry : entries_) {
            if (entry.window == window) {
                previous = entry.previous;
            }
        }
        // Several position changes in a row for one window count as one entry. A window that
        // changes again after another one has done so is entered a second time.
        if (message == WM_WINDOWPOSCHANGED && (order_.empty() || order_.back() != window)) {
            order_.push_back(window);
        }
        // Every message is passed on, so the program's own handling goes on as usual while the spy
        // listens.
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    static inline std::vector<Entry> entries_;
    static inline std::vector<HWND> order_;
};

TEST_F(TwoPanes, TheGrowingPaneIsRefittedFirstAndADragMovesTheBarBetween)
{
    // The bar starts at 153, so 200 enlarges the top pane and 100 the bottom one. The growing
    // pane's window comes before the shrinking one's. An interactive layout puts the bar between
    // the two, any other moves it first.
    struct {
        const char* name;
        LONG toY;
        bool interactive;
        std::vector<HWND> order;
    } const cases[] = {
        {.name = "down",
         .toY = 200,
         .interactive = false,
         .order = {environment.SplitterBar, notes, stubborn}},
        {.name = "up",
         .toY = 100,
         .interactive = false,
         .order = {environment.SplitterBar, stubborn, notes}},
        {.name = "dragged down",
         .toY = 200,
         .interactive = true,
         .order = {notes, environment.SplitterBar, stubborn}},
        {.name = "dragged up",
         .toY = 100,
         .interactive = true,
         .order = {stubborn, environment.SplitterBar, notes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(SPLIT_MIDDLE);
        program.host().run([&] {
            PositionSpy::Watch(environment.SplitterBar);
            PositionSpy::Watch(notes);
            PositionSpy::Watch(stubborn);
            // Throws away whatever was recorded before the layout call, so only the changes of
            // that call are compared.
            PositionSpy::Take();
            SetSplitterPos(POINT{0, c.toY});
            LayoutPanes(c.interactive);
            PositionSpy::Unwatch();
        });
        EXPECT_EQ(PositionSpy::Take(), c.order);
        // The layout also has to note the y it was done for, in interactive runs as well as in
        // others.
        EXPECT_EQ(layout.lastLayoutY, c.toY);
    }
}

TEST_F(TwoPanes, RestackPutsThePaneInFrontRightBelowTheBar)
{
    for (bool topInFront : {true, false}) {
        SCOPED_TRACE(topInFront);
        // The restack takes no argument, so the activated window is what tells it which pane
        // belongs on top.
        program.Activate(topInFront ? notes : stubborn);
        program.host().run([] { RestackPanes(); });
        std::vector<HWND> expected =
            topInFront ? std::vector<HWND>{environment.SplitterBar, notes, stubborn}
                       : std::vector<HWND>{environment.SplitterBar, stubborn, notes};
        EXPECT_EQ(StackOrder({environment.SplitterBar, notes, stubborn}), expected);
        EXPECT_TRUE(IsWindowVisible(environment.SplitterBar));
        // With a pane filled, the restack covers the float button's group too: the SIP button ends
        // up directly below the button, with nothing between.
        EXPECT_EQ(GetWindow(environment.FloatButton, GW_HWNDNEXT), sipWatcher.sipButton);
    }
}

TEST_F(TwoPanes, RestackWithBothPanesEmptyHidesTheBarAndLeavesTheSipButton)
{
    program.host().run([&] {
        ReleasePane(true, true);
        ReleasePane(false, true);
        // Something else between the float button and the SIP button.
        SetWindowPos(environment.taskBar, environment.FloatButton, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RestackPanes();
    });
    EXPECT_FALSE(IsWindowVisible(environment.SplitterBar));
    // The task bar is still where it was put, which shows that with both panes empty the SIP
    // button was not pulled up below the float button.
    EXPECT_EQ(GetWindow(environment.FloatButton, GW_HWNDNEXT), environment.taskBar);
}

} // namespace

namespace {

using tandemo::test::ScriptedDevice;

// Covers the same geometry as the direct UM_SIPCHANGE tests, but through taps, menus and a real
// SIP, so the program has to notice the SIP change by itself.
TEST(LayoutThroughTheProgram, TheSipMakesRoomForThePaneInFrontAndItsHideRestores)
{
    ScriptedDevice device;
    device.Run("launch notes.exe\n");
    device.StartProgram();
    device.Run("tap @TDFloat\nmenu Capture > \"Capture Top\"\n"
               "launch inbox.exe\ntap @TDFloat\nmenu Capture > \"Capture Bottom\"\n");
    // The handles stay valid for the rest of the test, as the program and both applications keep
    // running.
    HWND bar = FindWindowW(L"TDSplitter", NULL);
    HWND notes = FindWindowW(NULL, L"Notes");
    HWND inbox = FindWindowW(NULL, L"Inbox");

    EXPECT_RECT(MakeRect(0, 153, 240, 167), WindowRect(bar));

    device.Run("switch Notes\nsip show\n");
    EXPECT_RECT(MakeRect(0, 201, 240, 215), WindowRect(bar));
    EXPECT_RECT(MakeRect(0, 26, 240, 201), WindowRect(notes));
    // Inbox keeps its middle place, so the lowered bar, now reaching down to 215, covers its upper
    // part.
    EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(inbox));
    device.Run("sip hide\n");
    EXPECT_RECT(MakeRect(0, 153, 240, 167), WindowRect(bar));
    EXPECT_RECT(MakeRect(0, 26, 240, 153), WindowRect(notes));

    // Now the other pane is in front: the bar goes up to 26 and Inbox gets the space from 26 + 14
    // = 40 down to 214, above the SIP.
    device.Run("switch Inbox\nsip show\n");
    EXPECT_RECT(MakeRect(0, 26, 240, 40), WindowRect(bar));
    EXPECT_RECT(MakeRect(0, 40, 240, 214), WindowRect(inbox));
    device.Run("sip hide\n");
    EXPECT_RECT(MakeRect(0, 153, 240, 167), WindowRect(bar));
}

} // namespace

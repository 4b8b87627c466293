// The splitter bar: its five button zones at their exact borders, the swap height, the
// restore button, dragging, and presses that are refused.
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "splitter/splitter_window.h"
#include "user/window_manager.h"

#include <aygshell.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::WindowRect;

// Notes in the top pane, Inbox in the bottom pane, the bar at y 100.
class BarWithTwoPanes {
  public:
    // Launches both programs whatever the flags say; a false flag only leaves that pane empty. The
    // adjust function is handed to the program as it is built, before either window exists. The
    // position is set after the captures and then laid out, so each test starts with the bar
    // covering y 100 to 113.
    explicit BarWithTwoPanes(bool top = true, bool bottom = true,
                             const std::function<void(Settings&)>& adjust = {})
        : program(adjust)
    {
        notes = program.Launch(u"notes.exe", L"Notes");
        inbox = program.Launch(u"inbox.exe", L"Inbox");
        program.host().run([&] {
            if (top) {
                CapturePane(true, notes);
            }
            if (bottom) {
                CapturePane(false, inbox);
            }
            SetSplitterPos(POINT{0, 100});
            LayoutPanes(false);
        });
        program.Settle();
    }

    // The window that holds the stylus capture, or null; the tests use it to tell whether the bar
    // has taken a press.
    HWND Captured() { return program.device().windows().captureWindow(); }

    InProcessProgram program;
    HWND notes = NULL;
    HWND inbox = NULL;
};

// Zone 1 is the rightmost; what each zone does is checked by pressing it, below.
TEST(SplitterZones, TheFiveZonesLieAtTheRightEndEighteenPixelsEach)
{
    // The cases sit on both sides of each border, and what counts is the distance width - x: 17 is
    // still zone 1, 18 is zone 2, 89 is the last of zone 5 and 90 is outside. The wider bar shows
    // that the zones follow the right end: x 391 of 480 is zone 5, as 151 of 240 is.
    struct {
        int width;
        int x;
        int zone;
    } const cases[] = {
        {240, 239, 1}, {240, 223, 1}, {240, 222, 2}, {240, 205, 2}, {240, 204, 3}, {240, 187, 3},
        {240, 186, 4}, {240, 169, 4}, {240, 168, 5}, {240, 151, 5}, {240, 150, 0}, {240, 0, 0},
        {480, 479, 1}, {480, 463, 1}, {480, 462, 2}, {480, 391, 5}, {480, 390, 0}, {480, 239, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonZoneAt(c.x, c.width), c.zone) << "x " << c.x << " of " << c.width;
    }
}

// Presses the first and last column of each zone at y 107. The bar is 14 high and the band runs
// from 26 to 294, so its top can lie from 26 to 280, and the middle preset is 153, halfway
// between. The last two presses fall on the drag area and leave the bar at 100.
TEST(SplitterPress, APressOnEachZoneAppliesItsPreset)
{
    // The restore zone goes back to y 200; being the first press, the swap puts the bar's top
    // at the press's own y.
    struct {
        int x;
        LONG splitterY;
        bool swapped;
    } const cases[] = {
        {239, 26, false},  {223, 26, false},  {222, 280, false}, {205, 280, false},
        {204, 200, false}, {187, 200, false}, {186, 153, false}, {169, 153, false},
        {168, 107, true},  {151, 107, true},  {150, 100, false}, {0, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Built anew for each case, because the swap height depends on whether a press is the
        // first one.
        BarWithTwoPanes bar;
        bar.program.host().run([] { RememberSplitterPos(POINT{0, 200}); });
        bar.program.StylusDown(c.x, 107);
        bar.program.StylusUp(c.x, 107);
        EXPECT_EQ(layout.splitterPos.y, c.splitterY);
        EXPECT_EQ(topPane.window, c.swapped ? bar.inbox : bar.notes);
        EXPECT_RECT(MakeRect(0, c.splitterY, 240, c.splitterY + 14),
                    WindowRect(environment.SplitterBar));
        // Only a press on the drag area counts as moving the splitter by hand.
        EXPECT_EQ(barDrag.splitterMovedByUser, c.x <= 150);
    }
}

// The first press is 10 below the bar's top, so moving the stylus to 130 puts the bar at 120. The
// second press at 125 then notes 120, the bar's top, not its own y.
TEST(SplitterPress, TheFirstPressTakesItsOwnYForTheSwapAndLaterOnesTheBarsTop)
{
    BarWithTwoPanes bar;
    bar.program.StylusDown(50, 110);
    EXPECT_EQ(barDrag.swapY, 110);
    bar.program.StylusMove(50, 130);
    bar.program.StylusUp(50, 130);
    EXPECT_EQ(layout.splitterPos.y, 120);
    bar.program.StylusDown(50, 125);
    EXPECT_EQ(barDrag.swapY, 120);
    bar.program.StylusUp(50, 125);
}

// Each press exchanges the current position with the remembered one: from 100 with 200 remembered,
// the bar goes to 200 and 100 becomes the remembered one, and so on.
TEST(SplitterPress, TheRestoreZonePressedTwiceAlternatesBetweenTwoPositions)
{
    BarWithTwoPanes bar;
    bar.program.host().run([] { RememberSplitterPos(POINT{0, 200}); });
    const LONG expected[] = {200, 100, 200, 100};
    for (LONG y : expected) {
        // The bar moves with each press, so the stylus aims anew at its middle, 7 below its top.
        int pressY = layout.splitterPos.y + 7;
        bar.program.StylusDown(195, pressY);
        bar.program.StylusUp(195, pressY);
        EXPECT_EQ(layout.splitterPos.y, y);
        EXPECT_RECT(MakeRect(0, 26, 240, y), WindowRect(bar.notes));
    }
}

TEST(SplitterPress, ADragMovesTheBarAndThePanesAndStopsAtTheBandsEdges)
{
    BarWithTwoPanes bar;
    bar.program.StylusDown(50, 107);
    EXPECT_TRUE(barDrag.splitterDragging);
    // The position is remembered at the press, before any movement, so the restore zone can later
    // undo the whole drag.
    EXPECT_EQ(layout.rememberedSplitterPos.y, 100);
    struct {
        int stylusY;
        // The press was 7 below the bar's top, and that distance holds throughout: 187 gives 180
        // and 40 gives 33. 5 would give -2 and stops at 26; 400 would give 393 and stops at 280.
        // 157 then gives 150, so hitting an edge does not shift the grip.
        LONG splitterY;
    } const moves[] = {{187, 180}, {40, 33}, {5, 26}, {400, 280}, {157, 150}};
    for (const auto& move : moves) {
        bar.program.StylusMove(70, move.stylusY);
        EXPECT_EQ(layout.splitterPos.x, 0);
        EXPECT_EQ(layout.splitterPos.y, move.splitterY);
        EXPECT_RECT(MakeRect(0, move.splitterY, 240, move.splitterY + 14),
                    WindowRect(environment.SplitterBar));
        EXPECT_RECT(MakeRect(0, 26, 240, move.splitterY), WindowRect(bar.notes));
        EXPECT_RECT(MakeRect(0, move.splitterY + 14, 240, 294), WindowRect(bar.inbox));
    }
    // Still false after five moves: the flag is set by the release, not by the movement.
    EXPECT_FALSE(barDrag.splitterMovedByUser);
    bar.program.StylusUp(70, 157);
    EXPECT_FALSE(barDrag.splitterDragging);
    EXPECT_TRUE(barDrag.splitterMovedByUser);
    EXPECT_EQ(bar.Captured(), nullptr);
}

TEST(SplitterPress, APressAndReleaseWithoutMovingStillCountsAsADrag)
{
    BarWithTwoPanes bar;
    bar.program.StylusDown(50, 107);
    bar.program.StylusUp(50, 107);
    EXPECT_TRUE(barDrag.splitterMovedByUser);
    EXPECT_EQ(layout.splitterPos.y, 100);
}

// With autosizing off, the SIP leaves the bar visible at y 100, which the ASSERTs make sure of
// before pressing. One press falls on a preset zone and one on the drag area; neither may take the
// capture or start a drag.
TEST(SplitterPress, APressWhileTheSipIsShownDoesNothingButNoteTheSwapHeight)
{
    BarWithTwoPanes bar(true, true, [](Settings& settings) { settings.setSipAutosize(false); });
    bar.program.host().run([] { SHSipPreference(NULL, SIP_UP); });
    bar.program.Settle();
    ASSERT_TRUE(IsSipShown());
    ASSERT_EQ(layout.splitterPos.y, 100);
    ASSERT_TRUE(IsWindowVisible(environment.SplitterBar));
    // The first press notes its own y, the second the bar's top.
    struct {
        int x;
        int swapY;
    } const presses[] = {{235, 107}, {50, 100}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.x);
        int x = press.x;
        bar.program.StylusDown(x, 107);
        EXPECT_EQ(bar.Captured(), nullptr);
        EXPECT_FALSE(barDrag.splitterDragging);
        EXPECT_EQ(barDrag.swapY, press.swapY);
        bar.program.StylusUp(x, 107);
        EXPECT_EQ(layout.splitterPos.y, 100);
        EXPECT_FALSE(barDrag.splitterMovedByUser);
    }
}

// Exactly one pane is filled. The swap moves its window to the other slot and the bar to the far
// end, so the window gets the band less the bar's 14 pixels: 26 to 280 on top, 40 to 294 at the
// bottom.
TEST(SplitterPress, SwapWithOnlyOnePaneHeldSendsItsWindowAcrossToTheWholeScreen)
{
    struct {
        const char* name;
        bool top;
        LONG splitterY;
        RECT movedWindow;
    } const cases[] = {
        {"only bottom", false, 280, {0, 26, 240, 280}},
        {"only top", true, 26, {0, 40, 240, 294}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarWithTwoPanes bar(c.top, !c.top);
        HWND moved = c.top ? bar.notes : bar.inbox;
        bar.program.StylusDown(160, 107);
        bar.program.StylusUp(160, 107);
        EXPECT_EQ(layout.splitterPos.y, c.splitterY);
        EXPECT_EQ(PaneSlotOf(!c.top).window, moved);
        EXPECT_EQ(PaneSlotOf(c.top).window, nullptr);
        EXPECT_RECT(c.movedWindow, WindowRect(moved));
    }
}

// The five presses cover zones 1 to 4 and the drag area; the swap zone is left out because it does
// act with one pane empty. The capture taken at the press must be given back at the release even
// though nothing moved.
TEST(SplitterPress, APresetZoneWithAPaneEmptyDoesNothingButHoldsTheCapture)
{
    BarWithTwoPanes bar(true, false);
    for (int x : {235, 215, 195, 175, 50}) {
        SCOPED_TRACE(x);
        bar.program.StylusDown(x, 107);
        EXPECT_EQ(bar.Captured(), environment.SplitterBar);
        bar.program.StylusUp(x, 107);
        EXPECT_EQ(bar.Captured(), nullptr);
        EXPECT_EQ(layout.splitterPos.y, 100);
        EXPECT_FALSE(barDrag.splitterMovedByUser);
    }
}

} // namespace

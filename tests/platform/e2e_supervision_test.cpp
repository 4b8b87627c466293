// Captured applications that go their own way: resizing, opening and closing windows,
// dying, other applications and the SIP coming to the front; and the two-pane picture.
#include "e2e_support.h"

using namespace e2e;

namespace {

// The work area plus 26 rows above it and 26 below: kWholeWorkArea runs from y 26 to 294, this
// from 0 to 320. A window with this rectangle therefore shows that nothing is confining it.
constexpr Rect kWholeScreen = {0, 0, 240, 320};

TEST(Supervision, AnApplicationThatResizesItselfIsPutBackIntoItsPane)
{
    // The constructor runs the script, so the checks below only read the snapshots it left behind.
    // They can be reordered freely, but a file name used here must match one the script writes.
    Scenario s("stubborn_in_pane.script");
    // Ends the test with the run's errors as the message; going on would mean reading dumps that a
    // failed script may not have written.
    ASSERT_SCENARIO_RAN(s);
    // rect() gives all -1 for a missing window, so each comparison of this kind also proves that
    // the window exists.
    EXPECT_EQ(DeviceState(s.dump("free.json")).rect("Stubborn.MainWnd"), kWholeScreen);
    for (const char* held : {"captured.json", "held.json"}) {
        SCOPED_TRACE(held);
        DeviceState state(s.dump(held));
        // With the bar at 280 the window gets y 26 to 280 and the bar 280 to 294, so together they
        // fill the work area exactly.
        EXPECT_EQ(state.rect("Stubborn.MainWnd"), topWindowAt(kSplitBottom));
        EXPECT_EQ(state.rect("TDSplitter"), barAt(kSplitBottom));
        EXPECT_TRUE(state.visible("TDSplitter"));
    }
    // Keeps the loop above meaningful: the second snapshot must be at least 2500 later on the
    // device's clock, so the window is shown to stay in its pane and not just to have been there
    // at one moment.
    EXPECT_GE(DeviceState(s.dump("held.json")).raw()["time"].get<int>(),
              DeviceState(s.dump("captured.json")).raw()["time"].get<int>() + 2500);
    // Released, it has the work area and then takes the screen again.
    DeviceState released(s.dump("released.json"));
    EXPECT_EQ(released.rect("Stubborn.MainWnd"), kWholeWorkArea);
    EXPECT_FALSE(released.visible("TDSplitter"));
    EXPECT_EQ(DeviceState(s.dump("free_again.json")).rect("Stubborn.MainWnd"), kWholeScreen);
}

TEST(Supervision, AfterTheFirstPressSwapsThePanesStubbornIsHeldInItsNewPane)
{
    Scenario s("swap_first_press.script");
    ASSERT_SCENARIO_RAN(s);
    // The first press ever on the bar gives the swap its own y, 160, not the bar's 153.
    for (const char* dump : {"swapped.json", "held.json"}) {
        SCOPED_TRACE(dump);
        DeviceState state(s.dump(dump));
        // Worked out for 160: Notes has y 26 to 160, the bar 160 to 174 and Stubborn 174 to 294.
        EXPECT_EQ(state.rect("TDSplitter"), barAt(160));
        EXPECT_EQ(state.rect("Notes.MainWnd"), topWindowAt(160));
        EXPECT_EQ(state.rect("Stubborn.MainWnd"), bottomWindowAt(160));
    }
    // Moving the bar up to 100 must resize both panes, which leaves Stubborn the larger one, from
    // 114 to 294.
    DeviceState dragged(s.dump("dragged.json"));
    EXPECT_EQ(dragged.rect("TDSplitter"), barAt(100));
    EXPECT_EQ(dragged.rect("Notes.MainWnd"), topWindowAt(100));
    EXPECT_EQ(dragged.rect("Stubborn.MainWnd"), bottomWindowAt(100));
    // Menu levels count from 0, so this is the submenu opened from the first menu. MenuItem
    // equality also covers the grayed and checked flags, which default to false here, so both
    // entries must be enabled and unchecked. The top pane's entry has id 40019, the bottom pane's
    // 40018, whichever application is in it.
    EXPECT_EQ(DeviceState(s.dump("release_menu.json")).menu(1),
              (std::vector<MenuItem>{{"Release [Notes]", 40019}, {"Release [Stubborn]", 40018}}));
}

// One setting of Auto Capture: the script that runs with it, and the two results that differ
// between the settings. What the test checks outside these fields must hold for both.
struct NewMessageCase {
    const char* script;
    Rect composeRect;           // where New Message opens
    const char* bottomPaneName; // the bottom Release entry while it is open
};

class NewMessage : public testing::TestWithParam<NewMessageCase> {};

// With Auto Capture on, New Message takes over Inbox's pane; with it off, it opens over the
// whole work area and the pane keeps Inbox. Either way ok leaves Inbox in its pane.
TEST_P(NewMessage, InboxNewMessageAndOkKeepInboxInItsPane)
{
    const NewMessageCase& c = GetParam();
    Scenario s(c.script);
    ASSERT_SCENARIO_RAN(s);
    DeviceState compose(s.dump("compose.json"));
    EXPECT_EQ(compose.foregroundClass(), "Inbox.ComposeWnd");
    // Either the bottom pane, y 167 to 294, or the whole work area, y 26 to 294.
    EXPECT_EQ(compose.rect("Inbox.ComposeWnd"), c.composeRect);
    EXPECT_EQ(compose.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(compose.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    // Holds in both cases: Inbox's main window keeps its rectangle even while New Message has
    // taken over the pane and lies on top of it.
    EXPECT_EQ(compose.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    // The std::string is needed because two plain C strings cannot be joined with +.
    EXPECT_EQ(DeviceState(s.dump("compose_release_menu.json")).menu(1),
              (std::vector<MenuItem>{{"Release [Notes]", 40019},
                                     {std::string("Release [") + c.bottomPaneName + "]", 40018}}));

    DeviceState back(s.dump("back.json"));
    // exists() ignores visibility, so the window must be gone from the device, not merely hidden.
    EXPECT_FALSE(back.exists("Inbox.ComposeWnd"));
    EXPECT_EQ(back.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(back.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_TRUE(back.visible("TDSplitter"));
    // The expected entry is a fixed Inbox, not the case's bottomPaneName: with Auto Capture on,
    // the pane has to go back from New Message to Inbox.
    EXPECT_EQ(DeviceState(s.dump("back_release_menu.json")).menu(1),
              (std::vector<MenuItem>{{"Release [Notes]", 40019}, {"Release [Inbox]", 40018}}));
}

INSTANTIATE_TEST_SUITE_P(Supervision, NewMessage,
                         testing::Values(NewMessageCase{"inbox_new_message.script",
                                                        bottomWindowAt(kSplitMiddle),
                                                        "New Message"},
                                         NewMessageCase{"inbox_new_message_no_autocapture.script",
                                                        kWholeWorkArea, "Inbox"}),
                         [](const testing::TestParamInfo<NewMessageCase>& info) {
                             // Case names must be unique within the suite, and this yields only
                             // two, so a further case needs its own way to be named. The
                             // std::string makes == compare the text, not the pointers.
                             return std::string(info.param.bottomPaneName) == "Inbox"
                                        ? "AutoCaptureOff"
                                        : "AutoCaptureOn";
                         });

// The Today screen is a shell window, not an ordinary application, yet it must take a pane like
// one and come out again with the full work area.
TEST(Supervision, TheTodayScreenIsFittedIntoThePaneAndReleasedAsToday)
{
    Scenario s("capture_today.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState captured(s.dump("captured.json"));
    EXPECT_EQ(captured.rect("DesktopExplorerWindow"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(captured.rect("Notes.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(captured.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_TRUE(captured.visible("TDSplitter"));
    // ExpectEye asserts the picture's width inside a helper, so a failure there leaves the helper
    // only and the checks below still run.
    ExpectEye(s.picture("captured.png"));
    EXPECT_EQ(DeviceState(s.dump("release_menu.json")).menu(1),
              (std::vector<MenuItem>{{"Release [Today]", 40019}, {"Release [Notes]", 40018}}));
    DeviceState released(s.dump("released.json"));
    EXPECT_EQ(released.rect("DesktopExplorerWindow"), kWholeWorkArea);
    // With the top pane released the split is at 26, so Notes gets everything under the 14-pixel
    // bar, y 40 to 294.
    EXPECT_EQ(released.rect("Notes.MainWnd"), bottomWindowAt(kSplitTop));
    EXPECT_EQ(released.foregroundClass(), "Notes.MainWnd");
}

// Closes the two captured windows in turn: after the first the other application gets the space,
// after the second there is nothing left to split and the bar goes away.
TEST(Supervision, ClosingACapturedWindowReleasesItsPane)
{
    Scenario s("close_captured_window.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState topClosed(s.dump("top_closed.json"));
    EXPECT_FALSE(topClosed.running("notes.exe"));
    // running() is also false for an image that was never started; the exit code proves that Notes
    // ran and ended normally.
    EXPECT_EQ((*topClosed.process("notes.exe"))["exitCode"], 0);
    EXPECT_EQ(topClosed.rect("TDSplitter"), barAt(kSplitTop));
    EXPECT_EQ(topClosed.rect("Inbox.MainWnd"), bottomWindowAt(kSplitTop));
    EXPECT_EQ(topClosed.foregroundClass(), "Inbox.MainWnd");

    DeviceState bothClosed(s.dump("both_closed.json"));
    // Tandemo must outlive its last captured window: the bar is hidden, but the process keeps
    // running.
    EXPECT_FALSE(bothClosed.visible("TDSplitter"));
    EXPECT_TRUE(bothClosed.running("tandemo.exe"));
    EXPECT_EQ(bothClosed.foregroundClass(), "DesktopExplorerWindow");
    DeviceState menu(s.dump("menu.json"));
    // A missing item comes back from menuItem() with grayed false, so this fails as well if the
    // entry is not in the menu at all.
    EXPECT_TRUE(menu.menuItem(0, "Show Applications").grayed);
}

// Unlike an orderly close, a kill does not release the pane. The test follows the stale pane from
// there through release, reuse and Tandemo's exit.
TEST(Supervision, AKilledApplicationLeavesTandemoWorking)
{
    Scenario s("kill_captured_app.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState killed(s.dump("killed.json"));
    EXPECT_FALSE(killed.running("notes.exe"));
    // A killed process has a null exit code in the dump, where a closed one has 0; this confirms
    // that the script really took the abrupt path.
    EXPECT_TRUE((*killed.process("notes.exe"))["exitCode"].is_null());
    EXPECT_FALSE(killed.exists("Notes.MainWnd"));
    EXPECT_TRUE(killed.running("tandemo.exe"));
    // Inbox has not been given the freed space: it is still at y 167 to 294.
    EXPECT_EQ(killed.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));

    // The top pane still names the vanished window, which has no title any more.
    EXPECT_EQ(DeviceState(s.dump("release_menu.json")).menu(1),
              (std::vector<MenuItem>{{"Release [<untitled>]", 40019}, {"Release [Inbox]", 40018}}));
    // Release Top gives Inbox the screen; releasing the vanished window itself does nothing.
    DeviceState released(s.dump("release_vanished.json"));
    EXPECT_TRUE(released.running("tandemo.exe"));
    EXPECT_EQ(released.rect("TDSplitter"), barAt(kSplitTop));
    EXPECT_EQ(released.rect("Inbox.MainWnd"), bottomWindowAt(kSplitTop));
    EXPECT_EQ(released.foregroundClass(), "Inbox.MainWnd");

    // A new Notes goes into the top pane where the splitter is; the middle button shares.
    DeviceState recaptured(s.dump("recaptured.json"));
    // With the bar at 26 the top window runs from y 26 to 26, so Notes is captured with no height
    // until the split moves.
    EXPECT_EQ(recaptured.rect("Notes.MainWnd"), topWindowAt(kSplitTop));
    DeviceState middle(s.dump("middle_again.json"));
    EXPECT_EQ(middle.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(middle.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(middle.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));

    DeviceState exited(s.dump("exited.json"));
    EXPECT_EQ((*exited.process("tandemo.exe"))["exitCode"], 0);
    // Leaving Tandemo gives both applications the full work area, so their windows now overlap
    // instead of sharing it.
    EXPECT_EQ(exited.rect("Notes.MainWnd"), kWholeWorkArea);
    EXPECT_EQ(exited.rect("Inbox.MainWnd"), kWholeWorkArea);
}

TEST(Supervision, AnotherApplicationInFrontHidesTheBarADialogDoesNot)
{
    Scenario s("foreground_hides_bar.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState calendar(s.dump("calendar.json"));
    EXPECT_EQ(calendar.foregroundClass(), "Calendar.View");
    // Both checks are needed: visible() is false for a missing window too, and the bar must be
    // hidden, not destroyed.
    EXPECT_TRUE(calendar.exists("TDSplitter"));
    EXPECT_FALSE(calendar.visible("TDSplitter"));
    // The panes stay where they were behind it.
    EXPECT_EQ(calendar.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(calendar.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    emutest::Picture picture = s.picture("calendar.png");
    ExpectEye(picture);
    // These are the last 90 columns, the bar's five button zones of 18 pixels each, in rows 153 to
    // 167. ExpectBarDrawnAt demands at least three colours for a zone with a glyph, so two at most
    // means that no button shows through.
    EXPECT_LE(coloursIn(picture, {150, kSplitMiddle, 240, kSplitMiddle + kBarHeight}).size(), 2u);

    DeviceState notes(s.dump("notes_again.json"));
    EXPECT_EQ(notes.foregroundClass(), "Notes.MainWnd");
    // The order is from the top down, so the bar must be back above both panes. Windows of classes
    // outside kPaneClasses, such as Calendar's, are left out.
    EXPECT_EQ(notes.visibleOrder(kPaneClasses),
              (std::vector<std::string>{"TDSplitter", "Notes.MainWnd", "Inbox.MainWnd"}));

    DeviceState find(s.dump("find.json"));
    EXPECT_EQ(find.foregroundClass(), "Find.Dialog");
    // The foreground window is a dialog and not a pane's main window, yet the bar must stay in
    // view and in place.
    EXPECT_TRUE(find.visible("TDSplitter"));
    EXPECT_EQ(find.rect("TDSplitter"), barAt(kSplitMiddle));
}

// The SIP's effect depends on which pane is in front, so the test shows and hides it once for
// each. Only the bar and the front pane's window move, and hiding it must restore the middle
// split.
TEST(Supervision, TheSipShownForAPaneGivesThatPaneTheScreenAboveIt)
{
    Scenario s("sip_moves_bar.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState before(s.dump("before.json"));
    EXPECT_EQ(before.foregroundClass(), "Notes.MainWnd");
    EXPECT_EQ(before.rect("TDSplitter"), barAt(kSplitMiddle));

    // An 80-pixel SIP at (0, 214, 240, 294): the bar at y 201, Notes above it, Inbox as it was.
    DeviceState shown(s.dump("sip_shown.json"));
    EXPECT_EQ(shown.raw()["sip"]["visible"], true);
    EXPECT_EQ(shown.raw()["sip"]["rect"], json::array({0, 214, 240, 294}));
    // The bar covers y 201 to 215 and the SIP starts at 214, so they overlap by one row.
    EXPECT_EQ(shown.rect("TDSplitter"), barAt(201));
    EXPECT_EQ(shown.rect("Notes.MainWnd"), topWindowAt(201));
    // The bottom pane is not squeezed: it keeps y 167 to 294 and lies partly behind the bar and
    // the SIP.
    EXPECT_EQ(shown.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    // The SIP, topmost, covers the bar's last row.
    EXPECT_EQ(barStrip(s.picture("sip_shown.png"), 201, kBarHeight - 1),
              barStrip(s.picture("before.png"), kSplitMiddle, kBarHeight - 1));

    DeviceState hidden(s.dump("sip_hidden.json"));
    EXPECT_EQ(hidden.raw()["sip"]["visible"], false);
    EXPECT_EQ(hidden.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(hidden.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(hidden.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));

    // For Inbox below: the bar at the top, Inbox from 40 to the SIP, Notes as it was.
    DeviceState bottom(s.dump("sip_shown_bottom.json"));
    EXPECT_EQ(bottom.foregroundClass(), "Inbox.MainWnd");
    EXPECT_EQ(bottom.rect("TDSplitter"), barAt(kSplitTop));
    // Spelled out because bottomWindowAt() ends at 294 whatever the bar's position, while here the
    // window must stop at the SIP's top, 214. The 40 is the bar's top, 26, plus its height, 14.
    EXPECT_EQ(bottom.rect("Inbox.MainWnd"), (Rect{0, 40, 240, 214}));
    EXPECT_EQ(bottom.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    DeviceState bottomHidden(s.dump("sip_hidden_bottom.json"));
    EXPECT_EQ(bottomHidden.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(bottomHidden.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(bottomHidden.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
}

// The counterpart of the test above: when the SIP is not for a pane's application, the middle
// split must hold both while it is shown and after it is hidden.
TEST(Supervision, ASipForAnotherApplicationLeavesThePanesAlone)
{
    Scenario s("sip_other_application.script");
    ASSERT_SCENARIO_RAN(s);
    for (const char* file : {"sip_shown.json", "sip_hidden.json"}) {
        SCOPED_TRACE(file);
        DeviceState state(s.dump(file));
        EXPECT_EQ(state.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
        EXPECT_EQ(state.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    }
}

TEST(Supervision, TheEyeIsDraggedByALongPressAndItsPlaceIsSaved)
{
    Scenario s("eye_drag.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState dragged(s.dump("dragged.json"));
    // The eye keeps its size of 16 by 16, so a top left corner of (100, 120) puts the other corner
    // at (116, 136).
    EXPECT_EQ(dragged.rect("TDFloat"), (Rect{100, 120, 116, 136}));
    EXPECT_EQ(dragged.raw()["beeps"], 1);
    // The long press must end as a drag, without also opening the eye's menu.
    EXPECT_EQ(dragged.openMenus(), 0u);
    // Drawn there: navy corners of its frame.
    emutest::Picture picture = s.picture("dragged.png");
    EXPECT_EQ(picture.pixel(100, 120), 0x000080u);
    // Right and bottom edges are exclusive, so the last pixel of the eye is (115, 135), not (116,
    // 136).
    EXPECT_EQ(picture.pixel(115, 135), 0x000080u);
    // The menu is centred on the eye's middle.
    DeviceState opened(s.dump("menu.json"));
    ASSERT_EQ(opened.openMenus(), 1u);
    // "#32768" is the window class that Windows gives its popup menus.
    Rect menu = opened.rect("#32768");
    // The eye's middle is 100 + 8 = 108; one pixel of slack allows for a menu of odd width, whose
    // centre is rounded by the division.
    EXPECT_LE(std::abs((menu[0] + menu[2]) / 2 - 108), 1);
    // Kept in a variable of its own because `saved` below is a reference into it.
    const json exited = s.dump("exited.json");
    const json& saved = exited["registry"]["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"];
    // The data is the bytes in hex, two 32-bit values with the low byte first: 64 00 00 00 is 100
    // and 78 00 00 00 is 120.
    EXPECT_EQ(saved["Eye Position"]["data"], "6400000078000000"); // (100, 120)
}

TEST(Supervision, TheTwoPanePictureShowsNotesAboveInboxBelow)
{
    Scenario s("readme_screenshot.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState state(s.dump("two_panes.json"));
    // The lines are separated by \r\n, as a Windows edit control stores them.
    EXPECT_EQ(state.editText("Notes.MainWnd"), "Shopping list:\r\n- bread\r\n- apples\r\n- coffee");
    EXPECT_EQ(state.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(state.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(state.foregroundClass(), "Notes.MainWnd");
    emutest::Picture picture = s.picture("two_panes.png");
    ExpectEye(picture);
    // 26 is the top of Notes's window; HasTextAt looks for a dark pixel in the 16 rows from there,
    // within the left 120 columns.
    EXPECT_TRUE(HasTextAt(picture, 26));
    // A point in the bottom pane, ten rows above its lower edge at 294, which must show the grey
    // and not the background of a window above it.
    EXPECT_EQ(picture.pixel(200, 284), kStatusGrey);
}

} // namespace

// Tandemo's main job driven through scripts as a user drives it with the stylus: captures,
// the bar, releases, the menu's commands; checked on the dumps and the screenshots.
#include "e2e_support.h"

using namespace e2e;

namespace {

using Items = std::vector<MenuItem>;

TEST(MainJob, CapturesTheWindowInFrontIntoTheTopThenTheBottomPane)
{
    Scenario s("capture_two_panes.script");
    ASSERT_SCENARIO_RAN(s);

    // Nothing captured yet.
    DeviceState emptyMenu(s.dump("empty_menu.json"));
    EXPECT_EQ(emptyMenu.menuItem(0, "Show Applications"),
              (MenuItem{"Show Applications", 40008, true}));
    EXPECT_EQ(DeviceState(s.dump("empty_capture_menu.json")).menu(1),
              (Items{{"Capture Top", 40004}, {"Capture Bottom", 40005}}));
    EXPECT_EQ(DeviceState(s.dump("empty_release_menu.json")).menu(1),
              (Items{{"Release [Empty]", 40019, true}, {"Release [Empty]", 40018, true}}));
    DeviceState grayedChosen(s.dump("empty_release_chosen.json"));
    EXPECT_FALSE(grayedChosen.visible("TDSplitter"));
    EXPECT_EQ(grayedChosen.rect("Notes.MainWnd"), kWholeWorkArea);

    // Capture Top with both panes empty: the splitter at the bottom, Notes above it.
    DeviceState top(s.dump("top.json"));
    EXPECT_EQ(top.rect("TDSplitter"), barAt(kSplitBottom));
    EXPECT_EQ(top.rect("Notes.MainWnd"), topWindowAt(kSplitBottom));
    EXPECT_EQ(top.foregroundClass(), "Notes.MainWnd");
    EXPECT_EQ(top.visibleOrder(kPaneClasses),
              (std::vector<std::string>{"TDSplitter", "Notes.MainWnd"}));
    EXPECT_EQ(top.editText("Notes.MainWnd"), "Top pane");
    EXPECT_EQ(DeviceState(s.dump("top_release_menu.json")).menu(1),
              (Items{{"Release [Notes]", 40019}, {"Release [Empty]", 40018, true}}));
    // Notes in front is in a pane: neither Capture item is offered, Capture Top is checked.
    EXPECT_EQ(DeviceState(s.dump("top_capture_menu.json")).menu(1),
              (Items{{"Capture Top", 40004, true, true}, {"Capture Bottom", 40005, true, false}}));

    // Capture Bottom of Inbox: the splitter in the middle, Inbox below it and in front.
    DeviceState both(s.dump("both.json"));
    EXPECT_EQ(both.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(both.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(both.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(both.foregroundClass(), "Inbox.MainWnd");
    EXPECT_EQ(both.visibleOrder(kPaneClasses),
              (std::vector<std::string>{"TDSplitter", "Inbox.MainWnd", "Notes.MainWnd"}));
    // From the top: the eye, the SIP button, the task bar, then the bar above both panes.
    EXPECT_EQ(
        both.visibleOrder({"TDFloat", "MS_SIPBUTTON", "HHTaskBar", "TDSplitter", "Inbox.MainWnd",
                           "Notes.MainWnd", "DesktopExplorerWindow"}),
        (std::vector<std::string>{"TDFloat", "MS_SIPBUTTON", "HHTaskBar", "TDSplitter",
                                  "Inbox.MainWnd", "Notes.MainWnd", "DesktopExplorerWindow"}));
    EXPECT_EQ(both.rect("TDFloat"), kEye);
    EXPECT_EQ(DeviceState(s.dump("both_release_menu.json")).menu(1),
              (Items{{"Release [Notes]", 40019}, {"Release [Inbox]", 40018}}));

    // On screen: the same bar at y 280 and then at y 153; Notes' text above it; with one
    // pane the screen above the bar is Notes', with two Inbox's grey status bar lies above
    // the bottom of the work area.
    emutest::Picture one = s.picture("top.png");
    emutest::Picture two = s.picture("both.png");
    ExpectEye(one);
    ExpectEye(two);
    std::vector<uint32_t> bar = barStrip(one, kSplitBottom);
    ExpectBarDrawnAt(two, kSplitMiddle, bar);
    EXPECT_TRUE(HasTextAt(one, 26));
    EXPECT_TRUE(HasTextAt(two, 26));
    EXPECT_EQ(one.pixel(200, 200), kWhite);
    EXPECT_EQ(two.pixel(200, 200), kWhite); // Inbox's list
    EXPECT_EQ(two.pixel(200, 284), kStatusGrey);
    EXPECT_NE(one.pixel(200, 284), kStatusGrey); // the bar lies there with one pane
    EXPECT_NE(barStrip(two, kSplitBottom), bar);
}

TEST(MainJob, CaptureBottomFirstPutsTheSplitterAtTheTop)
{
    Scenario s("capture_bottom_first.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState bottom(s.dump("bottom.json"));
    EXPECT_EQ(bottom.rect("TDSplitter"), barAt(kSplitTop));
    EXPECT_EQ(bottom.rect("Notes.MainWnd"), bottomWindowAt(kSplitTop));
    DeviceState both(s.dump("both.json"));
    EXPECT_EQ(both.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(both.rect("Inbox.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(both.rect("Notes.MainWnd"), bottomWindowAt(kSplitMiddle));

    // The SIP up for Notes below: the bar at the top, Notes down to the SIP. A press on the
    // middle button and a drag change nothing while it is up.
    for (const char* dump : {"sip_shown.json", "sip_pressed.json"}) {
        SCOPED_TRACE(dump);
        DeviceState state(s.dump(dump));
        EXPECT_EQ(state.rect("TDSplitter"), barAt(kSplitTop));
        EXPECT_EQ(state.rect("Notes.MainWnd"), (Rect{0, 40, 240, 214}));
        EXPECT_EQ(state.rect("Inbox.MainWnd"), topWindowAt(kSplitMiddle));
        EXPECT_EQ(state.raw()["capture"], 0);
    }
    DeviceState hidden(s.dump("sip_hidden.json"));
    EXPECT_EQ(hidden.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(hidden.rect("Notes.MainWnd"), bottomWindowAt(kSplitMiddle));
}

struct DragStep {
    const char* dump;
    int barY;
};

TEST(MainJob, DraggingTheBarMovesItWithinItsBandAndRefitsBothPanes)
{
    Scenario s("splitter_drag.script");
    ASSERT_SCENARIO_RAN(s);
    const DragStep steps[] = {
        {"drag_up.json", 93},            // grabbed 7 below its top, let go at y 100
        {"drag_above_top.json", 26},     // stopped at the top limit
        {"drag_below_bottom.json", 280}, // stopped at the bottom limit
        {"drag_back.json", 208},
    };
    for (const DragStep& step : steps) {
        SCOPED_TRACE(step.dump);
        DeviceState state(s.dump(step.dump));
        EXPECT_EQ(state.rect("TDSplitter"), barAt(step.barY));
        EXPECT_TRUE(state.visible("TDSplitter"));
        EXPECT_EQ(state.rect("Notes.MainWnd"), topWindowAt(step.barY));
        EXPECT_EQ(state.rect("Inbox.MainWnd"), bottomWindowAt(step.barY));
    }
    std::vector<uint32_t> bar = barStrip(s.picture("drag_above_top.png"), kSplitTop);
    ExpectBarDrawnAt(s.picture("drag_back.png"), 208, bar);

    // A second Notes captured into the top pane keeps the dragged splitter; the first one
    // gets the whole work area back.
    DeviceState recaptured(s.dump("recapture.json"));
    EXPECT_EQ(recaptured.rect("TDSplitter"), barAt(208));
    EXPECT_EQ(DeviceState::rectOf(recaptured.windowOf("notes.exe", "Notes.MainWnd")),
              topWindowAt(208));
    EXPECT_EQ(recaptured.rect("Inbox.MainWnd"), bottomWindowAt(208));
    const json* first = nullptr;
    for (const json& window : recaptured.raw()["windows"]) {
        if (window["class"] == "Notes.MainWnd" &&
            &window != recaptured.windowOf("notes.exe", "Notes.MainWnd"))
            first = &window;
    }
    EXPECT_EQ(DeviceState::rectOf(first), kWholeWorkArea);

    // Release Bottom forgets the drag (the top pane's Notes gets the screen above the bar at
    // the bottom); capturing Inbox into the empty pane then places the splitter again.
    DeviceState released(s.dump("released.json"));
    EXPECT_EQ(released.rect("TDSplitter"), barAt(kSplitBottom));
    EXPECT_EQ(released.rect("Inbox.MainWnd"), kWholeWorkArea);
    DeviceState placed(s.dump("placed_again.json"));
    EXPECT_EQ(placed.rect("TDSplitter"), barAt(kSplitMiddle));
    EXPECT_EQ(placed.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));
    EXPECT_EQ(DeviceState::rectOf(placed.windowOf("notes.exe", "Notes.MainWnd")),
              topWindowAt(kSplitMiddle));
}

struct ButtonStep {
    const char* dump;
    int barY;
    const char* topClass;
    const char* bottomClass;
};

TEST(MainJob, TheFiveBarButtonsPlaceTheSplitterAndSwapThePanes)
{
    Scenario s("splitter_buttons.script");
    ASSERT_SCENARIO_RAN(s);
    const ButtonStep steps[] = {
        {"zone1_top.json", kSplitTop, "Notes.MainWnd", "Inbox.MainWnd"},              // x 239
        {"zone2_bottom.json", kSplitBottom, "Notes.MainWnd", "Inbox.MainWnd"},        // x 205
        {"zone3_restore.json", kSplitTop, "Notes.MainWnd", "Inbox.MainWnd"},          // x 204
        {"zone3_restore_again.json", kSplitBottom, "Notes.MainWnd", "Inbox.MainWnd"}, // x 187
        {"zone4_middle.json", kSplitMiddle, "Notes.MainWnd", "Inbox.MainWnd"},        // x 186
        {"zone5_swap.json", kSplitMiddle, "Inbox.MainWnd", "Notes.MainWnd"},          // x 151
        {"drag_area_press.json", kSplitMiddle, "Inbox.MainWnd", "Notes.MainWnd"},     // x 150
    };
    for (const ButtonStep& step : steps) {
        SCOPED_TRACE(step.dump);
        DeviceState state(s.dump(step.dump));
        EXPECT_EQ(state.rect("TDSplitter"), barAt(step.barY));
        EXPECT_EQ(state.rect(step.topClass), topWindowAt(step.barY));
        EXPECT_EQ(state.rect(step.bottomClass), bottomWindowAt(step.barY));
        EXPECT_EQ(state.openMenus(), 0u);
    }
    std::vector<uint32_t> bar = barStrip(s.picture("middle.png"), kSplitMiddle);
    ExpectBarDrawnAt(s.picture("zone1_top.png"), kSplitTop, bar);
    ExpectBarDrawnAt(s.picture("zone2_bottom.png"), kSplitBottom, bar);
    // After the swap Inbox's grey status bar is just above the bar, where Notes was white.
    emutest::Picture swapped = s.picture("zone5_swap.png");
    ExpectBarDrawnAt(swapped, kSplitMiddle, bar);
    EXPECT_EQ(s.picture("middle.png").pixel(200, 143), kWhite);
    EXPECT_EQ(swapped.pixel(200, 143), kStatusGrey);
}

TEST(MainJob, SwapWithOnePaneMovesItsWindowAcrossAndGivesItTheScreen)
{
    Scenario s("swap_one_pane.script");
    ASSERT_SCENARIO_RAN(s);
    // Zone 1 with the bottom pane empty does nothing.
    DeviceState unchanged(s.dump("one_pane_top_button.json"));
    EXPECT_EQ(unchanged.rect("TDSplitter"), barAt(kSplitBottom));
    EXPECT_EQ(unchanged.rect("Notes.MainWnd"), topWindowAt(kSplitBottom));
    // Swap: to the bottom pane with the splitter at the top, and back.
    DeviceState bottom(s.dump("swapped_to_bottom.json"));
    EXPECT_EQ(bottom.rect("TDSplitter"), barAt(kSplitTop));
    EXPECT_EQ(bottom.rect("Notes.MainWnd"), bottomWindowAt(kSplitTop));
    DeviceState top(s.dump("swapped_to_top.json"));
    EXPECT_EQ(top.rect("TDSplitter"), barAt(kSplitBottom));
    EXPECT_EQ(top.rect("Notes.MainWnd"), topWindowAt(kSplitBottom));
}

struct ReleaseCase {
    const char* script;
    const char* released;
    const char* kept;
    int barY;
    Rect keptRect;
};

class Release : public testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, TheOtherPaneGetsTheScreenAndComesToTheFront)
{
    const ReleaseCase& c = GetParam();
    Scenario s(c.script);
    ASSERT_SCENARIO_RAN(s);
    DeviceState before(s.dump("before.json"));
    EXPECT_EQ(before.foregroundClass(), c.released);

    DeviceState first(s.dump("first_released.json"));
    EXPECT_EQ(first.rect(c.released), kWholeWorkArea);
    EXPECT_EQ(first.rect("TDSplitter"), barAt(c.barY));
    EXPECT_EQ(first.rect(c.kept), c.keptRect);
    EXPECT_EQ(first.foregroundClass(), c.kept);
    EXPECT_EQ(first.visibleOrder(kPaneClasses),
              (std::vector<std::string>{"TDSplitter", c.kept, c.released}));

    // The last pane released: the bar goes, both windows have the whole work area.
    DeviceState both(s.dump("both_released.json"));
    EXPECT_FALSE(both.visible("TDSplitter"));
    EXPECT_EQ(both.rect("Notes.MainWnd"), kWholeWorkArea);
    EXPECT_EQ(both.rect("Inbox.MainWnd"), kWholeWorkArea);
}

INSTANTIATE_TEST_SUITE_P(
    MainJob, Release,
    testing::Values(ReleaseCase{"release_top.script", "Notes.MainWnd", "Inbox.MainWnd", kSplitTop,
                                bottomWindowAt(kSplitTop)},
                    ReleaseCase{"release_bottom.script", "Inbox.MainWnd", "Notes.MainWnd",
                                kSplitBottom, topWindowAt(kSplitBottom)}),
    [](const testing::TestParamInfo<ReleaseCase>& info) {
        return std::string(info.param.released) == "Notes.MainWnd" ? "Top" : "Bottom";
    });

TEST(MainJob, ShowApplicationsAndSwitchTo)
{
    Scenario s("show_applications_switch_to.script");
    ASSERT_SCENARIO_RAN(s);
    // Today in front hides the bar; Show Applications brings the top pane's Notes back.
    DeviceState today(s.dump("today.json"));
    EXPECT_EQ(today.foregroundClass(), "DesktopExplorerWindow");
    EXPECT_FALSE(today.visible("TDSplitter"));
    EXPECT_FALSE(DeviceState(s.dump("today_menu.json")).menuItem(0, "Show Applications").grayed);
    DeviceState shown(s.dump("shown.json"));
    EXPECT_EQ(shown.foregroundClass(), "Notes.MainWnd");
    EXPECT_EQ(shown.visibleOrder(kPaneClasses),
              (std::vector<std::string>{"TDSplitter", "Notes.MainWnd", "Inbox.MainWnd"}));
    EXPECT_EQ(shown.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));

    // Two Notes, Calendar (titled through its owner), Inbox and the desktop: one item a
    // title, sorted, Today for "Desktop"; the ids go on rising at the next opening.
    auto texts = [](const Items& items) {
        std::vector<std::string> found;
        for (const MenuItem& item : items)
            found.push_back(item.text);
        return found;
    };
    Items first = DeviceState(s.dump("switch_first.json")).menu(1);
    Items second = DeviceState(s.dump("switch_second.json")).menu(1);
    const std::vector<std::string> expected = {"Calendar", "Inbox", "Notes", "Today"};
    EXPECT_EQ(texts(first), expected);
    EXPECT_EQ(texts(second), expected);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_GE(first[0].id, 50000);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_EQ(first[i].id, first[i - 1].id + 1);
        EXPECT_EQ(second[i].id, second[i - 1].id + 1);
    }
    EXPECT_EQ(second[0].id, first.back().id + 1);

    // Switching to Inbox brings the captured panes back with the bar; Notes then goes to the
    // frontmost window of that title, the captured one.
    DeviceState inbox(s.dump("switched_to_inbox.json"));
    EXPECT_EQ(inbox.foregroundClass(), "Inbox.MainWnd");
    EXPECT_TRUE(inbox.visible("TDSplitter"));
    DeviceState notes(s.dump("switched_to_notes.json"));
    EXPECT_EQ(notes.foreground(), (*inbox.topLevel("Notes.MainWnd"))["hwnd"].get<long>());
    EXPECT_EQ(notes.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_TRUE(notes.visible("TDSplitter"));
    // Calendar's item switches to its untitled view, not to the hidden owner that gave the
    // title; another application in front hides the bar.
    DeviceState calendar(s.dump("switched_to_calendar.json"));
    EXPECT_EQ(calendar.foregroundClass(), "Calendar.View");
    EXPECT_FALSE(calendar.visible("TDSplitter"));
}

struct EditStep {
    const char* dump;
    const char* text;
};

TEST(MainJob, EditCommandsReachNotesInFront)
{
    Scenario s("notes_edit_keys.script");
    ASSERT_SCENARIO_RAN(s);
    const EditStep steps[] = {
        {"typed.json", "Hello world"},
        {"copied.json", "Hello world"}, // Select All, Copy
        {"deleted.json", ""},           // Delete takes the selection
        {"pasted_twice.json", "Hello worldHello world"},
        {"undone.json", "Hello world"}, // Undo takes the last paste back
        {"cut.json", ""},               // Select All, Cut
        {"cut_pasted.json", "Hi Hello world"},
    };
    for (const EditStep& step : steps) {
        SCOPED_TRACE(step.dump);
        DeviceState state(s.dump(step.dump));
        EXPECT_EQ(state.editText("Notes.MainWnd"), step.text);
        EXPECT_EQ(state.foregroundClass(), "Notes.MainWnd");
        EXPECT_EQ(state.rect("Notes.MainWnd"), topWindowAt(kSplitBottom));
    }
}

struct ExitCase {
    const char* script;
    bool sipUp;     // the SIP was up for Notes before the exit (sip_shown.json)
    bool typeAfter; // Notes was typed into after the exit (after.json)
};

class Exit : public testing::TestWithParam<ExitCase> {};

// Exit gives both captured windows the whole work area back with the SIP down, the bar and
// the eye go, Tandemo ends with exit code 0 and its sixteen settings are in the registry.
TEST_P(Exit, GivesEveryWindowItsWorkAreaBackAndEndsWithZero)
{
    const ExitCase& c = GetParam();
    Scenario s(c.script);
    ASSERT_SCENARIO_RAN(s);
    if (c.sipUp) {
        DeviceState shown(s.dump("sip_shown.json"));
        EXPECT_EQ(shown.raw()["sip"]["visible"], true);
        EXPECT_EQ(shown.rect("TDSplitter"), barAt(201));
    }
    DeviceState exited(s.dump("exited.json"));
    EXPECT_EQ(exited.rect("Notes.MainWnd"), kWholeWorkArea);
    EXPECT_EQ(exited.rect("Inbox.MainWnd"), kWholeWorkArea);
    EXPECT_EQ(exited.raw()["sip"]["visible"], false);
    EXPECT_FALSE(exited.exists("TDSplitter"));
    EXPECT_FALSE(exited.exists("TDFloat"));
    const json* tandemo = exited.process("tandemo.exe");
    ASSERT_NE(tandemo, nullptr);
    EXPECT_EQ((*tandemo)["running"], false);
    EXPECT_EQ((*tandemo)["exitCode"], 0);
    const json& registry = exited.raw()["registry"];
    ASSERT_TRUE(registry.contains("HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"));
    EXPECT_EQ(registry["HKEY_LOCAL_MACHINE\\SOFTWARE\\Norvaldt\\Tandemo"].size(), 16u);
    if (c.typeAfter) {
        // Notes has its own window procedure back and takes text.
        DeviceState after(s.dump("after.json"));
        EXPECT_EQ(after.editText("Notes.MainWnd"), "after");
        EXPECT_EQ(after.foregroundClass(), "Notes.MainWnd");
        EXPECT_EQ(after.rect("Notes.MainWnd"), kWholeWorkArea);
    }
}

INSTANTIATE_TEST_SUITE_P(MainJob, Exit,
                         testing::Values(ExitCase{"exit_restores_windows.script", false, true},
                                         ExitCase{"exit_with_sip_shown.script", true, false}),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                             return info.param.sipUp ? std::string("WithSip")
                                                     : std::string("Plain");
                         });

TEST(MainJob, MinimizingTheTopPaneSendsBothPanesBehindToday)
{
    Scenario s("minimize_both_panes.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState minimized(s.dump("minimized.json"));
    EXPECT_EQ(minimized.foregroundClass(), "DesktopExplorerWindow");
    EXPECT_FALSE(minimized.visible("TDSplitter"));
    const std::set<std::string> among = {"DesktopExplorerWindow", "Notes.MainWnd", "Inbox.MainWnd"};
    EXPECT_EQ(minimized.visibleOrder(among).front(), "DesktopExplorerWindow");
    EXPECT_EQ(minimized.rect("Notes.MainWnd"), topWindowAt(kSplitMiddle));
    EXPECT_EQ(minimized.rect("Inbox.MainWnd"), bottomWindowAt(kSplitMiddle));

    DeviceState back(s.dump("back.json"));
    EXPECT_EQ(back.foregroundClass(), "Inbox.MainWnd");
    EXPECT_EQ(back.visibleOrder(
                  {"TDSplitter", "Inbox.MainWnd", "Notes.MainWnd", "DesktopExplorerWindow"}),
              (std::vector<std::string>{"TDSplitter", "Inbox.MainWnd", "Notes.MainWnd",
                                        "DesktopExplorerWindow"}));
    EXPECT_EQ(back.rect("TDSplitter"), barAt(kSplitMiddle));
}

TEST(MainJob, AMenuOpenWhenTandemoIsKilledGoesWithIt)
{
    Scenario s("kill_with_menu_open.script");
    ASSERT_SCENARIO_RAN(s);
    DeviceState killed(s.dump("killed.json"));
    EXPECT_EQ(killed.openMenus(), 0u);
    EXPECT_FALSE(killed.exists("#32768"));

    DeviceState reopened(s.dump("reopened.json"));
    ASSERT_EQ(reopened.openMenus(), 1u);
    EXPECT_EQ(reopened.menuItem(0, "Exit"), (MenuItem{"Exit", 40007}));

    DeviceState exited(s.dump("exited.json"));
    EXPECT_EQ(exited.openMenus(), 0u);
    ASSERT_NE(exited.process("tandemo.exe"), nullptr);
    EXPECT_EQ((*exited.process("tandemo.exe"))["exitCode"], 0);
}

TEST(MainJob, AMenuOfAKilledInstanceCannotBeChosenFrom)
{
    emutest::WorkingFolder folder;
    folder.write("run.script",
                 "launch tandemo.exe\nwait 3500\ntap @TDFloat\nkill tandemo.exe\nmenu Exit\n");
    emutest::RunResult result = emutest::run(emutest::scriptOptions(folder / "run.script"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("script:5: no popup menu is open"), std::string::npos)
        << result.errors;
}

TEST(MainJob, AScriptThatNamesASubmenuItemAtTheTopIsAClearError)
{
    emutest::WorkingFolder folder;
    folder.write("run.script", "launch tandemo.exe\nwait 3500\ntap @TDFloat\nmenu Capture\n"
                               "menu \"Capture Top\"\n");
    emutest::RunResult result = emutest::run(emutest::scriptOptions(folder / "run.script"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("script:5: no menu item 'Capture Top' (the menu has 'Switch To'"),
              std::string::npos)
        << result.errors;
}

} // namespace

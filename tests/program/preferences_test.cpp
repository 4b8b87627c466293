// The preferences sheet opened by the eye's Preferences command: what its pages show, what
// OK stores, when the sheet closes by itself, and what the command does around it.
#include "program/preferences_fixture.h"

#include "app/environment.h"
#include "floatbutton/app_menu.h"
#include "floatbutton/float_window.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "prefs/preferences.h"
#include "prefs/splitter_page.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "splitter/splitter_bitmap.h"

#include "kernel/kernel.h"
#include "kernel/process.h"
#include "user/modal_wait.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tandemo::test::PreferencesTest;
using tandemo::test::Utf8;
using tandemo::test::WindowRect;

TEST_F(PreferencesTest, TheSheetOpensFullScreenOnTheGeneralPageWithTabsAtTheBottom)
{
    RECT sheet = {}, tabs = {};
    std::string title;
    bool generalShows = false;
    bool splitterShows = true;
    bool hasMenuBar = false;
    OpenPreferences({[&] {
        sheet = WindowRect(preferences.sheetWindow);
        HWND tabControl =
            reinterpret_cast<HWND>(SendMessageW(preferences.sheetWindow, PSM_GETTABCONTROL, 0, 0));
        tabs = WindowRect(tabControl);
        title = TextOf(preferences.sheetWindow);
        generalShows = IsWindowVisible(preferences.generalPage) != 0;
        splitterShows = IsWindowVisible(preferences.splitterPage) != 0;
        for (HWND bar = FindWindowW(L"menu_worker", NULL); bar != NULL;
             bar = GetWindow(bar, GW_HWNDNEXT)) {
            WCHAR className[32] = {0};
            GetClassNameW(bar, className, 32);
            hasMenuBar = hasMenuBar || (GetParent(bar) == preferences.sheetWindow &&
                                        Utf8(className) == "menu_worker");
        }
        PressOk();
    }});
    EXPECT_EQ(title, "Tandemo");
    EXPECT_EQ(sheet.top, 26);
    EXPECT_EQ(sheet.right - sheet.left, 240);
    EXPECT_EQ(tabs.bottom, sheet.bottom) << "the tabs sit at the bottom of the sheet";
    EXPECT_TRUE(generalShows);
    EXPECT_FALSE(splitterShows) << "every page exists from the start; one shows";
    EXPECT_TRUE(hasMenuBar) << "the sheet has a menu bar of its own";
}

// Each switch on the General page, ticked exactly when its field is true.
struct GeneralBox {
    int id;
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
};

const GeneralBox GENERAL_BOXES[] = {
    {IDC_EYE_ANIMATION, &Settings::getEyeAnimation, &Settings::setEyeAnimation},
    {IDC_SIP_AUTOSIZE, &Settings::getSipAutosize, &Settings::setSipAutosize},
    {IDC_AUTO_CAPTURE, &Settings::getAutoCapture, &Settings::setAutoCapture},
    {IDC_WINDOW_AUTOSIZE, &Settings::getWindowAutosize, &Settings::setWindowAutosize},
};

TEST_F(PreferencesTest, TheGeneralBoxesShowTheSettingsAndOkStoresEachToggle)
{
    for (bool first : {true, false}) {
        // Alternate the four switches, so that a box reading its neighbour's field shows.
        bool value = first;
        for (const GeneralBox& box : GENERAL_BOXES) {
            (GetSettings()->*box.set)(value);
            value = !value;
        }
        std::vector<bool> shown;
        OpenPreferences({[&] {
                             for (const GeneralBox& box : GENERAL_BOXES) {
                                 shown.push_back(Ticked(preferences.generalPage, box.id));
                                 TapItem(preferences.generalPage, box.id);
                             }
                         },
                         [&] { PressOk(); }});
        value = first;
        for (size_t i = 0; i < shown.size(); ++i) {
            const GeneralBox& box = GENERAL_BOXES[i];
            EXPECT_EQ(shown[i], value) << "box " << box.id;
            EXPECT_EQ((GetSettings()->*box.get)(), !value) << "box " << box.id;
            value = !value;
        }
    }
}

TEST_F(PreferencesTest, CancelAndTheCancelledGeneralBoxesStoreNothing)
{
    OpenPreferences(
        {[&] { TapItem(preferences.generalPage, IDC_AUTO_CAPTURE); }, [&] { PressCancel(); }});
    EXPECT_TRUE(GetSettings()->getAutoCapture());
}

TEST_F(PreferencesTest, ThePageHandlesAreClearedWhenThePagesGo)
{
    OpenPreferences({[&] {
        EXPECT_NE(preferences.generalPage, nullptr);
        EXPECT_NE(preferences.splitterPage, nullptr);
        PressOk();
    }});
    EXPECT_EQ(preferences.generalPage, nullptr);
    EXPECT_EQ(preferences.splitterPage, nullptr);
}

// Leaving the sheet for another program closes it as OK does when the Splitter or About page
// is current; on the General page nothing happens.
TEST_F(PreferencesTest, SwitchingAwayClosesTheSheetFromTheSplitterAndAboutPagesOnly)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    struct {
        int tab;
        bool closes;
    } const cases[] = {{1, true}, {2, true}, {0, false}};
    for (const auto& c : cases) {
        GetSettings()->setAutoCapture(true);
        bool closedByItself = true;
        OpenPreferences({[&] { TapItem(preferences.generalPage, IDC_AUTO_CAPTURE); },
                         [&] { TapTab(c.tab); }, [&] { SetForegroundWindow(notes); },
                         [&] {
                             // Still open: the deactivation did nothing.
                             closedByItself = false;
                             PressOk();
                         }});
        EXPECT_EQ(closedByItself, c.closes) << "tab " << c.tab;
        EXPECT_FALSE(GetSettings()->getAutoCapture()) << "the change is applied, tab " << c.tab;
    }
}

TEST_F(PreferencesTest, HelpStartsTheViewerOnTheContentsAndClosesTheSheetAsOk)
{
    OpenPreferences({[&] { TapItem(preferences.generalPage, IDC_SIP_AUTOSIZE); },
                     [&] { TapTab(2); },
                     [&] {
                         HWND about = reinterpret_cast<HWND>(
                             SendMessageW(preferences.sheetWindow, PSM_GETCURRENTPAGEHWND, 0, 0));
                         TapItem(about, IDC_HELP_BUTTON);
                     }});
    EXPECT_FALSE(GetSettings()->getSipAutosize());
    bool started = false;
    for (const auto& process : program.device().kernel().processes()) {
        if (process->image() == u"peghelp.exe") {
            started = true;
            EXPECT_EQ(process->commandLine(), u"file:Tandemo.htm#Main_Contents");
        }
    }
    EXPECT_TRUE(started);
}

TEST_F(PreferencesTest, TheCommandHidesAndStillsTheEyeAndRestartsItsAnimation)
{
    // Into the first blink, so that an animation timer other than the first runs.
    program.device().advance(4100);
    program.host().run([] {
        SetSplitterPos(POINT{0, 150});
        RememberSplitterPos(POINT{0, 90});
    });
    bool eyeShown = true;
    std::vector<UINT> runningTimers;
    OpenPreferences({[&] {
        eyeShown = IsWindowVisible(environment.FloatButton) != 0;
        for (UINT timer = TIMER_LONG_PRESS; timer <= TIMER_ANIM_BLINK_B; ++timer) {
            if (KillTimer(environment.FloatButton, timer)) {
                runningTimers.push_back(timer);
            }
        }
        PressOk();
    }});
    EXPECT_FALSE(eyeShown);
    EXPECT_TRUE(runningTimers.empty()) << "timer " << runningTimers.front() << " ran on";
    EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
    EXPECT_EQ(layout.rememberedSplitterPos.y, 150);
    EXPECT_TRUE(KillTimer(environment.FloatButton, TIMER_ANIM_WAIT_A))
        << "the animation starts over";
}

TEST_F(PreferencesTest, WithoutAnimationTheEyeComesBackStillAndOpen)
{
    // Opened in the middle of the first blink (4.35 s to 4.525 s after the start), with the eye
    // closed; the animation is switched off.
    program.device().advance(program.createdAt() + 4400 - program.device().clock().now());
    ASSERT_EQ(eye.eyeFrame, 0);
    OpenPreferences(
        {[&] { TapItem(preferences.generalPage, IDC_EYE_ANIMATION); }, [&] { PressOk(); }});
    EXPECT_FALSE(GetSettings()->getEyeAnimation());
    EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
    EXPECT_EQ(eye.eyeFrame, 1) << "the eye is not left closed";
    EXPECT_EQ(eye.blinkCount, 0);
    for (UINT timer = TIMER_ANIM_WAIT_A; timer <= TIMER_ANIM_BLINK_B; ++timer) {
        EXPECT_FALSE(KillTimer(environment.FloatButton, timer)) << "timer " << timer;
    }
}

// Switching windowAutosize off captures the panes afresh: the Inbox children are no longer
// corrected.
TEST_F(PreferencesTest, AChangedWindowAutosizeCapturesBothPanesAgain)
{
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.host().run([&] {
        CapturePane(true, inbox);
        CapturePane(false, notes);
    });
    ASSERT_NE(topPane.statusBar, nullptr);
    OpenPreferences(
        {[&] { TapItem(preferences.generalPage, IDC_WINDOW_AUTOSIZE); }, [&] { PressOk(); }});
    EXPECT_EQ(topPane.window, inbox);
    EXPECT_EQ(bottomPane.window, notes);
    EXPECT_EQ(topPane.statusBar, nullptr);
    EXPECT_EQ(topPane.listView, nullptr);

    // Unchanged, nothing is captured again.
    WNDPROC saved = bottomPane.savedWindowProc;
    OpenPreferences({[&] { PressOk(); }});
    EXPECT_EQ(bottomPane.savedWindowProc, saved);
}

// The General page, a window of the same kind, can be; nothing else keeps the Splitter page out.
TEST_F(PreferencesTest, TheSplitterPageIsNeverCapturable)
{
    bool splitterCapturable = true;
    bool generalCapturable = false;
    OpenPreferences({[&] {
        splitterCapturable = IsCapturable(preferences.splitterPage);
        generalCapturable = IsCapturable(preferences.generalPage);
        PressOk();
    }});
    EXPECT_FALSE(splitterCapturable);
    EXPECT_TRUE(generalCapturable);
}

// A sheet whose General page could not be made leaves the four switches as they were: the
// apply step skips the page instead of reading a handle of an earlier opening.
class PreferencesWithoutGeneralPage : public PreferencesTest {};

TEST_F(PreferencesWithoutGeneralPage, OkKeepsTheSwitchesAndStoresTheSplitterPage)
{
    // An earlier opening leaves its handles behind.
    OpenPreferences({[&] { PressOk(); }});
    program.device().faults().failNth("CreatePropertySheetPageW", 1);
    bool generalMissing = false;
    OpenPreferences({[&] {
                         generalMissing = preferences.generalPage == NULL;
                         TapItem(preferences.splitterPage, IDC_USE_CAPTION);
                     },
                     [&] { PressOk(); }});
    EXPECT_TRUE(generalMissing);
    for (const GeneralBox& box : GENERAL_BOXES) {
        EXPECT_TRUE((GetSettings()->*box.get)()) << "box " << box.id;
    }
    EXPECT_FALSE(GetSettings()->getUseCaption());
}

} // namespace

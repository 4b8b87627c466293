// The property sheet: all premature pages made with the sheet, the sheet over the work area
// (above the menu bar in the Pocket PC form), its tab strip along the top or the bottom in
// the sheet's font, page changes by tab with PSN_KILLACTIVE / PSN_SETACTIVE, OK and Cancel
// with PSN_APPLY / PSN_RESET, a page refusing to apply, PSM_PRESSBUTTON, and the sheet's
// activation passed on to the current page.
#include "commctrl.h"
#include "controls_test_device.h"
#include "property_sheet_support.h"
#include "support/modal_steps.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using sheettest::PageEvent;
using sheettest::PageEvents;

// Runs real property sheets modally and compares what their pages and callback were told with
// expected lists. The page procedure and the sheet callback are plain functions without access to
// the fixture, so they record into the globals here and take their answers from them. A test sets
// those answers, calls run() with steps that act on the open sheet, and checks the copied results
// after the sheet has closed. preparePages() resets the globals and makes new pages, so it must
// run before each further sheet and before a case sets its own answers.
std::vector<PageEvent> events;
// Filled as each page gets WM_INITDIALOG. Entries stay after the windows are destroyed, so a test
// can still ask for a page's old handle once the sheet has closed.
std::map<HWND, int> pageOf;
std::vector<UINT> callbackMessages;
// Null until the callback hears PSCB_INITIALIZED. The fixture finds the sheet as this window's
// parent, so sheet() is of use only after that.
HWND tabsSeenByCallback = nullptr;
LPARAM initializedParam = 0;
// What the sheet callback does: answer the version (the Pocket PC form), add TCS_BOTTOM.
int versionAnswer = COMCTL32_VERSION;
bool tabsAtBottom = true;
// What the second page answers to PSN_APPLY.
LONG secondPageApplies = PSNRET_NOERROR;

// Records initialisation, notifications and activation with the page's index. At WM_INITDIALOG
// lParam points to the page's PROPSHEETPAGEW, whose own lParam carries that index; later messages
// find it again by window handle.
BOOL CALLBACK pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        pageOf[page] = static_cast<int>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
        events.push_back({pageOf[page], message, 0});
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        events.push_back({pageOf[page], message, code});
        // Only the second page (index 1) answers, and only PSN_APPLY; everything else returns
        // FALSE and leaves the default result.
        if (code != PSN_APPLY || pageOf[page] != 1)
            return FALSE;
        // A dialog procedure's return value only says whether the message was handled, so the real
        // answer goes into DWL_MSGRESULT, and TRUE makes it count.
        SetWindowLongW(page, DWL_MSGRESULT, secondPageApplies);
        return TRUE;
    }
    if (message == WM_ACTIVATE)
        events.push_back({pageOf[page], message, LOWORD(wParam)});
    return FALSE;
}

// Answers the version question with versionAnswer and everything else with 0. At PSCB_INITIALIZED
// the tab control already exists, so its style can be changed here; TCS_BOTTOM is added to the
// bits read back, which keeps the others.
int CALLBACK sheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    callbackMessages.push_back(message);
    if (message == PSCB_INITIALIZED) {
        initializedParam = lParam;
        tabsSeenByCallback = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
        if (tabsAtBottom)
            SetWindowLongW(tabsSeenByCallback, GWL_STYLE,
                           GetWindowLongW(tabsSeenByCallback, GWL_STYLE) | TCS_BOTTOM);
        SetWindowTextW(sheet, TEXT("Tandemo"));
    }
    return message == PSCB_GETVERSION ? versionAnswer : 0;
}

class PropertySheetTest : public ::testing::Test {
  public:
    void SetUp() override { preparePages(); }
    // Three fresh pages and a Pocket PC header (a sheet takes its pages' handles).
    void preparePages()
    {
        events.clear();
        pageOf.clear();
        callbackMessages.clear();
        tabsSeenByCallback = nullptr;
        initializedParam = 0;
        versionAnswer = COMCTL32_VERSION;
        tabsAtBottom = true;
        secondPageApplies = PSNRET_NOERROR;
        sheettest::makePagesFrom(page_, pageProc, pages);
        header = sheettest::maximisedSheet(pages);
        header.dwFlags |= PSH_USECALLBACK;
        header.pfnCallback = sheetCallback;
    }
    // PropertySheetW does not return until the sheet closes, so the steps act while it is open and
    // the last one has to close it. The result is PropertySheetW's own: 1 after OK and 0 after
    // Cancel in these tests.
    INT_PTR run(tandemo::test::Steps steps)
    {
        return tandemo::test::withSteps(std::move(steps), [&] { return PropertySheetW(&header); });
    }
    HWND sheet() { return GetParent(tabsSeenByCallback); }
    // Searches the map by value, since it is keyed by window. Gives null for a page that was never
    // initialised.
    HWND page(int index)
    {
        for (auto [window, i] : pageOf)
            if (i == index)
                return window;
        return nullptr;
    }
    // Keeps the order of arrival but drops WM_INITDIALOG and WM_ACTIVATE records, so the expected
    // lists hold notifications alone.
    std::vector<PageEvent> notifications()
    {
        std::vector<PageEvent> result;
        for (const PageEvent& e : events)
            if (e.message == WM_NOTIFY)
                result.push_back(e);
        return result;
    }

    // Declared first, so it exists before SetUp makes any page and is destroyed after the other
    // members.
    controlstest::ControlsDevice device;
    // A child dialog with one check box.
    std::vector<uint8_t> page_ =
        sheettest::pageWithCheckBox({162, 150}, {4, 20, 149, 30}, 1027, u"B");
    HPROPSHEETPAGE pages[3] = {};
    PROPSHEETHEADERW header{};
};

TEST_F(PropertySheetTest, OpensWithEveryPrematurePageAndClosesWithOk)
{
    std::vector<bool> visible;
    RECT sheetRect{}, tabsRect{};
    int tabCount = 0;
    std::u16string title;
    LOGFONTW tabFont{};
    bool tabsUseTheSheetsFont = false;
    LONG exStyle = 0;
    // Everything about the windows is copied inside the step, because they are gone by the time
    // run() returns.
    INT_PTR result = run({[&] {
        for (int i = 0; i < 3; ++i)
            visible.push_back(IsWindowVisible(page(i)) != FALSE);
        HGDIOBJ font =
            reinterpret_cast<HGDIOBJ>(SendMessageW(tabsSeenByCallback, WM_GETFONT, 0, 0));
        tabsUseTheSheetsFont =
            font && font == reinterpret_cast<HGDIOBJ>(SendMessageW(sheet(), WM_GETFONT, 0, 0));
        GetObjectW(font, sizeof(tabFont), &tabFont);
        exStyle = GetWindowLongW(sheet(), GWL_EXSTYLE);
        GetWindowRect(sheet(), &sheetRect);
        GetWindowRect(tabsSeenByCallback, &tabsRect);
        tabCount = static_cast<int>(SendMessageW(tabsSeenByCallback, TCM_GETITEMCOUNT, 0, 0));
        title = device.textOf(sheet());
        PostMessageW(sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    }});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(visible, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(callbackMessages, (std::vector<UINT>{PSCB_GETVERSION, PSCB_INITIALIZED}));
    EXPECT_EQ(title, u"Tandemo");
    EXPECT_EQ(initializedParam, reinterpret_cast<LPARAM>(&header)) << "as Windows CE passes it";
    EXPECT_EQ(tabCount, 3);
    EXPECT_TRUE(tabsUseTheSheetsFont);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(tabFont.lfFaceName)), u"Tahoma");
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign means character height, not cell height.
    EXPECT_EQ(tabFont.lfHeight, -11) << "8 points at 96 dpi";
    EXPECT_TRUE(exStyle & WS_EX_CAPTIONOKBTN) << "the task bar shows ok for it";
    // The work area ends at 320 and the menu bar takes 26, which leaves a bottom edge of 294.
    RECT expected{0, 26, 240, 294};
    EXPECT_TRUE(EqualRect(&sheetRect, &expected)) << "the work area above the menu bar";
    EXPECT_EQ(tabsRect.bottom, 294) << "tabs along the bottom";
    EXPECT_EQ(notifications(), sheettest::sheetOpened() + sheettest::okPressed(0));
    EXPECT_FALSE(IsWindow(page(0))) << "pages go with the sheet";
    EXPECT_FALSE(DestroyPropertySheetPage(pages[0])) << "the sheet took the page handles";
}

TEST_F(PropertySheetTest, TabTapChangesThePageAndCancelResetsEveryPage)
{
    std::vector<bool> visible;
    // The tap and the look at its effect are separate steps, so the sheet can handle the input in
    // between.
    INT_PTR result = run({
        [&] {
            RECT tabs{};
            GetClientRect(tabsSeenByCallback, &tabs);
            // The second tab lies right of the first; tap well inside it.
            POINT point{60, tabs.bottom / 2};
            device.tap(tabsSeenByCallback, point);
        },
        [&] {
            for (int i = 0; i < 3; ++i)
                visible.push_back(IsWindowVisible(page(i)) != FALSE);
            SendMessageW(sheet(), WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(notifications(), sheettest::sheetOpened() + sheettest::pageChanged(0, 1) +
                                   sheettest::cancelPressed(1));
}

TEST_F(PropertySheetTest, OnlyTheCurrentPageHearsOfTheSheetsActivation)
{
    // A page that is not showing must not act on the sheet losing the foreground.
    struct Case {
        const char* what;
        int current;
    };
    const Case cases[] = {{"the start page", 0}, {"a page chosen later", 2}};
    for (const Case& c : cases) {
        events.clear();
        std::vector<PageEvent> activations;
        run({[&] {
            SendMessageW(sheet(), PSM_SETCURSEL, c.current, 0);
            // Drops the records made by opening the sheet and choosing the page, so that just the
            // two foreground changes below are counted.
            events.clear();
            SetForegroundWindow(device.parent());
            SetForegroundWindow(sheet());
            // Copied before OK is sent, so nothing recorded while closing can mix in.
            for (const PageEvent& e : events)
                if (e.message == WM_ACTIVATE)
                    activations.push_back(e);
            SendMessageW(sheet(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(activations, (std::vector<PageEvent>{{c.current, WM_ACTIVATE, WA_INACTIVE},
                                                       {c.current, WM_ACTIVATE, WA_ACTIVE}}))
            << c.what;
        // The sheet just closed has used up its pages. SetUp made those for the first case, so new
        // ones are made at the end of each pass.
        preparePages();
    }
}

// Shows that room for the menu bar needs both PSH_MAXIMIZE and an answered version: without either
// one the sheet reaches down to 320 instead of 294.
TEST_F(PropertySheetTest, FormAndTabStyleDecideTheSheetsAndPagesPlaces)
{
    struct Case {
        const char* what;
        DWORD flags;
        int version;
        bool bottom;
        RECT sheet;
        bool tabsAtTop;
    };
    // The work area is (0, 26, 240, 320); the Pocket PC form leaves 26 pixels to the menu bar.
    const Case cases[] = {
        {.what = "Pocket PC, tabs at the bottom",
         .flags = PSH_MAXIMIZE,
         .version = COMCTL32_VERSION,
         .bottom = true,
         .sheet = {0, 26, 240, 294},
         .tabsAtTop = false},
        {.what = "Pocket PC, tabs left at the top",
         .flags = PSH_MAXIMIZE,
         .version = COMCTL32_VERSION,
         .bottom = false,
         .sheet = {0, 26, 240, 294},
         .tabsAtTop = true},
        {.what = "no version answered",
         .flags = PSH_MAXIMIZE,
         .version = 0,
         .bottom = true,
         .sheet = {0, 26, 240, 320},
         .tabsAtTop = false},
        {.what = "not maximised",
         .flags = 0,
         .version = COMCTL32_VERSION,
         .bottom = true,
         .sheet = {0, 26, 240, 320},
         .tabsAtTop = false},
    };
    for (const Case& c : cases) {
        preparePages();
        // Replaces all the flags, so PSH_USECALLBACK must be named again; without the callback
        // tabsSeenByCallback would stay null and the step could not find the sheet.
        header.dwFlags = PSH_USECALLBACK | c.flags;
        versionAnswer = c.version;
        tabsAtBottom = c.bottom;
        RECT sheetRect{}, tabs{}, shown{};
        run({[&] {
            GetWindowRect(sheet(), &sheetRect);
            GetWindowRect(tabsSeenByCallback, &tabs);
            GetWindowRect(page(0), &shown);
            SendMessageW(sheet(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_TRUE(EqualRect(&sheetRect, &c.sheet)) << c.what;
        EXPECT_EQ(tabs.left, 0) << c.what;
        EXPECT_EQ(tabs.right, 240) << c.what;
        EXPECT_GT(tabs.bottom - tabs.top, 13) << c.what;
        // The strip must touch the sheet's own edge: its top edge at 26 when the tabs are on top,
        // or its bottom edge at 294 or 320 otherwise.
        EXPECT_EQ(c.tabsAtTop ? tabs.top : tabs.bottom, c.tabsAtTop ? c.sheet.top : c.sheet.bottom)
            << c.what;
        // The expected page is worked out from the measured strip, so the test does not fix the
        // strip's height: it runs from the strip to the opposite edge of the sheet.
        RECT page = c.tabsAtTop ? RECT{0, tabs.bottom, 240, c.sheet.bottom}
                                : RECT{0, c.sheet.top, 240, tabs.top};
        EXPECT_TRUE(EqualRect(&shown, &page)) << c.what << ": the page fills the rest";
    }
}

TEST_F(PropertySheetTest, APageRefusingToApplyKeepsTheSheetOpen)
{
    struct Case {
        const char* what;
        LONG answer;
        std::vector<bool> shown; // the pages showing after the refused OK
    };
    const Case cases[] = {
        {"PSNRET_INVALID brings the page forward", PSNRET_INVALID, {false, true, false}},
        {"PSNRET_INVALID_NOCHANGEPAGE stays on the current page",
         PSNRET_INVALID_NOCHANGEPAGE,
         {true, false, false}},
    };
    for (const Case& c : cases) {
        preparePages();
        // Set after preparePages(), which puts the answer back to PSNRET_NOERROR.
        secondPageApplies = c.answer;
        std::vector<bool> shown;
        std::vector<PageEvent> refused;
        INT_PTR result = run({
            [&] { PostMessageW(sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0); },
            [&] {
                for (int i = 0; i < 3; ++i)
                    shown.push_back(IsWindowVisible(page(i)) != FALSE);
                // Taken before the second OK, so the list ends with the refusal. The answer is
                // then changed to let that OK close the sheet.
                refused = notifications();
                secondPageApplies = PSNRET_NOERROR;
                PostMessageW(sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
            },
        });
        EXPECT_EQ(result, 1) << c.what << ": the second OK closes it";
        EXPECT_EQ(shown, c.shown) << c.what;
        // The first page gives up activity and applies, then the second refuses, which ends the
        // round before index 2.
        PageEvents expected = sheettest::sheetOpened() + PageEvents{{0, WM_NOTIFY, PSN_KILLACTIVE},
                                                                    {0, WM_NOTIFY, PSN_APPLY},
                                                                    {1, WM_NOTIFY, PSN_APPLY}};
        // Only PSNRET_INVALID switches pages, so only then does the refusing page also hear
        // PSN_SETACTIVE.
        if (c.answer == PSNRET_INVALID)
            expected.push_back({1, WM_NOTIFY, PSN_SETACTIVE});
        EXPECT_EQ(refused, expected) << c.what << ": the third page is not asked";
    }
}

TEST_F(PropertySheetTest, BadHeadersFail)
{
    EXPECT_EQ(PropertySheetW(nullptr), -1);
    // Apart from its size the header is all zero, so it names no pages.
    PROPSHEETHEADERW empty{};
    empty.dwSize = 40;
    EXPECT_EQ(PropertySheetW(&empty), -1);
    EXPECT_EQ(CreatePropertySheetPageW(nullptr), nullptr);
    // No sheet has taken this handle, so destroying it works once; the second call fails because
    // the page is already gone.
    EXPECT_TRUE(DestroyPropertySheetPage(pages[2]));
    EXPECT_FALSE(DestroyPropertySheetPage(pages[2]));
}

} // namespace

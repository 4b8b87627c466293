// The popup menu on the screen: TrackPopupMenuEx opens a real window, a tap on an item
// posts WM_COMMAND after the menu has closed, a tap outside closes it without a command,
// grayed items and separators do nothing, submenus open beside their item, and the window
// in front stays in front throughout.
#include "controls_test_device.h"
#include "support/modal_steps.h"
#include "user/modal_wait.h"
#include "user/input.h"
#include "user/popup_menu.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The device is a member, so it is constructed before SetUp makes its first menu call. Tests queue
// work as steps that run while the menu waits, copy what they see into locals, and do most of
// their checks after the call has returned.
class PopupMenuTest : public ::testing::Test {
  public:
    // Rows are counted from 0: Switch To, Show Applications, the separator, Capture Top, Exit.
    // Tests use these positions directly, such as row 2 for the separator and row 4 for Exit, so a
    // new row in the middle would shift them.
    void SetUp() override
    {
        menu = CreatePopupMenu();
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 50000, TEXT("Notes"));
        // With MF_POPUP the id argument carries the submenu's handle, which is why the first test
        // expects that handle as the item's id.
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), TEXT("Switch To"));
        AppendMenuW(menu, MF_STRING, 40008, TEXT("Show &Applications"));
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 40004, TEXT("Capture Top"));
        AppendMenuW(menu, MF_STRING | MF_CHECKED, 40007, TEXT("Exit"));
        // Gives the foreground checks a known start: the owner is in front before a menu opens, so
        // a menu that took the foreground would show up as a difference.
        SetForegroundWindow(device.parent());
    }
    // AlignmentFlagsPlaceTheMenuAndKeepItOnTheScreen installs a hook that refers to its own
    // locals; it must not outlive the test.
    void TearDown() override { ce::setModalIdleHook(nullptr); }

    ce::PopupMenuStack& popups() { return device.device().windows().popupMenus(); }
    ce::Input& input() { return device.device().windows().input(); }
    // Down and up go in at the same screen point with no wait between them, so a whole tap fits
    // into one step.
    void tap(POINT point)
    {
        input().stylusDown(point);
        input().stylusUp(point);
    }

    // Runs TrackPopupMenuEx while `steps` play one after another each time the menu waits;
    // a step may look at the open menu. The menu closes on its own or when steps run out.
    UINT_PTR track(UINT flags, tandemo::test::Steps steps)
    {
        // The steps run inside TrackPopupMenuEx, which returns after the menu has closed, so they
        // may capture a test's locals by reference. The anchor (120, 100) is fixed here, and tests
        // that check positions rely on it.
        return tandemo::test::withSteps(std::move(steps), [&] {
            return TrackPopupMenuEx(menu, flags, 120, 100, device.parent(), nullptr);
        });
    }

    // Level 0 is the menu itself and level 1 the submenu opened from it. The text is the one on
    // the screen, without the '&': "Show Applications" finds the item added as "Show
    // &Applications". The point is in screen coordinates, ready for tap.
    std::optional<POINT> itemPoint(size_t level, const char16_t* text)
    {
        return popups().itemPoint(level, text);
    }

    // The commands waiting for the owner; any other message waiting there is counted in
    // `others` (keys, say, that the menu should have kept).
    std::vector<std::pair<int, int>> retrievedCommands(int* others = nullptr)
    {
        std::vector<std::pair<int, int>> commands;
        MSG message;
        // PM_REMOVE empties the queue, so a second call reports only what was posted since.
        // Messages that are neither commands nor keys are dropped without being counted. For a
        // menu choice the pair is the item id and 0, since the high word of wParam is 0 for menus.
        while (PeekMessageW(&message, device.parent(), 0, 0, PM_REMOVE)) {
            if (message.message == WM_COMMAND)
                commands.emplace_back(LOWORD(message.wParam), HIWORD(message.wParam));
            else if (others != nullptr && message.message >= WM_KEYFIRST &&
                     message.message <= WM_KEYLAST)
                ++*others;
        }
        return commands;
    }

    controlstest::ControlsDevice device;
    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

TEST_F(PopupMenuTest, OpenMenuShowsItsItemsAsTheUserSeesThem)
{
    // These are filled while the menu is open and checked afterwards, when its window is already
    // gone.
    std::vector<std::vector<ce::PopupMenuItemView>> seen;
    HWND menuWindow = nullptr;
    RECT rect{};
    LONG exStyle = 0;
    // The one step only looks and chooses nothing; the menu closes because the steps have run out.
    track(TPM_CENTERALIGN, {[&] {
              seen = popups().openLevels();
              // "#32768" is the window class Windows uses for popup menus, so the menu is found
              // the way a program would find it.
              menuWindow = FindWindowW(TEXT("#32768"), nullptr);
              GetWindowRect(menuWindow, &rect);
              exStyle = GetWindowLongW(menuWindow, GWL_EXSTYLE);
          }});
    ASSERT_EQ(seen.size(), 1u);
    struct Expected {
        std::u16string text;
        UINT id;
        bool grayed, checked, separator, submenu;
    };
    // The shown text has lost its '&', and the separator has neither text nor id.
    const Expected expected[] = {
        {u"Switch To", static_cast<UINT>(reinterpret_cast<uintptr_t>(sub)), false, false, false,
         true},
        {u"Show Applications", 40008, false, false, false, false},
        {u"", 0, false, false, true, false},
        {u"Capture Top", 40004, true, false, false, false},
        {u"Exit", 40007, false, true, false, false},
    };
    ASSERT_EQ(seen[0].size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(seen[0][i].text, expected[i].text) << i;
        EXPECT_EQ(seen[0][i].id, expected[i].id) << i;
        EXPECT_EQ(seen[0][i].grayed, expected[i].grayed) << i;
        EXPECT_EQ(seen[0][i].checked, expected[i].checked) << i;
        EXPECT_EQ(seen[0][i].separator, expected[i].separator) << i;
        EXPECT_EQ(seen[0][i].submenu, expected[i].submenu) << i;
    }
    ASSERT_NE(menuWindow, nullptr);
    // An odd width cannot be centred exactly: 91 pixels from 75 to 166 give 120, but from 74 to
    // 165 they give 119. Hence the tolerance of 1.
    EXPECT_NEAR((rect.left + rect.right) / 2, 120, 1) << "TPM_CENTERALIGN centres on x";
    // Without a vertical flag the top edge sits at the y that was passed.
    EXPECT_EQ(rect.top, 100);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    // The handle was saved while the menu was open, so this proves that the window was destroyed
    // and not just hidden.
    EXPECT_FALSE(IsWindow(menuWindow)) << "the window goes with the menu";
    EXPECT_FALSE(popups().isOpen());
}

TEST_F(PopupMenuTest, TapOnAnItemPostsItsCommandAfterTheMenuClosed)
{
    bool openWhenTapped = false;
    HWND foregroundDuring = nullptr;
    // Without TPM_RETURNCMD the result only says that the call succeeded; the chosen id arrives as
    // a posted WM_COMMAND, read from the queue below.
    UINT_PTR result = track(0, {[&] {
                                auto point = itemPoint(0, u"Show Applications");
                                // A failed ASSERT inside a step leaves the lambda, not the test.
                                // The locals then keep their initial values and the checks below
                                // fail as well.
                                ASSERT_TRUE(point);
                                openWhenTapped = popups().isOpen();
                                tap(*point);
                                foregroundDuring = GetForegroundWindow();
                            }});
    EXPECT_EQ(result, static_cast<UINT_PTR>(TRUE));
    EXPECT_TRUE(openWhenTapped);
    EXPECT_FALSE(popups().isOpen());
    EXPECT_EQ(foregroundDuring, device.parent()) << "the menu never takes the foreground";
    EXPECT_EQ(GetForegroundWindow(), device.parent());
    EXPECT_EQ(retrievedCommands(), (std::vector<std::pair<int, int>>{{40008, 0}}));
}

TEST_F(PopupMenuTest, TapsThatChooseNothing)
{
    // Steps take the fixture as a parameter, so the table can be written without capturing
    // anything.
    struct Case {
        const char* what;
        std::vector<std::function<void(PopupMenuTest&)>> steps;
        bool stillOpenAfterSteps;
    };
    const Case cases[] = {
        {"tap outside every level closes the menu",
         {[](PopupMenuTest& t) {
             // The menu hangs from x = 120, so x = 5 lies well to its left.
             t.tap(POINT{5, 300});
         }},
         false},
        {"Escape on the device keyboard closes the menu, and the key reaches no window",
         {[](PopupMenuTest& t) {
             t.input().keyDown(VK_ESCAPE);
             t.input().keyUp(VK_ESCAPE);
         }},
         false},
        {"grayed item does nothing",
         {[](PopupMenuTest& t) { t.tap(*t.itemPoint(0, u"Capture Top")); }},
         true},
        {"separator does nothing",
         {[](PopupMenuTest& t) {
             // A separator has no text to look up, so the tap goes to the middle of its row, row 2
             // of the open level.
             auto levels = t.popups().openLevels();
             const RECT& r = levels[0][2].screenRect;
             t.tap(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
         }},
         true},
    };
    for (const Case& c : cases) {
        bool open = false;
        std::vector<std::function<void()>> steps;
        // Each wrapper copies its step and passes this fixture to it, which turns the table's
        // functions into the parameterless ones that track expects.
        for (const auto& step : c.steps)
            steps.push_back([&, step] { step(*this); });
        // Runs one wait later than the tap, when the menu has had its turn to react. `open` starts
        // as false, the value expected of the closing cases.
        steps.push_back([&] { open = popups().isOpen(); });
        // With TPM_RETURNCMD, 0 means that no item was chosen.
        EXPECT_EQ(track(TPM_RETURNCMD, steps), 0u) << c.what;
        EXPECT_EQ(open, c.stillOpenAfterSteps) << c.what;
        int keysForTheOwner = 0;
        // Reading the queue also empties it, so a message left by one case cannot count against
        // the next.
        EXPECT_TRUE(retrievedCommands(&keysForTheOwner).empty()) << c.what;
        EXPECT_EQ(keysForTheOwner, 0) << c.what;
        EXPECT_EQ(GetForegroundWindow(), device.parent()) << c.what;
    }
}

TEST_F(PopupMenuTest, SubmenuOpensBesideItsItemAndItsItemIsChosenThere)
{
    size_t levelsAfterOpening = 0;
    RECT parentLevel{}, subLevel{};
    // The tap that opens the submenu and the look at it are separate steps, so the menu gets to
    // handle the first before the second runs.
    UINT_PTR result = track(TPM_RETURNCMD, {
                                               [&] { tap(*itemPoint(0, u"Switch To")); },
                                               [&] {
                                                   auto levels = popups().openLevels();
                                                   levelsAfterOpening = levels.size();
                                                   // Leaves the step before levels[1] is read if the
                                                   // submenu did not open.
                                                   ASSERT_EQ(levels.size(), 2u);
                                                   parentLevel = levels[0][0].screenRect;
                                                   subLevel = levels[1][0].screenRect;
                                                   tap(*itemPoint(1, u"notes"));
                                               },
                                           });
    EXPECT_EQ(levelsAfterOpening, 2u);
    EXPECT_EQ(result, 50000u) << "TPM_RETURNCMD returns the command";
    EXPECT_TRUE(retrievedCommands().empty()) << "and posts nothing";
    // The menu hangs from x = 120, so its submenu has room only on its left.
    EXPECT_LE(subLevel.right, parentLevel.left + 2) << "beside the item";
    EXPECT_GE(subLevel.left, 0);
    // The submenu's first row is level with the row it was opened from.
    EXPECT_EQ(subLevel.top, parentLevel.top);
}

TEST_F(PopupMenuTest, TappingAnOpenSubmenuItemAgainKeepsItsSubmenuOpen)
{
    size_t levelsAfterSecondTap = 0;
    // Were the second tap to toggle the submenu, the third step would find one level instead of
    // two and no Notes item to choose.
    UINT_PTR result = track(TPM_RETURNCMD, {
                                               [&] { tap(*itemPoint(0, u"Switch To")); },
                                               [&] { tap(*itemPoint(0, u"Switch To")); },
                                               [&] {
                                                   levelsAfterSecondTap =
                                                       popups().openLevels().size();
                                                   tap(*itemPoint(1, u"Notes"));
                                               },
                                           });
    EXPECT_EQ(levelsAfterSecondTap, 2u);
    EXPECT_EQ(result, 50000u);
}

TEST_F(PopupMenuTest, AlignmentFlagsPlaceTheMenuAndKeepItOnTheScreen)
{
    struct Case {
        const char* what;
        UINT flags;
        POINT at;
        // Expected edges; -1 where the case does not fix them.
        LONG left, top, right, bottom;
    };
    // The screen is 240 wide. A left-aligned menu at x = 230 would have 10 pixels of room, so it
    // moves left until its right edge is at 240; its left edge then depends on its width and is
    // not fixed. The last case flips instead of shifting: its bottom edge lands on the y that was
    // passed, 310.
    const Case cases[] = {
        {"left aligned hangs right and down", TPM_LEFTALIGN, {20, 40}, 20, 40, -1, -1},
        {"right aligned ends at x", TPM_RIGHTALIGN, {200, 40}, -1, 40, 200, -1},
        {"bottom aligned ends at y", TPM_BOTTOMALIGN, {20, 300}, 20, -1, -1, 300},
        {"too far right is pushed back", TPM_LEFTALIGN, {230, 40}, -1, 40, 240, -1},
        {"too far left is pushed back", TPM_RIGHTALIGN, {10, 40}, 0, 40, -1, -1},
        {"too low hangs above the point", TPM_LEFTALIGN, {20, 310}, 20, -1, -1, 310},
    };
    for (const Case& c : cases) {
        RECT rect{};
        // The hook is set directly because the anchor differs from case to case, while track has a
        // fixed one. Returning false ends the wait, so the menu is measured once and closes
        // without a choice. The next case replaces the hook before its own menu opens.
        ce::setModalIdleHook([&] {
            GetWindowRect(FindWindowW(TEXT("#32768"), nullptr), &rect);
            return false;
        });
        TrackPopupMenuEx(menu, c.flags, c.at.x, c.at.y, device.parent(), nullptr);
        auto edge = [&](LONG actual, LONG expected, const char* side) {
            // -1: the case does not fix this edge.
            EXPECT_TRUE(expected < 0 || actual == expected)
                << c.what << ": " << side << " is " << actual << ", expected " << expected;
        };
        edge(rect.left, c.left, "left");
        edge(rect.top, c.top, "top");
        edge(rect.right, c.right, "right");
        edge(rect.bottom, c.bottom, "bottom");
        EXPECT_GE(rect.left, 0) << c.what;
        EXPECT_LE(rect.right, 240) << c.what;
        // A rect that was never filled is all zeros and would pass the two checks above; its
        // height of 0 fails here.
        EXPECT_GT(rect.bottom - rect.top, 40) << c.what;
    }
}

TEST_F(PopupMenuTest, GrayedItemsAreDrawnInGrayTextAndAPressedItemIsHighlighted)
{
    // Pixels of a colour inside an item's row, counted on the menu window.
    auto count = [&](const ce::PopupMenuItemView& item, COLORREF color) {
        HWND window = FindWindowW(TEXT("#32768"), nullptr);
        RECT row = item.screenRect;
        // Item rectangles are in screen coordinates while GetPixel on this DC counts from the
        // window's client corner. A RECT is converted as two points, top left and bottom right.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&row), 2);
        HDC dc = GetDC(window);
        int found = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                found += GetPixel(dc, x, y) == color;
        ReleaseDC(window, dc);
        return found;
    };
    COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    int grayInGrayed = 0, textInGrayed = 0, textInExit = 0, highlightBefore = 0,
        highlightPressed = 0;
    // The first step leaves the stylus down on purpose. The highlight is counted in the second,
    // after the menu has had a wait in which to repaint; lifting the stylus there ends the press.
    track(TPM_RETURNCMD, {[&] {
                              auto items = popups().openLevels()[0];
                              grayInGrayed = count(items[3], gray);
                              textInGrayed = count(items[3], text);
                              textInExit = count(items[4], text);
                              highlightBefore = count(items[4], highlight);
                              POINT exit = *itemPoint(0, u"Exit");
                              input().stylusDown(exit);
                          },
                          [&] {
                              auto items = popups().openLevels()[0];
                              highlightPressed = count(items[4], highlight);
                              input().stylusUp(*itemPoint(0, u"Exit"));
                          }});
    EXPECT_GT(grayInGrayed, 0);
    EXPECT_EQ(textInGrayed, 0);
    EXPECT_GT(textInExit, 0);
    // The count before the press shows that the highlight pixels found later come from the press.
    EXPECT_EQ(highlightBefore, 0);
    EXPECT_GT(highlightPressed, 0) << "the item under the stylus is highlighted";
}

TEST_F(PopupMenuTest, BadArgumentsFail)
{
    // The two calls each have one bad handle, first the menu and then the owner, so each check is
    // tested separately.
    EXPECT_FALSE(
        TrackPopupMenuEx(reinterpret_cast<HMENU>(0x99), 0, 0, 0, device.parent(), nullptr));
    EXPECT_FALSE(TrackPopupMenuEx(menu, 0, 0, 0, reinterpret_cast<HWND>(0x9999), nullptr));
    EXPECT_FALSE(popups().isOpen());
}

} // namespace

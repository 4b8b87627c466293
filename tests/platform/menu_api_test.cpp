// The menu entry points on constructed and loaded menus: positions after RemoveMenu and
// DeleteMenu, check and enable states with their previous-state results, item data by
// command inside a submenu, and stale handles.
#include "controls_test_device.h"
#include "user/menu.h"
#include "user/menu_table.h"
#include "user/menu_template.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// SetUp rebuilds the same three menus before each test, so a test may change or destroy them
// freely. The tests count positions in menu from this start: Switch To 0, Show 1, the separator 2,
// Capture 3, Exit 4.
class MenuApiTest : public ::testing::Test {
  protected:
    // The program's application menu in small: "Switch To" (submenu), "Show", separator,
    // "Capture" (submenu with two items), "Exit".
    void SetUp() override
    {
        menu = CreatePopupMenu();
        switchTo = CreatePopupMenu();
        capture = CreatePopupMenu();
        ASSERT_TRUE(menu && switchTo && capture);
        ASSERT_TRUE(AppendMenuW(switchTo, MF_STRING, 50000, TEXT("<none>")));
        // Both Capture items start grayed. The check and enable table depends on it: the first
        // enabling of 40005 must report MF_GRAYED as the previous state.
        ASSERT_TRUE(AppendMenuW(capture, MF_STRING | MF_GRAYED, 40004, TEXT("Capture Top")));
        ASSERT_TRUE(AppendMenuW(capture, MF_STRING | MF_GRAYED, 40005, TEXT("Capture Bottom")));
        // With MF_POPUP the id argument carries the submenu's handle, so the submenu has to exist
        // before its item is appended.
        ASSERT_TRUE(
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(switchTo), TEXT("Switch To")));
        ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 40008, TEXT("Show")));
        ASSERT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(capture), TEXT("Capture")));
        ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 40007, TEXT("Exit")));
    }

    // Reads the labels by position so that a test can compare a whole menu, order included, in one
    // expectation. A separator becomes "-". For a stale handle the count is -1, the loop does not
    // run and the result is empty.
    std::vector<std::u16string> texts(HMENU of)
    {
        std::vector<std::u16string> result;
        for (int i = 0; i < GetMenuItemCount(of); ++i) {
            WCHAR buffer[64] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_TYPE;
            info.dwTypeData = buffer;
            // The call takes the buffer's size in cch and gives back the text's length there, so
            // the record is set up anew for each item.
            info.cch = 64;
            EXPECT_TRUE(GetMenuItemInfoW(of, i, TRUE, &info));
            result.push_back(info.fType & MFT_SEPARATOR
                                 ? u"-"
                                 : std::u16string(reinterpret_cast<char16_t*>(buffer)));
        }
        return result;
    }

    // The fixture object, and this member with it, is built before SetUp runs, so the menu calls
    // there already have a device to work on.
    controlstest::ControlsDevice device;
    HMENU menu = nullptr;
    HMENU switchTo = nullptr;
    HMENU capture = nullptr;
};

TEST_F(MenuApiTest, RemoveAndDeleteShiftPositionsAndOnlyDeleteDestroysTheSubmenu)
{
    EXPECT_EQ(GetSubMenu(menu, 0), switchTo);
    EXPECT_EQ(GetSubMenu(menu, 1), nullptr);
    // RemoveMenu only detaches the item. The count read from switchTo below still being 1 shows
    // that its submenu was left alone.
    ASSERT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_EQ(texts(menu), (std::vector<std::u16string>{u"Show", u"-", u"Capture", u"Exit"}));
    EXPECT_EQ(GetMenuItemCount(switchTo), 1) << "a removed submenu stays alive";

    // With Switch To gone, Capture has moved from position 3 to 2, so position 2 now names it.
    ASSERT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));
    EXPECT_EQ(texts(menu), (std::vector<std::u16string>{u"Show", u"-", u"Exit"}));
    EXPECT_EQ(GetMenuItemCount(capture), -1) << "a deleted submenu is destroyed";
    // This must directly follow the failing count, because a later menu call could change the last
    // error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));

    ASSERT_TRUE(DeleteMenu(menu, 40007, MF_BYCOMMAND));
    // The first deletion took the only item with this command, so the second finds nothing. Two
    // items remain, which makes position 2 below one past the end. Neither failure may change the
    // menu, as the final texts show.
    EXPECT_FALSE(DeleteMenu(menu, 40007, MF_BYCOMMAND));
    EXPECT_FALSE(RemoveMenu(menu, 2, MF_BYPOSITION));
    EXPECT_EQ(texts(menu), (std::vector<std::u16string>{u"Show", u"-"}));
}

TEST_F(MenuApiTest, DeletingPositionZeroUntilItFailsEmptiesTheMenu)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AppendMenuW(switchTo, MF_STRING, 50001 + i, TEXT("x")));
    int deleted = 0;
    while (DeleteMenu(switchTo, 0, MF_BYPOSITION))
        ++deleted;
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(GetMenuItemCount(switchTo), 0);
}

TEST_F(MenuApiTest, CheckAndEnableReturnThePreviousStateOrMinusOne)
{
    // One call and the previous state it must report; check chooses between CheckMenuItem and
    // EnableMenuItem.
    struct Case {
        const char* what;
        bool check;
        UINT item;
        UINT flags;
        DWORD expected;
    };
    // The rows run in order on the same menus, so a row's expected value is the state left by the
    // rows before it: checking 40004 first reports MF_UNCHECKED, the second time MF_CHECKED. The
    // calls name the outer menu although 40004 and 40005 are in Capture: a command is searched for
    // in submenus, while a position counts in the named menu alone.
    const Case cases[] = {
        {"check by command in a submenu", true, 40004, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},
        {"check again", true, 40004, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED},
        {"uncheck", true, 40004, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED},
        {"enable a grayed item", false, 40005, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED},
        {"gray it again", false, 40005, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED},
        {"enable by position", false, 1, MF_BYPOSITION | MF_GRAYED, MF_ENABLED},
        {"missing command", true, 12345, MF_BYCOMMAND | MF_CHECKED, 0xFFFFFFFF},
        {"missing position", false, 9, MF_BYPOSITION | MF_GRAYED, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // EnableMenuItem returns a signed BOOL, and its -1 for a missing item becomes 0xFFFFFFFF
        // through the cast, so both functions can share one expected column.
        DWORD result = c.check ? CheckMenuItem(menu, c.item, c.flags)
                               : static_cast<DWORD>(EnableMenuItem(menu, c.item, c.flags));
        EXPECT_EQ(result, c.expected) << c.what;
    }
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    // Reads the states back after the table, since the return values tell only what was there
    // before: Capture Bottom was enabled and grayed again, and Show was grayed by position.
    ASSERT_TRUE(GetMenuItemInfoW(capture, 1, TRUE, &info));
    EXPECT_EQ(info.fState & MFS_GRAYED, static_cast<UINT>(MF_GRAYED));
    ASSERT_TRUE(GetMenuItemInfoW(menu, 1, TRUE, &info));
    EXPECT_EQ(info.fState & MFS_GRAYED, static_cast<UINT>(MF_GRAYED));
}

TEST_F(MenuApiTest, ItemDataSetByCommandIsFoundInTheSubmenu)
{
    ASSERT_TRUE(AppendMenuW(switchTo, MF_STRING, 50001, TEXT("Notes")));
    MENUITEMINFOW set{};
    set.cbSize = sizeof(set);
    set.fMask = MIIM_DATA;
    set.dwItemData = 0x1234;
    // FALSE means the number is a command, so the search starts at menu and goes down into
    // switchTo, where the item was appended.
    ASSERT_TRUE(SetMenuItemInfoW(menu, 50001, FALSE, &set));

    MENUITEMINFOW get{};
    get.cbSize = sizeof(get);
    // The id is asked for as well, to show which item answered the lookup.
    get.fMask = MIIM_DATA | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 50001, FALSE, &get));
    EXPECT_EQ(get.dwItemData, 0x1234u);
    EXPECT_EQ(get.wID, 50001u);
    ASSERT_TRUE(GetMenuItemInfoW(switchTo, 1, TRUE, &get));
    EXPECT_EQ(get.dwItemData, 0x1234u);
    ASSERT_TRUE(GetMenuItemInfoW(switchTo, 0, TRUE, &get));
    EXPECT_EQ(get.dwItemData, 0u) << "only the addressed item changed";

    EXPECT_FALSE(GetMenuItemInfoW(menu, 59999, FALSE, &get));
    // The command 50001 was found a moment ago, so the wrong size alone makes this call fail.
    get.cbSize = 4;
    EXPECT_FALSE(GetMenuItemInfoW(menu, 50001, FALSE, &get)) << "bad record size";
}

TEST_F(MenuApiTest, TextIsReadWithItsLengthAndCutToTheBuffer)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 40008, FALSE, &info));
    EXPECT_EQ(info.cch, 4u) << "no buffer: the length";
    // Filled with '?' so that a terminator found in the buffer must have been written by the call.
    WCHAR small[3] = {u'?', u'?', u'?'};
    info.dwTypeData = small;
    // The size counts the terminator: 3 leaves room for two characters of "Show", so the buffer
    // holds "Sh" and cch comes back as 2, the length copied and not the full 4.
    info.cch = 3;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 40008, FALSE, &info));
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(small)), u"Sh");
    EXPECT_EQ(info.cch, 2u);
}

TEST_F(MenuApiTest, StaleAndForeignHandlesFail)
{
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetMenuItemCount(switchTo), -1) << "DestroyMenu destroys submenus";
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, TEXT("x")));
    EXPECT_EQ(CheckMenuItem(menu, 40007, MF_CHECKED), 0xFFFFFFFF);
    // Made after the old menu was destroyed, which is when a table that reused handles could give
    // the old value out again.
    HMENU fresh = CreatePopupMenu();
    EXPECT_NE(fresh, menu) << "handles are not reused";
    // The menu appended to is alive, so it is the destroyed submenu handle that makes the call
    // fail.
    EXPECT_FALSE(AppendMenuW(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(switchTo), TEXT("x")));
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(0x77)), -1);
}

TEST_F(MenuApiTest, InjectedFailuresFailTheNamedCall)
{
    // Asks only for the item data, left at zero, so the SetMenuItemInfoW row changes neither the
    // command nor the text of its item.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    struct Case {
        const char* function;
        std::function<bool()> call; // true when the call succeeded
    };
    // The rows share one menu, and the successful second calls leave their items in it. Exit is
    // addressed by command, so the item inserted in front of it does not matter. TrackPopupMenuEx
    // gets no TPM_RETURNCMD, so its result tells success and not a chosen command.
    const Case cases[] = {
        {"CreatePopupMenu", [] { return CreatePopupMenu() != nullptr; }},
        {"CreateMenu", [] { return CreateMenu() != nullptr; }},
        {"AppendMenuW", [&] { return AppendMenuW(menu, MF_STRING, 1, TEXT("x")) != FALSE; }},
        {"InsertMenuW", [&] { return InsertMenuW(menu, 0, MF_BYPOSITION, 1, TEXT("x")) != FALSE; }},
        {"SetMenuItemInfoW", [&] { return SetMenuItemInfoW(menu, 40007, FALSE, &info) != FALSE; }},
        {"TrackPopupMenuEx",
         [&] { return TrackPopupMenuEx(menu, 0, 0, 0, device.parent(), nullptr) != FALSE; }},
    };
    for (const Case& c : cases) {
        // The fault is used up by one call: the first must fail and the second, with the same
        // arguments, must succeed.
        device.device().faults().failNext(c.function);
        EXPECT_FALSE(c.call()) << c.function << " with the fault";
        EXPECT_TRUE(c.call()) << c.function << " after it";
    }
}

TEST_F(MenuApiTest, InsertGoesBeforeThePositionOrTheCommand)
{
    // The insertions build on each other. A goes to position 1, B before Exit, and C before 40005,
    // which lands it in Capture although the call names the outer menu. Position 99 is past the
    // end, so D is appended. An unknown command fails and inserts nothing.
    ASSERT_TRUE(InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, 1, TEXT("A")));
    ASSERT_TRUE(InsertMenuW(menu, 40007, MF_BYCOMMAND | MF_STRING, 2, TEXT("B")));
    ASSERT_TRUE(InsertMenuW(menu, 40005, MF_BYCOMMAND | MF_STRING, 3, TEXT("C")));
    ASSERT_TRUE(InsertMenuW(menu, 99, MF_BYPOSITION | MF_STRING, 4, TEXT("D")));
    EXPECT_FALSE(InsertMenuW(menu, 777, MF_BYCOMMAND | MF_STRING, 5, TEXT("E")));
    EXPECT_EQ(texts(menu), (std::vector<std::u16string>{u"Switch To", u"A", u"Show", u"-",
                                                        u"Capture", u"B", u"Exit", u"D"}));
    EXPECT_EQ(texts(capture),
              (std::vector<std::u16string>{u"Capture Top", u"C", u"Capture Bottom"}));
}

// Where a command is found by command: the table's answer as a (menu, position) pair, or
// (null, -1).
std::pair<HMENU, int> commandAt(HMENU menu, UINT id)
{
    auto found = ce::WindowManager::current()->menus().findCommand(menu, id);
    return found ? std::pair{found->menu, found->position} : std::pair{HMENU{}, -1};
}

TEST_F(MenuApiTest, CommandsAreFoundWhereTheyAreAfterTheMenuChanges)
{
    // Addresses the item by position, since its id is the very thing being changed.
    auto setId = [](HMENU of, UINT position, UINT id) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID;
        info.wID = id;
        return SetMenuItemInfoW(of, position, TRUE, &info);
    };
    // Belongs to no menu until a later step inserts it. Its handle then serves as the id of both a
    // submenu item and a plain one.
    HMENU other = CreatePopupMenu();
    struct Step {
        const char* what;
        std::function<bool()> change;
        UINT id;
        std::pair<HMENU, int> expected;
    };
    // The steps add up, so their order matters. Exit is at 4, moves to 3 when the first item goes,
    // and back to 4 when one is put in front. A second 40007 at position 2 then hides it until
    // removed. Steps whose change only returns true look again at the menu as the last step left
    // it.
    const Step steps[] = {
        {"in a submenu", [] { return true; }, 40005, {capture, 1}},
        {"a plain item after a submenu item", [] { return true; }, 40007, {menu, 4}},
        {"the first item taken",
         [&] { return DeleteMenu(menu, 0, MF_BYPOSITION); },
         40007,
         {menu, 3}},
        {"its submenu is no longer searched", [] { return true; }, 50000, {nullptr, -1}},
        {"an item put in front",
         [&] { return InsertMenuW(menu, 0, MF_BYPOSITION, 7, u"A"); },
         40007,
         {menu, 4}},
        {"the new item itself", [] { return true; }, 7, {menu, 0}},
        {"an item put in the middle",
         [&] { return InsertMenuW(menu, 2, MF_BYPOSITION, 40007, u"B"); },
         40007,
         {menu, 2}},
        {"the first of two with one id taken",
         [&] { return RemoveMenu(menu, 2, MF_BYPOSITION); },
         40007,
         {menu, 4}},
        {"an id changed", [&] { return setId(menu, 4, 41); }, 40007, {nullptr, -1}},
        {"the changed id", [] { return true; }, 41, {menu, 4}},
        {"a submenu item before a plain one with its id",
         [&] {
             // Leaves the submenu item at 0 and a plain item with the same id at 6. The plain one
             // must win although it comes later; once it is removed, the submenu item at 0 is the
             // answer.
             return InsertMenuW(menu, 0, MF_BYPOSITION | MF_POPUP,
                                reinterpret_cast<UINT_PTR>(other), u"S") &&
                    AppendMenuW(menu, MF_STRING, reinterpret_cast<UINT_PTR>(other), u"P");
         },
         static_cast<UINT>(reinterpret_cast<UINT_PTR>(other)),
         {menu, 6}},
        {"a deeper item beats a later plain one",
         [&] { return AppendMenuW(capture, MF_STRING, 41, u"C"); },
         41,
         {capture, 2}},
        {"the last item taken",
         [&] { return RemoveMenu(menu, 6, MF_BYPOSITION); },
         static_cast<UINT>(reinterpret_cast<UINT_PTR>(other)),
         {menu, 0}},
        {"every item taken",
         [&] {
             while (RemoveMenu(menu, 0, MF_BYPOSITION)) {
             }
             // Confirms that the loop ended because the menu was empty and not because a removal
             // failed early.
             return GetMenuItemCount(menu) == 0;
         },
         41,
         {nullptr, -1}},
        {"an item added to the empty menu",
         [&] { return AppendMenuW(menu, MF_STRING, 41, u"again"); },
         41,
         {menu, 0}},
    };
    for (const Step& step : steps) {
        // A change that fails stops the test, as the positions expected by later steps would no
        // longer hold.
        ASSERT_TRUE(step.change()) << step.what;
        EXPECT_EQ(commandAt(menu, step.id), step.expected) << step.what;
    }
}

// The walk through every item that finding a command once was: the reference for the
// table's indexed lookups.
std::pair<HMENU, int> walkedCommandAt(HMENU menu, UINT id, int depth = 0)
{
    // Null for a stale handle, so an item whose submenu was destroyed adds nothing from below and
    // can still match by its own id.
    const ce::Menu* found = ce::WindowManager::current()->menus().find(menu);
    // Bounds the recursion, which would not end by itself if menus contained each other.
    if (!found || depth > 32)
        return {nullptr, -1};
    // The first submenu item with the id. It is kept aside because a plain item later in this
    // menu, or a match inside a later submenu, goes before it.
    std::pair<HMENU, int> fallback{nullptr, -1};
    for (int i = 0; i < found->count(); ++i) {
        const ce::MenuItem& item = *found->itemAt(i);
        if (item.submenu) {
            // The submenu is searched before its own item is considered. An inner fallback counts
            // as found too, so a match below ends the search before later items of this menu are
            // seen.
            auto inner = walkedCommandAt(item.submenu, id, depth + 1);
            if (inner.first)
                return inner;
            if (item.id == id && !fallback.first)
                fallback = {menu, i};
        } else if (item.id == id) {
            return {menu, i};
        }
    }
    return fallback;
}

TEST_F(MenuApiTest, IndexedCommandLookupsAnswerAsAWalkThroughRandomChanges)
{
    // Menus that hold only menus after them, so submenus nest without loops.
    std::vector<HMENU> menus{menu, switchTo, capture, CreatePopupMenu(), CreatePopupMenu()};
    // The fixed seed makes the same sequence in each run, so the step number in a failure message
    // can be reproduced.
    std::mt19937 random(1222);
    // Gives 0 to below - 1. It must not be called with 0, hence the count > 0 conditions and the
    // count + 1 below.
    auto pick = [&](size_t below) { return static_cast<UINT>(random() % below); };
    auto idOf = [](HMENU of) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(of)); };
    for (int step = 0; step < 1200; ++step) {
        size_t which = pick(menus.size());
        HMENU target = menus[which];
        int count = GetMenuItemCount(target);
        // Just four ids for plain items, so duplicates arise often and the choice between several
        // matches is tested.
        UINT id = 1 + pick(4);
        UINT action = pick(9);
        if (action <= 2) {
            // Mostly at either end, as menus grow; sometimes in the middle.
            UINT position = action == 0 ? 0 : action == 1 ? 0xFFFFFFFF : pick(count + 1);
            if (which + 1 < menus.size() && pick(4) == 0) {
                // Picks a menu after the target: with five menus and which = 1, the index is 2 +
                // pick(3), that is 2 to 4.
                HMENU sub = menus[which + 1 + pick(menus.size() - which - 1)];
                InsertMenuW(target, position, MF_BYPOSITION | MF_POPUP,
                            reinterpret_cast<UINT_PTR>(sub), u"sub");
            } else {
                InsertMenuW(target, position, MF_BYPOSITION | MF_STRING, id, u"item");
            }
        } else if (action == 3) {
            // The id may be absent, or present only in a submenu. The result is ignored, because
            // what counts is that both lookups agree afterwards.
            InsertMenuW(target, id, MF_BYCOMMAND | MF_STRING, 1 + pick(4), u"before");
        } else if (action <= 5 && count > 0) {
            UINT position = action == 4 ? 0 : pick(count);
            // One time in three the last item goes, otherwise the first or a random one, so both
            // ends and the middle are exercised.
            RemoveMenu(target, pick(3) == 0 ? count - 1 : position, MF_BYPOSITION);
        } else if (action == 6) {
            RemoveMenu(target, id, MF_BYCOMMAND);
        } else if (action == 7 && count > 0) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_ID;
            info.wID = 1 + pick(4);
            // Also turns items into submenu items and back: a null submenu makes the item plain,
            // and the last menu comes after each target allowed here, so no loop can form.
            if (which + 1 < menus.size() && pick(3) == 0) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = pick(2) ? nullptr : menus.back();
            }
            SetMenuItemInfoW(target, pick(count), TRUE, &info);
        } else if (action == 8 && step % 500 == 499) {
            // A destroyed submenu leaves stale handles in the menus that held it.
            DestroyMenu(menus.back());
            // A new menu takes the slot, so later steps have a live last menu to fill while the
            // old handle stays in the items that held it.
            menus.back() = CreatePopupMenu();
        }
        // Compares from each menu as the root, since a change in one menu also alters the answers
        // for the menus that contain it. The ids include 99, which no plain item gets, and the
        // handles, which are the ids of submenu items.
        for (HMENU of : menus) {
            std::vector<UINT> ids{1, 2, 3, 4, 99};
            for (HMENU sub : menus)
                ids.push_back(idOf(sub));
            for (UINT wanted : ids)
                ASSERT_EQ(commandAt(of, wanted), walkedCommandAt(of, wanted))
                    << "step " << step << " id " << wanted;
        }
    }
}

TEST_F(MenuApiTest, TemplateBuildsAMenuBarWithPopupSubmenus)
{
    // MENU { POPUP "App" { "One" 1, POPUP "Sub" { "Two" 2 } } }
    const uint8_t bytes[] = {0,   0, 0,   0, 0x90, 0, 'A', 0, 'p', 0, 'p',  0, 0,   0, 0,   0,
                             1,   0, 'O', 0, 'n',  0, 'e', 0, 0,   0, 0x90, 0, 'S', 0, 'u', 0,
                             'b', 0, 0,   0, 0x80, 0, 2,   0, 'T', 0, 'w',  0, 'o', 0, 0,   0};
    std::string error;
    auto parsed = ce::MenuTemplate::parse(bytes, sizeof(bytes), error);
    ASSERT_TRUE(parsed) << error;
    // Builds into the current device's menu table, so the returned handle works with the ordinary
    // menu calls that follow.
    HMENU bar = parsed->build(ce::Device::current()->windows().menus());
    HMENU app = GetSubMenu(bar, 0);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(texts(app), (std::vector<std::u16string>{u"One", u"Sub"}));
    HMENU sub = GetSubMenu(app, 1);
    ASSERT_NE(sub, nullptr);
    // Command 2 is two levels below the bar, so finding it shows that the built submenus are
    // linked for the search by command.
    EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    ASSERT_TRUE(DestroyMenu(bar));
    // The handle was taken before the bar was destroyed; its count of -1 shows that the
    // destruction went down both levels.
    EXPECT_EQ(GetMenuItemCount(sub), -1);
}

} // namespace

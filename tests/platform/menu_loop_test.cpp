// The menu loop as the owner of a popup menu sees it: for each use of the stylus or the
// keys, the exact messages the owner receives (WM_ENTERMENULOOP, WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR, WM_EXITMENULOOP, the posted WM_COMMAND) and
// what TrackPopupMenuEx returns, with and without TPM_RETURNCMD.
#include "controls_test_device.h"
#include "support/message_recorder.h"
#include "support/modal_steps.h"
#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/input.h"
#include "user/popup_menu.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tandemo::test::ExpectedMessage;
using tandemo::test::lparam;
using tandemo::test::MessageRecorder;
using tandemo::test::posted;
using tandemo::test::sent;
using tandemo::test::Sequence;
using tandemo::test::wparam;

// No two items share an id, so a returned or posted command names exactly one of them.
constexpr UINT notes = 50000, word = 50001, showApplications = 40008, captureTop = 40004,
               exitItem = 40007;

// The owner's answer to WM_MENUCHAR; the recording procedure answers the rest.
LRESULT menuCharAnswer = 0;

// Records first, so that WM_MENUCHAR also appears in the sequence, and then replaces the result
// for that message alone.
LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = MessageRecorder::recordingProc(hwnd, message, wParam, lParam);
    return message == WM_MENUCHAR ? menuCharAnswer : result;
}

// A test gives the menu a list of steps, and track plays them while the menu loop runs. The
// members are public because the scenario tables and the free function run use them from outside
// the class.
class MenuLoopTest : public ::testing::Test {
  public:
    using Step = std::function<void(MenuLoopTest&)>;

    void SetUp() override
    {
        // The answer is a global and would otherwise carry over from an earlier test.
        menuCharAnswer = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = TEXT("MenuOwner");
        RegisterClassW(&wc);
        // Covers y from 26 to 294 (26 + 268), which leaves the point used by tapOutside, at y 310,
        // below the window.
        owner = CreateWindowExW(0, TEXT("MenuOwner"), TEXT("Owner"), WS_POPUP | WS_VISIBLE, 0, 26,
                                240, 268, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(owner);
        top = CreatePopupMenu();
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, notes, TEXT("Notes"));
        AppendMenuW(sub, MF_STRING, word, TEXT("Word"));
        // The tables count on these positions: Switch To 0, Show Applications 1, the separator 2,
        // Capture Top 3, Exit 4. Capture Top is grayed and Exit checked so that both states show
        // up in the WM_MENUSELECT flags.
        AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), TEXT("Switch To"));
        // The ampersand marks the mnemonic, here A and in Exit the x. The other items have none.
        AppendMenuW(top, MF_STRING, showApplications, TEXT("Show &Applications"));
        AppendMenuW(top, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(top, MF_STRING | MF_GRAYED, captureTop, TEXT("Capture Top"));
        AppendMenuW(top, MF_STRING | MF_CHECKED, exitItem, TEXT("E&xit"));
        recorder.name(owner, "owner");
        // The key messages are watched although no expected sequence contains them: a key that
        // reached the owner instead of the menu would show up as an extra message.
        recorder.watch({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR,
                        WM_EXITMENULOOP, WM_COMMAND, WM_KEYDOWN, WM_KEYUP, WM_CHAR});
    }

    ce::Input& input() { return device.device().windows().input(); }
    ce::PopupMenuStack& popups() { return device.device().windows().popupMenus(); }

    // Runs the menu with one step at each idle turn, then delivers what was posted to the
    // owner; the menu gives up when the steps run out.
    UINT_PTR track(UINT flags, const std::vector<Step>& steps)
    {
        tandemo::test::Steps bound;
        // The steps of the menu loop take no arguments, so each one is bound to this fixture here.
        for (const Step& step : steps)
            bound.push_back([this, step] { step(*this); });
        // TrackPopupMenuEx does not return until the menu ends, so the input cannot simply follow
        // the call; it has to come from steps run inside the loop.
        UINT_PTR result = tandemo::test::withSteps(std::move(bound), [&] {
            return TrackPopupMenuEx(top, flags, 120, 60, owner, nullptr);
        });
        // A chosen command is posted, not sent, and waits in the queue until this point. Without
        // the pump it would be missing from the recording.
        device.pump();
        return result;
    }

    static Step key(BYTE vk)
    {
        // Press and release happen in one step, so the menu gets both before its next idle turn.
        return [vk](MenuLoopTest& t) {
            t.input().keyDown(vk);
            t.input().keyUp(vk);
        };
    }
    static Step tap(size_t level, const char16_t* text)
    {
        return [level, text](MenuLoopTest& t) {
            // The point is looked up when the step runs, not when the table is built, because a
            // submenu's level exists only after an earlier step has opened it. The text is given
            // without the ampersand.
            auto point = t.popups().itemPoint(level, text);
            // A failure here leaves only this step; the menu loop goes on with the following ones
            // and still ends.
            ASSERT_TRUE(point) << "no item to tap";
            t.input().stylusDown(*point);
            t.input().stylusUp(*point);
        };
    }
    static Step tapOutside()
    {
        return [](MenuLoopTest& t) {
            t.input().stylusDown(POINT{2, 310});
            t.input().stylusUp(POINT{2, 310});
        };
    }

    // The messages of the owner, as tables.
    Sequence opening() const
    {
        // The order is part of the check: the loop is entered, then the menu as a whole is
        // announced, then its outermost popup. TRUE in WM_ENTERMENULOOP stands for a shortcut
        // menu.
        return {{owner, WM_ENTERMENULOOP, sent | wparam | lparam, TRUE, 0},
                {owner, WM_INITMENU, sent | wparam | lparam, handle(top), 0},
                {owner, WM_INITMENUPOPUP, sent | wparam | lparam, handle(top), 0}};
    }
    ExpectedMessage submenuOpening(int position) const
    {
        // The low word is the position in top of the item that opens the submenu; FALSE in the
        // high word says it is not the window menu.
        return {owner, WM_INITMENUPOPUP, sent | wparam | lparam, handle(sub),
                static_cast<LPARAM>(MAKELPARAM(position, FALSE))};
    }
    ExpectedMessage selected(UINT idOrPosition, UINT flags, HMENU menu) const
    {
        // The low word is a position for an item that opens a submenu and a command id for a plain
        // one. The last argument is the menu that holds the item, not the one it opens.
        return {owner, WM_MENUSELECT, sent | wparam | lparam, MAKEWPARAM(idOrPosition, flags),
                reinterpret_cast<LPARAM>(menu)};
    }
    // By the keys: the submenu item by its position, the others by their command.
    ExpectedMessage keysOnSwitchTo() const { return selected(0, MF_POPUP | MF_HILITE, top); }
    ExpectedMessage keysOn(UINT id, UINT state = 0) const
    {
        // The menu follows from the id: Notes and Word are in sub, the other ids in top. An item
        // added by a test is therefore taken to be in top.
        return selected(id, MF_HILITE | state, id == notes || id == word ? sub : top);
    }
    Sequence closing() const
    {
        // Flags of 0xFFFF with a null menu are how WM_MENUSELECT tells that the menu has closed.
        // It comes before the loop's end is announced.
        return {{owner, WM_MENUSELECT, sent | wparam | lparam, MAKEWPARAM(0, 0xFFFF), 0},
                {owner, WM_EXITMENULOOP, sent | wparam | lparam, TRUE, 0}};
    }
    ExpectedMessage command(UINT id) const
    {
        // Marked as posted, so a command sent directly from inside the loop would not match. The
        // zero high word and lParam are those of a command from a menu.
        return {owner, WM_COMMAND, posted | wparam | lparam, MAKEWPARAM(id, 0), 0};
    }
    static WPARAM handle(HMENU menu) { return reinterpret_cast<WPARAM>(menu); }

    // Declared before the recorder, so it is built before it and destroyed after it.
    controlstest::ControlsDevice device;
    MessageRecorder recorder;
    HWND owner = nullptr;
    HMENU top = nullptr;
    HMENU sub = nullptr;
};

// One use of the menu: the flags, the input, and what has to come of it. The messages in between
// come from a function because they contain window and menu handles that exist only once the
// fixture is set up.
struct Scenario {
    const char* what;
    UINT flags;
    std::vector<MenuLoopTest::Step> steps;
    // Between the opening and the closing messages.
    std::function<Sequence(const MenuLoopTest&)> during;
    // With TPM_RETURNCMD the chosen command, or 0 for none; without it TRUE, even when nothing was
    // chosen.
    UINT_PTR returned;
    UINT posted; // the WM_COMMAND after the loop; 0 for none
};

// Plays one scenario and puts the expected sequence together from the parts common to the
// scenarios and the scenario's own.
void run(MenuLoopTest& test, const Scenario& scenario)
{
    UINT_PTR returned = test.track(scenario.flags, scenario.steps);
    // TPM_NONOTIFY drops the three opening messages, but the closing ones are expected in either
    // case.
    Sequence expected = (scenario.flags & TPM_NONOTIFY) ? Sequence{} : test.opening();
    expected = expected + scenario.during(test) + test.closing();
    // Added after the closing messages, since the posted command is delivered only once the loop
    // has ended.
    if (scenario.posted != 0)
        expected.push_back(test.command(scenario.posted));
    EXPECT_TRUE(test.recorder.matches(expected, scenario.what));
    EXPECT_EQ(returned, scenario.returned) << scenario.what;
    // The next scenario uses the same fixture, so no popup level may be left open.
    EXPECT_FALSE(test.popups().isOpen()) << scenario.what;
}

TEST_F(MenuLoopTest, TheKeysMoveThroughTheItemsAndChoose)
{
    using T = MenuLoopTest;
    const UINT returnCmd = TPM_RETURNCMD;
    const Scenario scenarios[] = {
        {"Escape at once: no selection, no command",
         0,
         {key(VK_ESCAPE)},
         [](const T&) { return Sequence{}; },
         TRUE,
         0},
        {"Down Down Enter chooses the second item; the command is posted after the loop",
         0,
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         [](const T& t) {
             // The first Down, from no selection, lands on position 0 and the second on 1. Enter
             // adds no WM_MENUSELECT of its own.
             return Sequence{t.keysOnSwitchTo(), t.keysOn(showApplications)};
         },
         TRUE,
         showApplications},
        {"the same with TPM_RETURNCMD: returned, not posted",
         returnCmd,
         {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         [](const T& t) {
             return Sequence{t.keysOnSwitchTo(), t.keysOn(showApplications)};
         },
         showApplications,
         0},
        {"Down steps over the separator onto the grayed item, wraps, and Enter opens the "
         "submenu at its first item",
         returnCmd,
         {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN),
          key(VK_RETURN)},
         [](const T& t) {
             // The five Downs go to 0, 1, 3, 4 and round to 0, stepping over the separator at 2.
             // The first Enter opens the submenu, which selects Notes by itself, and the second
             // Enter takes it.
             return Sequence{t.keysOnSwitchTo(),
                             t.keysOn(showApplications),
                             t.keysOn(captureTop, MF_GRAYED),
                             t.keysOn(exitItem, MF_CHECKED),
                             t.keysOnSwitchTo(),
                             t.submenuOpening(0),
                             t.keysOn(notes)};
         },
         notes,
         0},
        {"Up from no selection takes the last item",
         returnCmd,
         {key(VK_UP), key(VK_RETURN)},
         [](const T& t) { return Sequence{t.keysOn(exitItem, MF_CHECKED)}; },
         exitItem,
         0},
        {"Right opens the submenu, Left goes back to its item, Down moves on from there",
         returnCmd,
         {key(VK_DOWN), key(VK_RIGHT), key(VK_LEFT), key(VK_DOWN), key(VK_RETURN)},
         [](const T& t) {
             // Left sends no WM_MENUSELECT for the item it returns to. That the selection is on
             // Switch To again shows in the next Down, which reports Show Applications.
             return Sequence{t.keysOnSwitchTo(), t.submenuOpening(0), t.keysOn(notes),
                             t.keysOn(showApplications)};
         },
         showApplications,
         0},
        {"Escape in the submenu closes only the submenu",
         returnCmd,
         {key(VK_DOWN), key(VK_RIGHT), key(VK_ESCAPE), key(VK_DOWN), key(VK_RETURN)},
         [](const T& t) {
             // The same messages as with Left: Escape closes one level and the loop goes on, as
             // the Down after it shows.
             return Sequence{t.keysOnSwitchTo(), t.submenuOpening(0), t.keysOn(notes),
                             t.keysOn(showApplications)};
         },
         showApplications,
         0},
        {"Up in the submenu wraps to its last item",
         returnCmd,
         {key(VK_DOWN), key(VK_RIGHT), key(VK_UP), key(VK_RETURN)},
         [](const T& t) {
             // The submenu opens at Notes, its first item, so one Up wraps to Word, the last.
             return Sequence{t.keysOnSwitchTo(), t.submenuOpening(0), t.keysOn(notes),
                             t.keysOn(word)};
         },
         word,
         0},
        {"Right on a plain item and Left on the outermost level change nothing",
         returnCmd,
         {key(VK_DOWN), key(VK_DOWN), key(VK_RIGHT), key(VK_LEFT), key(VK_RETURN)},
         [](const T& t) {
             // Neither Right nor Left leaves a message, and Enter still takes Show Applications,
             // so the selection did not move.
             return Sequence{t.keysOnSwitchTo(), t.keysOn(showApplications)};
         },
         showApplications,
         0},
        {"Enter on the grayed item ends the menu without a command",
         0,
         {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         [](const T& t) {
             // The grayed item can be selected and is reported with MF_GRAYED, but Enter on it
             // yields no command. The TRUE returned does not tell this apart from a choice; the
             // missing WM_COMMAND does.
             return Sequence{t.keysOnSwitchTo(), t.keysOn(showApplications),
                             t.keysOn(captureTop, MF_GRAYED)};
         },
         TRUE,
         0},
        {"Enter with nothing selected ends the menu without a command",
         returnCmd,
         {key(VK_RETURN)},
         [](const T&) { return Sequence{}; },
         0,
         0},
        {"a mnemonic letter takes its item",
         0,
         {key('A')},
         [](const T& t) { return Sequence{t.keysOn(showApplications)}; },
         TRUE,
         showApplications},
        {"the mnemonic of the checked item, typed as a capital",
         returnCmd,
         {[](T& t) {
             // Shift is held around the letter so that a capital X is typed, while the label's
             // mnemonic is a small x. The row before has it the other way round: a small a for the
             // capital in the label.
             t.input().keyDown(VK_SHIFT);
             t.input().keyDown('X');
             t.input().keyUp('X');
             t.input().keyUp(VK_SHIFT);
         }},
         [](const T& t) { return Sequence{t.keysOn(exitItem, MF_CHECKED)}; },
         exitItem,
         0},
        {"TPM_NONOTIFY: no opening messages; selection and end still told",
         TPM_NONOTIFY | TPM_RETURNCMD,
         {key(VK_DOWN), key(VK_RIGHT), key(VK_RETURN)},
         [](const T& t) {
             // There is no WM_INITMENUPOPUP for the submenu either: the flag silences that message
             // on inner levels as well as at the opening.
             return Sequence{t.keysOnSwitchTo(), t.keysOn(notes)};
         },
         notes,
         0},
    };
    for (const Scenario& scenario : scenarios)
        run(*this, scenario);
}

TEST_F(MenuLoopTest, TheStylusSelectsWithMouseSelectAndChooses)
{
    using T = MenuLoopTest;
    // A selection by the stylus differs from one by the keys in MF_MOUSESELECT, which is added
    // here for the whole table.
    auto tapped = [](const T& t, UINT idOrPosition, UINT flags, HMENU menu) {
        return t.selected(idOrPosition, flags | MF_HILITE | MF_MOUSESELECT, menu);
    };
    const Scenario scenarios[] = {
        {"a tap on an item posts its command after the loop",
         0,
         {tap(0, u"Show Applications")},
         [=](const T& t) { return Sequence{tapped(t, showApplications, 0, t.top)}; },
         TRUE,
         showApplications},
        {"a tap on the submenu item opens it with nothing selected; a tap there chooses",
         TPM_RETURNCMD,
         {tap(0, u"Switch To"), tap(1, u"Word")},
         [=](const T& t) {
             // Opened by a tap, the submenu selects nothing, so no WM_MENUSELECT follows its
             // WM_INITMENUPOPUP. Opened by the keys, it would report Notes there.
             return Sequence{tapped(t, 0, MF_POPUP, t.top), t.submenuOpening(0),
                             tapped(t, word, 0, t.sub)};
         },
         word,
         0},
        {"tapping the open submenu's item again opens it no second time",
         TPM_RETURNCMD,
         {tap(0, u"Switch To"), tap(0, u"Switch To"), tap(1, u"Notes")},
         [=](const T& t) {
             // Same messages as for a single tap on Switch To: the second tap neither selects the
             // item anew nor reopens its submenu.
             return Sequence{tapped(t, 0, MF_POPUP, t.top), t.submenuOpening(0),
                             tapped(t, notes, 0, t.sub)};
         },
         notes,
         0},
        {"the grayed item is selected but not chosen; a tap outside ends the menu",
         0,
         {tap(0, u"Capture Top"), tapOutside()},
         [=](const T& t) { return Sequence{tapped(t, captureTop, MF_GRAYED, t.top)}; },
         TRUE,
         0},
        {"the keys go on from the item the stylus selected",
         TPM_RETURNCMD,
         {[](T& t) { t.input().stylusDown(*t.popups().itemPoint(0, u"Show Applications")); },
          [](T& t) { t.input().stylusMove(*t.popups().itemPoint(0, u"Capture Top")); },
          [](T& t) {
              // The stylus went down inside the menu, so lifting it outside does not end the loop.
              // The selection stays on Capture Top at position 3, and the next Down goes to Exit
              // at 4.
              t.input().stylusUp(POINT{2, 310});
          },
          key(VK_DOWN), key(VK_RETURN)},
         [=](const T& t) {
             return Sequence{tapped(t, showApplications, 0, t.top),
                             tapped(t, captureTop, MF_GRAYED, t.top),
                             t.keysOn(exitItem, MF_CHECKED)};
         },
         exitItem,
         0},
        {"the stylus lifted on the separator clears the selection, told to no one; Down "
         "starts again from the top",
         TPM_RETURNCMD,
         {[](T& t) { t.input().stylusDown(*t.popups().itemPoint(0, u"Show Applications")); },
          [](T& t) {
              // Index 2 is the separator. It has no text to look it up by, so its middle is worked
              // out from its rectangle.
              RECT separator = t.popups().openLevels()[0][2].screenRect;
              POINT middle{(separator.left + separator.right) / 2,
                           (separator.top + separator.bottom) / 2};
              t.input().stylusMove(middle);
              t.input().stylusUp(middle);
          },
          key(VK_DOWN), key(VK_RETURN)},
         [=](const T& t) {
             // Nothing is sent when the selection is cleared. Down then reports Switch To, the
             // first item, instead of going on from position 1. Enter just opens the submenu and
             // the steps run out there, so the result is 0.
             return Sequence{tapped(t, showApplications, 0, t.top), t.keysOnSwitchTo(),
                             t.submenuOpening(0), t.keysOn(notes)};
         },
         0,
         0},
    };
    for (const Scenario& scenario : scenarios)
        run(*this, scenario);
}

TEST_F(MenuLoopTest, ALetterNoItemHasAsksTheOwnerWhatToDo)
{
    using T = MenuLoopTest;
    // One answer to WM_MENUCHAR and its effect. The steps in after show whether the menu is still
    // open and where the selection stands.
    struct Case {
        const char* what;
        // The high word is the action and the low word the position it applies to: 1 is Show
        // Applications, 4 is Exit.
        LRESULT answer;
        std::vector<Step> after; // steps after the letter
        std::function<Sequence(const T&)> selection;
        UINT_PTR returned;
        int beeps;
    };
    const Case cases[] = {
        {"MNC_IGNORE beeps and the menu stays",
         MAKELRESULT(0, MNC_IGNORE),
         {key(VK_UP), key(VK_RETURN)},
         [](const T& t) { return Sequence{t.keysOn(exitItem, MF_CHECKED)}; },
         exitItem,
         1},
        {"MNC_CLOSE ends the menu", MAKELRESULT(0, MNC_CLOSE), {}, nullptr, 0, 0},
        {"MNC_EXECUTE takes the item at the position",
         MAKELRESULT(1, MNC_EXECUTE),
         {},
         [](const T& t) { return Sequence{t.keysOn(showApplications)}; },
         showApplications,
         0},
        {"MNC_SELECT only selects it",
         MAKELRESULT(4, MNC_SELECT),
         {key(VK_RETURN)},
         [](const T& t) { return Sequence{t.keysOn(exitItem, MF_CHECKED)}; },
         exitItem,
         0},
    };
    for (const Case& c : cases) {
        // Must be set before the menu runs, because ownerProc reads it while the loop is waiting
        // for the answer.
        menuCharAnswer = c.answer;
        // No label has Q as its mnemonic, so the menu has to ask the owner.
        std::vector<Step> steps{key('Q')};
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        // The device's counter keeps running across the cases, so each one is judged by the
        // difference.
        int beepsBefore = device.device().beeps();
        UINT_PTR returned = track(TPM_RETURNCMD, steps);
        // WM_MENUCHAR comes right after the opening, before the selection its answer may cause. It
        // carries the small letter, as Shift is not down, with MF_POPUP and the menu that was
        // asked.
        Sequence expected =
            opening() + Sequence{{owner, WM_MENUCHAR, sent | wparam | lparam,
                                  MAKEWPARAM(u'q', MF_POPUP), reinterpret_cast<LPARAM>(top)}};
        // Empty for MNC_CLOSE, which selects nothing; calling an empty std::function would throw.
        if (c.selection)
            expected = expected + c.selection(*this);
        EXPECT_TRUE(recorder.matches(expected + closing(), c.what));
        EXPECT_EQ(returned, c.returned) << c.what;
        EXPECT_EQ(device.device().beeps() - beepsBefore, c.beeps) << c.what;
    }
}

TEST_F(MenuLoopTest, ALetterSeveralItemsShareMovesBetweenThemAndTakesNone)
{
    constexpr UINT another = 40010;
    // Goes to position 5, so the letter A now belongs to the items at 1 and 5.
    AppendMenuW(top, MF_STRING, another, TEXT("&Another"));
    // With a single match the letter takes the item at once; with two it only moves the selection,
    // here 1, 5 and back to 1. That leaves Enter to choose, and the result is Show Applications.
    run(*this, {"'a' twice goes to the second item with the letter, a third time back to the "
                "first; Enter takes it",
                TPM_RETURNCMD,
                {key('A'), key('A'), key('A'), key(VK_RETURN)},
                [](const MenuLoopTest& t) {
                    return Sequence{t.keysOn(showApplications), t.keysOn(another),
                                    t.keysOn(showApplications)};
                },
                showApplications,
                0});
}

TEST_F(MenuLoopTest, TheSelectionTheKeysMoveIsDrawn)
{
    // Tells from the drawn pixels whether an item is highlighted. More than half of its area must
    // have the highlight colour, which leaves room for the text: a row of 100 by 20 needs over
    // 1000 such pixels.
    auto highlighted = [&](size_t level, size_t item) {
        auto levels = popups().openLevels();
        RECT row = levels[level][item].screenRect;
        // The screen has to be composed after the last key and before it is read, otherwise it
        // could still show the earlier selection.
        device.device().windows().compositor().compose();
        const ce::Bitmap& screen = device.device().gdi().screen();
        int found = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                found += screen.pixel(x, y) == GetSysColor(COLOR_HIGHLIGHT);
        return found > (row.right - row.left) * (row.bottom - row.top) / 2;
    };
    std::vector<std::vector<bool>> seen;
    // Makes a step that looks at the items while the menu is open; after track returns there would
    // be no level left to read.
    auto look = [&](size_t level, std::vector<size_t> items) {
        // The level and the items are copied, because look has returned long before the step runs.
        // The collected rows are reached by reference and outlive the loop.
        return [&, level, items](MenuLoopTest&) {
            std::vector<bool> row;
            for (size_t item : items)
                row.push_back(highlighted(level, item));
            seen.push_back(row);
        };
    };
    // The selection goes to 1, then over the separator to 3, then up through 1 to 0, where Right
    // opens the submenu. After the last look the steps run out and the menu closes.
    track(TPM_RETURNCMD,
          {key(VK_DOWN), key(VK_DOWN), look(0, {0, 1, 3}), key(VK_DOWN), look(0, {1, 3}),
           key(VK_UP), key(VK_UP), key(VK_RIGHT), look(0, {0}), look(1, {0, 1})});
    // One row for each look, in the order they run, with one value for each item position asked
    // for. The third and fourth come from the same moment, one for each open level.
    const std::vector<std::vector<bool>> expected = {
        {false, true, false}, // the second item
        {false, true},        // the grayed one, selected as well
        {true},               // the submenu's item stays selected while it is open
        {true, false},        // the submenu opens at its first item
    };
    EXPECT_EQ(seen, expected);
}

} // namespace

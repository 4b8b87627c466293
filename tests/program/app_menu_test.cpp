// The application menu: its state at every opening (Release entries, Capture items, Switch
// To) and its commands.
#include "program/pane_fixture.h"

#include "app/environment.h"
#include "app/main_window.h"
#include "floatbutton/app_menu.h"
#include "panes/layout.h"
#include "panes/pane_slot.h"
#include "resources/resource.h"
#include "splitter/splitter_window.h"

#include "kernel/kernel.h"
#include "kernel/process.h"
#include "kernel/thread.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tandemo::test::InProcessProgram;
using tandemo::test::MakeRect;
using tandemo::test::MessageRecorder;
using tandemo::test::ScriptedDevice;
using tandemo::test::Utf8;
using tandemo::test::WindowMessage;
using tandemo::test::WindowRect;

// A copy of one menu entry, taken so that the tests can compare its parts after the menu itself
// has changed.
struct Item {
    std::string text;
    UINT id;
    bool grayed;
    bool checked;
    // In the Switch To menu this holds the handle of the window the entry stands for.
    ULONG_PTR data;
};

// Reads the entry at a position counted from 0. A failed read is reported with the position but
// does not stop the test, and the result then holds empty or zero values.
Item ItemAt(HMENU menu, int position)
{
    WCHAR text[256] = {0};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    info.dwTypeData = text;
    // One less than the buffer, which keeps a place for the terminating null.
    info.cch = 255;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info)) << "position " << position;
    return {Utf8(text), info.wID, (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0,
            info.dwItemData};
}

std::vector<Item> Items(HMENU menu)
{
    std::vector<Item> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        items.push_back(ItemAt(menu, position));
    }
    return items;
}

// Finds the submenu by its place in the application menu, counted from 0, as ReleaseMenu does.
// Inserting or moving entries before it in the menu means changing these numbers.
HMENU CaptureMenu()
{
    return GetSubMenu(environment.AppMenu, 3);
}

HMENU ReleaseMenu()
{
    return GetSubMenu(environment.AppMenu, 4);
}

// Looks an entry up by its command identifier, where ItemAt goes by position; the FALSE argument
// makes that choice.
bool Grayed(HMENU menu, UINT id)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfoW(menu, id, FALSE, &info));
    return (info.fState & MFS_GRAYED) != 0;
}

// Tests use Update to bring the menu to the state of an opening, with a given window taken as the
// one in front, and Command to choose an entry without opening the menu.
class AppMenuTest : public ::testing::Test {
  protected:
    void Update(HWND foreground)
    {
        program.host().run([&] { UpdateAppMenu(foreground); });
    }
    // Delivers the identifier to the float button's window as WM_COMMAND, the message a menu
    // choice gives.
    void Command(UINT id) { program.Send(environment.FloatButton, WM_COMMAND, id, 0); }

    InProcessProgram program;
};

TEST_F(AppMenuTest, WithBothPanesEmptyTheReleaseEntriesReadEmptyAndAreGrayed)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    Update(notes);
    // With no window in either pane there is nothing to show.
    EXPECT_TRUE(Grayed(environment.AppMenu, IDM_SHOW_APPLICATIONS));
    std::vector<Item> release = Items(ReleaseMenu());
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(release.size(), 2u);
    EXPECT_EQ(release[0].text, "Release [Empty]");
    EXPECT_EQ(release[0].id, unsigned(IDM_RELEASE_TOP));
    EXPECT_TRUE(release[0].grayed);
    EXPECT_EQ(release[1].text, "Release [Empty]");
    EXPECT_EQ(release[1].id, unsigned(IDM_RELEASE_BOTTOM));
    EXPECT_TRUE(release[1].grayed);
    std::vector<Item> capture = Items(CaptureMenu());
    ASSERT_EQ(capture.size(), 2u);
    EXPECT_FALSE(capture[0].checked);
    EXPECT_FALSE(capture[1].checked);
    EXPECT_FALSE(capture[0].grayed) << "Notes in front can be captured";
    EXPECT_FALSE(capture[1].grayed);
}

TEST_F(AppMenuTest, AHeldPaneNamesItsWindowAndChecksItsCaptureItem)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.host().run([&] { CapturePane(true, notes); });
    // The menu is updated twice to show that an opening replaces the Release entries and does not
    // add to them: there are two after the second round as well.
    for (int opening = 0; opening < 2; ++opening) {
        Update(notes);
        std::vector<Item> release = Items(ReleaseMenu());
        ASSERT_EQ(release.size(), 2u);
        EXPECT_EQ(release[0].text, "Release [Notes]");
        EXPECT_FALSE(release[0].grayed);
        EXPECT_EQ(release[1].text, "Release [Empty]");
        EXPECT_TRUE(ItemAt(CaptureMenu(), 0).checked);
        EXPECT_FALSE(ItemAt(CaptureMenu(), 1).checked);
        EXPECT_FALSE(Grayed(environment.AppMenu, IDM_SHOW_APPLICATIONS));
        // Notes is in a pane now: neither Capture item is offered for it.
        EXPECT_TRUE(ItemAt(CaptureMenu(), 0).grayed);
        EXPECT_TRUE(ItemAt(CaptureMenu(), 1).grayed);
    }
}

// Covers the order in which an entry looks for its text: the window's own title, then the
// parent's, then a fixed word, with the desktop window as a case of its own.
TEST_F(AppMenuTest, ReleaseEntriesFallBackOnParentsTitlesUntitledAndToday)
{
    HWND titled = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    SetWindowTextW(titled, L"Calendar");
    // This child has no title, so its entry has to take "Calendar" from the parent. The other
    // child's parent has none either, which leads to "<untitled>".
    HWND child = program.CreatePlainWindow(MakeRect(0, 0, 9, 9), WS_CHILD | WS_VISIBLE, titled);
    HWND untitled = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    HWND untitledChild =
        program.CreatePlainWindow(MakeRect(0, 0, 9, 9), WS_CHILD | WS_VISIBLE, untitled);
    // (No std::wstring here: this binary's wchar_t is 16 bits, the library's is not.)
    WCHAR longTitle[121];
    for (int i = 0; i < 120; ++i) {
        longTitle[i] = L'x';
    }
    // 120 characters and the null fill the array exactly.
    longTitle[120] = 0;
    // "Release [" takes 9 characters, "..." 3 and "]" 1, which leaves 114 of the 120 for the
    // title: 9 + 114 + 3 + 1 = 127.
    HWND longOne = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    SetWindowTextW(longOne, longTitle);
    struct {
        HWND window;
        std::string entry;
    } const cases[] = {
        {child, "Release [Calendar]"},
        {untitledChild, "Release [<untitled>]"},
        {environment.desktopWindow, "Release [Today]"},
        // Shortened to fit 127 characters and keep the closing bracket.
        {longOne, "Release [" + std::string(114, 'x') + "...]"},
    };
    for (const auto& c : cases) {
        // The false stands for the bottom pane, as the identifier and the checked Capture item
        // below show.
        program.host().run([&] { AddReleaseEntry(c.window, ReleaseMenu(), false); });
        // Every round appends another entry to the same menu, so the new one is always the last.
        Item added = ItemAt(ReleaseMenu(), GetMenuItemCount(ReleaseMenu()) - 1);
        EXPECT_EQ(added.text, c.entry);
        EXPECT_EQ(added.id, unsigned(IDM_RELEASE_BOTTOM));
        EXPECT_TRUE(ItemAt(CaptureMenu(), 1).checked);
    }
    // The buffer still holds the text of the latest entry. This works only while the long title is
    // the last case of the table.
    EXPECT_EQ(lstrlenW(menuState.menuText), 127);
}

TEST_F(AppMenuTest, TheCaptureItemsAreGrayedForWhatCannotBeCaptured)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND find = program.Launch(u"tool.exe", L"Find");
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    // Puts Inbox into the bottom pane, which makes it the case of a window that a pane already
    // holds.
    program.host().run([&] { CapturePane(false, inbox); });
    struct {
        const char* name;
        HWND foreground;
        bool grayed;
    } const cases[] = {
        {"nothing in front", NULL, true},     {"the splitter bar", environment.SplitterBar, true},
        {"a pane's window", inbox, true},     {"a dialog-like window", find, true},
        {"an ordinary window", notes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is an opening of its own on the same menu, so the last one also shows that
        // grayed items become available again.
        Update(c.foreground);
        EXPECT_EQ(Grayed(CaptureMenu(), IDM_CAPTURE_TOP), c.grayed);
        EXPECT_EQ(Grayed(CaptureMenu(), IDM_CAPTURE_BOTTOM), c.grayed);
    }
}

// Two windows share a title but for the case of its first letter, and the one in front must win,
// with its own spelling shown.
TEST_F(AppMenuTest, SwitchToListsEachTitleOnceForItsFrontmostWindow)
{
    program.Launch(u"inbox.exe", L"Inbox");
    HWND lower = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    SetWindowTextW(lower, L"Notes");
    HWND front = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    SetWindowTextW(front, L"inbox");
    // Brings the window forward explicitly, since the result depends on the z-order.
    program.Activate(front);
    Update(front);
    std::vector<Item> items = Items(environment.SwitchToMenu);
    std::vector<std::string> texts;
    for (const Item& item : items) {
        texts.push_back(item.text);
    }
    // Sorted; "Inbox" and "inbox" are one title, for the frontmost window; the desktop is Today.
    EXPECT_EQ(texts, (std::vector<std::string>{"inbox", "Notes", "Today"}));
    ASSERT_EQ(items.size(), 3u);
    // The handle proves which of the two windows was chosen; the text alone would show only the
    // spelling.
    EXPECT_EQ(items[0].data, reinterpret_cast<ULONG_PTR>(front));
    EXPECT_EQ(items[1].data, reinterpret_cast<ULONG_PTR>(lower));
    // Identifiers are given out in the sorted order, one for each entry: 50000, 50001 and 50002.
    // The next opening therefore starts at 50003.
    EXPECT_EQ(items[0].id, 50000u);
    EXPECT_EQ(items[2].id, 50002u);

    // Identifiers keep rising from one opening to the next.
    Update(front);
    EXPECT_EQ(ItemAt(environment.SwitchToMenu, 0).id, 50003u);
    // The combo box used for sorting must be empty again afterwards, or old titles would turn up
    // at the next opening.
    EXPECT_EQ(SendMessageW(environment.SortBuffer, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(AppMenuTest, SwitchToLeavesOutExactlyItsClassesAndCutsTitlesToThirtyOneCharacters)
{
    // Class names are registered without regard to case, so the other spellings of the left
    // out names come from a second process.
    HWND anchor = program.CreatePlainWindow(MakeRect(0, 26, 240, 294), 0);
    DWORD pid = 0;
    GetWindowThreadProcessId(anchor, &pid);
    ce::Process* first = program.device().kernel().findProcess(pid);
    // An image that does nothing: the process is needed only as a second owner of window classes.
    program.device().kernel().registerBuiltin(u"spelling.exe", [](ce::Process&) {});
    ce::Process* second = program.device().kernel().launch(u"spelling.exe", u"");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each row names only what differs from the defaults. Designated initializers must follow the
    // order of the members, so a new member has to go in at the same place in the rows that set
    // it.
    struct {
        bool inSecond = false; // a window of the second process
        LPCWSTR className;
        LPCWSTR title;
        DWORD style = WS_VISIBLE;
        DWORD exStyle = 0;
        const char* listedAs; // null: left out
    } const cases[] = {
        {.className = L"Tandemo", .title = L"Left out 1", .listedAs = nullptr},
        {.className = L"TDSplitter", .title = L"Left out 2", .listedAs = nullptr},
        {.className = L"MS_SIPBUTTON", .title = L"Left out 3", .listedAs = nullptr},
        {.className = L"menu_worker", .title = L"Left out 4", .listedAs = nullptr},
        {.className = L"FAKEIMUI", .title = L"Left out 5", .listedAs = nullptr},
        {.className = L"HHTaskBar", .title = L"Left out 6", .listedAs = nullptr},
        {.className = L"MSPOutlook", .title = L"Left out 7", .listedAs = nullptr},
        {.className = L"CursorWindow", .title = L"Left out 8", .listedAs = nullptr},
        {.className = L"Ime", .title = L"Left out 9", .listedAs = nullptr},
        {.className = L"SwitchPlain", .title = L"Left out hidden", .style = 0, .listedAs = nullptr},
        {.className = L"SwitchPlain",
         .title = L"Left out above startup",
         .exStyle = WS_EX_ABOVESTARTUP,
         .listedAs = nullptr},
        // The names are compared exactly: other letter cases and near names are listed.
        {.inSecond = true,
         .className = L"tdsplitter",
         .title = L"Listed 1",
         .listedAs = "Listed 1"},
        {.className = L"FAKEIMEUI", .title = L"Listed 2", .listedAs = "Listed 2"},
        {.inSecond = true, .className = L"IME", .title = L"Listed 3", .listedAs = "Listed 3"},
        {.className = L"SwitchPlain",
         .title = L"A title longer than thirty-one characters",
         .listedAs = "A title longer than thirty-one "},
    };
    for (const auto& c : cases) {
        ce::Process* process = c.inSecond ? second : first;
        // Makes the chosen process the current one while its window is created and titled. In a
        // single process "Ime" and "IME" would be the same class, and one of the two cases could
        // not exist.
        ce::Kernel::ThreadScope scope(process->mainThread());
        HWND window = tandemo::test::createRecordingWindow(
            process->instance(), c.className, c.style, MakeRect(0, 26, 240, 294), NULL, c.exStyle);
        ASSERT_NE(window, nullptr) << Utf8(c.className);
        SetWindowTextW(window, c.title);
    }
    // Lets the new windows come to rest before the list is built from them.
    program.Settle();
    Update(NULL);
    std::vector<std::string> texts;
    for (const Item& item : Items(environment.SwitchToMenu)) {
        texts.push_back(item.text);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.className));
        std::string title = Utf8(c.title);
        // The titles of the left out windows are all different and shorter than 31 characters, so
        // finding one whole is a sure sign that its window was listed by mistake.
        bool listedWhole = std::find(texts.begin(), texts.end(), title) != texts.end();
        if (c.listedAs == nullptr) {
            EXPECT_FALSE(listedWhole) << title;
        } else {
            // Compares with the expected entry and not the title, because the long one is cut: "A
            // title longer than thirty-one " is 31 characters with its last space.
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.listedAs), texts.end()) << title;
        }
    }
}

TEST_F(AppMenuTest, AWindowWithoutTitleIsListedUnderItsParentsAndSwitchesToItself)
{
    program.Launch(u"calendar.exe", L"Calendar");
    HWND shown = NULL;
    // Walks the top-level windows from front to back for a visible one that has no title and
    // belongs to a window titled "Calendar". GetParent gives the owner for such a window.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != NULL;
         w = GetWindow(w, GW_HWNDNEXT)) {
        // Only whether a title exists matters here, so a short buffer is enough.
        WCHAR title[8] = {0};
        if (IsWindowVisible(w) && GetWindowTextW(w, title, 8) == 0 && GetParent(w) != NULL) {
            WCHAR parentTitle[16] = {0};
            GetWindowTextW(GetParent(w), parentTitle, 16);
            if (lstrcmpW(parentTitle, L"Calendar") == 0) {
                shown = w;
            }
        }
    }
    ASSERT_NE(shown, nullptr);
    Update(NULL);
    bool listed = false;
    for (const Item& item : Items(environment.SwitchToMenu)) {
        if (item.text == "Calendar") {
            listed = true;
            // The entry borrows the parent's title but keeps the handle of the untitled window,
            // and choosing it must bring forward that window and not the parent.
            EXPECT_EQ(item.data, reinterpret_cast<ULONG_PTR>(shown));
            Command(item.id);
            EXPECT_EQ(GetForegroundWindow(), shown);
        }
    }
    // Without this the test would pass if the loop never met the entry, since all the other checks
    // sit inside it.
    EXPECT_TRUE(listed);
}

// WM_COMMAND carries the identifier in 16 bits, so 65535 is the largest that can come back from a
// menu.
TEST_F(AppMenuTest, PastSixteenBitsSwitchToIdentifiersStartAgainAtTheFirst)
{
    program.Launch(u"notes.exe", L"Notes");
    // Set directly, because counting up from 50000 would take 15535 entries.
    menuState.nextSwitchToId = 65535;
    Update(NULL);
    std::vector<Item> items = Items(environment.SwitchToMenu);
    ASSERT_EQ(items.size(), 2u);
    // The wrap falls between the two entries of one opening: Notes gets 65535, Today gets 50000,
    // and 50001 is left for the next.
    EXPECT_EQ(items[0].id, 65535u);
    EXPECT_EQ(items[1].id, 50000u);
    EXPECT_EQ(menuState.nextSwitchToId, 50001u);
}

TEST_F(AppMenuTest, EditCommandsSendTheirKeysToTheWindowInFront)
{
    // Has to exist before the commands are sent, since it gathers the key messages that they
    // cause.
    MessageRecorder recorder;
    HWND window = program.CreatePlainWindow(MakeRect(0, 26, 240, 294));
    program.Activate(window);
    struct {
        UINT command;
        // The expected key codes in order of arrival, presses and releases together: the first
        // half are presses, the second half releases.
        std::vector<WPARAM> downsAndUps;
    } const cases[] = {
        {IDM_SELECT_ALL, {VK_CONTROL, 'A', 'A', VK_CONTROL}},
        {IDM_DELETE, {VK_DELETE, VK_DELETE}},
        {IDM_UNDO, {VK_CONTROL, 'Z', 'Z', VK_CONTROL}},
        {IDM_CUT, {VK_CONTROL, 'X', 'X', VK_CONTROL}},
        {IDM_COPY, {VK_CONTROL, 'C', 'C', VK_CONTROL}},
        {IDM_PASTE, {VK_CONTROL, 'V', 'V', VK_CONTROL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder.watch({WM_KEYDOWN, WM_KEYUP});
        Command(c.command);
        // Taken once for every command, so each row is compared with its own messages.
        std::vector<WindowMessage> got = recorder.take();
        ASSERT_EQ(got.size(), c.downsAndUps.size());
        // For Ctrl+A there are four messages and half is 2, so messages 0 and 1 are presses and 2
        // and 3 releases. For Delete there are two, one of each.
        size_t half = got.size() / 2;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].hwnd, window);
            EXPECT_EQ(got[i].wParam, c.downsAndUps[i]);
            // Presses first, then releases, the Ctrl key around the letter.
            bool expectDown = c.downsAndUps.size() == 2 ? i == 0 : i < half;
            EXPECT_EQ(got[i].message, UINT(expectDown ? WM_KEYDOWN : WM_KEYUP)) << i;
        }
    }
}

TEST_F(AppMenuTest, TheFirstCapturePlacesTheSplitterUnlessTheUserHasDraggedIt)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    program.Activate(notes);
    Command(IDM_CAPTURE_TOP);
    EXPECT_EQ(topPane.window, notes);
    // With only the top pane held, the bar goes to the bottom of the work area: it is 14 pixels
    // high, and 280 + 14 = 294.
    EXPECT_EQ(layout.splitterPos.y, 280);
    EXPECT_RECT(MakeRect(0, 26, 240, 280), WindowRect(notes));
    EXPECT_TRUE(IsWindowVisible(environment.SplitterBar));

    program.Activate(inbox);
    Command(IDM_CAPTURE_BOTTOM);
    EXPECT_EQ(bottomPane.window, inbox);
    // With both held, the 268 rows less the bar's 14 are shared equally: 254 / 2 = 127 and 26 +
    // 127 = 153. The bottom window starts under the bar at 153 + 14 = 167 and is also 127 high.
    EXPECT_EQ(layout.splitterPos.y, 153);
    EXPECT_RECT(MakeRect(0, 167, 240, 294), WindowRect(inbox));
}

TEST_F(AppMenuTest, CaptureBottomIntoEmptyPanesTakesTheWholeScreenAndADraggedSplitterStays)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.Activate(notes);
    Command(IDM_CAPTURE_BOTTOM);
    // The mirror image of a first capture on top: the bar moves to the top of the work area at 26,
    // and the window gets everything from 26 + 14 = 40 down.
    EXPECT_EQ(layout.splitterPos.y, 26);
    EXPECT_RECT(MakeRect(0, 40, 240, 294), WindowRect(notes));

    // Empties the panes again, so that the capture below is once more a first one.
    Command(IDM_RELEASE_BOTTOM);
    // A drag needs both panes held and a Release forgets it, so the program itself never gets
    // here with both panes empty: the dragged splitter is set up directly.
    program.host().run([] { SetSplitterPos(POINT{0, 100}); });
    // This flag is what keeps the bar in place. Without it, capturing into the top pane alone
    // would move the bar to 280.
    barDrag.splitterMovedByUser = true;
    program.Activate(notes);
    Command(IDM_CAPTURE_TOP);
    EXPECT_EQ(layout.splitterPos.y, 100);
    EXPECT_RECT(MakeRect(0, 26, 240, 100), WindowRect(notes));
}

TEST_F(AppMenuTest, ReleaseTopGivesTheBottomWindowTheScreenAndTheFront)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    program.Activate(notes);
    Command(IDM_CAPTURE_TOP);
    program.Activate(inbox);
    Command(IDM_CAPTURE_BOTTOM);
    // The user presses the bar (at y 153) and lets go: a drag without a move.
    program.StylusDown(50, 160);
    // Row 160 lies on the bar, which covers 153 to 166. Even without a move this counts as the
    // user's own placing, as the next line checks.
    program.StylusUp(50, 160);
    ASSERT_TRUE(barDrag.splitterMovedByUser);
    // Puts the window about to be released in front, so that Inbox can only come forward through
    // the Release.
    program.Activate(notes);

    Command(IDM_RELEASE_TOP);
    EXPECT_EQ(topPane.window, nullptr);
    // The bar goes where a first capture into the bottom pane would put it, in spite of the drag,
    // and Inbox grows from 127 rows to 254.
    EXPECT_EQ(layout.splitterPos.y, 26);
    EXPECT_EQ(GetForegroundWindow(), inbox);
    EXPECT_RECT(MakeRect(0, 40, 240, 294), WindowRect(inbox));
    // The released window gets the whole work area back.
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(notes));
    // The drag is forgotten, so the next capture may place the bar again.
    EXPECT_FALSE(barDrag.splitterMovedByUser);

    Command(IDM_RELEASE_BOTTOM);
    EXPECT_EQ(bottomPane.window, nullptr);
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(inbox));
    // The bar has nothing left to divide once both panes are empty.
    EXPECT_FALSE(IsWindowVisible(environment.SplitterBar));
}

TEST_F(AppMenuTest, ShowApplicationsBringsTheTopPanesWindowForwardElseTheBottoms)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    HWND inbox = program.Launch(u"inbox.exe", L"Inbox");
    HWND find = program.Launch(u"tool.exe", L"Find");
    program.host().run([&] { CapturePane(false, inbox); });
    // Find is in no pane and is put in front before each command, so a change of the foreground
    // window can only come from the command.
    program.Activate(find);
    Command(IDM_SHOW_APPLICATIONS);
    EXPECT_EQ(GetForegroundWindow(), inbox);
    // Now both panes are held, and the top one's window takes precedence over Inbox.
    program.host().run([&] { CapturePane(true, notes); });
    program.Activate(find);
    Command(IDM_SHOW_APPLICATIONS);
    EXPECT_EQ(GetForegroundWindow(), notes);
}

TEST_F(AppMenuTest, AnUnknownCommandDoesNothing)
{
    HWND notes = program.Launch(u"notes.exe", L"Notes");
    program.Activate(notes);
    // The second number lies in the range of the Switch To identifiers, but no entry has been
    // given it.
    for (UINT id : {40001, 60000}) {
        Command(id);
        EXPECT_EQ(GetForegroundWindow(), notes);
        EXPECT_TRUE(IsWindowVisible(environment.FloatButton));
        EXPECT_EQ(topPane.window, nullptr);
    }
}

TEST(AppMenuTap, TheMenuOpensCentredUnderTheEyeAndSwitchToBringsAWindowForward)
{
    ScriptedDevice device;
    device.Run("launch notes.exe\nlaunch inbox.exe\n");
    device.StartProgram();
    // The press at (8, 8) is held before it moves to (100, 20), which drags the eye along and
    // keeps the stylus 8 pixels inside its corner: 100 - 8 = 92 and 20 - 8 = 12. The tap then
    // opens the menu at the new place.
    device.Run("down 8 8\nwait 300\nmove 100 20\nup\ntap 100 20\n");
    // The class name Windows gives to its menu windows.
    HWND menu = FindWindowW(L"#32768", NULL);
    ASSERT_NE(menu, nullptr);
    RECT rect = WindowRect(menu);
    // The eye lies at (92, 12): the menu hangs from its bottom edge, centred on its middle.
    EXPECT_EQ(rect.top, 28);
    // The eye's middle is at 92 + 8 = 100. One pixel of difference is allowed, since a menu of odd
    // width cannot be centred exactly.
    EXPECT_LE(std::abs((rect.left + rect.right) / 2 - 100), 1);
    // Chooses through the open menu itself, where the tests above send the command directly.
    device.Run("menu \"Switch To\" > Notes\n");
    EXPECT_EQ(GetForegroundWindow(), FindWindowW(NULL, L"Notes"));
}

TEST(AppMenuTap, CaptureThroughTheMenuAndExitGiveTheWindowsBack)
{
    ScriptedDevice device;
    device.Run("launch notes.exe\n");
    device.StartProgram();
    // Looked up once before the capture; the same handle is used after the program has gone, to
    // see what became of the window.
    HWND notes = FindWindowW(NULL, L"Notes");
    device.Run("tap @TDFloat\nmenu Capture > \"Capture Top\"\n");
    EXPECT_RECT(MakeRect(0, 26, 240, 280), WindowRect(notes));
    device.Run("tap @TDFloat\nmenu Exit\n");
    // The program's own window no longer exists, so the exit has run its course before the
    // position of Notes is checked.
    EXPECT_EQ(FindWindowW(L"Tandemo", L"Tandemo"), nullptr);
    // Exit has to undo the capture: the window's bottom edge returns from 280 to 294, although no
    // Release was chosen.
    EXPECT_RECT(MakeRect(0, 26, 240, 294), WindowRect(notes));
}

} // namespace

// The combo box: the sorted list of texts with item data that the program's sort buffer
// relies on, and the CB_* messages with their Win32 return values.
#include "controls_test_device.h"
#include "base/text.h"
#include "user/controls/list_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads by index, so the result shows the order the list itself reports.
std::vector<std::u16string> textsOf(const ce::ListItems& items)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < items.count(); ++i)
        texts.push_back(items.text(i));
    return texts;
}

// A search of a list: exact or by prefix, starting after `after`.
struct SearchCase {
    // An `after` of -1 searches from the first item, and an `expected` of -1 means that nothing
    // matches.
    bool exact;
    int after;
    std::u16string text;
    int expected;
};

void expectSearches(const ce::ListItems& items, const std::vector<SearchCase>& cases)
{
    for (const SearchCase& c : cases) {
        int found = c.exact ? items.findExact(c.after, c.text) : items.findPrefix(c.after, c.text);
        EXPECT_EQ(found, c.expected) << (c.exact ? "exact " : "prefix ") << c.after;
    }
}

TEST(ListItemsTest, SortedAddPlacesTextsIgnoringCaseAndReturnsTheirIndex)
{
    struct Case {
        // `indexes` holds what each add returned at that moment, not where the text ends up, since
        // later adds can push it down.
        std::vector<std::u16string> added;
        std::vector<int> indexes;
        std::vector<std::u16string> order;
    };
    // In the first case Notes gets 0, calendar takes 0 and pushes it down, and Inbox lands between
    // them at 1. In the third, TODAY equals Today and goes right after it, ahead of the longer
    // today2, so it gets 1 as well.
    const Case cases[] = {
        {{u"Notes", u"calendar", u"Inbox"}, {0, 0, 1}, {u"calendar", u"Inbox", u"Notes"}},
        {{u"b", u"B", u"a"}, {0, 1, 0}, {u"a", u"b", u"B"}}, // equal texts keep their order
        {{u"Today", u"today2", u"TODAY"}, {0, 1, 1}, {u"Today", u"TODAY", u"today2"}},
        {{u"", u"z"}, {0, 1}, {u"", u"z"}},
    };
    for (const Case& c : cases) {
        ce::ListItems items(true);
        std::vector<int> indexes;
        for (const auto& text : c.added)
            indexes.push_back(items.add(text));
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(textsOf(items), c.order);
    }
}

TEST(ListItemsTest, UnsortedAddKeepsInsertionOrder)
{
    ce::ListItems items(false);
    EXPECT_EQ(items.add(u"b"), 0);
    EXPECT_EQ(items.add(u"a"), 1);
    EXPECT_EQ(items.insert(0, u"c"), 0);
    // The list has three items, so 5 lies beyond the end: the call answers -1 and adds nothing, as
    // the order below confirms.
    EXPECT_EQ(items.insert(5, u"x"), -1);
    EXPECT_EQ(textsOf(items), (std::vector<std::u16string>{u"c", u"b", u"a"}));
}

TEST(ListItemsTest, SearchesStartAfterTheGivenItemWrapAndIgnoreCase)
{
    ce::ListItems items(false);
    for (auto text : {u"Inbox", u"Notes", u"inbox", u"Note"})
        items.add(text);
    // The items are 0 Inbox, 1 Notes, 2 inbox, 3 Note. An exact search after 2 looks at 3 and then
    // wraps to 0. An `after` of 99 is past the end and starts at the first item. "Not" fails as an
    // exact text though it begins two items, and an empty prefix matches whichever item comes
    // first.
    expectSearches(items, {{true, -1, u"INBOX", 0},
                           {true, 0, u"inbox", 2},
                           {true, 2, u"Inbox", 0},
                           {true, -1, u"Not", -1},
                           {true, 99, u"note", 3},
                           {false, -1, u"not", 1},
                           {false, 1, u"NOT", 3},
                           {false, 3, u"no", 1},
                           {false, -1, u"", 0},
                           {false, -1, u"x", -1}});
}

TEST(ListItemsTest, SortedSearchesFindTheFirstMatchFromTheStartAndWrapAround)
{
    ce::ListItems items(true);
    for (auto text : {u"inbox", u"Calendar", u"Notes", u"INBOX", u"Inbox", u"Note", u"zed"})
        items.add(text);
    // Asserted because every index expected below depends on this order: the three inboxes at 1 to
    // 3 in the order they were added, then Note at 4 and Notes at 5.
    ASSERT_EQ(textsOf(items), (std::vector<std::u16string>{u"Calendar", u"inbox", u"INBOX",
                                                           u"Inbox", u"Note", u"Notes", u"zed"}));
    // Beyond the wrapping, these cover texts that would sort before the first item ("a", "0"),
    // after the last ("zz") and between two items ("Inbo"). An exact search for zed after 6 still
    // finds 6, because the item it starts after is tried last. The empty text is a prefix of
    // everything but equals no item here.
    expectSearches(items,
                   {{true, -1, u"Inbox", 1}, // the first of equal texts
                    {true, 0, u"inbox", 1},  // starting just before the run
                    {true, 1, u"inbox", 2},  // starting inside the run
                    {true, 3, u"inbox", 1},  // past the run: wraps to its first
                    {true, 6, u"inbox", 1},  // after the last item
                    {true, 7, u"inbox", 1},  // past the end: from the first item
                    {true, -5, u"zed", 6},      {true, 5, u"ZED", 6},       {true, 6, u"zed", 6},
                    {true, -1, u"Calendar", 0}, {true, 0, u"calendar", 0},  {true, -1, u"Inbo", -1},
                    {true, -1, u"Notes!", -1},  {true, -1, u"", -1},        {true, -1, u"a", -1},
                    {true, -1, u"zz", -1},      {false, -1, u"NOTE", 4},    {false, 4, u"note", 5},
                    {false, 5, u"note", 4},     {false, -1, u"in", 1},      {false, 2, u"IN", 3},
                    {false, 3, u"in", 1},       {false, -1, u"", 0},        {false, 3, u"", 4},
                    {false, 6, u"", 0},         {false, -1, u"Notes2", -1}, {false, -1, u"c", 0},
                    {false, -1, u"zed", 6},     {false, -1, u"zedd", -1},   {false, -1, u"0", -1}});
    // With no items even the empty prefix, which matches any item, has nothing to return.
    ce::ListItems empty(true);
    EXPECT_EQ(empty.findExact(-1, u""), -1);
    EXPECT_EQ(empty.findPrefix(-1, u""), -1);
}

TEST(ListItemsTest, AnItemInsertedOutOfOrderIsStillFound)
{
    // CB_INSERTSTRING does not sort, even in a sorted list.
    ce::ListItems items(true);
    for (auto text : {u"b", u"c", u"d"})
        items.add(text);
    // The list is now z, b, c, d. A binary search that trusted the sorted flag would look for z
    // near the end and miss it, so searches must cope with broken order.
    EXPECT_EQ(items.insert(0, u"z"), 0);
    EXPECT_EQ(items.findExact(-1, u"Z"), 0);
    EXPECT_EQ(items.findExact(0, u"b"), 1);
    EXPECT_EQ(items.findPrefix(-1, u"z"), 0);
    // Emptying the list also ends the disorder: later adds are placed in order again and are
    // found.
    items.clear();
    for (auto text : {u"b", u"a"})
        items.add(text);
    EXPECT_EQ(textsOf(items), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(items.findExact(-1, u"b"), 1);
}

// The list as it behaved when every search scanned it: the reference the searches of a
// sorted list are checked against.
struct ScannedList {
    // Each item's text with its item data.
    std::vector<std::pair<std::u16string, LPARAM>> items;

    int add(const std::u16string& text)
    {
        // Finds the first item greater than the text, so a new text goes behind those equal to it:
        // adding B to a, b gives index 2.
        auto at = std::upper_bound(items.begin(), items.end(), text,
                                   [](const std::u16string& value, const auto& item) {
                                       return ce::compareIgnoreCase(value, item.first) < 0;
                                   });
        // Taken before the insertion, which invalidates the iterator.
        auto index = at - items.begin();
        items.insert(at, {text, 0});
        return static_cast<int>(index);
    }
    // Tries each item once, beginning after `after` and wrapping, so the item at `after` comes
    // last. With four items and an `after` of 2 the order is 3, 0, 1, 2. A negative or too large
    // `after` starts at 0.
    template <typename Match> int scan(int after, Match match) const
    {
        int total = static_cast<int>(items.size());
        int start = (after < 0 || after >= total) ? 0 : after + 1;
        for (int step = 0; step < total; ++step) {
            // The start can equal the total when `after` is the last item; the remainder brings it
            // back to 0. An empty list never gets here, so there is no division by zero.
            int index = (start + step) % total;
            if (match(items[static_cast<size_t>(index)].first))
                return index;
        }
        return -1;
    }
    int findExact(int after, const std::u16string& text) const
    {
        return scan(after,
                    [&](const std::u16string& item) { return ce::equalsIgnoreCase(item, text); });
    }
    int findPrefix(int after, const std::u16string& prefix) const
    {
        return scan(after, [&](const std::u16string& item) {
            // An item shorter than the prefix cannot match. Otherwise only its first prefix.size()
            // units are compared, so "ab" finds "abc".
            return item.size() >= prefix.size() &&
                   ce::equalsIgnoreCase(std::u16string_view(item).substr(0, prefix.size()), prefix);
        });
    }
};

TEST(ListItemsTest, SortedListAnswersAsAScanThroughAddsRemovesInsertsAndData)
{
    // A small pool with pairs that differ only in case, texts that begin others, and the empty
    // text, so that hundreds of adds produce many equal texts and shared prefixes.
    const std::u16string texts[] = {u"",  u"a",  u"A",   u"ab", u"aB", u"abc",    u"b",
                                    u"B", u"ba", u"bab", u"c",  u"Ca", u"\u00e9", u"\u00c9"};
    constexpr int textCount = sizeof(texts) / sizeof(texts[0]);
    // The fixed seed repeats the same sequence in every run, so a step number printed by a failure
    // can be reached again.
    std::mt19937 random(20261222);
    // Gives 0 to below - 1. `below` must not be 0, which is why the actions that pick an existing
    // item check the count first.
    auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    // The first round keeps the list sorted throughout; the second also inserts at arbitrary
    // places, so the searches must agree on a list out of order too.
    for (bool withInserts : {false, true}) {
        ce::ListItems items(true);
        ScannedList reference;
        for (int step = 0; step < 600; ++step) {
            int count = items.count();
            // 0 to 4 add, 5 and 6 remove, 7 sets data, 8 inserts and 9 clears. An action whose
            // condition fails changes nothing, but the comparison below still runs.
            int action = pick(10);
            const std::u16string& text = texts[pick(textCount)];
            if (action < 5) {
                ASSERT_EQ(items.add(text), reference.add(text)) << step;
            } else if (action < 7 && count > 0) {
                int index = pick(count);
                items.remove(index);
                reference.items.erase(reference.items.begin() + index);
            } else if (action == 7 && count > 0) {
                int index = pick(count);
                // Never 0, so it differs from the data of a new item, and distinct for each step,
                // so data left with the wrong item shows up.
                LPARAM data = step + 1;
                items.setData(index, data);
                reference.items[static_cast<size_t>(index)].second = data;
            } else if (action == 8 && withInserts) {
                // The count itself is allowed here and appends at the end.
                int index = pick(count + 1);
                items.insert(index, text);
                reference.items.insert(reference.items.begin() + index, {text, 0});
            } else if (action == 9 && step % 97 == 0) {
                items.clear();
                reference.items.clear();
            }
            // Has to hold before the loop, which indexes the reference by the list's own count.
            ASSERT_EQ(items.count(), static_cast<int>(reference.items.size()));
            for (int i = 0; i < items.count(); ++i) {
                ASSERT_EQ(items.text(i), reference.items[static_cast<size_t>(i)].first) << step;
                ASSERT_EQ(items.data(i), reference.items[static_cast<size_t>(i)].second) << step;
            }
            // Ranges from -2 to the count: for five items -2 to 5, which takes in negative values,
            // every item and one past the end.
            int after = pick(items.count() + 3) - 2;
            const std::u16string& wanted = texts[pick(textCount)];
            ASSERT_EQ(items.findExact(after, wanted), reference.findExact(after, wanted))
                << step << " after " << after;
            ASSERT_EQ(items.findPrefix(after, wanted), reference.findPrefix(after, wanted))
                << step << " after " << after;
        }
    }
}

class ComboBoxTest : public ::testing::Test {
  protected:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageW(combo, message, wParam, lParam);
    }
    LRESULT add(const char16_t* text)
    {
        return send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    std::u16string textAt(int index)
    {
        LRESULT length = send(CB_GETLBTEXTLEN, index);
        // Checked before the buffer is sized: CB_ERR is -1, and adding one to it would give an
        // empty buffer.
        if (length == CB_ERR)
            return u"<error>";
        // One unit more than the text, filled with question marks, so the null checked below must
        // have been written by the combo box.
        std::u16string text(static_cast<size_t>(length) + 1, u'?');
        EXPECT_EQ(send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data())), length);
        EXPECT_EQ(text[static_cast<size_t>(length)], u'\0');
        text.resize(static_cast<size_t>(length));
        return text;
    }

    // Declared before the combo box because members are initialised in order and the window needs
    // the device's parent.
    controlstest::ControlsDevice device;
    // Like the program's sort buffer: hidden, 1 x 1, sorted.
    HWND combo = CreateWindowExW(0, TEXT("COMBOBOX"), nullptr, WS_CHILD | CBS_SORT, 0, 0, 1, 1,
                                 device.parent(), nullptr, nullptr, nullptr);
};

TEST_F(ComboBoxTest, SortBufferFillsSortedFindsExactIgnoringCaseAndKeepsItemData)
{
    ASSERT_NE(combo, nullptr);
    const char16_t* titles[] = {u"Notes", u"Inbox", u"Calendar", u"inbox"};
    // Plain numbers used as item data; no window with these handles is needed.
    HWND windows[] = {reinterpret_cast<HWND>(0x100), reinterpret_cast<HWND>(0x102),
                      reinterpret_cast<HWND>(0x104), reinterpret_cast<HWND>(0x106)};
    // The fourth title equals the second apart from case, so it is found and skipped. That leaves
    // three items, and the last handle is never stored.
    for (int i = 0; i < 4; ++i) {
        // The program adds a title only when no item has it yet.
        if (send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(titles[i])) != CB_ERR)
            continue;
        LRESULT index = add(titles[i]);
        ASSERT_GE(index, 0);
        // The index is good only until the next add. Notes is stored at 0, moves to 1 when Inbox
        // arrives and to 2 with Calendar, and its data has to move with it.
        EXPECT_EQ(send(CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(windows[i])), 0);
    }
    ASSERT_EQ(send(CB_GETCOUNT), 3);
    EXPECT_EQ(textAt(0), u"Calendar");
    EXPECT_EQ(textAt(1), u"Inbox");
    EXPECT_EQ(textAt(2), u"Notes");
    // The reverse of the order of adding, which shows that each handle stayed with its title.
    EXPECT_EQ(send(CB_GETITEMDATA, 0), reinterpret_cast<LRESULT>(windows[2]));
    EXPECT_EQ(send(CB_GETITEMDATA, 1), reinterpret_cast<LRESULT>(windows[1]));
    EXPECT_EQ(send(CB_GETITEMDATA, 2), reinterpret_cast<LRESULT>(windows[0]));

    EXPECT_EQ(send(CB_RESETCONTENT), 0);
    EXPECT_EQ(send(CB_GETCOUNT), 0);
    EXPECT_EQ(send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Inbox")),
              CB_ERR);
}

TEST_F(ComboBoxTest, BadIndexesAnswerCbErr)
{
    add(u"one");
    struct Case {
        UINT message;
        WPARAM index;
    };
    // With one item only index 0 exists. Inserting at 1 would be valid, as it appends, so the
    // insertion uses 5.
    const Case cases[] = {{CB_GETLBTEXTLEN, 1}, {CB_GETLBTEXTLEN, static_cast<WPARAM>(-1)},
                          {CB_GETITEMDATA, 1},  {CB_SETITEMDATA, 7},
                          {CB_DELETESTRING, 1}, {CB_SETCURSEL, 3},
                          {CB_INSERTSTRING, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(send(c.message, c.index, reinterpret_cast<LPARAM>(u"x")), CB_ERR) << c.message;
    // None of the refused calls may have added or removed anything.
    EXPECT_EQ(send(CB_GETCOUNT), 1);
}

TEST_F(ComboBoxTest, SelectionFollowsInsertionsAndDeletionsAndShowsAsWindowText)
{
    add(u"b");
    add(u"d");
    EXPECT_EQ(send(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(send(CB_SETCURSEL, 1), 1);
    EXPECT_EQ(device.textOf(combo), u"d");
    // Sorts in front of the selected d, so the selection moves from 1 to 2 to stay on the same
    // item.
    EXPECT_EQ(add(u"a"), 0);
    EXPECT_EQ(send(CB_GETCURSEL), 2);
    // The answer is the number of items left. Removing a item before the selection moves it back
    // to 1.
    EXPECT_EQ(send(CB_DELETESTRING, 0), 2);
    EXPECT_EQ(send(CB_GETCURSEL), 1);
    // Removes the selected item itself: the selection is cleared instead of passing to a
    // neighbour, and the window text becomes empty.
    EXPECT_EQ(send(CB_DELETESTRING, 1), 1);
    EXPECT_EQ(send(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(device.textOf(combo), u"");
    // Searches by prefix without regard to case, selects the match and returns its index.
    EXPECT_EQ(send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"B")), 0);
    EXPECT_EQ(device.textOf(combo), u"b");
}

TEST(ComboDropDownTest, TapOpensTheListAndATapOnAnItemSelectsIt)
{
    controlstest::ControlsDevice device;
    HWND combo = device.createChild(u"COMBOBOX", u"", CBS_DROPDOWNLIST, 300, RECT{10, 10, 110, 30});
    ASSERT_NE(combo, nullptr);
    // Without CBS_SORT the rows keep this order, so the third row is Blue.
    for (auto text : {u"Red", u"Green", u"Blue"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);

    device.tap(combo, POINT{50, 10});
    // The opened list is a top-level window, so it is looked up by class and not among the combo
    // box's children.
    HWND list = FindWindowW(TEXT("ComboLBox"), nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(SendMessageW(combo, 0x0157 /* CB_GETDROPPEDSTATE */, 0, 0));
    RECT box{}, dropped{};
    GetWindowRect(combo, &box);
    GetWindowRect(list, &dropped);
    EXPECT_EQ(dropped.top, box.bottom) << "below the box";
    EXPECT_EQ(dropped.left, box.left);
    EXPECT_TRUE(GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    // Opening the list must not take activation away from the program's window.
    EXPECT_EQ(GetForegroundWindow(), device.parent());

    // The third row of three, from the bottom of the list.
    POINT third{20, (dropped.bottom - dropped.top) - 4};
    // Four pixels above the bottom edge is in the last row, provided the list is just tall enough
    // for its three items.
    device.tap(list, third);
    // Closing destroys the list window rather than hiding it.
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(device.textOf(combo), u"Blue") << "the box shows the choice";
    // The order matters: 7 on opening, 1 for the choice, then 8 on closing. The test below, which
    // chooses nothing, gets no 1.
    EXPECT_EQ(device.commands(), (std::vector<std::pair<int, int>>{{300, 7}, {300, 1}, {300, 8}}));
}

TEST(ComboDropDownTest, TapOutsideClosesTheListWithoutAChoice)
{
    controlstest::ControlsDevice device;
    HWND combo = device.createChild(u"COMBOBOX", u"", CBS_DROPDOWNLIST, 301, RECT{10, 10, 110, 30});
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Only"));
    device.tap(combo, POINT{50, 10});
    HWND list = FindWindowW(TEXT("ComboLBox"), nullptr);
    ASSERT_NE(list, nullptr);
    // A point of the parent outside both the combo box and its list.
    device.tap(device.parent(), POINT{200, 200});
    EXPECT_FALSE(IsWindow(list));
    // Nothing was selected before the list opened, and closing it this way must not select its
    // only item.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(device.commands(), (std::vector<std::pair<int, int>>{{301, 7}, {301, 8}}));
    // The tap outside must also end the list's capture, or later taps would still go to it.
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace

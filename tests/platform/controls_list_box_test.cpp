// The list box: the list messages it shares with the combo box (one script run against
// both), selection by stylus with LBN_SELCHANGE and a double tap with LBN_DBLCLK, the arrow
// keys, whole rows, and scrolling with the scroll bar it draws inside itself (which a long
// combo drop-down list has too).
#include "controls_test_device.h"
#include "user/controls/list_box.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::pair<int, int>>;

// The same list messages under their combo box and list box names.
struct ListMessages {
    // Names the window class to create, so one table drives both the creation and the messages.
    const char16_t* className;
    DWORD sortStyle;
    // Filled by position, and every member is a plain UINT, so two entries swapped in a table
    // below would still compile and send the wrong message.
    UINT add, insert, remove, reset, count, getSel, setSel, getText, getTextLength, findPrefix,
        findExact, selectPrefix, getData, setData;
};
const ListMessages comboMessages{
    u"COMBOBOX",        CBS_SORT,        CB_ADDSTRING,    CB_INSERTSTRING,
    CB_DELETESTRING,    CB_RESETCONTENT, CB_GETCOUNT,     CB_GETCURSEL,
    CB_SETCURSEL,       CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_FINDSTRING,
    CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA,  CB_SETITEMDATA};
const ListMessages listBoxMessages{
    u"LISTBOX",         LBS_SORT,        LB_ADDSTRING,   LB_INSERTSTRING,
    LB_DELETESTRING,    LB_RESETCONTENT, LB_GETCOUNT,    LB_GETCURSEL,
    LB_SETCURSEL,       LB_GETTEXT,      LB_GETTEXTLEN,  LB_FINDSTRING,
    LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA, LB_SETITEMDATA};

// The parameter is one of the two tables above, and each test gets a fresh, empty, sorted control
// made from it.
class SharedListMessagesTest : public ::testing::TestWithParam<ListMessages> {
  protected:
    // The text travels as the lParam. A message whose lParam is a number goes through SendMessageW
    // directly instead.
    LRESULT send(UINT message, WPARAM wParam = 0, const char16_t* text = nullptr)
    {
        return SendMessageW(list, message, wParam, reinterpret_cast<LPARAM>(text));
    }
    // Asks for the length first, then reads the text into a buffer of that length plus one for the
    // terminator, which the resize cuts off again. For "fig" the length is 3 and the buffer holds
    // 4.
    std::u16string textAt(int index)
    {
        LRESULT length = send(GetParam().getTextLength, index);
        if (length < 0)
            return u"<error>";
        std::u16string text(static_cast<size_t>(length) + 1, u'?');
        // Both text messages must agree on the length, terminator not counted.
        EXPECT_EQ(
            SendMessageW(list, GetParam().getText, index, reinterpret_cast<LPARAM>(text.data())),
            length);
        text.resize(static_cast<size_t>(length));
        return text;
    }
    std::vector<std::u16string> texts()
    {
        std::vector<std::u16string> all;
        for (int i = 0; i < send(GetParam().count); ++i)
            all.push_back(textAt(i));
        return all;
    }

    // Must stay above list, whose initialiser creates the control through it.
    controlstest::ControlsDevice device;
    HWND list = device.createChild(GetParam().className, u"", GetParam().sortStyle, 400,
                                   RECT{10, 10, 110, 110});
};

TEST_P(SharedListMessagesTest, SortedItemsSelectionAndDataAnswerAsWin32)
{
    const ListMessages& m = GetParam();
    ASSERT_NE(list, nullptr);
    // Each answer is the sorted index at that moment: "pear" is alone at 0, "Apple" goes before it
    // at 0, and "fig" lands between them at 1.
    EXPECT_EQ(send(m.add, 0, u"pear"), 0);
    EXPECT_EQ(send(m.add, 0, u"Apple"), 0);
    EXPECT_EQ(send(m.add, 0, u"fig"), 1);
    // An index of -1 appends, and with three items present the new one gets index 3.
    EXPECT_EQ(send(m.insert, static_cast<WPARAM>(-1), u"zz unsorted"), 3) << "insert never sorts";
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"Apple", u"fig", u"pear", u"zz unsorted"}));

    EXPECT_EQ(send(m.getSel), -1);
    EXPECT_EQ(send(m.setSel, 2), 2);
    // "banana" sorts in between "Apple" and "fig", which pushes the selected "pear" from 2 to 3.
    // Removing "Apple" then pulls it back to 2.
    EXPECT_EQ(send(m.add, 0, u"banana"), 1);
    EXPECT_EQ(send(m.getSel), 3) << "the selection moves with its item";
    EXPECT_EQ(send(m.remove, 0), 4) << "the count left";
    EXPECT_EQ(send(m.getSel), 2);
    // Index 2 is "pear" itself, so this removal takes the selection with it instead of passing it
    // to a neighbour.
    EXPECT_EQ(send(m.remove, 2), 3);
    EXPECT_EQ(send(m.getSel), -1) << "the selected item went";
    EXPECT_EQ(send(m.setSel, 1), 1);
    EXPECT_EQ(send(m.setSel, static_cast<WPARAM>(-1)), -1) << "-1 clears and answers the error";
    EXPECT_EQ(send(m.getSel), -1);

    // The list is now "banana", "fig", "zz unsorted". A start of -1 searches from the first item.
    // Case is ignored by both searches, but the exact one needs the whole text, so "fi" finds
    // nothing.
    EXPECT_EQ(send(m.findExact, static_cast<WPARAM>(-1), u"FIG"), 1);
    EXPECT_EQ(send(m.findExact, static_cast<WPARAM>(-1), u"fi"), -1);
    EXPECT_EQ(send(m.findPrefix, static_cast<WPARAM>(-1), u"BAN"), 0);
    EXPECT_EQ(send(m.selectPrefix, static_cast<WPARAM>(-1), u"f"), 1);
    EXPECT_EQ(send(m.getSel), 1);
    EXPECT_EQ(send(m.selectPrefix, static_cast<WPARAM>(-1), u"q"), -1);
    EXPECT_EQ(send(m.getSel), 1) << "a failed search keeps the selection";

    // The item data is a number, so it is sent without the text helper.
    EXPECT_EQ(SendMessageW(list, m.setData, 2, 0x1234), 0);
    EXPECT_EQ(send(m.getData, 2), 0x1234);
    // Only indices 0 to 2 exist here, so 9 must be refused by each message that takes an index.
    for (UINT bad : {m.getData, m.setData, m.remove, m.getTextLength, m.setSel})
        EXPECT_EQ(send(bad, 9, u"x"), -1) << bad;
    // Only -1 means append; an index past the end is an error and adds nothing.
    EXPECT_EQ(send(m.insert, 9, u"x"), -1);

    EXPECT_EQ(send(m.reset), 0);
    EXPECT_EQ(send(m.count), 0);
    EXPECT_EQ(send(m.getSel), -1);
}

INSTANTIATE_TEST_SUITE_P(ComboBoxAndListBox, SharedListMessagesTest,
                         ::testing::Values(comboMessages, listBoxMessages),
                         [](const auto& info) { return info.index == 0 ? "ComboBox" : "ListBox"; });

class ListBoxTest : public ::testing::Test {
  protected:
    // Items are named "item A", "item B" and so on, which stays within the capital letters up to
    // 26 items. Without LBS_SORT they keep the order in which they were added.
    HWND create(DWORD style, int items)
    {
        HWND box = device.createChild(u"LISTBOX", u"", style, 500, RECT{10, 10, 110, 110});
        for (int i = 0; i < items; ++i) {
            std::u16string text = u"item " + std::u16string(1, char16_t(u'A' + i));
            SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        // Drops whatever the parent heard during the set-up, so that tests compare only what their
        // own input causes.
        device.notifications().clear();
        return box;
    }
    // A tap on the middle of row `row` of the view.
    void tapRow(HWND box, int row)
    {
        // The row counts from the top of the view, not of the list, so after scrolling it is a
        // different item. With a height of 14, row 1 is tapped at y = 14 + 7 = 21.
        int height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
        device.tap(box, POINT{20, row * height + height / 2});
    }

    controlstest::ControlsDevice device;
};

TEST_F(ListBoxTest, TapsSelectAndASecondTapInTimeIsADoubleTap)
{
    HWND box = create(LBS_NOTIFY, 5);
    tapRow(box, 1);
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 1);
    tapRow(box, 1);
    // Moves the device clock past the double tap time, so the next tap starts afresh. It hits the
    // item already selected and therefore adds no LBN_SELCHANGE to the list below.
    device.device().advance(static_cast<uint32_t>(ce::doubleTapTime) + 100);
    tapRow(box, 1);
    tapRow(box, 3);
    tapRow(box, 1);
    // The first tap gives the focus and the selection, the second the double tap, the late third
    // nothing, and the taps on rows 3 and 1 one change each.
    EXPECT_EQ(device.commands(), (Commands{{500, LBN_SETFOCUS},
                                           {500, LBN_SELCHANGE},
                                           {500, LBN_DBLCLK},
                                           {500, LBN_SELCHANGE},
                                           {500, LBN_SELCHANGE}}))
        << "a late second tap and a tap on another item are single taps";
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, WithoutNotifyStyleTheParentHearsNothing)
{
    // Without LBS_NOTIFY the taps still select, but even LBN_SETFOCUS is held back.
    HWND box = create(0, 5);
    tapRow(box, 2);
    tapRow(box, 2);
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(device.commands().empty());
}

TEST_F(ListBoxTest, SelectedRowIsDrawnHighlighted)
{
    HWND box = create(0, 3);
    SendMessageW(box, LB_SETCURSEL, 1, 0);
    // Paints now, because GetPixel reads only what has been drawn.
    UpdateWindow(box);
    int height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
    HDC dc = GetDC(box);
    // Right of the text, where only the row's background shows.
    EXPECT_EQ(GetPixel(dc, 90, height / 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, 90, height + height / 2), GetSysColor(COLOR_HIGHLIGHT));
    // Row 3 lies below the last of the three items, where the empty part must keep the window
    // colour.
    EXPECT_EQ(GetPixel(dc, 90, 3 * height + height / 2), GetSysColor(COLOR_WINDOW));
    ReleaseDC(box, dc);
}

TEST_F(ListBoxTest, ScrollBarArrowsTrackAndThumbScrollTheView)
{
    HWND box = create(WS_VSCROLL | LBS_NOTIFY, 26);
    RECT client{};
    GetClientRect(box, &client);
    int height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
    int rows = client.bottom / height;
    // The highest top index that still fills the view: with 26 items and 7 rows it is 19.
    int maxTop = 26 - rows;
    // The bar is drawn inside the client area, so taps reach it through client coordinates, here
    // at its middle.
    int bar = client.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
    auto top = [&] { return SendMessageW(box, LB_GETTOPINDEX, 0, 0); };

    device.tap(box, POINT{bar, client.bottom - 2});
    EXPECT_EQ(top(), 1) << "down arrow";
    device.tap(box, POINT{bar, 2});
    EXPECT_EQ(top(), 0) << "up arrow";
    // Two pixels above the down arrow, taking the arrow to be as tall as the bar is wide. A page
    // is one row less than the view, so the last row seen becomes the first.
    device.tap(box, POINT{bar, client.bottom - GetSystemMetrics(SM_CXVSCROLL) - 2});
    EXPECT_EQ(top(), rows - 1) << "the track below the thumb pages down";

    // Drag the thumb from the top of the track all the way down.
    SendMessageW(box, LB_SETTOPINDEX, 0, 0);
    // With the view at the top, the thumb starts directly below the up arrow.
    POINT grab{bar, GetSystemMetrics(SM_CXVSCROLL) + 2};
    // Ends 40 pixels below the box: the drag must go on outside the window and stop at the last
    // full view.
    POINT end{bar, client.bottom + 40};
    ClientToScreen(box, &grab);
    ClientToScreen(box, &end);
    // Stylus input takes screen coordinates, and each step is pumped so that the box handles it
    // before the next one comes.
    device.device().windows().input().stylusDown(grab);
    device.pump();
    device.device().windows().input().stylusMove(end);
    device.pump();
    device.device().windows().input().stylusUp(end);
    device.pump();
    EXPECT_EQ(top(), maxTop);
    EXPECT_EQ(device.commands(), (Commands{{500, LBN_SETFOCUS}}))
        << "scrolling changes no selection";

    // Item 2 lies above the view after the drag, so the view moves up just far enough to make it
    // the top row.
    EXPECT_EQ(SendMessageW(box, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(top(), 2) << "a selection set from outside is scrolled into view";
    EXPECT_EQ(SendMessageW(box, LB_SETTOPINDEX, 99, 0), LB_ERR);
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndKeepItInView)
{
    HWND box = create(WS_VSCROLL | LBS_NOTIFY, 26);
    SetFocus(box);
    // Removes the LBN_SETFOCUS that taking the focus has caused.
    device.notifications().clear();
    // With nothing selected yet, the down key selects the first item.
    SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 0);
    SendMessageW(box, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 25);
    EXPECT_GT(SendMessageW(box, LB_GETTOPINDEX, 0, 0), 0);
    // The selection is already on the last item, so this key changes nothing. The three
    // notifications come from the first Down, End and Home.
    SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(box, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(SendMessageW(box, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(device.commands(),
              (Commands{{500, LBN_SELCHANGE}, {500, LBN_SELCHANGE}, {500, LBN_SELCHANGE}}))
        << "a key that cannot move the selection tells nothing";
}

TEST_F(ListBoxTest, HeightIsWholeRowsUnlessNoIntegralHeight)
{
    for (DWORD style : {DWORD(WS_BORDER), DWORD(WS_BORDER | LBS_NOINTEGRALHEIGHT)}) {
        HWND box = create(style, 3);
        int height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
        // The border takes one pixel on each side. With rows of 14 the box is given 77, which
        // leaves 75 inside, and whole rows cut that to 70.
        SetWindowPos(box, nullptr, 0, 0, 100, 5 * height + 7, SWP_NOMOVE | SWP_NOZORDER);
        RECT client{};
        GetClientRect(box, &client);
        if (style & LBS_NOINTEGRALHEIGHT)
            EXPECT_EQ(client.bottom, 5 * height + 5) << "the size given, less the border";
        else
            EXPECT_EQ(client.bottom, 5 * height);
        DestroyWindow(box);
    }
}

TEST_F(ListBoxTest, ALongComboListScrollsWithItsOwnBar)
{
    HWND combo = device.createChild(u"COMBOBOX", u"", CBS_DROPDOWNLIST, 300, RECT{10, 10, 110, 30});
    for (int i = 0; i < 20; ++i) {
        std::u16string text = u"entry " + std::u16string(1, char16_t(u'a' + i));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Twenty items in eight rows leave the view on items 8 to 15 when the list opens.
    SendMessageW(combo, CB_SETCURSEL, 15, 0);
    device.tap(combo, POINT{50, 10});
    HWND list = FindWindowW(TEXT("ComboLBox"), nullptr);
    ASSERT_NE(list, nullptr);
    RECT client{};
    GetClientRect(list, &client);
    // The list has a one pixel border inside its client area, hence the 2 taken off here and the 1
    // taken off for the bar.
    int rowHeight = (client.bottom - 2) / 8;
    int bar = client.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // The selection opens in view, as the last of the eight rows: "entry p" is 15.
    for (int i = 0; i < 6; ++i)
        device.tap(list, POINT{bar, client.bottom - 3}); // the down arrow, to the end
    ASSERT_TRUE(IsWindow(list)) << "taps on the bar keep the list open";
    // Row 7 of a view that starts at 12 is item 19. Choosing it closes the list, and its window is
    // destroyed.
    device.tap(list, POINT{20, 7 * rowHeight + rowHeight / 2});
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 19) << "the last row shows the last item";
}

} // namespace

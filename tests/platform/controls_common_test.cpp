// The common controls: their classes exist once InitCommonControlsEx registered them; the
// status bar sits at the bottom of its parent and goes back there on WM_SIZE; the list
// view keeps text items; the tab control reports the rectangles its taps are tested against
// and redraws in a style set after its creation.
#include "commctrl.h"
#include "controls_test_device.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with its own device.
// ClassesArriveWithTheirInitialisation counts on this, as it expects no status bar class at its
// start.
class CommonControlsTest : public ::testing::Test {
  protected:
    bool init(DWORD classes)
    {
        INITCOMMONCONTROLSEX icc{sizeof(icc), classes};
        return InitCommonControlsEx(&icc) != FALSE;
    }
    // Position and size are all zero, so this suits controls that place themselves or are only
    // sent messages; the tab tests call CreateWindowExW directly because they need a real size.
    // For a child window the menu argument carries the control id, widened to pointer size before
    // the cast.
    HWND create(const WCHAR* className, const WCHAR* text, int id)
    {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                               device.parent(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               nullptr, nullptr);
    }
    RECT rectInParent(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        // GetWindowRect answers in screen coordinates, and a null source window means the screen.
        // The count of 2 treats the RECT as two points, left/top and right/bottom, so the result
        // compares directly with the parent's client rectangle.
        MapWindowPoints(nullptr, device.parent(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    controlstest::ControlsDevice device;
};

TEST_F(CommonControlsTest, ClassesArriveWithTheirInitialisation)
{
    EXPECT_EQ(create(STATUSCLASSNAMEW, TEXT(""), 1), nullptr);
    // The class flag is valid but the size is not that of the structure, which holds two DWORDs
    // and so takes 8 bytes. The call has to fail on the size alone.
    INITCOMMONCONTROLSEX wrongSize{4, ICC_BAR_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&wrongSize));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    ASSERT_TRUE(init(ICC_BAR_CLASSES));
    EXPECT_NE(create(STATUSCLASSNAMEW, TEXT(""), 1), nullptr);
    EXPECT_EQ(create(WC_LISTVIEWW, TEXT(""), 2), nullptr) << "only the classes asked for";
    // The bar classes are already registered here, so the call must accept them again while adding
    // the list view.
    ASSERT_TRUE(init(ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES)) << "a second call is fine";
    EXPECT_NE(create(WC_LISTVIEWW, TEXT(""), 2), nullptr);
}

TEST_F(CommonControlsTest, StatusBarStaysAtTheBottomOfItsParent)
{
    ASSERT_TRUE(init(ICC_BAR_CLASSES));
    HWND status = create(STATUSCLASSNAMEW, TEXT("0 messages"), 200);
    ASSERT_NE(status, nullptr);
    RECT parentClient{};
    GetClientRect(device.parent(), &parentClient);
    RECT placed = rectInParent(status);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right, parentClient.right);
    EXPECT_EQ(placed.bottom, parentClient.bottom);
    // The bar was created with a height of 0, so a height above 10 shows that it chose its own.
    // The value is kept to compare with after the resize.
    int height = placed.bottom - placed.top;
    EXPECT_GT(height, 10);

    // The parent is both moved and resized. The move must not matter, since rectInParent measures
    // against the parent's client area; the new size does, so that area is read again below.
    SetWindowPos(device.parent(), nullptr, 0, 26, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(status, WM_SIZE, 0, 0); // the parent passes its WM_SIZE on, as real ones do
    GetClientRect(device.parent(), &parentClient);
    placed = rectInParent(status);
    EXPECT_EQ(placed.right, parentClient.right);
    EXPECT_EQ(placed.bottom, parentClient.bottom);
    EXPECT_EQ(placed.bottom - placed.top, height);

    EXPECT_TRUE(SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"3 messages")));
    EXPECT_EQ(device.textOf(status), u"3 messages");
    // The low word of the answer is the text length, 10 for "3 messages"; the high word holds the
    // drawing style and is masked off.
    EXPECT_EQ(LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, 0, 0)), 10);
}

TEST_F(CommonControlsTest, ListViewKeepsTextItems)
{
    ASSERT_TRUE(init(ICC_LISTVIEW_CLASSES));
    HWND list = create(WC_LISTVIEWW, TEXT(""), 201);
    ASSERT_NE(list, nullptr);
    // Returns the index the item really got. The stored lParam comes from the index asked for, so
    // an item requested at 9 carries 109 wherever it lands, which lets it be recognised later.
    auto insert = [&](int at, const char16_t* text) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(text));
        item.lParam = at + 100;
        return SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    };
    // The item index travels in wParam, and the zeroed LVITEMW leaves the subitem at 0, the item's
    // own text. As the buffer starts zeroed, a message that writes nothing reads as an empty
    // string.
    auto textAt = [&](int index) {
        WCHAR buffer[32] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 32;
        SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
        return std::u16string(reinterpret_cast<char16_t*>(buffer));
    };
    EXPECT_EQ(insert(0, u"Welcome"), 0);
    EXPECT_EQ(insert(9, u"Meeting"), 1) << "past the end appends";
    // Inserting at the front shifts the others: "Welcome" goes from 0 to 1 and "Meeting" from 1 to
    // 2.
    EXPECT_EQ(insert(0, u"First"), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(textAt(0), u"First");
    EXPECT_EQ(textAt(1), u"Welcome");
    EXPECT_EQ(textAt(2), u"Meeting");
    LVITEMW read{};
    read.mask = LVIF_PARAM;
    read.iItem = 2;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)));
    // "Meeting" was asked for at 9 and so stored 9 + 100. Finding 109 at index 2 shows that the
    // value moved along with its item.
    EXPECT_EQ(read.lParam, 109);
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 1, 0));
    // Two items are left after the deletion above, so index 5 names none and must be refused
    // without disturbing them.
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 5, 0));
    EXPECT_EQ(textAt(1), u"Meeting");
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(CommonControlsTest, TabRectanglesAreWhereTapsSelectTheTabs)
{
    ASSERT_TRUE(init(ICC_TAB_CLASSES));
    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, TEXT(""), WS_CHILD | WS_VISIBLE, 0, 100, 240, 24,
                                device.parent(), reinterpret_cast<HMENU>(300), nullptr, nullptr);
    ASSERT_NE(tabs, nullptr);
    const char16_t* names[] = {u"General", u"Splitter", u"About"};
    for (int i = 0; i < 3; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(names[i]));
        ASSERT_EQ(SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item)), i);
    }
    RECT rects[3]{};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rects[i])));
    // Left to right from the client's left edge, each as high as the strip, the longer
    // text the wider tab.
    EXPECT_EQ(rects[0].left, 0);
    // Every tab spans the full 24 pixels of the control's height and starts exactly where the one
    // before ends, so there is neither a gap nor an overlap between neighbours.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].top, 0);
        EXPECT_EQ(rects[i].bottom, 24);
        EXPECT_GT(rects[i].right, rects[i].left);
        if (i > 0) {
            EXPECT_EQ(rects[i].left, rects[i - 1].right);
        }
    }
    EXPECT_GT(rects[1].right - rects[1].left, rects[2].right - rects[2].left);

    // A tap just inside each rectangle selects that tab.
    for (int i : {2, 1, 0}) {
        SCOPED_TRACE(i);
        // The right and bottom of a RECT lie just outside it, hence the - 1: with a bottom of 24
        // the lowest row is 23. The two taps hit opposite corners. Going from the last tab to the
        // first means tab 0 cannot pass merely by having been selected from the start.
        device.tap(tabs, POINT{rects[i].left, rects[i].bottom - 1});
        EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), i);
        device.tap(tabs, POINT{rects[i].right - 1, rects[i].top});
        EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), i);
    }

    // Recognisable values show whether a refused request wrote to the rectangle. Index 3 is one
    // past the last tab, and -1 becomes a huge unsigned WPARAM.
    RECT untouched{1, 2, 3, 4};
    EXPECT_FALSE(SendMessageW(tabs, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&untouched)));
    EXPECT_FALSE(SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(&untouched)));
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(untouched.bottom, 4);
    EXPECT_FALSE(SendMessageW(tabs, TCM_GETITEMRECT, 0, 0));
}

TEST_F(CommonControlsTest, TabControlRedrawsInAStyleSetAfterCreation)
{
    ASSERT_TRUE(init(ICC_TAB_CLASSES));
    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, TEXT(""), WS_CHILD | WS_VISIBLE, 0, 100, 240, 20,
                                device.parent(), nullptr, nullptr, nullptr);
    ASSERT_NE(tabs, nullptr);
    for (const char16_t* title : {u"General", u"Splitter"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(title));
        SendMessageW(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    // Right of the tabs, the edge to the page runs along the side facing the page.
    auto edgeRows = [&] {
        // Pending painting has to finish before the pixels are read. Column 230 is near the right
        // end of the 240 wide control, and rows 0 and 19 are the first and last of its 20.
        UpdateWindow(tabs);
        HDC dc = GetDC(tabs);
        std::pair<COLORREF, COLORREF> rows{GetPixel(dc, 230, 0), GetPixel(dc, 230, 19)};
        ReleaseDC(tabs, dc);
        return rows;
    };
    const COLORREF edge = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(edgeRows(), std::make_pair(face, edge)) << "tabs at the top: the edge below";
    // The new bit is added to the current style, since writing TCS_BOTTOM alone would drop
    // WS_CHILD and WS_VISIBLE.
    SetWindowLongW(tabs, GWL_STYLE, GetWindowLongW(tabs, GWL_STYLE) | TCS_BOTTOM);
    // This must come before the next edgeRows call, whose UpdateWindow would paint the invalid
    // area and leave nothing to find. The earlier call did the same for the painting due after
    // creation.
    EXPECT_TRUE(GetUpdateRect(tabs, nullptr, FALSE)) << "the style change redraws";
    EXPECT_EQ(edgeRows(), std::make_pair(edge, face)) << "tabs at the bottom: the edge above";
}

} // namespace

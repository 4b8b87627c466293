// Buttons: automatic check boxes and radio buttons with their WS_GROUP groups, BN_CLICKED
// to the parent, stylus taps that end outside, owner-drawn buttons drawn by the parent
// through WM_DRAWITEM, and where the box and the label go (BS_LEFTTEXT, BS_LEFT, BS_RIGHT,
// BS_CENTER).
#include "controls_test_device.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The framework makes a new fixture, and so a new device, for each test; the command lists
// compared below hold only that test's own clicks.
class ButtonTest : public ::testing::Test {
  protected:
    // Rows are 20 pixels apart and 18 high: row 1 spans y 30 to 48, which leaves two free pixels
    // before row 2.
    HWND button(const char16_t* text, DWORD style, int id, int row)
    {
        return device.createChild(u"BUTTON", text, style, id,
                                  RECT{10, 10 + row * 20, 150, 28 + row * 20});
    }
    std::vector<UINT> checks(const std::vector<HWND>& buttons)
    {
        std::vector<UINT> states;
        for (HWND b : buttons)
            states.push_back(static_cast<UINT>(SendMessageW(b, BM_GETCHECK, 0, 0)));
        return states;
    }

    controlstest::ControlsDevice device;
};

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheirGroupOnly)
{
    // Group one: 1020, 1019; a static starts the next group: 1003, 1004.
    HWND a = button(u"Color Gradient", BS_AUTORADIOBUTTON | WS_GROUP, 1019, 0);
    // Has no WS_GROUP and so belongs to the group that the button before it opened. Groups follow
    // the order of creation, not ids or positions.
    HWND b = button(u"Background Bitmap", BS_AUTORADIOBUTTON, 1020, 1);
    // Its WS_GROUP ends the first group. Without it the next two buttons would join that group,
    // and a click on one of them would uncheck the first two.
    HWND label = device.createChild(u"STATIC", u"Direction:", WS_GROUP, 1010, RECT{10, 50, 60, 60});
    HWND c = button(u"Vertical", BS_AUTORADIOBUTTON, 1003, 3);
    HWND d = button(u"Horizontal", BS_AUTORADIOBUTTON, 1004, 4);
    ASSERT_TRUE(a && b && label && c && d);
    std::vector<HWND> all{a, b, c, d};
    struct Step {
        HWND clicked;
        std::vector<UINT> expected;
    };
    // The states build on each other. Clicking c leaves a checked because it is in the other
    // group, b then clears a, and d clears c. The second click on d changes nothing, as a radio
    // button does not toggle off.
    const Step steps[] = {
        {a, {1, 0, 0, 0}}, {c, {1, 0, 1, 0}}, {b, {0, 1, 1, 0}},
        {d, {0, 1, 0, 1}}, {d, {0, 1, 0, 1}},
    };
    for (const Step& step : steps) {
        SendMessageW(step.clicked, BM_CLICK, 0, 0);
        EXPECT_EQ(checks(all), step.expected);
    }
    // Every click notifies the parent, even the last one on a button that was already checked,
    // hence five entries for four buttons.
    EXPECT_EQ(device.commands(), (std::vector<std::pair<int, int>>{{1019, BN_CLICKED},
                                                                   {1003, BN_CLICKED},
                                                                   {1020, BN_CLICKED},
                                                                   {1004, BN_CLICKED},
                                                                   {1004, BN_CLICKED}}));
}

TEST_F(ButtonTest, CheckBoxesToggleOnlyWhenAutomatic)
{
    HWND automatic = button(u"Use Caption", BS_AUTOCHECKBOX, 1018, 0);
    HWND manual = button(u"Manual", BS_CHECKBOX, 1017, 1);
    HWND push = button(u"Help", BS_DEFPUSHBUTTON, 1000, 2);
    SendMessageW(automatic, BM_CLICK, 0, 0);
    // A BS_CHECKBOX only reports the click; changing the check is left to its parent, which does
    // nothing here, so it stays unchecked.
    SendMessageW(manual, BM_CLICK, 0, 0);
    EXPECT_EQ(checks({automatic, manual}), (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
    SendMessageW(automatic, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(automatic, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(manual, BM_SETCHECK, 5, 0);
    EXPECT_EQ(SendMessageW(manual, BM_GETCHECK, 0, 0), BST_CHECKED) << "any true value checks";
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "push buttons have no check";
    // Two clicks on the automatic box and one on the manual one. BM_SETCHECK sends no
    // notification.
    EXPECT_EQ(device.commands().size(), 3u);
}

TEST_F(ButtonTest, StylusTapClicksButAPressThatLeavesDoesNot)
{
    HWND box = button(u"Box", BS_AUTOCHECKBOX, 1027, 0);
    device.tap(box, POINT{5, 5});
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(device.commands(), (std::vector<std::pair<int, int>>{{1027, BN_CLICKED}}));

    // In client coordinates of a box 18 pixels high, so y = 60 lies well below it. The stylus
    // calls take screen coordinates, hence the conversion.
    POINT inside{5, 5}, outside{5, 60};
    ClientToScreen(box, &inside);
    ClientToScreen(box, &outside);
    auto& input = device.device().windows().input();
    input.stylusDown(inside);
    // The queued input has to be handled before the pushed state is read; the same goes for the
    // move and the release below.
    device.pump();
    EXPECT_TRUE(SendMessageW(box, BM_GETSTATE, 0, 0) & 0x0004) << "pushed while pressed";
    input.stylusMove(outside);
    device.pump();
    input.stylusUp(outside);
    device.pump();
    // Still checked from the first tap. Had the release outside counted as a click, the box would
    // have toggled to unchecked and a second command would have arrived.
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(device.commands().size(), 1u);
    // A button captures the stylus while pressed and must give the capture up even when the
    // release falls outside it.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksTheParentForColourAndDrawing)
{
    HWND swatch = button(nullptr, BS_OWNERDRAW, 1005, 0);
    ASSERT_NE(swatch, nullptr);
    // Paints at once through WM_PAINT instead of waiting for the queue, so the parent's draw
    // request has been recorded when this returns.
    UpdateWindow(swatch);
    ASSERT_FALSE(device.drawItems().empty());
    const DRAWITEMSTRUCT& first = device.drawItems().back();
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(first.CtlID, 1005u);
    EXPECT_EQ(first.hwndItem, swatch);
    EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(first.itemState & ODS_SELECTED, 0u);
    RECT client{};
    GetClientRect(swatch, &client);
    EXPECT_TRUE(EqualRect(&first.rcItem, &client));
    // The request may stand anywhere among the notifications, so all are searched; lParam carries
    // the handle of the button that asks.
    bool askedColour = false;
    for (const auto& n : device.notifications())
        askedColour |= n.message == WM_CTLCOLORBTN && n.lParam == reinterpret_cast<LPARAM>(swatch);
    EXPECT_TRUE(askedColour);

    // Changes only the pushed look: no click takes place.
    SendMessageW(swatch, BM_SETSTATE, TRUE, 0);
    UpdateWindow(swatch);
    EXPECT_TRUE(device.drawItems().back().itemState & ODS_SELECTED) << "pressed";
    // Focus is set before the button is released, so that the last drawing shows focus without the
    // pressed state.
    SetFocus(swatch);
    SendMessageW(swatch, BM_SETSTATE, FALSE, 0);
    UpdateWindow(swatch);
    // Masking with both flags and comparing with one checks two things together: focus is set and
    // selected is not.
    EXPECT_EQ(device.drawItems().back().itemState & (ODS_SELECTED | ODS_FOCUS),
              static_cast<UINT>(ODS_FOCUS));
}

// The columns where a check box drew its box (the only columns with an 11-pixel run of
// ink) and its label (the other inked columns), in a 130 x 16 control.
struct CheckBoxInk {
    // -1 stands for a column that was not found.
    int boxLeft = -1, boxRight = -1;
    int textLeft = -1, textRight = -1;
};

CheckBoxInk inkOf(const controlstest::Drawn& drawn)
{
    const COLORREF white = RGB(255, 255, 255);
    CheckBoxInk ink;
    for (int x = 0; x < drawn.width; ++x) {
        // The longest unbroken vertical run of ink in this column. A white pixel resets the run,
        // so separate strokes of a letter do not add up.
        int run = 0, longest = 0;
        for (int y = 0; y < drawn.height; ++y) {
            run = drawn.at(x, y) == white ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        // The two upright edges of the box are enough: for a box in columns 0 to 10 the first hit
        // sets boxLeft to 0 and the last sets boxRight to 10, whatever lies between. This holds
        // only while no glyph has 11 inked pixels in a row, so a larger font would break it.
        if (longest >= 11) {
            ink.boxLeft = ink.boxLeft < 0 ? x : ink.boxLeft;
            ink.boxRight = x;
        }
    }
    // The label stands on one side of the box only. Ink to the left wins; otherwise the columns
    // after the box are taken.
    auto before = drawn.inkColumns(white, RECT{0, 0, ink.boxLeft, drawn.height});
    auto after = drawn.inkColumns(white, RECT{ink.boxRight + 1, 0, drawn.width, drawn.height});
    auto text = before.first >= 0 ? before : after;
    ink.textLeft = text.first;
    ink.textRight = text.second;
    return ink;
}

TEST_F(ButtonTest, CheckBoxPutsItsBoxAndLabelAsItsStyleSays)
{
    // The box is 11 pixels with its label 4 pixels away; glyphs may leave a pixel or two.
    struct Case {
        const char* what;
        DWORD style;
        bool boxAtRight;
        int textFrom, textTo; // where the label's first or last inked column must lie
        bool measureRightEdge;
    };
    // The control is 130 pixels wide. With the box in columns 0 to 10 and a gap of 4, the label
    // starts at 15. With the box in 119 to 129, a label next to it ends at 114. A label at the
    // right edge ends at 129 at the latest. The ranges allow for blank glyph margins.
    const Case cases[] = {
        {"box left, label after it", 0, false, 15, 16, false},
        {"BS_LEFTTEXT: label from the left, box at the right", BS_LEFTTEXT, true, 0, 1, false},
        {"BS_LEFTTEXT | BS_RIGHT: label just left of the box", BS_LEFTTEXT | BS_RIGHT, true, 113,
         114, true},
        {"BS_RIGHT: label at the right edge", BS_RIGHT, false, 127, 129, true},
    };
    HFONT font = device.font(-11);
    for (const Case& c : cases) {
        HWND box = device.createChild(u"BUTTON", u"Use Text Shadow", BS_AUTOCHECKBOX | c.style,
                                      1017, RECT{10, 10, 140, 26});
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        CheckBoxInk ink = inkOf(device.drawn(box));
        EXPECT_EQ(ink.boxLeft, c.boxAtRight ? 119 : 0) << c.what;
        EXPECT_EQ(ink.boxRight, c.boxAtRight ? 129 : 10) << c.what;
        // Only the edge that the style pins is measured; the other depends on the width of the
        // text.
        int edge = c.measureRightEdge ? ink.textRight : ink.textLeft;
        EXPECT_GE(edge, c.textFrom) << c.what;
        EXPECT_LE(edge, c.textTo) << c.what;
        // The next case puts its control in the same place under the same id, so this one has to
        // go first.
        DestroyWindow(box);
    }
}

TEST_F(ButtonTest, PushButtonLabelFollowsItsAlignment)
{
    // A push button's background is the face colour, not white, so ink is whatever differs from
    // it.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HFONT font = device.font(-11);
    struct Case {
        const char* what;
        DWORD style;
    };
    const Case cases[] = {{"centred by default", 0},
                          {"BS_CENTER", BS_CENTER},
                          {"BS_LEFT", BS_LEFT},
                          {"BS_RIGHT", BS_RIGHT}};
    // One pair of first and last inked column for each case, in the order of the table; the checks
    // below index it by that order.
    std::vector<std::pair<int, int>> columns;
    for (const Case& c : cases) {
        HWND push = device.createChild(u"BUTTON", u"Help", BS_PUSHBUTTON | c.style, 1000,
                                       {10, 10, 110, 30});
        SendMessageW(push, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Inside the one-pixel frame.
        columns.push_back(device.drawn(push).inkColumns(face, RECT{1, 1, 99, 19}));
        DestroyWindow(push);
    }
    auto [left, right] = columns[0];
    // The button is 100 pixels wide, columns 0 to 99, so its middle is 49.5. The tolerance covers
    // rounding and uneven glyph margins.
    EXPECT_NEAR((left + right) / 2.0, 49.5, 1.5) << cases[0].what;
    EXPECT_EQ(columns[1], columns[0]) << cases[1].what;
    EXPECT_GE(columns[2].first, 4) << cases[2].what;
    EXPECT_LE(columns[2].first, 6) << cases[2].what;
    // Mirrors the limits on the left: 4 to 6 columns from column 0 there, 93 to 95 here, which is
    // 4 to 6 from column 99.
    EXPECT_LE(columns[3].second, 95) << cases[3].what;
    EXPECT_GE(columns[3].second, 93) << cases[3].what;
    // An equal inked width shows that the label was only moved, not cut off.
    EXPECT_EQ(columns[2].second - columns[2].first, right - left) << "the same label";
}

} // namespace

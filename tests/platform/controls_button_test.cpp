// Buttons: automatic check boxes and radio buttons with their WS_GROUP groups, BN_CLICKED
// to the parent, stylus taps that end outside, and owner-drawn buttons drawn by the parent
// through WM_DRAWITEM.
#include "controls_test_device.h"
#include "user/input.h"
#include "user/window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ButtonTest : public ::testing::Test {
  protected:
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
    HWND b = button(u"Background Bitmap", BS_AUTORADIOBUTTON, 1020, 1);
    HWND label = device.createChild(u"STATIC", u"Direction:", WS_GROUP, 1010, RECT{10, 50, 60, 60});
    HWND c = button(u"Vertical", BS_AUTORADIOBUTTON, 1003, 3);
    HWND d = button(u"Horizontal", BS_AUTORADIOBUTTON, 1004, 4);
    ASSERT_TRUE(a && b && label && c && d);
    std::vector<HWND> all{a, b, c, d};
    struct Step {
        HWND clicked;
        std::vector<UINT> expected;
    };
    const Step steps[] = {
        {a, {1, 0, 0, 0}}, {c, {1, 0, 1, 0}}, {b, {0, 1, 1, 0}},
        {d, {0, 1, 0, 1}}, {d, {0, 1, 0, 1}},
    };
    for (const Step& step : steps) {
        SendMessageW(step.clicked, BM_CLICK, 0, 0);
        EXPECT_EQ(checks(all), step.expected);
    }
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
    SendMessageW(manual, BM_CLICK, 0, 0);
    EXPECT_EQ(checks({automatic, manual}), (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
    SendMessageW(automatic, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(automatic, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(manual, BM_SETCHECK, 5, 0);
    EXPECT_EQ(SendMessageW(manual, BM_GETCHECK, 0, 0), BST_CHECKED) << "any true value checks";
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "push buttons have no check";
    EXPECT_EQ(device.commands().size(), 3u);
}

TEST_F(ButtonTest, StylusTapClicksButAPressThatLeavesDoesNot)
{
    HWND box = button(u"Box", BS_AUTOCHECKBOX, 1027, 0);
    device.tap(box, POINT{5, 5});
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(device.commands(), (std::vector<std::pair<int, int>>{{1027, BN_CLICKED}}));

    POINT inside{5, 5}, outside{5, 60};
    ClientToScreen(box, &inside);
    ClientToScreen(box, &outside);
    auto& input = device.device().windows().input();
    input.stylusDown(inside);
    device.pump();
    EXPECT_TRUE(SendMessageW(box, BM_GETSTATE, 0, 0) & 0x0004) << "pushed while pressed";
    input.stylusMove(outside);
    device.pump();
    input.stylusUp(outside);
    device.pump();
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(device.commands().size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksTheParentForColourAndDrawing)
{
    HWND swatch = button(nullptr, BS_OWNERDRAW, 1005, 0);
    ASSERT_NE(swatch, nullptr);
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
    bool askedColour = false;
    for (const auto& n : device.notifications())
        askedColour |= n.message == WM_CTLCOLORBTN && n.lParam == reinterpret_cast<LPARAM>(swatch);
    EXPECT_TRUE(askedColour);

    SendMessageW(swatch, BM_SETSTATE, TRUE, 0);
    UpdateWindow(swatch);
    EXPECT_TRUE(device.drawItems().back().itemState & ODS_SELECTED) << "pressed";
    SetFocus(swatch);
    SendMessageW(swatch, BM_SETSTATE, FALSE, 0);
    UpdateWindow(swatch);
    EXPECT_EQ(device.drawItems().back().itemState & (ODS_SELECTED | ODS_FOCUS),
              static_cast<UINT>(ODS_FOCUS));
}

} // namespace

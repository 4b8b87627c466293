// What every standard control does alike: EnableWindow repaints it at once, grey when
// disabled and black again when enabled; WM_SETFONT with redraw repaints it in the new
// font; InvalidateRect and UpdateWindow repaint it at once; & marks an underlined letter.
#include "controls_test_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ControlKind {
    // Names the control in failure messages, as several kinds share the class BUTTON.
    const char* what;
    const char16_t* className;
    DWORD style;
};

// Each loop over the controls runs through this table, so a kind added here must show its text in
// black when enabled and in grey when disabled.
const ControlKind kControlKinds[] = {
    {"static", u"STATIC", SS_LEFT},
    {"check box", u"BUTTON", BS_AUTOCHECKBOX},
    {"radio button", u"BUTTON", BS_AUTORADIOBUTTON},
    {"push button", u"BUTTON", BS_PUSHBUTTON},
    {"edit", u"EDIT", WS_BORDER | ES_AUTOHSCROLL},
    {"drop-down list", u"COMBOBOX", CBS_DROPDOWNLIST},
};

class StandardControlsTest : public ::testing::Test {
  protected:
    // Returns a control that shows "Tandemo" in the small font and is fully painted, so an update
    // region found later comes from the test's own action.
    HWND create(const ControlKind& kind)
    {
        HWND control =
            device.createChild(kind.className, u"Tandemo", kind.style, 1001, RECT{10, 10, 130, 34});
        // A drop-down list shows its selected item and not its window text, so it needs an item of
        // its own. The std::u16string makes this compare characters and not pointers.
        if (kind.className == std::u16string(u"COMBOBOX")) {
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Tandemo"));
            SendMessageW(control, CB_SETCURSEL, 0, 0);
        }
        // Asks for no redraw, since the UpdateWindow that follows paints whatever is still due.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(device.font(-11)), FALSE);
        UpdateWindow(control);
        return control;
    }
    // With a null rectangle GetUpdateRect only tells whether something waits to be painted; it
    // does not validate it.
    bool invalid(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

    controlstest::ControlsDevice device;
};

TEST_F(StandardControlsTest, EnableWindowRepaintsGreyThenBlackAtOnce)
{
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    for (const ControlKind& kind : kControlKinds) {
        HWND control = create(kind);
        // Shows that grey occurs nowhere in the enabled control, not even in its frame, so grey
        // found later must come from the label.
        EXPECT_EQ(device.drawn(control).count(grey), 0) << kind.what << ": enabled";
        EnableWindow(control, FALSE);
        // Must come before drawn, which calls UpdateWindow and so empties the update region.
        EXPECT_TRUE(invalid(control)) << kind.what;
        EXPECT_GT(device.drawn(control).count(grey), 0) << kind.what << ": disabled";
        EnableWindow(control, TRUE);
        EXPECT_TRUE(invalid(control)) << kind.what;
        EXPECT_EQ(device.drawn(control).count(grey), 0) << kind.what << ": enabled again";
        DestroyWindow(control);
    }
}

TEST_F(StandardControlsTest, SetFontRepaintsInTheNewFontWhenAskedTo)
{
    const COLORREF black = RGB(0, 0, 0);
    HFONT large = device.font(-16, FW_BOLD);
    for (const ControlKind& kind : kControlKinds) {
        HWND control = create(kind);
        // The black pixels of the small font are the measure that the larger, bold one must
        // exceed.
        int before = device.drawn(control).count(black);
        // The font must be taken over at once even though nothing is invalidated, as the
        // WM_GETFONT below confirms.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
        EXPECT_FALSE(invalid(control)) << kind.what << ": no redraw asked";
        EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(large))
            << kind.what;
        // The font is the same as before, so only the redraw flag can cause the repaint.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
        EXPECT_TRUE(invalid(control)) << kind.what;
        EXPECT_GT(device.drawn(control).count(black), before) << kind.what << ": larger text";
        DestroyWindow(control);
    }
}

TEST_F(StandardControlsTest, InvalidateRectAndUpdateWindowRepaintAtOnce)
{
    const COLORREF red = RGB(255, 0, 0);
    HBRUSH brush = CreateSolidBrush(red);
    for (const ControlKind& kind : kControlKinds) {
        HWND control = create(kind);
        // Kept as the reference that the repainted control must match pixel for pixel.
        controlstest::Drawn painted = device.drawn(control);
        // Something else draws over the control.
        HDC dc = GetDC(control);
        RECT client{};
        GetClientRect(control, &client);
        FillRect(dc, &client, brush);
        ReleaseDC(control, dc);
        // Nothing is invalid here, so the UpdateWindow inside drawn paints nothing and the whole
        // client area stays red.
        EXPECT_EQ(device.drawn(control).count(red), client.right * client.bottom)
            << kind.what << ": nothing repaints by itself";
        // No erase is asked for, yet no red may remain: the control has to cover its whole area
        // when it paints.
        InvalidateRect(control, nullptr, FALSE);
        EXPECT_EQ(device.drawn(control).pixels, painted.pixels) << kind.what;
        DestroyWindow(control);
    }
    DeleteObject(brush);
}

// The label of a control drawn as DrawTextW draws it with `format` in the same place.
std::vector<COLORREF> asDrawText(HFONT font, const char16_t* text, RECT rect, UINT format,
                                 COLORREF background)
{
    // Returns the pixels row by row, rect.right to a row, so (x, y) is at y * rect.right + x. The
    // rectangle's right and bottom also give the size of the bitmap.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen because a new memory DC holds a monochrome bitmap, and one compatible
    // with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.right, rect.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, font);
    HBRUSH brush = CreateSolidBrush(background);
    // The whole bitmap is filled, because a new one has no defined content and the comparison
    // covers the background too.
    RECT all{0, 0, rect.right, rect.bottom};
    FillRect(memory, &all, brush);
    SetBkMode(memory, TRANSPARENT);
    DrawTextW(memory, reinterpret_cast<LPCWSTR>(text), -1, &rect, format);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < all.bottom; ++y) {
        for (int x = 0; x < all.right; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    }
    // The old objects go back first, because a bitmap or font still selected into a DC must not be
    // deleted.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_F(StandardControlsTest, AmpersandsMarkTheUnderlinedLetterUnlessSsNoprefix)
{
    // "&&" shows one &, "&C" an underlined C; with SS_NOPREFIX the text is shown as it is.
    const char16_t* text = u"A&&B &Caption";
    // Has the size of the controls created below, 130 - 10 by 34 - 10, so pixels can be compared
    // at the same coordinates.
    const RECT area{0, 0, 120, 24};
    HFONT font = device.font(-11);
    const COLORREF white = GetSysColor(COLOR_STATIC);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::vector<COLORREF> marked = asDrawText(font, text, area, DT_LEFT | DT_WORDBREAK, white);
    std::vector<COLORREF> plain =
        asDrawText(font, text, area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, white);
    // If both looked the same, the static cases could not tell whether the prefix was handled.
    ASSERT_NE(marked, plain);
    struct Case {
        const char* what;
        const char16_t* className;
        DWORD style;
        std::vector<COLORREF> expected;
        RECT compared; // the part of the control compared (a push button's frame aside)
    };
    // A push button centres its label in its frame.
    std::vector<COLORREF> button =
        asDrawText(font, text, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE, face);
    const Case cases[] = {
        {"static", u"STATIC", SS_LEFT, marked, area},
        {"static with SS_NOPREFIX", u"STATIC", SS_LEFT | SS_NOPREFIX, plain, area},
        {"push button", u"BUTTON", BS_PUSHBUTTON, button, RECT{3, 3, 117, 21}},
    };
    for (const Case& c : cases) {
        HWND control = device.createChild(c.className, text, c.style, 1015, RECT{10, 10, 130, 34});
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        controlstest::Drawn drawn = device.drawn(control);
        int differing = 0;
        for (int y = c.compared.top; y < c.compared.bottom; ++y) {
            // Counts the differences, so a mismatch gives one failure with its extent and not one
            // for each pixel. The 120 is the width of area, so the two must change together.
            for (int x = c.compared.left; x < c.compared.right; ++x)
                differing += drawn.at(x, y) != c.expected[static_cast<size_t>(y * 120 + x)];
        }
        EXPECT_EQ(differing, 0) << c.what;
        DestroyWindow(control);
    }
}

} // namespace

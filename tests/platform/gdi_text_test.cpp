// DrawTextW and the text calls around it: placement flags, measuring, prefixes, wrapping,
// clipping, background modes.
#include "gdi_text_support.h"
#include "support/colors.h"

#include <gtest/gtest.h>

namespace {

using gditest::inkBounds;
using gditest::inkCount;
using gditest::makeFont;
using gditest::MemoryCanvas;
using gditest::pixelsOf;
using gditest::TestDevice;

using namespace tandemo::test::colors;

// Draws text on a white 160 by 60 memory canvas and judges the calls by the pixels left there and
// by their return values. The constructor selects a bold font, makes the background transparent
// and reads the font's metrics, from which the tests work out the positions they expect. device_
// must stay declared before canvas_, whose constructor takes the device's screen context. The
// destructor body runs while the canvas still exists, so it can put the old font back before
// deleting font_. draw() starts from a white canvas each time, which makes its results comparable
// between calls.
class GdiText : public ::testing::Test {
  protected:
    GdiText() : canvas_(device_.screen(), width, height), font_(makeFont(u"Tahoma", -11, FW_BOLD))
    {
        previous_ = SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
        GetTextMetricsW(dc(), &metrics_);
    }
    ~GdiText() override
    {
        SelectObject(dc(), previous_);
        DeleteObject(font_);
    }

    HDC dc() const { return canvas_.dc(); }
    void clear()
    {
        RECT all{0, 0, width, height};
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    RECT all() const { return RECT{0, 0, width, height}; }
    // Draws and returns the pixels and the answer.
    std::pair<std::string, int> draw(const char16_t* text, RECT rect, UINT format)
    {
        clear();
        int answer = DrawTextW(dc(), text, -1, &rect, format);
        return {pixelsOf(canvas_, all()), answer};
    }
    // The advance width of the text in the font now selected, which can differ from the width of
    // its ink because glyphs have side bearings.
    LONG extent(std::u16string_view text)
    {
        SIZE size{};
        GetTextExtentPoint32W(dc(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    static constexpr int width = 160;
    static constexpr int height = 60;
    TestDevice device_;
    MemoryCanvas canvas_;
    HFONT font_;
    HGDIOBJ previous_ = nullptr;
    TEXTMETRICW metrics_{};
};

TEST_F(GdiText, VerticalCentringNeedsASingleLine)
{
    RECT rect{3, 10, 150, 50};
    auto plain = draw(u"Tandemo", rect, 0);
    auto vcenter = draw(u"Tandemo", rect, DT_VCENTER);
    auto bottom = draw(u"Tandemo", rect, DT_BOTTOM);
    // Without DT_SINGLELINE both vertical flags must change nothing, down to the last pixel.
    EXPECT_EQ(vcenter.first, plain.first);
    EXPECT_EQ(bottom.first, plain.first);
    EXPECT_EQ(vcenter.second, metrics_.tmHeight);

    struct Case {
        UINT format;
        LONG top; // where the text cell starts
    };
    // The rectangle is 40 high. With a tmHeight of 13, for example, the centred cell would start
    // at 10 + (40 - 13) / 2 = 23 and the bottom one at 50 - 13 = 37.
    const Case cases[] = {
        {DT_SINGLELINE, rect.top},
        {DT_SINGLELINE | DT_VCENTER, rect.top + (rect.bottom - rect.top - metrics_.tmHeight) / 2},
        {DT_SINGLELINE | DT_BOTTOM, rect.bottom - metrics_.tmHeight},
    };
    draw(u"Tandemo", rect, 0);
    // Rows between the top of the text cell and its first ink. A plain draw puts the cell at
    // rect.top, so this offset turns the cell tops in the table into ink tops that can be seen on
    // the canvas.
    LONG inkOffset = inkBounds(canvas_, all()).top - rect.top;
    for (const Case& c : cases) {
        auto drawn = draw(u"Tandemo", rect, c.format);
        EXPECT_EQ(inkBounds(canvas_, all()).top, c.top + inkOffset) << c.format;
        // Centred and bottom placements answer the offset of the text's bottom.
        LONG expected = (c.format & (DT_VCENTER | DT_BOTTOM)) ? c.top - rect.top + metrics_.tmHeight
                                                              : metrics_.tmHeight;
        EXPECT_EQ(drawn.second, expected) << c.format;
    }
}

TEST_F(GdiText, TheCaptionRectangleDrawsLeftAlignedFromItsTop)
{
    // As the splitter bar's caption: DT_VCENTER alone, the text cell starting at y -1.
    RECT rect{3, -1, 160, 13};
    SetTextColor(dc(), RGB(255, 255, 255));
    clear();
    RECT background{0, 0, width, 14};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
    FillRect(dc(), &background, blue);
    DrawTextW(dc(), u"Tandemo", -1, &rect, DT_VCENTER);
    // The box is taken against the blue bar, so the white glyphs count as ink. The area stops at
    // row 14 because the white canvas below the bar would count as well.
    RECT ink = inkBounds(canvas_, RECT{0, 0, width, 14}, RGB(0, 0, 128));
    EXPECT_EQ(
        ink.left, 3 + [&] {
            // The first glyph's own left bearing.
            MemoryCanvas probe(device_.screen(), 40, 20);
            // The probe draws at x 0, so the left edge of its ink is the bearing itself. The
            // system font is selected before the probe goes out of scope, because font_ belongs to
            // the fixture and must not stay selected in a context that is being deleted.
            SelectObject(probe.dc(), font_);
            SetBkMode(probe.dc(), TRANSPARENT);
            ExtTextOutW(probe.dc(), 0, 0, 0, nullptr, u"T", 1, nullptr);
            LONG left = inkBounds(probe, RECT{0, 0, 40, 20}).left;
            SelectObject(probe.dc(), GetStockObject(SYSTEM_FONT));
            return left;
        }());
    // No letter of the word goes below the baseline, so the ink ends where the ascent does,
    // counted from the cell's top at -1.
    EXPECT_EQ(ink.bottom, -1 + metrics_.tmAscent);
    // Clipped to the rectangle: nothing at row 13 and below.
    EXPECT_EQ(inkCount(canvas_, RECT{0, 13, width, 14}, RGB(0, 0, 128)), 0);
    EXPECT_EQ(canvas_.at(ink.left, ink.top + 1), RGB(255, 255, 255));
    DeleteObject(blue);
}

TEST_F(GdiText, CalcRectMeasuresWithoutDrawing)
{
    struct Case {
        const char16_t* text;
        UINT format;
        LONG width; // of the rectangle given
        int lines;
        std::u16string widestLine;
    };
    // A line break under DT_SINGLELINE adds neither a line nor any width, hence "onetwo". A width
    // of 1 with DT_WORDBREAK puts each word on its own line, so the widest word sets the width,
    // unless DT_SINGLELINE forbids the wrapping. Empty text still measures one line high and 0
    // wide.
    const Case cases[] = {
        {u"Tandemo", 0, 150, 1, u"Tandemo"},
        {u"one\ntwo three", 0, 150, 2, u"two three"},
        {u"one\r\ntwo", DT_SINGLELINE, 150, 1, u"onetwo"},
        {u"&Options", 0, 150, 1, u"Options"},
        {u"A&&B", 0, 150, 1, u"A&B"},
        {u"&Options", DT_NOPREFIX, 150, 1, u"&Options"},
        {u"one two three", DT_WORDBREAK, 1, 3, u"three"},
        {u"one two three", DT_WORDBREAK | DT_SINGLELINE, 1, 1, u"one two three"},
        {u"", 0, 150, 1, u""},
    };
    for (const Case& c : cases) {
        clear();
        // The rectangle starts only one row high, so a correct bottom has to come from the
        // measuring. For "one\ntwo three" it becomes 7 + 2 * tmHeight, while left and top stay at
        // 5 and 7.
        RECT rect{5, 7, 5 + c.width, 8};
        int answer = DrawTextW(dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
        EXPECT_EQ(answer, c.lines * metrics_.tmHeight) << static_cast<int>(c.format);
        EXPECT_EQ(rect.left, 5);
        EXPECT_EQ(rect.top, 7);
        EXPECT_EQ(rect.right, 5 + extent(c.widestLine)) << static_cast<int>(c.format);
        EXPECT_EQ(rect.bottom, 7 + c.lines * metrics_.tmHeight);
        EXPECT_EQ(inkCount(canvas_, all()), 0);
    }
}

TEST_F(GdiText, ExpandedTabsStopEveryEightAverageCharacters)
{
    // With an average width of 6, for example, a stop would come every 48 pixels. "a" is narrower
    // than that, so "a\tb" and "\tb" both put the b at 48, and a second tab moves it to 96.
    LONG stop = 8 * metrics_.tmAveCharWidth;
    struct Case {
        const char16_t* text;
        LONG width;
    };
    const Case cases[] = {
        {u"a\tb", stop + extent(u"b")},
        {u"\tb", stop + extent(u"b")},
        {u"a\t\tb", 2 * stop + extent(u"b")},
    };
    for (const Case& c : cases) {
        RECT rect{0, 0, 150, 20};
        DrawTextW(dc(), c.text, -1, &rect, DT_EXPANDTABS | DT_CALCRECT);
        EXPECT_EQ(rect.right, c.width);
    }
    // Drawn where it was measured: the b right after the stop.
    RECT rect{0, 0, 150, 20};
    draw(u"a\tb", rect, DT_EXPANDTABS);
    RECT withTab = inkBounds(canvas_, all());
    draw(u"b", rect, 0);
    RECT alone = inkBounds(canvas_, all());
    // The same glyph ends both drawings, so its bearings cancel out and the ink edges differ by
    // exactly the tab stop.
    EXPECT_EQ(withTab.right, alone.right + stop);
}

TEST_F(GdiText, APrefixUnderlinesTheNextCharacter)
{
    RECT rect{2, 2, 150, 30};
    draw(u"&Tandemo", rect, 0);
    RECT prefixed = inkBounds(canvas_, all());
    int prefixedInk = inkCount(canvas_, all());
    draw(u"Tandemo", rect, 0);
    RECT plain = inkBounds(canvas_, all());
    int plainInk = inkCount(canvas_, all());
    // The underline is below the baseline, under the T only.
    EXPECT_GT(prefixed.bottom, plain.bottom);
    EXPECT_GT(prefixedInk, plainInk);
    // Bounds the extra ink to two rows as wide as the T, which an underline running below the
    // whole word would exceed.
    EXPECT_LE(prefixedInk - plainInk, extent(u"T") * 2);
    // The & itself takes up no room, so the rest of the word stays where it was.
    EXPECT_EQ(prefixed.right, plain.right);

    draw(u"&Tandemo", rect, DT_NOPREFIX);
    EXPECT_GT(inkBounds(canvas_, all()).right, plain.right); // the & is shown
    auto doubled = draw(u"A&&B", rect, 0);
    auto single = draw(u"A&B", rect, DT_NOPREFIX);
    EXPECT_EQ(doubled.first, single.first);
}

TEST_F(GdiText, HorizontalAlignment)
{
    RECT rect{10, 5, 150, 30};
    LONG textWidth = extent(u"Tandemo");
    draw(u"Tandemo", rect, DT_LEFT);
    RECT left = inkBounds(canvas_, all());
    draw(u"Tandemo", rect, DT_RIGHT);
    RECT right = inkBounds(canvas_, all());
    draw(u"Tandemo", rect, DT_CENTER);
    RECT centre = inkBounds(canvas_, all());
    // The three drawings have the same glyphs, so the distance between ink edges equals the
    // distance between cell edges. The rectangle is 140 wide: a text width of 51, for example,
    // would give a shift of 89 to the right and 89 / 2 = 44 when centred.
    EXPECT_EQ(right.left - left.left, (rect.right - rect.left) - textWidth);
    EXPECT_EQ(centre.left - left.left, ((rect.right - rect.left) - textWidth) / 2);
    EXPECT_EQ(right.top, left.top);
}

TEST_F(GdiText, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole)
{
    // Just wide enough for "one two", so the break has to fall before "three".
    RECT rect{0, 0, extent(u"one two") + 1, height};
    int answer = DrawTextW(dc(), u"one two three", -1, &rect, DT_WORDBREAK);
    EXPECT_EQ(answer, 2 * metrics_.tmHeight);
    // Looks at the second line's rows alone. Its ink must be no wider than "three", which shows
    // that no other word moved down with it.
    RECT second = inkBounds(canvas_, RECT{0, metrics_.tmHeight, width, 2 * metrics_.tmHeight});
    EXPECT_LT(second.right, extent(u"three") + 2);
    EXPECT_EQ(inkCount(canvas_, RECT{0, 2 * metrics_.tmHeight, width, height}), 0);
}

TEST_F(GdiText, TextIsClippedToTheRectangleUnlessNoClip)
{
    // At 20 by 7 pixels this is too small for the text in both directions, so each of the right
    // and bottom edges has something to cut. inkBounds answers zeros for an empty canvas, so the
    // check of the left edge also fails if nothing was drawn.
    RECT rect{5, 5, 25, 12};
    draw(u"Tandemo Splitter", rect, 0);
    RECT clipped = inkBounds(canvas_, all());
    EXPECT_GE(clipped.left, rect.left);
    EXPECT_LE(clipped.right, rect.right);
    EXPECT_LE(clipped.bottom, rect.bottom);
    draw(u"Tandemo Splitter", rect, DT_NOCLIP);
    RECT free = inkBounds(canvas_, all());
    EXPECT_GT(free.right, rect.right);
    EXPECT_GT(free.bottom, rect.bottom);
}

TEST_F(GdiText, EndEllipsisFitsTheLineIntoTheRectangle)
{
    RECT rect{0, 0, extent(u"Tandemo"), 20};
    RECT measured = rect;
    DrawTextW(dc(), u"Tandemo Splitter", -1, &measured, DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(measured.right, rect.right);
    EXPECT_GT(measured.right, 0);
    draw(u"Tandemo Splitter", RECT{0, 0, width, 20}, DT_END_ELLIPSIS);
    RECT full = inkBounds(canvas_, all());
    // DT_NOCLIP keeps the rectangle from cutting the drawing, so a shorter result can only come
    // from the text having been shortened.
    draw(u"Tandemo Splitter", rect, DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LT(inkBounds(canvas_, all()).right, full.right);
}

TEST_F(GdiText, OpaqueModeFillsTheTextCell)
{
    // Replaces the transparent mode the fixture set. The filled area is the whole cell, extent by
    // tmHeight, including the parts no glyph touches.
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(0, 200, 0));
    clear();
    RECT rect{4, 4, 150, 40};
    DrawTextW(dc(), u"Tandemo", -1, &rect, DT_SINGLELINE);
    RECT filled = inkBounds(canvas_, all());
    EXPECT_EQ(filled.left, 4);
    EXPECT_EQ(filled.top, 4);
    EXPECT_EQ(filled.right, 4 + extent(u"Tandemo"));
    EXPECT_EQ(filled.bottom, 4 + metrics_.tmHeight);
    EXPECT_EQ(canvas_.at(4, 4), RGB(0, 200, 0));
    EXPECT_EQ(GetBkMode(dc()), OPAQUE);
    // SetBkMode answers the mode it replaces, which is how the earlier setting is seen here.
    EXPECT_EQ(SetBkMode(dc(), TRANSPARENT), OPAQUE);
}

TEST_F(GdiText, TextColourAndExtTextOut)
{
    EXPECT_EQ(SetTextColor(dc(), RGB(200, 10, 10)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc()), RGB(200, 10, 10));
    clear();
    RECT box{0, 0, 20, 20};
    SetBkColor(dc(), RGB(1, 1, 1));
    // The box and the text lie apart: ETO_OPAQUE fills the box with the background colour even
    // though the mode is transparent, and without ETO_CLIPPED the text may be drawn outside it.
    // Right and bottom are exclusive, so (19,19) is filled and (20,20) is not.
    ASSERT_TRUE(ExtTextOutW(dc(), 30, 30, ETO_OPAQUE, &box, u"Tandemo", 7, nullptr));
    EXPECT_EQ(canvas_.at(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(canvas_.at(19, 19), RGB(1, 1, 1));
    EXPECT_EQ(canvas_.at(20, 20), white);
    // Monochrome glyphs: every ink pixel is exactly the text colour.
    int colored = 0, other = 0;
    for (int y = 30; y < height; ++y) {
        for (int x = 30; x < width; ++x) {
            COLORREF c = canvas_.at(x, y);
            colored += c == RGB(200, 10, 10);
            other += c != RGB(200, 10, 10) && c != white;
        }
    }
    // Makes sure that text was drawn at all; on an empty canvas the next check would pass by
    // itself.
    EXPECT_GT(colored, 20);
    EXPECT_EQ(other, 0);
    // Clipped to the rectangle.
    clear();
    RECT clip{30, 30, 34, 60};
    ExtTextOutW(dc(), 30, 30, ETO_CLIPPED, &clip, u"Tandemo", 7, nullptr);
    EXPECT_LE(inkBounds(canvas_, all()).right, 34);
    // Clipping needs a rectangle, so a null one makes the call fail.
    EXPECT_FALSE(ExtTextOutW(dc(), 0, 0, ETO_CLIPPED, nullptr, u"x", 1, nullptr));
}

TEST_F(GdiText, BadArgumentsFail)
{
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(dc(), nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(dc(), u"x", -1, nullptr, 0), 0);
    // Of the negative lengths, -1 means text ending in a zero for DrawTextW, while -5 is an error.
    // GetTextExtentPoint32W does not take even -1.
    EXPECT_EQ(DrawTextW(dc(), u"x", -5, &rect, 0), 0);
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32W(dc(), u"x", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(dc(), u"x", 1, nullptr));
    EXPECT_FALSE(GetTextMetricsW(dc(), nullptr));
    // A length of 0 is valid: it succeeds with no width but the full line height.
    EXPECT_TRUE(GetTextExtentPoint32W(dc(), u"", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, metrics_.tmHeight);
}

} // namespace

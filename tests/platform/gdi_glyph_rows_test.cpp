// Text and straight lines written a row at a time give the pixels a point-by-point drawing
// gives: glyphs cut by the clip on each side, smooth and crisp, in both background modes, at
// 32 and 16 bits; pen squares of straight segments, clipped by the bitmap's edges.
#include "gdi_text_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

using gditest::MemoryCanvas;
using gditest::TestDevice;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr int canvasWidth = 100, canvasHeight = 36;
constexpr int textX = 6, textY = 5;
// Seven characters, passed with an explicit count of 7 below, so the terminator is not drawn. A
// change to the text has to change those counts too.
constexpr char16_t sample[] = u"Wgj|Ay@";

// Makes a Tahoma font with an em of 20 pixels whose quality setting decides between grey edges and
// plain on-or-off pixels. The caller owns the handle.
HFONT makeFont(bool smooth)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -20;
    logFont.lfQuality = smooth ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    std::u16string_view face = u"Tahoma";
    // Only the letters are copied; the terminator comes from the record having been zeroed.
    std::copy(face.begin(), face.end(), logFont.lfFaceName);
    return CreateFontIndirectW(&logFont);
}

// The colour as a bitmap of that depth keeps it.
COLORREF kept(COLORREF color, bool sixteenBits)
{
    if (!sixteenBits)
        return color;
    // 5-6-5 storage drops the low 3, 2 and 3 bits of the channels. The ink (200, 30, 90) used
    // below reads back as (200, 28, 88).
    return RGB(GetRValue(color) & 0xF8, GetGValue(color) & 0xFC, GetBValue(color) & 0xF8);
}

// Blends each channel by alpha out of 255, and adding 127 rounds to the nearest value. For 200
// over 20 at alpha 128 that is (25600 + 2540 + 127) / 255 = 110. Alpha 0 gives back exactly and
// 255 gives fore exactly.
COLORREF mixed(COLORREF fore, COLORREF back, unsigned alpha)
{
    auto mix = [alpha](unsigned f, unsigned b) {
        return (f * alpha + b * (255 - alpha) + 127) / 255;
    };
    return RGB(mix(GetRValue(fore), GetRValue(back)), mix(GetGValue(fore), GetGValue(back)),
               mix(GetBValue(fore), GetBValue(back)));
}

COLORREF backgroundAt(int x, int y)
{
    // Neighbouring pixels get different colours, so a glyph row written one pixel off, or past its
    // clip, cannot blend in. The pixel (10, 2), for example, is (70, 46, 60).
    return RGB(x * 7 % 256, y * 23 % 256, (x + y) * 5 % 256);
}

// One way of drawing the sample. The clip is half-open like any RECT: its right column and bottom
// row are outside.
struct GlyphCase {
    const char* name;
    RECT clip;
    bool smooth;
    int bkMode;
    const char* profile;
    // False for clips that no glyph reaches. Such a case still checks every pixel but does not
    // demand that any ink was seen.
    bool showsInk = true;
    POINT at{textX, textY}; // where the text starts
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const GlyphCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlyphRows : public ::testing::TestWithParam<GlyphCase> {};

// Draws the sample with the case's font through ETO_CLIPPED over a patterned background and
// checks every pixel against the glyphs' coverage (white drawn unclipped on black) blended
// pixel by pixel.
TEST_P(GlyphRows, ClippedTextIsTheCoverageBlendedPixelByPixel)
{
    const GlyphCase& c = GetParam();
    const bool sixteen = std::string(c.profile) == "qvga-16bpp";
    TestDevice device(c.profile);
    HFONT font = makeFont(c.smooth);
    ASSERT_NE(font, nullptr);

    // The coverage bitmap has 32 bits whatever the profile, because a 16-bit one would lose the
    // low bits of the grey levels. White over black at a given alpha comes out as that same alpha,
    // so a channel read back is the coverage itself.
    MemoryCanvas coverage(device.screen(), CreateBitmap(canvasWidth, canvasHeight, 1, 32, nullptr));
    RECT all{0, 0, canvasWidth, canvasHeight};
    FillRect(coverage.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ previous = SelectObject(coverage.dc(), font);
    SetBkMode(coverage.dc(), TRANSPARENT);
    SetTextColor(coverage.dc(), white);
    // Drawn at the same position but without the clip, so this picture knows the whole glyphs and
    // the clip is judged on the target alone.
    ASSERT_TRUE(ExtTextOutW(coverage.dc(), c.at.x, c.at.y, 0, nullptr, sample, 7, nullptr));
    SIZE extent{};
    GetTextExtentPoint32W(coverage.dc(), sample, 7, &extent);
    SelectObject(coverage.dc(), previous);

    MemoryCanvas target(device.screen(), canvasWidth, canvasHeight);
    for (int y = 0; y < canvasHeight; ++y) {
        for (int x = 0; x < canvasWidth; ++x)
            SetPixel(target.dc(), x, y, backgroundAt(x, y));
    }
    const COLORREF ink = RGB(200, 30, 90), paper = RGB(20, 240, 170);
    previous = SelectObject(target.dc(), font);
    SetBkMode(target.dc(), c.bkMode);
    SetBkColor(target.dc(), paper);
    SetTextColor(target.dc(), ink);
    // ETO_CLIPPED alone makes the rectangle a limit and not a fill. Any paper colour comes from
    // the background mode and covers just the text's cell.
    ASSERT_TRUE(ExtTextOutW(target.dc(), c.at.x, c.at.y, ETO_CLIPPED, &c.clip, sample, 7, nullptr));
    SelectObject(target.dc(), previous);

    int partial = 0, solid = 0;
    for (int y = 0; y < canvasHeight; ++y) {
        for (int x = 0; x < canvasWidth; ++x) {
            // The expected colour is built up in painting order: the background as stored, then
            // the paper in opaque mode, then the ink. Outside the clip it stays at the first step.
            COLORREF expected = kept(backgroundAt(x, y), sixteen);
            bool inClip =
                x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
            if (inClip) {
                bool inCell =
                    x >= c.at.x && x < c.at.x + extent.cx && y >= c.at.y && y < c.at.y + extent.cy;
                if (c.bkMode == OPAQUE && inCell)
                    expected = kept(paper, sixteen);
                unsigned alpha = GetRValue(GetPixel(coverage.dc(), x, y));
                // Full coverage stores the ink as it is. Partial coverage blends over what the
                // bitmap already holds, cut to its depth, and the result is cut again: at 16 bits
                // the paper's blue of 170 enters the blend as 168.
                if (alpha == 255)
                    expected = kept(ink, sixteen);
                else if (alpha != 0)
                    expected = kept(mixed(ink, expected, alpha), sixteen);
                partial += alpha != 0 && alpha != 255;
                solid += alpha == 255;
            }
            // Stops at the first wrong pixel, as one misplaced glyph could otherwise report a
            // great many of the 3600.
            ASSERT_EQ(GetPixel(target.dc(), x, y), expected) << c.name << " at " << x << "," << y;
        }
    }
    // The clips that show glyphs show pixels of each kind the font has.
    if (c.showsInk) {
        EXPECT_GT(solid, 0) << c.name;
        // Works in both directions: a smooth font must show some partly covered pixels and a crisp
        // one must show none.
        EXPECT_EQ(partial > 0, c.smooth) << c.name;
    }
    DeleteObject(font);
}

// The sample's ink spans about x 6..89, y 10..30: each clip but the last two cuts glyphs.
constexpr RECT cutLeft{14, 0, canvasWidth, canvasHeight};
// The right edge is exclusive, so column 44 is the last one that may change.
constexpr RECT cutRight{0, 0, 45, canvasHeight};
constexpr RECT cutTop{0, 15, canvasWidth, canvasHeight};
constexpr RECT cutBottom{0, 0, canvasWidth, 22};
constexpr RECT cutAround{20, 13, 60, 25};
constexpr RECT whole{0, 0, canvasWidth, canvasHeight};
constexpr RECT beside{92, 0, canvasWidth, canvasHeight};
// Left and right are both 30, so no column satisfies the test for being inside. Even opaque mode
// must leave the background as it was.
constexpr RECT empty{30, 10, 30, 20};

// In the two cases with a starting point of their own the clip is the whole canvas, so the cutting
// is done by the bitmap's edges, at the top left and at the bottom right.
INSTANTIATE_TEST_SUITE_P(
    Clips, GlyphRows,
    ::testing::Values(
        GlyphCase{"smooth left", cutLeft, true, TRANSPARENT, "qvga"},
        GlyphCase{"smooth right", cutRight, true, OPAQUE, "qvga"},
        GlyphCase{"smooth top", cutTop, true, TRANSPARENT, "qvga"},
        GlyphCase{"smooth bottom", cutBottom, true, OPAQUE, "qvga"},
        GlyphCase{"smooth around", cutAround, true, OPAQUE, "qvga"},
        GlyphCase{"crisp left", cutLeft, false, OPAQUE, "qvga"},
        GlyphCase{"crisp right", cutRight, false, TRANSPARENT, "qvga"},
        GlyphCase{"crisp around", cutAround, false, TRANSPARENT, "qvga"},
        GlyphCase{"crisp whole", whole, false, OPAQUE, "qvga"},
        GlyphCase{"crisp beside", beside, false, TRANSPARENT, "qvga", false},
        GlyphCase{"smooth empty", empty, true, OPAQUE, "qvga", false},
        GlyphCase{"crisp off the top left", whole, false, OPAQUE, "qvga", true, {-7, -6}},
        GlyphCase{"smooth off the bottom right", whole, true, TRANSPARENT, "qvga", true, {40, 20}},
        GlyphCase{"16-bit smooth around", cutAround, true, OPAQUE, "qvga-16bpp"},
        GlyphCase{"16-bit smooth left", cutLeft, true, TRANSPARENT, "qvga-16bpp"},
        GlyphCase{"16-bit crisp bottom", cutBottom, false, OPAQUE, "qvga-16bpp"}));

// Straight segments of solid pens: each step of the line puts the pen's square there.
struct SegmentCase {
    // The line runs from the first point up to the second but does not include it, as Polyline
    // leaves its last point undrawn.
    POINT from, to;
    int width;
};

TEST(StraightSegments, TheyCoverThePenSquareOfEveryStepClippedToTheBitmap)
{
    constexpr int width = 24, height = 16;
    // Besides both directions and several widths, the list has a segment of no length, which must
    // paint nothing, ones lying partly or wholly off the bitmap, and two with very distant ends.
    const SegmentCase cases[] = {
        {{2, 3}, {20, 3}, 1},       {{20, 3}, {2, 3}, 1},       {{5, 1}, {5, 14}, 1},
        {{5, 14}, {5, 1}, 1},       {{3, 6}, {12, 6}, 2},       {{12, 6}, {3, 6}, 3},
        {{8, 2}, {8, 12}, 3},       {{8, 12}, {8, 2}, 4},       {{-5, 0}, {30, 0}, 3},
        {{23, 20}, {23, -4}, 3},    {{0, 15}, {7, 15}, 5},      {{6, 6}, {6, 6}, 3},
        {{-100000, 5}, {10, 5}, 1}, {{-10, 9}, {100000, 9}, 1}, {{4, 4}, {5, 4}, 1},
        {{4, 4}, {4, 3}, 2},        {{30, 2}, {40, 2}, 1},      {{2, -9}, {2, -1}, 3},
    };
    constexpr COLORREF ink = RGB(10, 120, 230);
    for (const SegmentCase& c : cases) {
        TestDevice device;
        MemoryCanvas canvas(device.screen(), width, height);
        HPEN pen = CreatePen(PS_SOLID, c.width, ink);
        HGDIOBJ previous = SelectObject(canvas.dc(), pen);
        POINT points[] = {c.from, c.to};
        ASSERT_TRUE(Polyline(canvas.dc(), points, 2));
        SelectObject(canvas.dc(), previous);
        DeleteObject(pen);

        // Squares of successive steps overlap, and the set absorbs the duplicates. Points off the
        // bitmap may be in it too, but they are never looked up.
        std::set<std::pair<long, long>> covered;
        // The longer side gives the number of steps, capped at 65536. The segment starting at x
        // -100000 therefore ends its walk at -34465 and is expected to leave the bitmap blank,
        // while the one starting at -10 crosses it early on.
        long steps = std::min(
            std::max(std::labs(long{c.to.x} - c.from.x), std::labs(long{c.to.y} - c.from.y)),
            1L << 16);
        // The division truncates towards zero, so widths 1 to 5 start at 0, 0, -1, -1 and -2. A
        // pen of width 4 covers offsets -1 to 2, with its extra pixel to the right and below.
        int first = -(c.width - 1) / 2;
        // The end point is left out: from 2 to 20 a pen of width 1 paints columns 2 to 19.
        for (long step = 0; step < steps; ++step) {
            // The difference of the two comparisons is the sign of the direction: 1, 0 or -1.
            // Moving by whole signs is right only for horizontal, vertical or zero-length
            // segments, so a slanting case would need another model.
            long x = c.from.x + step * ((c.to.x > c.from.x) - (c.to.x < c.from.x));
            long y = c.from.y + step * ((c.to.y > c.from.y) - (c.to.y < c.from.y));
            for (int oy = first; oy < first + c.width; ++oy) {
                for (int ox = first; ox < first + c.width; ++ox)
                    covered.emplace(x + ox, y + oy);
            }
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                COLORREF expected = covered.count({x, y}) ? ink : white;
                ASSERT_EQ(GetPixel(canvas.dc(), x, y), expected)
                    << "segment (" << c.from.x << "," << c.from.y << ")-(" << c.to.x << ","
                    << c.to.y << ") width " << c.width << " at " << x << "," << y;
            }
        }
    }
}

// A dashed pen keeps its pattern along a straight segment: its gaps stay unpainted.
TEST(StraightSegments, DashedPensStillLeaveTheirGaps)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 60, 3);
    HPEN pen = CreatePen(PS_DASH, 1, black);
    HGDIOBJ previous = SelectObject(canvas.dc(), pen);
    // The end point is excluded, so the line covers columns 0 to 59, the full width of the canvas.
    POINT points[] = {{0, 1}, {60, 1}};
    ASSERT_TRUE(Polyline(canvas.dc(), points, 2));
    SelectObject(canvas.dc(), previous);
    DeleteObject(pen);
    std::string row;
    for (int x = 0; x < 60; ++x)
        row += GetPixel(canvas.dc(), x, 1) == black ? '#' : '.';
    // The pattern is 18 pixels on and 6 off. Two full periods take 48 pixels, and the line's end
    // cuts the third dash to 12.
    EXPECT_EQ(row, std::string(18, '#') + std::string(6, '.') + std::string(18, '#') +
                       std::string(6, '.') + std::string(12, '#'));
}

} // namespace

namespace {

// The underline a prefix puts under a character outside the BMP spans both of its units.
TEST(GlyphRowsUnderline, APrefixedSurrogatePairIsUnderlinedAcrossItsWholeAdvance)
{
    TestDevice device;
    MemoryCanvas plain(device.screen(), 60, 24), marked(device.screen(), 60, 24);
    HFONT font = gditest::makeFont(u"Tahoma", -11);
    // The middle character takes two UTF-16 units, so the string has four. A count of 1 ends after
    // the "a" and a count of 3 after the pair.
    const std::u16string text = u"a\U00010348b";
    SIZE before{}, through{};
    for (const MemoryCanvas* canvas : {&plain, &marked}) {
        HGDIOBJ previous = SelectObject(canvas->dc(), font);
        SetBkMode(canvas->dc(), TRANSPARENT);
        RECT rect{0, 0, 60, 24};
        // DrawTextW takes the ampersand as a prefix and does not draw it, so both canvases get the
        // same glyphs and differ by the underline alone.
        std::u16string shown = canvas == &marked ? u"a&\U00010348b" : text;
        DrawTextW(canvas->dc(), shown.c_str(), -1, &rect, DT_SINGLELINE);
        GetTextExtentPoint32W(canvas->dc(), text.c_str(), 1, &before);
        // Measured on the text without the ampersand, so the counts refer to drawn characters. The
        // rectangle starts at x 0, which lets both widths serve directly as pixel columns.
        GetTextExtentPoint32W(canvas->dc(), text.c_str(), 3, &through);
        SelectObject(canvas->dc(), previous);
    }
    DeleteObject(font);
    // If the pair had no advance of its own, there would be no span for the underline to fill.
    ASSERT_GT(through.cx, before.cx);
    // Both start outside the canvas, so with no differing pixel they stay at 60 and -1 and the
    // checks below fail.
    LONG first = 60, last = -1;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (plain.at(x, y) != marked.at(x, y)) {
                first = std::min<LONG>(first, x);
                last = std::max<LONG>(last, x);
            }
        }
    }
    EXPECT_EQ(first, before.cx);
    // The last differing column is inclusive and the extent exclusive, hence the added one. An
    // underline under just one of the two units would stop short here.
    EXPECT_EQ(last + 1, through.cx);
}

} // namespace

// Block transfers: raster operations, clipping, stretching, monochrome conversions, colour
// keys and DIB sections.
#include "gdi_test_device.h"
#include "support/colors.h"

#include "gdi/blit.h"

#include <gtest/gtest.h>

namespace {

using gditest::MemoryCanvas;
using gditest::TestDevice;

using namespace tandemo::test::colors;
// MERGECOPY: pattern AND source.
constexpr DWORD patternAndSource = 0x00C000CA;

// Each operation is done on a single pixel whose source, destination and brush colours all differ,
// so the result tells which of them were used and how they were combined.
TEST(GdiBlit, RasterOperationsCombinePatternSourceAndDestination)
{
    constexpr COLORREF source = RGB(0x0F, 0xF0, 0x33);
    constexpr COLORREF dest = RGB(0x55, 0x55, 0xAA);
    constexpr COLORREF pattern = RGB(0x81, 0x42, 0x24);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    // The mask drops the top byte, which is not part of the colour but would be set by the
    // complement. Worked through, SRCINVERT gives RGB(0x5A, 0xA5, 0x99), SRCAND gives RGB(0x05,
    // 0x50, 0x22) and SRCPAINT gives RGB(0x5F, 0xF5, 0xBB).
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, source},
        {"PATCOPY", PATCOPY, pattern},
        {"BLACKNESS", BLACKNESS, black},
        {"WHITENESS", WHITENESS, white},
        {"SRCINVERT", SRCINVERT, (source ^ dest) & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~dest & 0xFFFFFF},
        {"SRCAND", SRCAND, source & dest},
        {"SRCPAINT", SRCPAINT, source | dest},
    };
    TestDevice device;
    MemoryCanvas from(device.screen(), 2, 2);
    // The source pixel is at (1, 1) and the destination at (2, 2), so mixing up the two offsets
    // would read or write a white pixel.
    SetPixel(from.dc(), 1, 1, source);
    HBRUSH brush = CreateSolidBrush(pattern);
    for (const Case& c : cases) {
        // A new target for each operation, so no result depends on the one before.
        MemoryCanvas to(device.screen(), 3, 3);
        SetPixel(to.dc(), 2, 2, dest);
        HGDIOBJ old = SelectObject(to.dc(), brush);
        ASSERT_TRUE(BitBlt(to.dc(), 2, 2, 1, 1, from.dc(), 1, 1, c.rop)) << c.name;
        EXPECT_EQ(to.at(2, 2), c.expected) << c.name;
        EXPECT_EQ(to.at(1, 1), white) << c.name; // outside the area: untouched
        // The brush is shared by the cases and outlives each canvas, so it is taken out of the
        // context before the canvas goes.
        SelectObject(to.dc(), old);
    }
    // Operations without a source work with PatBlt and need no source context for BitBlt.
    MemoryCanvas to(device.screen(), 2, 2);
    SelectObject(to.dc(), brush);
    EXPECT_TRUE(PatBlt(to.dc(), 0, 0, 1, 2, PATCOPY));
    EXPECT_TRUE(BitBlt(to.dc(), 1, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    // The picture shows '#' where a pixel has the given colour. PatBlt filled the left column,
    // while the black pixel at (1, 0) counts as '.' and is checked by itself below.
    EXPECT_EQ(to.picture(RECT{0, 0, 2, 2}, pattern), "#.\n#.\n");
    EXPECT_EQ(to.at(1, 0), black);
    // SRCCOPY needs a source, which PatBlt never has and BitBlt lacks here, so both report
    // failure.
    EXPECT_FALSE(PatBlt(to.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    // A brush should not be deleted while a context still has it selected, so a stock one takes
    // its place first.
    SelectObject(to.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(GdiBlit, CopiesAreClippedToBothBitmaps)
{
    TestDevice device;
    MemoryCanvas from(device.screen(), 3, 3);
    RECT all{0, 0, 3, 3};
    // With a source of one colour, the pictures below show how far a copy reached, not which
    // source pixel went where.
    FillRect(from.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    struct Case {
        const char* name;
        int x, y, cx, cy, sx, sy;
        const char* expected; // 5 x 4 target
    };
    // The requested size is cut by both bitmaps. In "source starts before", source columns -2 and
    // -1 and row -1 do not exist, so the black starts at target (2, 1). In "negative target", only
    // source pixel (2, 2) lands inside, at (0, 0).
    const Case cases[] = {
        {"inside", 1, 1, 2, 2, 0, 0, ".....\n.##..\n.##..\n.....\n"},
        {"source runs out", 0, 0, 5, 4, 1, 2, "##...\n.....\n.....\n.....\n"},
        {"source starts before", 0, 0, 4, 4, -2, -1, ".....\n..##.\n..##.\n..##.\n"},
        {"target edge", 3, 2, 4, 4, 0, 0, ".....\n.....\n...##\n...##\n"},
        {"negative target", -2, -2, 4, 4, 0, 0, "#....\n.....\n.....\n.....\n"},
        {"empty", 1, 1, 0, 3, 0, 0, ".....\n.....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        MemoryCanvas to(device.screen(), 5, 4);
        // A copy that is cut down, even to nothing, still counts as a success.
        EXPECT_TRUE(BitBlt(to.dc(), c.x, c.y, c.cx, c.cy, from.dc(), c.sx, c.sy, SRCCOPY));
        EXPECT_EQ(to.picture(RECT{0, 0, 5, 4}, black), c.expected) << c.name;
    }
}

TEST(GdiBlit, AWindowContextIsReadAndWrittenAtItsOrigin)
{
    TestDevice device;
    auto surface = std::make_shared<ce::Bitmap>(12, 12, 24);
    surface->fill(surface->bounds(), white);
    surface->setPixel(5, 6, RGB(1, 2, 3));
    // Logical (0, 0) of this context is (5, 6) on the surface, and the clip, given in surface
    // coordinates, ends before column 9 and row 9. The surface is also held here, so the test can
    // look at the pixels without going through the context.
    HDC window = device.gdi().createWindowDC(surface, POINT{5, 6}, RECT{5, 6, 9, 9});
    MemoryCanvas memory(device.screen(), 3, 3);
    ASSERT_TRUE(BitBlt(memory.dc(), 0, 0, 3, 3, window, 0, 0, SRCCOPY));
    EXPECT_EQ(memory.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(memory.at(1, 1), white);
    // Marks the last pixel of the block, whose landing place shows where the two copies below are
    // cut off.
    SetPixel(memory.dc(), 2, 2, RGB(7, 8, 9));
    // Into the window: only its clip (4 x 3 at the origin) changes.
    ASSERT_TRUE(BitBlt(window, 1, 0, 3, 3, memory.dc(), 0, 0, SRCCOPY));
    // Shifted by one, the block's (0, 0) lands on surface (6, 6) and its (2, 2) on (8, 8), the
    // last pixel inside the clip.
    EXPECT_EQ(surface->pixel(6, 6), RGB(1, 2, 3));
    EXPECT_EQ(surface->pixel(8, 8), RGB(7, 8, 9));
    // One column further right, the marked pixel would land on (9, 8), just past the clip, and has
    // to be dropped although the surface is large enough to hold it.
    ASSERT_TRUE(BitBlt(window, 2, 0, 3, 3, memory.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(surface->pixel(9, 8), white); // right of the clip
    device.gdi().releaseDC(window);
}

TEST(GdiBlit, MonochromeBitmapsUseTheTextAndBackgroundColours)
{
    TestDevice device;
    // 1 bit per pixel: row 0 = 1 0, row 1 = 0 1 (1 is white).
    const uint8_t bits[] = {0x80, 0x00, 0x40, 0x00};
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, bits);
    MemoryCanvas monoCanvas(device.screen(), mono);
    // MemoryCanvas painted it white; put the pattern back.
    HBITMAP fresh = CreateBitmap(2, 2, 1, 1, bits);
    // This context serves as the monochrome source of the first copy; monoCanvas, already white,
    // is the target of the second.
    HDC freshDC = CreateCompatibleDC(device.screen());
    HGDIOBJ old = SelectObject(freshDC, fresh);

    MemoryCanvas colour(device.screen(), 2, 2);
    // The colours are set on the colour target, not on the monochrome source: the context that
    // receives the copy decides what the two bits turn into.
    SetTextColor(colour.dc(), RGB(200, 0, 0));
    SetBkColor(colour.dc(), RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 2, 2, freshDC, 0, 0, SRCCOPY));
    EXPECT_EQ(colour.at(0, 0), RGB(0, 0, 200)); // white bits take the background colour
    EXPECT_EQ(colour.at(1, 0), RGB(200, 0, 0)); // black bits the text colour
    EXPECT_EQ(colour.at(0, 1), RGB(200, 0, 0));

    // Colour to monochrome: the source's background colour turns white, the rest black.
    SetPixel(colour.dc(), 0, 0, RGB(7, 7, 7));
    // In this direction the background colour of the source context is what counts. Only (0, 0)
    // was given that colour; (1, 0) still holds the red of the first copy and so becomes black.
    SetBkColor(colour.dc(), RGB(7, 7, 7));
    ASSERT_TRUE(BitBlt(monoCanvas.dc(), 0, 0, 2, 2, colour.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(monoCanvas.at(0, 0), white);
    EXPECT_EQ(monoCanvas.at(1, 0), black);
    // Drawing on a monochrome bitmap keeps only black and white.
    EXPECT_EQ(SetPixel(monoCanvas.dc(), 1, 1, RGB(250, 240, 200)), white);
    EXPECT_EQ(SetPixel(monoCanvas.dc(), 1, 1, RGB(90, 60, 20)), black);

    // The bitmap leaves the context before either is deleted, since a bitmap that is still
    // selected cannot be deleted.
    SelectObject(freshDC, old);
    DeleteDC(freshDC);
    DeleteObject(fresh);
}

TEST(GdiBlit, StretchBltScalesAndMirrors)
{
    TestDevice device;
    MemoryCanvas from(device.screen(), 2, 1);
    // The left pixel is black and the right one stays white, so the picture tells the two
    // directions apart.
    SetPixel(from.dc(), 0, 0, black);
    MemoryCanvas to(device.screen(), 4, 2);
    ASSERT_TRUE(StretchBlt(to.dc(), 0, 0, 4, 2, from.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.picture(RECT{0, 0, 4, 2}, black), "##..\n##..\n");
    // A negative width runs leftwards from the starting column, so the area is columns 3 down to 0
    // and the black source pixel ends up on the right. The height is 1, so the second row keeps
    // the earlier copy.
    ASSERT_TRUE(StretchBlt(to.dc(), 3, 0, -4, 1, from.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.picture(RECT{0, 0, 4, 2}, black), "..##\n##..\n");
}

TEST(GdiBlit, TransparentImageLeavesOutTheKeyColour)
{
    constexpr COLORREF key = RGB(255, 251, 240);
    constexpr COLORREF ink = RGB(4, 4, 4);
    // Run on two screens because the depth can round the key and the ink. The pictures therefore
    // compare with colours read back from the bitmaps, not with the constants.
    for (const char* profile : {"qvga", "qvga-16bpp"}) {
        TestDevice device(profile);
        MemoryCanvas glyph(device.screen(), 3, 2);
        RECT all{0, 0, 3, 2};
        HBRUSH keyBrush = CreateSolidBrush(key);
        FillRect(glyph.dc(), &all, keyBrush);
        SetPixel(glyph.dc(), 1, 0, ink);
        SetPixel(glyph.dc(), 2, 1, ink);
        MemoryCanvas bar(device.screen(), 5, 3);
        RECT barAll{0, 0, 5, 3};
        HBRUSH background = CreateSolidBrush(RGB(0, 128, 255));
        FillRect(bar.dc(), &barAll, background);
        // Read before the glyph is drawn, while the bar holds nothing but its background.
        COLORREF backgroundRead = bar.at(0, 0);

        // The glyph is placed at (1, 1), so its ink at (1, 0) and (2, 1) goes to (2, 1) and (3,
        // 2). The two pictures are exact opposites, which proves that the pixels of the key colour
        // left the bar unchanged.
        ASSERT_TRUE(TransparentImage(bar.dc(), 1, 1, 3, 2, glyph.dc(), 0, 0, 3, 2, key));
        EXPECT_EQ(bar.picture(barAll, glyph.at(1, 0)), ".....\n..#..\n...#.\n") << profile;
        EXPECT_EQ(bar.picture(barAll, backgroundRead), "#####\n##.##\n###.#\n") << profile;

        // The same from the bitmap handle, stretched twice as wide.
        MemoryCanvas wide(device.screen(), 6, 2);
        // Only the left half is painted and the right half stays white, so transparent pixels fall
        // on two different backgrounds.
        FillRect(wide.dc(), &all, background);
        // Twice the width doubles columns only: the ink at (1, 0) covers columns 2 and 3 of the
        // first row, and (2, 1) covers columns 4 and 5 of the second.
        ASSERT_TRUE(TransparentImage(wide.dc(), 0, 0, 6, 2, glyph.bitmap(), 0, 0, 3, 2, key));
        EXPECT_EQ(wide.picture(RECT{0, 0, 6, 2}, glyph.at(1, 0)), "..##..\n....##\n") << profile;
        // A handle that is neither a context nor a bitmap has to make the call fail.
        EXPECT_FALSE(TransparentImage(wide.dc(), 0, 0, 6, 2, reinterpret_cast<HANDLE>(0x7777), 0, 0,
                                      3, 2, key));
        DeleteObject(keyBrush);
        DeleteObject(background);
    }
}

TEST(GdiBlit, DibSectionMemoryAndDrawingStayInStep)
{
    TestDevice device;
    for (WORD depth : {WORD{24}, WORD{32}}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 3;
        info.bmiHeader.biHeight = 2; // bottom-up
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = depth;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(device.screen(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        // Rows are padded to 4 bytes. At 24 bits, 72 + 31 is 103, which holds 3 whole units of 32
        // bits, so the stride is 12 for 9 bytes of colour. At 32 bits it is also 12, with no
        // padding.
        int stride = ((3 * depth + 31) / 32) * 4;
        auto* bytes = static_cast<uint8_t*>(bits);
        // The last row in memory is the top row: pixel (0, 0) as blue, green, red.
        bytes[stride + 0] = 30;
        bytes[stride + 1] = 20;
        bytes[stride + 2] = 10;
        HDC dc = CreateCompatibleDC(device.screen());
        HGDIOBJ old = SelectObject(dc, dib);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(10, 20, 30)) << depth;
        SetPixel(dc, 2, 1, RGB(1, 2, 3));
        // Row 1 is the bottom row and so comes first in memory. Pixel 2 starts at byte 6 at 24
        // bits and at byte 8 at 32 bits, again in the order blue, green, red.
        const uint8_t* bottomRight = bytes + 2 * (depth / 8);
        EXPECT_EQ(bottomRight[0], 3);
        EXPECT_EQ(bottomRight[1], 2);
        EXPECT_EQ(bottomRight[2], 1);
        BITMAP object{};
        GetObjectW(dib, sizeof(object), &object);
        // GetObjectW must give the very address that CreateDIBSection gave, so a program can find
        // the pixels from the handle alone.
        EXPECT_EQ(object.bmBits, bits);
        EXPECT_EQ(object.bmWidthBytes, stride);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    BITMAPINFO bad{};
    bad.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bad.bmiHeader.biWidth = 3;
    bad.bmiHeader.biHeight = 2;
    bad.bmiHeader.biPlanes = 1;
    bad.bmiHeader.biBitCount = 7;
    // Starts as a non-null value, so the check below proves that the failing call cleared the
    // pointer and did not merely leave it alone.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(device.screen(), &bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

// Whole-row copies and fills against the pixel by pixel path. The reference copy is
// pattern AND source with a white pattern, which equals the source but is not taken as a
// copy; every colour below is exact at 16 bits, so the white pattern leaves it alone.
class RowTransfer : public ::testing::Test {
  protected:
    // A bitmap of distinct colours, each read back exactly at every colour depth but 1.
    static std::shared_ptr<ce::Bitmap> painted(int width, int height, int depth)
    {
        auto bitmap = std::make_shared<ce::Bitmap>(width, height, depth);
        for (int y = 0; y < height; ++y) {
            // Red and blue are multiples of 8 and green of 4, which 5, 6 and 5 bits hold exactly.
            // Green is at least 4 outside the black diagonals, so black appears only where x + y
            // is a multiple of 3.
            for (int x = 0; x < width; ++x)
                bitmap->setPixel(x, y, (x + y) % 3 ? RGB(8 * x, 4 * y + 4, 8 * (x ^ y)) : black);
        }
        return bitmap;
    }

    // Blits `source` into a copy of `target` through a canvas of `origin` and `clip`.
    static std::vector<COLORREF> blit(const ce::Bitmap& target, const ce::Bitmap* source,
                                      POINT origin, RECT clip, ce::BlitArea to, ce::BlitArea from,
                                      DWORD rop, std::optional<COLORREF> pattern,
                                      bool intoItself = false)
    {
        // Works on a copy, so the caller's target stays as it was and can be blitted again with
        // another operation or used as the "before" picture.
        ce::Bitmap result = target;
        ce::Canvas canvas(result, origin, clip);
        // For a copy onto itself the source has to be the working copy and not the caller's
        // bitmap. Otherwise the pixels read would never be the ones being overwritten, and overlap
        // would go untested. The source argument is then ignored.
        ce::BlitSource blitSource{intoItself ? &result : source, from};
        ce::rasterBlit(ce::BlitTarget{&canvas, to}, blitSource, ce::RasterOp(rop), pattern);
        return result.pixels();
    }
};

TEST_F(RowTransfer, CopiesMatchThePixelByPixelPath)
{
    struct Case {
        const char* name;
        int targetDepth, sourceDepth;
        POINT origin;
        RECT clip; // target bitmap coordinates
        ce::BlitArea to, from;
    };
    const RECT all{0, 0, 100, 100};
    // The target is 10 by 8 and the source 7 by 6, and areas are given as position and size. In
    // "window origin and clip", logical (-1, -1) is bitmap (2, 1), one pixel outside the clip on
    // both sides, so the first pixel drawn is (3, 2) and it takes source (1, 1).
    const Case cases[] = {
        {"inside", 24, 24, {0, 0}, all, {2, 1, 5, 4}, {1, 2, 5, 4}},
        {"clipped by the target", 32, 32, {0, 0}, RECT{3, 2, 6, 5}, {1, 1, 8, 6}, {0, 0, 8, 6}},
        {"window origin and clip", 24, 24, {3, 2}, RECT{3, 2, 8, 6}, {-1, -1, 9, 9}, {0, 0, 9, 9}},
        {"source starts outside", 24, 24, {0, 0}, all, {0, 0, 6, 5}, {-2, -3, 6, 5}},
        {"source runs out", 24, 24, {0, 0}, all, {1, 1, 9, 9}, {4, 3, 9, 9}},
        {"target starts outside", 24, 24, {0, 0}, all, {-3, -2, 6, 6}, {0, 0, 6, 6}},
        {"target runs out", 24, 24, {0, 0}, all, {7, 5, 6, 6}, {0, 0, 6, 6}},
        {"both extents negative", 24, 24, {0, 0}, all, {6, 5, -4, -3}, {5, 4, -4, -3}},
        {"empty", 24, 24, {0, 0}, all, {1, 1, 0, 4}, {0, 0, 0, 4}},
        {"16 bits", 16, 16, {0, 0}, RECT{1, 0, 9, 7}, {0, 0, 9, 7}, {1, 1, 9, 7}},
        {"24 into 16 bits", 16, 24, {0, 0}, all, {1, 0, 7, 7}, {0, 1, 7, 7}},
        {"16 into 32 bits", 32, 16, {0, 0}, all, {0, 1, 7, 7}, {1, 0, 7, 7}},
        {"monochrome", 1, 1, {0, 0}, all, {1, 1, 6, 6}, {0, 0, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = painted(10, 8, c.targetDepth);
        // White does not occur in the painted source, so a copied pixel can be told from one that
        // was left alone.
        target->fill(target->bounds(), white);
        auto source = painted(7, 6, c.sourceDepth);
        auto copied = blit(*target, source.get(), c.origin, c.clip, c.to, c.from, SRCCOPY, {});
        auto reference =
            blit(*target, source.get(), c.origin, c.clip, c.to, c.from, patternAndSource, white);
        EXPECT_EQ(copied, reference);
        // Two blits that both drew nothing would also be equal, so each case with a width must
        // change the target as well.
        if (c.to.width != 0) {
            EXPECT_NE(copied, target->pixels()) << "the case copies something";
        }
    }
}

// A bitmap copied onto itself reads its pixels as they were before the copy, whichever way the
// areas overlap, as a scroll does.
TEST_F(RowTransfer, AnOverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    struct Case {
        const char* name;
        ce::BlitArea to, from;
    };
    // Between them the areas move towards higher and lower rows, sideways within the same rows,
    // and by one full row. They all lie inside the 9 by 8 bitmap, so the expected pixels need no
    // clipping.
    const Case cases[] = {
        {"down and right", {2, 2, 6, 5}, {0, 0, 6, 5}},
        {"up and left", {0, 0, 6, 5}, {2, 2, 6, 5}},
        {"right along the rows", {3, 1, 6, 5}, {1, 1, 6, 5}},
        {"down one row", {0, 1, 9, 6}, {0, 0, 9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = painted(9, 8, 24);
        std::vector<COLORREF> expected = bitmap->pixels();
        for (int y = 0; y < c.to.height; ++y) {
            // Reads from the bitmap, which stays unchanged, and writes to the separate list, so
            // the overlap cannot disturb the expectation. For "down and right", (0, 0) goes to
            // index 2 * 9 + 2, which is 20.
            for (int x = 0; x < c.to.width; ++x)
                expected[(c.to.y + y) * 9 + c.to.x + x] = bitmap->pixel(c.from.x + x, c.from.y + y);
        }
        // With a white pattern both operations mean a plain copy, so one expectation covers the
        // two paths.
        for (DWORD rop : {DWORD{SRCCOPY}, patternAndSource}) {
            SCOPED_TRACE(rop == SRCCOPY ? "row copy" : "pixel by pixel");
            EXPECT_EQ(
                blit(*bitmap, nullptr, {0, 0}, bitmap->bounds(), c.to, c.from, rop, white, true),
                expected);
        }
    }
}

// Operations of the pattern alone (or of nothing) fill the clipped area with one colour,
// quantised to the depth; a null brush leaves PATCOPY drawing nothing. The canvas is a window's:
// logical (0, 0) at (1, 1) of the bitmap, clipped to (1, 1)-(7, 5).
TEST_F(RowTransfer, PatternOperationsFillTheClippedArea)
{
    struct Case {
        const char* name;
        int depth;
        DWORD rop;
        std::optional<COLORREF> pattern;
        ce::BlitArea to;
        COLORREF expected;
        RECT filled; // bitmap coordinates
    };
    const COLORREF grey = RGB(1, 2, 3);
    // Areas are logical and the filled rectangles are not. PATCOPY at (1, 2), 4 by 3, becomes (2,
    // 3) to (6, 6) and is cut at row 5. Mirrored extents include their starting pixel: from column
    // 4 with width -3 come columns 4, 3 and 2, which are 5, 4 and 3 of the bitmap. White at 16
    // bits loses its low bits. In "far outside", position plus width exceeds an int and must not
    // wrap round into the clip.
    const Case cases[] = {
        {"PATCOPY", 24, PATCOPY, grey, {1, 2, 4, 3}, grey, {2, 3, 6, 5}},
        {"PATCOPY at 16 bits", 16, PATCOPY, white, {0, 0, 3, 3}, RGB(248, 252, 248), {1, 1, 4, 4}},
        {"larger than the clip", 24, PATCOPY, grey, {-4, -4, 20, 20}, grey, {1, 1, 7, 5}},
        {"mirrored extents", 24, PATCOPY, grey, {4, 3, -3, -2}, grey, {3, 3, 6, 5}},
        {"BLACKNESS, no brush", 24, BLACKNESS, std::nullopt, {1, 1, 2, 2}, black, {2, 2, 4, 4}},
        {"WHITENESS on monochrome", 1, WHITENESS, std::nullopt, {0, 0, 2, 2}, white, {1, 1, 3, 3}},
        {"null brush", 24, PATCOPY, std::nullopt, {0, 0, 4, 4}, 0, {0, 0, 0, 0}},
        {"far outside", 24, PATCOPY, grey, {INT_MAX - 1, 0, INT_MAX, 3}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = painted(8, 6, c.depth);
        std::vector<COLORREF> expected = target->pixels();
        // An empty filled rectangle skips the loop, so the untouched target is what the null brush
        // and the area far outside are compared with.
        for (int y = c.filled.top; y < c.filled.bottom; ++y) {
            for (int x = c.filled.left; x < c.filled.right; ++x)
                expected[y * 8 + x] = c.expected;
        }
        // No source bitmap and an empty source area are passed, so these operations have to work
        // without looking at either.
        EXPECT_EQ(blit(*target, nullptr, {1, 1}, RECT{1, 1, 7, 5}, c.to, {}, c.rop, c.pattern),
                  expected);
    }
}

} // namespace

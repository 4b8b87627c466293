// Drawing with Win32 semantics: pixels, lines, rectangles, fills, focus rectangles, ellipses.
#include "gdi_test_device.h"
#include "support/colors.h"

#include <gtest/gtest.h>

namespace {

using gditest::MemoryCanvas;
using gditest::TestDevice;

using namespace tandemo::test::colors;

// SetPixel must return the colour as the bitmap keeps it, not the one passed in, and GetPixel must
// then agree.
TEST(GdiPixels, SetPixelAnswersTheColourSetAndGetPixelReadsItBack)
{
    struct Case {
        const char* profile;
        COLORREF written;
        COLORREF stored;
    };
    // At 5-6-5, red and blue lose three low bits and green two: (255, 251, 240) becomes 255 & 0xF8
    // = 248, 251 & 0xFC = 248 and 240. (8, 4, 8) is the smallest non-zero step of each channel.
    const Case cases[] = {
        {"qvga", RGB(0, 212, 0), RGB(0, 212, 0)},
        {"qvga", RGB(1, 2, 3), RGB(1, 2, 3)},
        {"qvga", RGB(255, 251, 240), RGB(255, 251, 240)},
        {"qvga", RGB(254, 32, 42), RGB(254, 32, 42)},
        // 5-6-5: the low bits go and read back as zero, as on 16-bit displays, so white is
        // (248, 252, 248) and the glyph body grey (192, 192, 192) survives.
        {"qvga-16bpp", RGB(1, 2, 3), RGB(0, 0, 0)},
        {"qvga-16bpp", RGB(255, 255, 255), RGB(248, 252, 248)},
        {"qvga-16bpp", RGB(0, 212, 0), RGB(0, 212, 0)},
        {"qvga-16bpp", RGB(255, 251, 240), RGB(248, 248, 240)},
        {"qvga-16bpp", RGB(192, 192, 192), RGB(192, 192, 192)},
        {"qvga-16bpp", RGB(8, 4, 8), RGB(8, 4, 8)},
    };
    for (const Case& c : cases) {
        TestDevice device(c.profile);
        MemoryCanvas canvas(device.screen(), 4, 4);
        EXPECT_EQ(SetPixel(canvas.dc(), 2, 1, c.written), c.stored) << c.profile;
        EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), c.stored) << c.profile;
        // The canvas's white background, as the depth keeps it.
        EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), SetPixel(canvas.dc(), 0, 0, white));
    }
}

TEST(GdiPixels, OutsideTheBitmapNothingIsReadOrWritten)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 4, 3);
    // Valid x runs from 0 to 3 and y from 0 to 2, so the first four points are each just one pixel
    // beyond a different edge.
    const POINT outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100000, 5}};
    for (POINT p : outside) {
        EXPECT_EQ(GetPixel(canvas.dc(), p.x, p.y), CLR_INVALID);
        EXPECT_EQ(SetPixel(canvas.dc(), p.x, p.y, black), CLR_INVALID);
    }
    // The last valid corner still reads white after the refused writes, so the bounds aren't too
    // tight and nothing was clamped onto it.
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 2), white);
}

TEST(GdiPixels, AWindowContextDrawsAtItsOriginInsideItsClip)
{
    TestDevice device;
    auto surface = std::make_shared<ce::Bitmap>(20, 20, 24);
    surface->fill(surface->bounds(), white);
    // The origin maps the context's (0, 0) to surface pixel (5, 6). The clip is in surface
    // coordinates with right and bottom left out, so it spans 5 x 3 pixels.
    HDC dc = device.gdi().createWindowDC(surface, POINT{5, 6}, RECT{5, 6, 10, 9});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(surface->pixel(5, 6), RGB(9, 9, 9));
    EXPECT_EQ(SetPixel(dc, 5, 0, black), CLR_INVALID); // x 10 is outside the clip
    // This maps to x 4, which exists on the surface but lies left of the clip.
    EXPECT_EQ(SetPixel(dc, -1, 0, black), CLR_INVALID);
    // Reaches past the clip on every side, so the clip alone decides what gets painted.
    RECT everything{-100, -100, 100, 100};
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            painted += surface->pixel(x, y) == black;
    }
    // The count covers the whole surface, so one pixel leaking outside the clip fails it. It
    // includes (5, 6), where black replaces the earlier colour.
    EXPECT_EQ(painted, 5 * 3);
    EXPECT_EQ(surface->pixel(9, 8), black);
    EXPECT_EQ(surface->pixel(10, 8), white);
    EXPECT_TRUE(device.gdi().releaseDC(dc));
    // A second release of the same handle must be reported as a failure.
    EXPECT_FALSE(device.gdi().releaseDC(dc));
}

// Each segment paints its start and stops short of its end, so only the end of the whole polyline
// stays blank.
TEST(GdiLines, PolylineLeavesOutTheEndPixel)
{
    struct Case {
        const char* name;
        std::vector<POINT> points;
        const char* expected; // 6 x 4 pixels
    };
    // "leftwards" runs from x 4 to 1 and loses x 1, so what is dropped is the end and not the
    // right-hand pixel. In "corner", (3, 0) is skipped by the first segment but painted as the
    // start of the second. A line whose ends coincide paints nothing.
    const Case cases[] = {
        {"horizontal", {{0, 0}, {6, 0}}, "######\n......\n......\n......\n"},
        {"short", {{1, 1}, {4, 1}}, "......\n.###..\n......\n......\n"},
        {"leftwards", {{4, 2}, {1, 2}}, "......\n......\n..###.\n......\n"},
        {"vertical", {{2, 0}, {2, 3}}, "..#...\n..#...\n..#...\n......\n"},
        {"diagonal", {{0, 0}, {3, 3}}, "#.....\n.#....\n..#...\n......\n"},
        {"corner", {{0, 0}, {3, 0}, {3, 3}}, "####..\n...#..\n...#..\n......\n"},
        {"single point", {{1, 1}, {1, 1}}, "......\n......\n......\n......\n"},
    };
    TestDevice device;
    for (const Case& c : cases) {
        // A new canvas for each case keeps earlier lines out of the picture.
        MemoryCanvas canvas(device.screen(), 6, 4);
        ASSERT_TRUE(Polyline(canvas.dc(), c.points.data(), static_cast<int>(c.points.size())));
        EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 4}, black), c.expected) << c.name;
    }
    MemoryCanvas canvas(device.screen(), 2, 2);
    POINT one[] = {{0, 0}};
    // One point makes no segment, and a null array is refused even with a valid count.
    EXPECT_FALSE(Polyline(canvas.dc(), one, 1));
    EXPECT_FALSE(Polyline(canvas.dc(), nullptr, 2));
}

TEST(GdiLines, ThePenGivesColourAndWidth)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 6, 5);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    // A wide pen is a square moved along the line, centred on it.
    POINT line[] = {{2, 2}, {4, 2}};
    // The end is left out, so the pen's centre visits x 2 and 3. One pixel to each side gives x 1
    // to 4 and y 1 to 3.
    Polyline(canvas.dc(), line, 2);
    EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 5}, RGB(200, 0, 0)),
              "......\n.####.\n.####.\n.####.\n......\n");
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    POINT other[] = {{0, 0}, {6, 0}};
    Polyline(canvas.dc(), other, 2);
    // The line starts on this pixel, which the wide pen didn't reach, so white shows that the null
    // pen drew nothing.
    EXPECT_EQ(canvas.at(0, 0), white);
    // GDI objects have to be out of every device context before they are deleted, so the original
    // pen goes back first.
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
}

TEST(GdiShapes, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    TestDevice device;
    struct Case {
        const char* name;
        int pen;   // stock pen
        int brush; // stock brush
        RECT rect;
        // The same drawing is compared twice, once for each colour, so the pen and the brush must
        // differ from each other and from the white background.
        const char* outline; // '#' black pen
        const char* fill;    // '#' gray brush
    };
    // Right and bottom are left out: {1, 1, 5, 4} covers x 1 to 4 and y 1 to 3. With the null pen
    // the fill shrinks to x 1 to 3 and y 1 to 2. Reversed corners {4, 3, 1, 0} are put in order
    // first and draw like {1, 0, 4, 3}.
    const Case cases[] = {
        {"pen and brush",
         BLACK_PEN,
         GRAY_BRUSH,
         {1, 1, 5, 4},
         "......\n.####.\n.#..#.\n.####.\n......\n",
         "......\n......\n..##..\n......\n......\n"},
        {"hollow brush",
         BLACK_PEN,
         NULL_BRUSH,
         {0, 0, 3, 3},
         "###...\n#.#...\n###...\n......\n......\n",
         "......\n......\n......\n......\n......\n"},
        // Without an outline the figure is a pixel smaller each way.
        {"null pen",
         NULL_PEN,
         GRAY_BRUSH,
         {1, 1, 5, 4},
         "......\n......\n......\n......\n......\n",
         "......\n.###..\n.###..\n......\n......\n"},
        {"reversed corners",
         BLACK_PEN,
         NULL_BRUSH,
         {4, 3, 1, 0},
         ".###..\n.#.#..\n.###..\n......\n......\n",
         "......\n......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(device.screen(), 6, 5);
        SelectObject(canvas.dc(), GetStockObject(c.pen));
        SelectObject(canvas.dc(), GetStockObject(c.brush));
        ASSERT_TRUE(Rectangle(canvas.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 5}, black), c.outline) << c.name;
        EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 5}, RGB(128, 128, 128)), c.fill) << c.name;
        // These are the pen and brush a new device context starts with.
        SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
        SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    }
}

TEST(GdiShapes, FillRectTakesBrushesAndSystemColourValues)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 5, 5);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // Right and bottom are left out, so this is two pixels wide and three high.
    RECT rect{1, 1, 3, 4};
    EXPECT_NE(FillRect(canvas.dc(), &rect, brush), 0);
    EXPECT_EQ(canvas.picture(RECT{0, 0, 5, 5}, RGB(10, 20, 30)),
              ".....\n.##..\n.##..\n.##..\n.....\n");

    RECT whole{0, 0, 5, 5};
    // Win32 accepts a system colour index plus one in place of a brush handle. The added one keeps
    // index 0 distinct from a null handle.
    HBRUSH systemWindowText =
        reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOWTEXT + 1));
    EXPECT_NE(FillRect(canvas.dc(), &whole, systemWindowText), 0);
    EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(canvas.at(4, 4), GetSysColor(COLOR_WINDOWTEXT));

    // Not a brush at all.
    EXPECT_EQ(FillRect(canvas.dc(), &whole, reinterpret_cast<HBRUSH>(uintptr_t{500})), 0);
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, brush), 0);
    DeleteObject(brush);
}

TEST(GdiShapes, APermanentBrushIgnoresDeletion)
{
    TestDevice device;
    HBRUSH brush = device.gdi().createPermanentBrush(RGB(1, 2, 3));
    // Deletion reports success yet leaves the brush usable, as the fill below shows, so callers
    // can't tell from the result that it was kept.
    EXPECT_TRUE(DeleteObject(brush));
    MemoryCanvas canvas(device.screen(), 2, 2);
    RECT rect{0, 0, 2, 2};
    EXPECT_NE(FillRect(canvas.dc(), &rect, brush), 0);
    EXPECT_EQ(canvas.at(1, 1), RGB(1, 2, 3));
}

TEST(GdiShapes, DrawFocusRectIsADottedInversionThatUndoesItself)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 7, 5);
    RECT rect{0, 0, 7, 5};
    ASSERT_TRUE(DrawFocusRect(canvas.dc(), &rect));
    // Pixels on the border with an even x + y are inverted, so white turns black at (0, 0) and (2,
    // 0) but not at (1, 0) or (0, 1).
    EXPECT_EQ(canvas.picture(rect, black), "#.#.#.#\n.......\n#.....#\n.......\n#.#.#.#\n");
    // The dots depend on position alone, so a second call inverts the same pixels and restores the
    // background.
    ASSERT_TRUE(DrawFocusRect(canvas.dc(), &rect));
    EXPECT_EQ(canvas.picture(rect, white), "#######\n#######\n#######\n#######\n#######\n");
}

TEST(GdiShapes, EllipseStaysInsideItsRectangle)
{
    TestDevice device;
    MemoryCanvas canvas(device.screen(), 9, 7);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // Covers x 1 to 7 and y 1 to 5, centred on (4, 3). The default pen is black like the brush, so
    // outline and fill count as one shape.
    ASSERT_TRUE(Ellipse(canvas.dc(), 1, 1, 8, 6));
    std::string picture = canvas.picture(RECT{0, 0, 9, 7}, black);
    // Nothing outside (1, 1)-(8, 6); the extremes touch each edge; symmetric.
    EXPECT_EQ(picture.substr(0, 10), ".........\n");
    // A row of the picture is nine characters and a newline, so row 6 starts at 60.
    EXPECT_EQ(picture.substr(60, 10), ".........\n");
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(canvas.at(0, y), white);
        EXPECT_EQ(canvas.at(8, y), white);
    }
    EXPECT_EQ(canvas.at(1, 3), black);
    EXPECT_EQ(canvas.at(7, 3), black);
    EXPECT_EQ(canvas.at(4, 1), black);
    EXPECT_EQ(canvas.at(4, 5), black);
    EXPECT_EQ(canvas.at(1, 1), white); // corners stay out
    EXPECT_EQ(canvas.at(7, 5), white);
    // Compares each pixel with its partner half a turn round the centre: (1, 1) with (7, 5), for
    // instance.
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 8; ++x)
            EXPECT_EQ(canvas.at(x, y), canvas.at(8 - x, 6 - y)) << x << "," << y;
    }
}

} // namespace

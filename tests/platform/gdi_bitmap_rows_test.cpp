// Bitmap rows: copies, fills and resizes that move whole rows, checked pixel by pixel against
// a plain reference on clipped, overlapping and edge cases; and the rectangle of what changed.
#include "gdi/bitmap.h"
#include "wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A colour worked out from the position alone, so a test can say what a pixel held without keeping
// a copy. Neighbours differ in red along a row and in green down a column, which exposes a copy
// that is one pixel off. Along a row the colours repeat after 256 columns.
COLORREF pattern(int x, int y)
{
    return RGB((x * 7 + 3) % 256, (y * 13 + 5) % 256, (x + 2 * y) % 256);
}

// The seed shifts the pattern diagonally, so two bitmaps of the same size can hold different
// colours at the same place: with seed 40, pixel (0, 0) holds pattern(40, 40), which is RGB(27,
// 13, 120), instead of RGB(3, 5, 0).
ce::Bitmap patterned(int width, int height, int depth = 24, int seed = 0)
{
    ce::Bitmap bitmap(width, height, depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, pattern(x + seed, y + seed));
    }
    return bitmap;
}

// Every pixel as a plain list, for comparing with the reference.
std::vector<COLORREF> pixelsOf(const ce::Bitmap& bitmap)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            pixels.push_back(bitmap.pixel(x, y));
    }
    return pixels;
}

// The right and bottom edges are excluded, so an empty or inverted rectangle holds no pixel at
// all. The references rely on this to expect no change in those cases.
bool inside(const RECT& r, long x, long y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What copyFrom means, one pixel at a time from a snapshot of the source.
std::vector<COLORREF> referenceCopy(const ce::Bitmap& target, const ce::Bitmap& source,
                                    const RECT& from, int x, int y, const RECT& clip)
{
    std::vector<COLORREF> expected = pixelsOf(target);
    ce::Bitmap snapshot = source;
    for (int dy = 0; dy < target.height(); ++dy) {
        for (int dx = 0; dx < target.width(); ++dx) {
            // Goes backwards from a target pixel to the source pixel that lands on it. In the
            // "inside" case, (3, 2) reads the source at (2, 1) and (7, 5) reads (6, 4), the last
            // pixel of the source rectangle.
            long sx = dx - x + from.left, sy = dy - y + from.top;
            // The rectangle may reach past the source bitmap, so being inside it is not enough.
            // From (-3, -2) placed at (1, 1), the first target pixel with a real source is (4, 3),
            // which reads (0, 0); those before it keep their colour.
            if (!inside(clip, dx, dy) || !inside(from, sx, sy) ||
                !snapshot.contains(static_cast<int>(sx), static_cast<int>(sy)))
                continue;
            // The source may hold more colours than the target can store, so the expected value is
            // what the target's depth makes of it.
            expected[static_cast<size_t>(dy) * target.width() + dx] =
                target.quantise(snapshot.pixel(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
    return expected;
}

struct CopyCase {
    const char* name;
    RECT from;
    int x, y;
    RECT clip;
};

// Wider than any bitmap used with it, so passing it as the clip leaves only the bitmaps' own edges
// to limit a copy.
const RECT kAll{-1000, -1000, 1000, 1000};

// The target and source are both 12 by 9, so these offsets push the copy over each edge in turn.
// The last case lands on (11, 8), the final pixel of the target, where an edge test that is off by
// one would lose it.
const CopyCase kCopyCases[] = {
    {"whole", {0, 0, 12, 9}, 0, 0, kAll},
    {"inside", {2, 1, 7, 5}, 3, 2, kAll},
    {"off the left and top", {0, 0, 12, 9}, -4, -3, kAll},
    {"off the right and bottom", {0, 0, 12, 9}, 8, 6, kAll},
    {"source rectangle past the source", {-3, -2, 20, 15}, 1, 1, kAll},
    {"held to the clip", {0, 0, 12, 9}, 0, 0, {2, 3, 6, 7}},
    {"clip outside the target", {0, 0, 12, 9}, 0, 0, {20, 20, 30, 30}},
    {"empty source", {4, 4, 4, 8}, 0, 0, kAll},
    {"inverted source", {6, 6, 2, 2}, 0, 0, kAll},
    {"one pixel at the far corner", {0, 0, 1, 1}, 11, 8, kAll},
};

TEST(BitmapRows, CopiesMatchThePixelByPixelReference)
{
    // Seeded differently from the targets, so a pixel that was wrongly copied or wrongly left
    // alone shows up as another colour.
    ce::Bitmap source = patterned(12, 9, 24, 40);
    for (int depth : {24, 16}) {
        for (const CopyCase& c : kCopyCases) {
            SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
            ce::Bitmap target = patterned(12, 9, depth);
            std::vector<COLORREF> expected =
                referenceCopy(target, source, c.from, c.x, c.y, c.clip);
            target.copyFrom(source, c.from, c.x, c.y, c.clip);
            EXPECT_EQ(pixelsOf(target), expected);
        }
    }
}

// Eight directions are needed because no single order of copying suits them all: moving down
// overwrites rows that are still to be read unless the lowest goes first, and moving up needs the
// opposite. Sideways moves raise the same question within a row.
TEST(BitmapRows, CopiesWithinOneBitmapReadEveryPixelBeforeOverwritingIt)
{
    struct Move {
        const char* name;
        int dx, dy;
    };
    const Move moves[] = {{"down", 0, 3},       {"up", 0, -3},        {"right", 4, 0},
                          {"left", -4, 0},      {"down right", 2, 1}, {"up left", -2, -1},
                          {"down left", -1, 2}, {"up right", 1, -2}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        ce::Bitmap bitmap = patterned(12, 9);
        // Seven rows, 1 to 7, leave less room than some moves need. Moved down by three they would
        // end at row 10 of a bitmap whose last row is 8, so overlap and clipping are tested
        // together.
        RECT from{1, 1, 10, 8};
        std::vector<COLORREF> expected =
            referenceCopy(bitmap, bitmap, from, from.left + m.dx, from.top + m.dy, kAll);
        bitmap.copyFrom(bitmap, from, from.left + m.dx, from.top + m.dy, kAll);
        EXPECT_EQ(pixelsOf(bitmap), expected);
    }
}

TEST(BitmapRows, FillsMatchThePixelByPixelReference)
{
    // Besides plain areas these include a single full column run, full rows, rectangles hanging
    // over one or both sides, an inverted one, an empty one and the two opposite corner pixels.
    const RECT rects[] = {{0, 0, 12, 9}, {3, 2, 8, 6},   {-5, -5, 4, 3},   {9, 7, 40, 40},
                          {5, 0, 6, 9},  {0, 4, 12, 5},  {6, 6, 2, 2},     {4, 4, 4, 8},
                          {0, 0, 1, 1},  {11, 8, 12, 9}, {-100, 2, 100, 3}};
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(12, 200, 77)};
    for (int depth : {24, 16, 1}) {
        for (COLORREF colour : colours) {
            for (const RECT& r : rects) {
                SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                             std::to_string(r.right) + "," + std::to_string(r.bottom) + " depth " +
                             std::to_string(depth));
                ce::Bitmap bitmap = patterned(12, 9, depth);
                std::vector<COLORREF> expected = pixelsOf(bitmap);
                for (int y = 0; y < 9; ++y) {
                    for (int x = 0; x < 12; ++x) {
                        // Quantised by the bitmap itself, so the same loop serves depth 1, where
                        // the third colour cannot be stored as it is.
                        if (inside(r, x, y))
                            expected[static_cast<size_t>(y) * 12 + x] = bitmap.quantise(colour);
                    }
                }
                bitmap.fill(r, colour);
                EXPECT_EQ(pixelsOf(bitmap), expected);
            }
        }
    }
}

// A long run of pixels filled with a colour: more than the doubling copies' largest piece.
TEST(BitmapRows, WideFillsReachTheEndOfEveryRow)
{
    ce::Bitmap bitmap = patterned(1000, 3);
    // The run is 998 pixels, columns 1 to 998. The row above and the two end columns must keep the
    // pattern, which catches a last piece that is copied too long as well as one too short.
    bitmap.fill(RECT{1, 1, 999, 2}, RGB(9, 8, 7));
    for (int x = 0; x < 1000; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(bitmap.pixel(x, 0), pattern(x, 0));
        EXPECT_EQ(bitmap.pixel(x, 1), x == 0 || x == 999 ? pattern(x, 1) : RGB(9, 8, 7));
    }
}

TEST(BitmapRows, ResizesKeepWhatFitsFromTheTopLeftAndBlackenTheRest)
{
    // Each list is applied in turn to one bitmap, so the memory is reused, grown and given
    // back along the way.
    struct Sizes {
        const char* name;
        std::vector<std::pair<int, int>> steps;
    };
    // The start is 12 by 9, or 108 pixels. Both 6 by 15 and 18 by 5 need only 90, so they fit the
    // memory already held although one side grows, and the rows have to move inside it.
    const Sizes sequences[] = {
        {"narrower", {{7, 9}}},
        {"wider", {{20, 9}}},
        {"lower", {{12, 4}}},
        {"taller", {{12, 30}}},
        {"narrower and taller within the memory", {{6, 15}}},
        {"wider and lower within the memory", {{18, 5}}},
        {"back and forth", {{12, 4}, {12, 9}, {6, 9}, {12, 9}, {12, 4}, {12, 9}}},
        {"to nothing and back", {{0, 0}, {12, 9}}},
        {"far smaller, then larger", {{2, 2}, {40, 40}}},
    };
    for (const Sizes& s : sequences) {
        SCOPED_TRACE(s.name);
        ce::Bitmap bitmap = patterned(12, 9);
        ce::Bitmap expected = bitmap;
        for (auto [width, height] : s.steps) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            ce::Bitmap next(width, height, 24);
            for (int y = 0; y < next.height(); ++y) {
                for (int x = 0; x < next.width(); ++x) {
                    // The model is rebuilt from the previous step and not from the first bitmap,
                    // so what a shrink cut off stays lost: after 12 by 4 and back to 12 by 9, rows
                    // 4 to 8 are blank.
                    if (expected.contains(x, y))
                        next.setPixel(x, y, expected.pixel(x, y));
                }
            }
            expected = next;
            bitmap.resize(width, height);
            // The sizes must agree before the pixel lists are compared, since those lists carry no
            // width; a mismatch ends the test because later steps build on this one.
            ASSERT_EQ(bitmap.width(), expected.width());
            ASSERT_EQ(bitmap.height(), expected.height());
            EXPECT_EQ(pixelsOf(bitmap), pixelsOf(expected));
            // Only a lower bound, as the bitmap may keep spare memory after it shrinks.
            EXPECT_GE(bitmap.pixels().size(),
                      static_cast<size_t>(bitmap.width()) * static_cast<size_t>(bitmap.height()));
        }
    }
}

TEST(BitmapRows, ChangedAreaBoundsEveryWriteSinceItWasCleared)
{
    ce::Bitmap bitmap(12, 9, 24);
    EXPECT_EQ(bitmap.changedArea().right, 12); // a new bitmap is new everywhere
    bitmap.clearChanges();
    EXPECT_EQ(bitmap.changedArea().right, 0);

    struct Step {
        const char* name;
        void (*write)(ce::Bitmap&);
        RECT changed;
    };
    // The steps share one bitmap and the resize has to come last, because the others count on 12
    // by 9. The clipped copy would cover (8, 1) to (12, 5), but the clip ends at column 10.
    // Writing through row() marks the full width of the row, although only one pixel was set.
    const Step steps[] = {
        {"a pixel", [](ce::Bitmap& b) { b.setPixel(3, 4, RGB(1, 2, 3)); }, {3, 4, 4, 5}},
        {"a pixel outside", [](ce::Bitmap& b) { b.setPixel(30, 4, RGB(1, 2, 3)); }, {}},
        {"a fill held to the bitmap",
         [](ce::Bitmap& b) {
             b.fill(RECT{-4, 6, 2, 20}, RGB(1, 2, 3));
         },
         {0, 6, 2, 9}},
        {"an empty fill",
         [](ce::Bitmap& b) {
             b.fill(RECT{5, 5, 5, 9}, RGB(1, 2, 3));
         },
         {}},
        {"a copy held to the clip",
         [](ce::Bitmap& b) {
             b.copyFrom(patterned(4, 4), RECT{0, 0, 4, 4}, 8, 1, RECT{0, 0, 10, 9});
         },
         {8, 1, 10, 5}},
        {"a rectangle marked",
         [](ce::Bitmap& b) {
             b.markChanged(RECT{10, -3, 40, 2});
         },
         {10, 0, 12, 2}},
        {"a row written through", [](ce::Bitmap& b) { b.row(2)[3] = RGB(1, 2, 3); }, {0, 2, 12, 3}},
        {"a resize", [](ce::Bitmap& b) { b.resize(5, 6); }, {0, 0, 5, 6}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before each write, so the rectangle belongs to that step alone.
        bitmap.clearChanges();
        s.write(bitmap);
        RECT r = bitmap.changedArea();
        EXPECT_EQ(
            std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
            std::vector<LONG>({s.changed.left, s.changed.top, s.changed.right, s.changed.bottom}));
    }

    // Writes add up to their bounding rectangle.
    bitmap.clearChanges();
    // Both pixels still lie inside the 5 by 6 bitmap that the last step left. The edges are
    // exclusive, so (3, 4) pushes right and bottom to 4 and 5.
    bitmap.setPixel(1, 1, RGB(1, 1, 1));
    bitmap.setPixel(3, 4, RGB(1, 1, 1));
    RECT both = bitmap.changedArea();
    EXPECT_EQ(std::vector<LONG>({both.left, both.top, both.right, both.bottom}),
              std::vector<LONG>({1, 1, 4, 5}));
}

} // namespace

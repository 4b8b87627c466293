// The compositor: after each change, the part of the screen it composes again, and a screen
// equal to one composed from scratch, pixel by pixel, from the windows' surfaces.
#include "user_test_fixture.h"

#include "gdi/bitmap.h"
#include "gdi/gdi.h"
#include "user/compositor.h"
#include "user/compositor_region.h"
#include "user/window.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace tandemo::test {
namespace {

// Checks the compositor's partial updates against a slow reference that works out every screen
// pixel from the windows' surfaces. The fixture puts up three overlapping windows and composes
// once, so a test starts from a screen that is up to date. The test then makes a change, composes
// and checks whether anything was composed, which area it was, and whether the whole screen equals
// the reference. RectangleList, which keeps the uncovered parts of an area, is tested separately
// against a pixel map.
class CompositorTest : public UserTest {
  public:
    void SetUp() override
    {
        UserTest::SetUp();
        // Three windows of solid colours, the later above the earlier.
        a = solid("a", {0, 26, 240, 294}, RGB(200, 0, 0));
        b = solid("b", {20, 40, 120, 140}, RGB(0, 200, 0));
        c = solid("c", {100, 100, 200, 200}, RGB(0, 0, 200));
        // Uses up the changes made by creating the windows. Otherwise the first area a test reads
        // would include all three of them.
        compositor().compose();
        ASSERT_EQ(differenceFromScratch(), "");
    }

    ce::Compositor& compositor() { return windows().compositor(); }

    // A visible top-level window of the app's thread painted in one colour.
    HWND solid(const std::string& label, RECT r, COLORREF colour)
    {
        HWND hwnd = create(appThread(), label, WS_VISIBLE, r);
        // Drawing uses the window's own coordinates, so a window at {20, 40, 120, 140} is filled
        // through {0, 0, 100, 100}.
        paint(hwnd, RECT{0, 0, r.right - r.left, r.bottom - r.top}, colour);
        return hwnd;
    }
    void paint(HWND hwnd, RECT part, COLORREF colour)
    {
        // A null window stands for the whole screen, and the part is then in screen coordinates.
        HDC dc = hwnd ? GetDC(hwnd) : GetDC(nullptr);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &part, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }

    // Where the screen differs from the topmost surface at each pixel (black where none);
    // "" when nowhere.
    std::string differenceFromScratch()
    {
        const ce::Bitmap& screen = device().gdi().screen();
        // The list runs from front to back, so the first window that covers a pixel decides its
        // colour and the search stops there.
        std::vector<const ce::Window*> order = windows().topLevelWindows();
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                COLORREF expected = RGB(0, 0, 0);
                for (const ce::Window* w : order) {
                    const ce::Bitmap* surface = w->surface().get();
                    if (!w->visibleFlag() || surface == nullptr)
                        continue;
                    // From screen to surface coordinates: screen pixel (25, 45) is (5, 5) on the
                    // window at (20, 40).
                    int sx = x - w->rect().left, sy = y - w->rect().top;
                    if (surface->contains(sx, sy)) {
                        expected = surface->pixel(sx, sy);
                        break;
                    }
                }
                if (screen.pixel(x, y) != expected)
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
        return "";
    }

    HWND a = nullptr, b = nullptr, c = nullptr;
};

// The change runs on the fixture with its three windows in place. The composed rectangle is in
// screen coordinates.
struct ChangeCase {
    const char* scenario;
    std::function<void(CompositorTest&)> change;
    // What the next compose composes again (empty: it composes nothing).
    RECT composed;
};

// A changed window needs both its old and its new place composed. Moving b from {20, 40, 120, 140}
// to {30, 45, 130, 145} gives the bounding box {20, 40, 130, 145}, while shrinking c in place
// gives its old rectangle.
const ChangeCase kChangeCases[] = {
    {"nothing changes", [](CompositorTest&) {}, {}},
    {"a window moves",
     [](CompositorTest& t) { SetWindowPos(t.b, nullptr, 30, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
     {20, 40, 130, 145}},
    {"a window shrinks",
     [](CompositorTest& t) { SetWindowPos(t.c, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER); },
     {100, 100, 200, 200}},
    {"a window is hidden", [](CompositorTest& t) { ShowWindow(t.b, SW_HIDE); }, {20, 40, 120, 140}},
    {"a window is destroyed", [](CompositorTest& t) { DestroyWindow(t.c); }, {100, 100, 200, 200}},
    {"a window comes to the front",
     [](CompositorTest& t) {
         // The expected area is the bounding box of b {20, 40, 120, 140} and c {100, 100, 200,
         // 200}, although they overlap only in {100, 100, 120, 120}.
         SetWindowPos(t.b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
     },
     {20, 40, 200, 200}},
    {"a window paints a part of itself",
     [](CompositorTest& t) {
         // Window a starts at y 26, so its part {50, 200, 60, 210} is {50, 226, 60, 236} on the
         // screen.
         t.paint(t.a, RECT{50, 200, 60, 210}, RGB(9, 9, 9));
     },
     {50, 226, 60, 236}},
    {"a window paints where another covers it",
     [](CompositorTest& t) {
         // On the screen this is {30, 46, 40, 56}, wholly under b. The area is composed again even
         // though no visible pixel changes.
         t.paint(t.a, RECT{30, 20, 40, 30}, RGB(9, 9, 9));
     },
     {30, 46, 40, 56}},
    {"a new window appears",
     [](CompositorTest& t) {
         t.solid("d", {10, 300, 50, 310}, RGB(5, 6, 7));
     },
     {10, 300, 50, 310}},
    {"a window moves partly off the screen",
     [](CompositorTest& t) {
         // c is 100 by 100, so it moves to {180, 280, 280, 380}. Together with its old place that
         // makes {100, 100, 280, 380}, which the 240 by 320 screen cuts to {100, 100, 240, 320}.
         SetWindowPos(t.c, nullptr, 180, 280, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
     },
     {100, 100, 240, 320}},
    {"the screen's own device context draws",
     [](CompositorTest& t) {
         t.paint(nullptr, RECT{5, 5, 15, 15}, RGB(1, 2, 3));
     },
     {5, 5, 15, 15}},
    {"a window covers the whole screen",
     [](CompositorTest& t) {
         t.solid("e", {0, 0, 240, 320}, RGB(7, 7, 7));
     },
     {0, 0, 240, 320}},
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.scenario;
}

class CompositorChange : public CompositorTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CompositorChange, ComposesOnlyWhatChangedAndMatchesAScreenComposedFromScratch)
{
    const ChangeCase& c = GetParam();
    // The fixture has already composed, so the count is compared with its value before the change.
    uint64_t before = compositor().changeCount();
    c.change(*this);
    // An empty rectangle in the table stands for a change that composes nothing.
    bool changes = c.composed.right > c.composed.left;
    // Has to be asked before compose(), which clears the pending state.
    EXPECT_EQ(compositor().needsCompose(), changes);
    EXPECT_EQ(compositor().compose(), changes);
    EXPECT_EQ(compositor().lastChange(), c.composed);
    EXPECT_EQ(compositor().changeCount(), before + (changes ? 1 : 0));
    EXPECT_EQ(differenceFromScratch(), "");
    // Composed, the screen is up to date until something changes again.
    EXPECT_FALSE(compositor().needsCompose());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CompositorChange, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces and apostrophes are dropped: "a window moves"
                             // becomes "awindowmoves".
                             std::string name;
                             for (const char* p = info.param.scenario; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

TEST_F(CompositorTest, InvalidatedAreasAreComposedAgainUnchanged)
{
    // Reaches past the right and bottom edges; only the part on the screen, {200, 300, 240, 320},
    // is composed.
    compositor().invalidate(RECT{200, 300, 300, 400});
    EXPECT_TRUE(compositor().compose());
    EXPECT_EQ(compositor().lastChange(), (RECT{200, 300, 240, 320}));
    EXPECT_EQ(differenceFromScratch(), "");
}

// More scattered windows than the compositor tracks uncovered parts for: it composes the area
// from the back instead, with the same result.
TEST_F(CompositorTest, ScatteredWindowsComposeAsFromScratch)
{
    for (int i = 0; i < 150; ++i) {
        // Fixed arithmetic scatters the dots the same way on each run. The largest possible edges
        // are x 229 + 6 = 235 and y 309 + 4 = 313, so all of them stay on the screen.
        LONG x = (i * 37) % 230, y = 30 + (i * 53) % 280;
        solid("dot", {x, y, x + 3 + i % 4, y + 2 + i % 3}, RGB(i, 255 - i, (i * 7) % 256));
    }
    EXPECT_TRUE(compositor().compose());
    EXPECT_EQ(differenceFromScratch(), "");
    // The window below them all comes to the front a little moved, then goes back.
    SetWindowPos(a, HWND_TOP, 10, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(compositor().compose());
    EXPECT_EQ(differenceFromScratch(), "");
    // Returns the window to its starting place behind the dots, so every dot it covered has to
    // reappear.
    SetWindowPos(a, HWND_BOTTOM, 0, 26, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(compositor().compose());
    EXPECT_EQ(differenceFromScratch(), "");
}

// Drawing into a wholly covered window composes nothing until the window is uncovered.
TEST_F(CompositorTest, PaintingUnderACoveringWindowShowsWhenItIsUncovered)
{
    HWND cover = solid("cover", {0, 0, 240, 320}, RGB(1, 1, 1));
    EXPECT_TRUE(compositor().compose());
    // Fills b's whole surface. The compose that follows returns false, but the drawing must remain
    // on the surface for later.
    paint(b, RECT{0, 0, 100, 100}, RGB(90, 90, 90));
    EXPECT_FALSE(compositor().compose());
    ShowWindow(cover, SW_HIDE);
    EXPECT_TRUE(compositor().compose());
    EXPECT_EQ(differenceFromScratch(), "");
    // Screen pixel (50, 50) is (30, 10) on b and lies outside c, so it shows the colour painted
    // while b was covered.
    EXPECT_EQ(device().gdi().screen().pixel(50, 50), RGB(90, 90, 90));
}

// The uncovered parts of an area, checked against a pixel map of what was taken out.
TEST(RectangleListTest, SubtractingLeavesExactlyTheUncoveredPixels)
{
    struct Case {
        const char* name;
        std::vector<RECT> cuts;
    };
    // The cuts include some that overlap, some that reach outside the area, and some with no
    // pixels: {3, 3, 3, 9} has no width and {8, 8, 2, 2} has its edges reversed.
    const Case cases[] = {
        {"nothing", {}},
        {"the middle", {{4, 4, 8, 8}}},
        {"an edge each", {{0, 0, 12, 2}, {0, 0, 2, 10}, {10, 0, 12, 10}, {0, 8, 12, 10}}},
        {"overlapping cuts", {{2, 2, 9, 6}, {5, 4, 11, 9}, {1, 7, 4, 12}}},
        {"beyond the area", {{-5, -5, 3, 3}, {10, 8, 40, 40}}},
        {"everything", {{0, 0, 12, 10}}},
        {"empty cuts", {{3, 3, 3, 9}, {8, 8, 2, 2}}},
    };
    const RECT area{0, 0, 12, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ce::RectangleList uncovered(area);
        std::vector<bool> left(12 * 10, true);
        for (const RECT& cut : c.cuts) {
            ASSERT_TRUE(uncovered.subtract(cut));
            // Clamping to the 12 by 10 area keeps the index inside the map; an empty cut makes the
            // loops run zero times.
            for (LONG y = std::max(cut.top, LONG{0}); y < std::min(cut.bottom, LONG{10}); ++y) {
                for (LONG x = std::max(cut.left, LONG{0}); x < std::min(cut.right, LONG{12}); ++x)
                    left[static_cast<size_t>(y) * 12 + x] = false;
            }
        }
        // Counts visits instead of marking them, so parts that overlap show up as 2 and fail.
        std::vector<int> counted(12 * 10, 0);
        uncovered.forEachPartIn(area, [&counted](const RECT& part) {
            for (LONG y = part.top; y < part.bottom; ++y) {
                for (LONG x = part.left; x < part.right; ++x)
                    ++counted[static_cast<size_t>(y) * 12 + x];
            }
        });
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_EQ(counted[i], left[i] ? 1 : 0) << "pixel " << i % 12 << "," << i / 12;
        EXPECT_EQ(uncovered.empty(), std::find(left.begin(), left.end(), true) == left.end());
    }
}

TEST(RectangleListTest, RefusesToGrowPastItsLimitAndStaysAsItWas)
{
    ce::RectangleList uncovered(RECT{0, 0, 1000, 10});
    size_t cuts = 0;
    // Cuts isolated one-pixel holes 10 apart, at x 5, 15, 25 and so on, which splits the area into
    // more and more rectangles. The loop ends only when a cut is refused.
    while (uncovered.subtract(RECT{LONG(10 * cuts + 5), 4, LONG(10 * cuts + 6), 5}))
        ++cuts;
    EXPECT_LE(uncovered.rectangles().size(), ce::RectangleList::kMaxRectangles);
    std::vector<RECT> before = uncovered.rectangles();
    // The hole with index 99 in the same pattern, 10 * 99 + 5 = 995. Once the list is at its
    // limit, this must be refused too and leave the number of rectangles as it was.
    EXPECT_FALSE(uncovered.subtract(RECT{995, 4, 996, 5}));
    EXPECT_EQ(uncovered.rectangles().size(), before.size());
}

} // namespace
} // namespace tandemo::test

// The compatibility mode's conversions: rounding of odd screen values, and a WINDOWPOS that a
// legacy procedure edits in part.
#include "base/legacy_scaling.h"
#include "user/legacy_message.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyScaling, RoundsPointsDownAndRectanglesOutward)
{
    ce::LegacyScaling two(2);
    struct Case {
        RECT device, legacy;
    };
    // Left and top round down, right and bottom round up, so no covered pixel is lost: 1, 3, 5, 7
    // becomes 0, 1, 3, 4. The rule holds below zero too, where -3 becomes -2 as a left edge and -1
    // becomes 0 as a right edge.
    const Case cases[] = {{{0, 52, 480, 640}, {0, 26, 240, 320}},
                          {{1, 3, 5, 7}, {0, 1, 3, 4}},
                          {{-3, -1, -1, 0}, {-2, -1, 0, 0}}};
    for (const Case& test : cases) {
        RECT r = two.toLegacy(test.device);
        EXPECT_EQ(r.left, test.legacy.left);
        EXPECT_EQ(r.top, test.legacy.top);
        EXPECT_EQ(r.right, test.legacy.right);
        EXPECT_EQ(r.bottom, test.legacy.bottom);
    }
    // C++ division would cut -1 / 2 to 0, so points need a real rounding down.
    EXPECT_EQ(two.toLegacy(POINT{-1, 5}).x, -1);
    EXPECT_EQ(two.toLegacy(POINT{-1, 5}).y, 2);
    // A length rounds up, 6.5 to 7, unlike a coordinate.
    EXPECT_EQ(two.lengthToLegacy(13), 7);
    // The halves of a packed point are signed: -6 gives -3, and 9 rounds down to 4.
    EXPECT_EQ(two.packedToLegacy(MAKELPARAM(static_cast<WORD>(-6), 9)),
              MAKELPARAM(static_cast<WORD>(-3), 4));
    EXPECT_EQ(ce::LegacyScaling(1).toLegacy(POINT{7, 9}).x, 7);
}

TEST(ScaledMessage, AWindowPosKeepsTheScreenValuesOfWhatTheProcedureLeftAlone)
{
    WINDOWPOS pos{};
    pos.x = 3;
    pos.y = 53;
    pos.cx = 481;
    pos.cy = 29;
    {
        // The last two arguments are the scale of the units the message comes in and that of its
        // receiver, here screen to legacy. The procedure is handed a copy, and the end of this
        // block writes its edits back.
        ce::ScaledMessage scaled(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos), 1, 2);
        auto* seen = reinterpret_cast<WINDOWPOS*>(scaled.lParam());
        ASSERT_NE(seen, &pos);
        EXPECT_EQ(seen->x, 1);
        EXPECT_EQ(seen->y, 26);
        EXPECT_EQ(seen->cx, 241);
        EXPECT_EQ(seen->cy, 15);
        seen->y = 100;
        seen->cx = 120;
    }
    // The fields left alone keep their odd values, where doubling what was seen would give 2 and
    // 30. The edited ones are doubled, 100 to 200 and 120 to 240.
    EXPECT_EQ(pos.x, 3);
    EXPECT_EQ(pos.y, 200);
    EXPECT_EQ(pos.cx, 240);
    EXPECT_EQ(pos.cy, 29);
}

TEST(ScaledMessage, MouseAndSizeMessagesOfALegacyCallerReachTheScreenMultiplied)
{
    ce::ScaledMessage mouse(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20), 2, 1);
    EXPECT_EQ(mouse.lParam(), MAKELPARAM(20, 40));
    // A size rounds up like any length, 241 to 121 and 15 to 8.
    ce::ScaledMessage size(WM_SIZE, 0, MAKELPARAM(241, 15), 1, 2);
    EXPECT_EQ(size.lParam(), MAKELPARAM(121, 8));
    // A timer's lParam is no point, so it passes unscaled.
    ce::ScaledMessage untouched(WM_TIMER, 0, MAKELPARAM(10, 20), 1, 2);
    EXPECT_EQ(untouched.lParam(), MAKELPARAM(10, 20));
}

} // namespace

// The handle table: numbers in steps, never reused, stale numbers found stale, across pages
// that are freed as their handles go.
#include "base/handle_table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Checks the handle table through its public calls against numbers worked out by hand and against
// a std::map. The first test follows a few entries whose numbers step by four, the second keeps a
// model beside the table while many entries come and go, and the last exhausts a tiny range. Each
// test builds its own table, so no state passes between them.
TEST(HandleTable, NumbersStepAndAStaleOrForeignNumberFindsNothing)
{
    ce::HandleTable<std::string> table(0x1000, 4);
    uintptr_t a = table.add("a"), b = table.add("b"), c = table.add("c");
    EXPECT_EQ(a, 0x1000u);
    EXPECT_EQ(b, 0x1004u);
    EXPECT_EQ(c, 0x1008u);
    EXPECT_EQ(table.nextNumber(), 0x100Cu);
    EXPECT_TRUE(table.remove(b));
    EXPECT_FALSE(table.remove(b));
    EXPECT_EQ(table.take(b), std::nullopt);
    // The list holds zero, the removed b, two values between steps (0x1001 and 0x100A), one step
    // below the start, the next number not yet given out, and two far beyond it.
    for (uintptr_t foreign : {uintptr_t{0}, b, a + 1, c + 2, uintptr_t{0xFFC}, table.nextNumber(),
                              uintptr_t{0x9999998}, UINTPTR_MAX}) {
        EXPECT_EQ(table.find(foreign), nullptr) << std::hex << foreign;
    }
    ASSERT_NE(table.find(c), nullptr);
    EXPECT_EQ(*table.find(c), "c");
    EXPECT_EQ(table.take(a), std::optional<std::string>("a"));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.add("d"), 0x100Cu) << "numbers are never reused";
}

TEST(HandleTable, EntriesSurviveAndDieAcrossPagesAsAMapWould)
{
    // The values are move-only, so add and take have to move them in and out.
    ce::HandleTable<std::unique_ptr<int>> table(0x10);
    std::map<uintptr_t, int> model;
    auto check = [&] {
        EXPECT_EQ(table.size(), model.size());
        // Walking every number given out so far, not just the model's keys, also proves that
        // removed numbers find nothing.
        for (uintptr_t number = 0x10; number < table.nextNumber(); ++number) {
            auto* found = table.find(number);
            auto it = model.find(number);
            ASSERT_EQ(found != nullptr, it != model.end()) << number;
            if (found) {
                EXPECT_EQ(**found, it->second) << number;
            }
        }
    };
    for (int i = 0; i < 1000; ++i)
        model[table.add(std::make_unique<int>(i))] = i;
    // Whole pages and scattered entries go, by remove and by take.
    for (uintptr_t number = 0x10; number < 0x10 + 1000; ++number) {
        if (number % 7 == 0 || (number >= 0x100 && number < 0x200)) {
            auto taken = table.take(number);
            ASSERT_TRUE(taken.has_value());
            // Compare before erasing: afterwards model[number] would insert a fresh zero.
            EXPECT_EQ(**taken, model[number]);
            model.erase(number);
        } else if (number % 5 == 0) {
            EXPECT_TRUE(table.remove(number));
            model.erase(number);
        }
    }
    check();
    for (int i = 1000; i < 1300; ++i)
        model[table.add(std::make_unique<int>(i))] = i;
    check();
}

TEST(HandleTable, AddingPastTheEndGivesZero)
{
    // Starting at 1 in steps of 1, the limit 4 is itself never given out: 1, 2 and 3 succeed, then
    // add returns 0 and the size stays 3.
    ce::HandleTable<int> table(1, 1, 4);
    EXPECT_EQ(table.add(1), 1u);
    EXPECT_EQ(table.add(2), 2u);
    EXPECT_EQ(table.add(3), 3u);
    EXPECT_EQ(table.add(4), 0u);
    EXPECT_EQ(table.size(), 3u);
}

} // namespace

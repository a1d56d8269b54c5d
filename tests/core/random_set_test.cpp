/*
 * Draws offsets without repetition and checks the array after the draws. A pick turns a random
 * number into an index among the remaining offsets, returns the offset found there and swaps it
 * with the last remaining one. When none remain the count goes back to the size, and the next pass
 * starts from the order the previous one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/random_set.h"

namespace {

std::vector<std::int32_t> ItemsOf(const CRandomSet& set) { return {set.items.get(), set.items.get() + set.size}; }

TEST(RandomSet, ResetBuildsAscendingOffsetsAndANewPass)
{
    CRandomSet set(5);
    // This pick leaves a pass begun and the array out of order, so Reset has both to undo.
    set.PickWithRandom(0);
    set.Reset(3);
    EXPECT_EQ(set.size, 3);
    EXPECT_EQ(set.remaining, 3);
    EXPECT_EQ(ItemsOf(set), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(RandomSet, IndexFormula)
{
    const struct {
        std::int32_t random;
        std::int32_t remaining;
        std::int32_t index;
    } cases[] = {
        {0, 1139, 0},
        {32767, 1, 0},
        {32767, 2, 1},
        {32767, 1139, 1138},
        {32767, 2538, 2537},
        {16384, 2, 1},
        {16383, 2, 0},
        {16384, 1139, 569},
    };
    // In a new set the offset at index i is i, so the pick shows the index itself. The values fit
    // random * remaining / 32768 rounded down: 16384 * 1139 / 32768 is 569.5, giving 569.
    for (const auto& c : cases) {
        CRandomSet set(c.remaining);
        EXPECT_EQ(set.PickWithRandom(c.random), c.index) << c.random << " of " << c.remaining;
        EXPECT_EQ(set.items[static_cast<std::size_t>(c.remaining - 1)], c.index) << "the pick goes to the end";
    }
}

TEST(RandomSet, NewPassKeepsTheArrayAsItStands)
{
    CRandomSet set(3);
    // R = 0 always takes the front: 0, then 2, then 1, leaving [1, 2, 0].
    EXPECT_EQ(set.PickWithRandom(0), 0);
    // The first pick swapped 0 with the last offset and left [2, 1, 0], so the front is now 2.
    EXPECT_EQ(set.PickWithRandom(0), 2);
    EXPECT_EQ(set.remaining, 1);
    EXPECT_EQ(set.PickWithRandom(12345), 1) << "the single remaining offset";
    EXPECT_EQ(set.remaining, 3) << "a new pass begins";
    EXPECT_EQ(ItemsOf(set), (std::vector<std::int32_t>{1, 2, 0})) << "no new shuffle";
    EXPECT_EQ(set.PickWithRandom(0), 1);
}

TEST(RandomSet, EveryPassDrawsEachOffsetOnce)
{
    for (const std::int32_t size : {1, 4, 1139}) {
        CRandomSet set(size);
        for (int pass = 0; pass < 3; ++pass) {
            std::set<std::int32_t> drawn;
            for (std::int32_t i = 0; i < size; ++i) {
                const std::int32_t offset = set.Pick();
                ASSERT_TRUE(offset >= 0 && offset < size);
                drawn.insert(offset);
            }
            // The set drops duplicates, so only a pass without repeats reaches the full size.
            EXPECT_EQ(static_cast<std::int32_t>(drawn.size()), size) << "pass " << pass << " of " << size;
            EXPECT_EQ(set.remaining, size);
            auto sorted = ItemsOf(set);
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted.front(), 0);
            EXPECT_EQ(sorted.back(), size - 1);
        }
    }
}

} // namespace

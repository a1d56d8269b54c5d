/*
 * Reads texts by identifier and checks the topic table that divides the verses. The first tests
 * show which identifiers have a text and how the capacity cuts it. The others compare the table's
 * ranges and levels with written-out values, because rows overlap and their ends do not follow
 * from one another.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/verse_store.h"

namespace {

std::string Load(int id, int capacity = 500)
{
    // The capacity passed in must not exceed these 800 bytes, since LoadVerseText is told only the
    // number.
    std::array<char, 800> buffer{};
    LoadVerseText(id, buffer.data(), capacity);
    return buffer.data();
}

TEST(VerseStore, KnowsExactlyTheCollectionsIdentifiers)
{
    for (const int id : {0, 1, 2537, PrefaceStringId, TopicTitleBase, TopicTitleBase + 41}) {
        EXPECT_FALSE(Load(id, 800).empty()) << id;
    }
    // Both neighbours of each group of identifiers are tried, and 70000 does not fit in 16 bits.
    for (const int id : {-1, VerseCount, PrefaceStringId - 1, PrefaceStringId + 1, TopicTitleBase - 1,
             TopicTitleBase + 42, 65535, 70000}) {
        EXPECT_TRUE(Load(id, 800).empty()) << id;
    }
}

TEST(VerseStore, ReadsOnlyTheLanguageNeutralTable)
{
    // Block 9 (identifiers 128 to 143) also exists in the user-interface tables,
    // where 129 is the 19-character tray tip.
    EXPECT_EQ(Load(129).size(), 121u);
    for (int id = 128; id <= 143; ++id) {
        EXPECT_GE(Load(id).size(), 51u) << id;
    }
}

TEST(VerseStore, CapacityCutsTheText)
{
    // Capacity includes the terminator: 11 leaves 10 characters, 122 just fits the 121 of this
    // text, and 1 leaves an empty string.
    const std::string whole = Load(129);
    EXPECT_EQ(Load(129, 1), "");
    EXPECT_EQ(Load(129, 11), whole.substr(0, 10));
    EXPECT_EQ(Load(129, 122), whole);
}

// Looks at each row instead of stopping at the first match, because a verse can lie in several.
// Both ends of a range count as inside.
std::set<TopicIndex> RowsHolding(VerseId verse)
{
    std::set<TopicIndex> rows;
    for (TopicIndex i = 0; i < TopicCount; ++i) {
        if (TopicTable[i].first <= verse && verse <= TopicTable[i].first + TopicTable[i].span) {
            rows.insert(i);
        }
    }
    return rows;
}

TEST(TopicTable, RowsOverlapAndLeaveGapsAsTheDataSays)
{
    const struct {
        VerseId verse;
        std::set<TopicIndex> rows;
    } cases[] = {
        {0, {0, 41}},
        {1, {0, 1, 41}},
        {577, {0, 12, 41}},
        {578, {0, 12, 41}},
        {579, {0, 12, 13, 41}},
        {950, {0, 12, 19, 20, 41}},
        {959, {0, 12, 19, 20, 41}},
        {1139, {12, 22, 41}},
        {1140, {12, 23, 41}},
        {1399, {24, 41}},
        {2537, {24, 40, 41}},
    };
    // Row 0 ends at 1138, so 1139 is in 12 and 22 but not in 0. Row 12 reaches 1140, which is also
    // the first verse of 23.
    for (const auto& c : cases) {
        EXPECT_EQ(RowsHolding(c.verse), c.rows) << c.verse;
    }
    // The span is the distance from first to last verse: 2537 - 2534 is 3, and one more gives the
    // count of 4.
    EXPECT_EQ(TopicTable[40].span + 1, 4);
    EXPECT_EQ(TopicTable[41].first, 0);
    EXPECT_EQ(TopicTable[41].span + 1, VerseCount);
}

TEST(TopicTable, EveryRowEndsWhereTheCollectionsTreeSaysItDoes)
{
    // The last verse of each row 0 to 41.
    constexpr VerseId kLastVerse[TopicCount] = {
        1138,
        576,
        47,
        103,
        159,
        205,
        271,
        327,
        393,
        459,
        505,
        576,
        1140,
        634,
        700,
        755,
        811,
        867,
        913,
        959,
        1006,
        1062,
        1139,
        1398,
        2537,
        1458,
        1523,
        1612,
        1654,
        1735,
        1800,
        1855,
        1914,
        1980,
        2062,
        2152,
        2243,
        2342,
        2439,
        2533,
        2537,
        2537,
    };
    // The array takes its length from TopicCount, so if an entry were left out the last one would
    // silently be 0 and fail here.
    for (TopicIndex i = 0; i < TopicCount; ++i) {
        EXPECT_EQ(TopicTable[i].first + TopicTable[i].span, kLastVerse[i]) << i;
    }
}

TEST(TopicTable, LevelsGiveTheThreeLevelTree)
{
    std::set<TopicIndex> roots;
    for (TopicIndex i = 0; i < TopicCount; ++i) {
        if (TopicLevel[i] == 1) {
            roots.insert(i);
        }
        EXPECT_TRUE(TopicLevel[i] >= 1 && TopicLevel[i] <= 3) << i;
    }
    // Comparing the whole set also catches a further row at level 1, which checks of single rows
    // would miss.
    EXPECT_EQ(roots, (std::set<TopicIndex>{0, 23, 24, 41}));
    EXPECT_EQ(TopicLevel[1], 2);
    EXPECT_EQ(TopicLevel[12], 2);
    // The depth varies: rows 11 and 22 are at level 3, while 25 and 40 go no deeper than level 2.
    EXPECT_EQ(TopicLevel[11], 3);
    EXPECT_EQ(TopicLevel[22], 3);
    EXPECT_EQ(TopicLevel[25], 2);
    EXPECT_EQ(TopicLevel[40], 2);
}

} // namespace

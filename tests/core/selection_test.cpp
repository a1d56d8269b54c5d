/*
 * Moves the current verse by hand, by timer and by random draw, and checks where it lands. Select
 * prepares topic, verse and draw; NextVerse, PreviousVerse and AutoShowTick then change the
 * globals. The timer tests also swap the screen saver probe, and the last test maps verses back to
 * their topics.
 */
#include <gtest/gtest.h>

#include <set>

#include "state_fixture.h"

namespace {

using SelectionTest = StateTest;

std::int32_t ScreenSaverRunning() { return 1; }
std::int32_t NoScreenSaver() { return 0; }

// Topic and draw must change together: the draw gives offsets from the topic's first verse, and
// one sized for another topic could lead outside it.
void Select(TopicIndex topic, VerseId verse)
{
    g_currentTopic = topic;
    g_currentVerse = verse;
    g_randomSet.Reset(TopicTable[topic].span + 1);
}

TEST_F(SelectionTest, InOrderNextStopsAtTheTopicsLastVerseAndTheTimerWraps)
{
    Select(5, 204);
    NextVerse();
    EXPECT_EQ(g_currentVerse, 205);
    NextVerse();
    EXPECT_EQ(g_currentVerse, 205) << "stepping in order does not wrap";

    // At 205 the timer goes back to 160, the first verse of topic 5, where a step by hand stays
    // put.
    g_autoShow = 1;
    AutoShowTick();
    EXPECT_EQ(g_currentVerse, 160);
    AutoShowTick();
    EXPECT_EQ(g_currentVerse, 161);
}

TEST_F(SelectionTest, PreviousHasNoBound)
{
    Select(5, 160);
    PreviousVerse();
    // Verse 159 belongs to topic 4, yet the topic stays 5. The limit at the first verse is applied
    // by CanStepBack, not by the step.
    EXPECT_EQ(g_currentVerse, 159);
    EXPECT_EQ(g_currentTopic, 5);
}

TEST_F(SelectionTest, RandomOrderDrawsEachVerseOfThePassOnce)
{
    Select(40, 2534);
    g_randomOrder = 1;
    std::set<VerseId> drawn;
    // Topic 40 has four verses, so four draws use up one pass. The fifth comes from a full set
    // again and leaves 3.
    for (int i = 0; i < 4; ++i) {
        NextVerse();
        drawn.insert(g_currentVerse);
    }
    EXPECT_EQ(drawn, (std::set<VerseId>{2534, 2535, 2536, 2537}));
    NextVerse();
    EXPECT_TRUE(g_currentVerse >= 2534 && g_currentVerse <= 2537);
    EXPECT_EQ(g_randomSet.remaining, 3) << "the fifth draw begins a new pass";
}

TEST_F(SelectionTest, SelectTopic)
{
    Select(5, 170);
    g_randomOrder = 1;
    // Choosing the current topic again returns 0 and keeps the verse, so the caller can tell that
    // the draw needs no rebuilding.
    EXPECT_EQ(SelectTopic(5), 0);
    EXPECT_EQ(g_currentVerse, 170);

    EXPECT_EQ(SelectTopic(23), 1);
    EXPECT_EQ(g_currentTopic, 23);
    EXPECT_EQ(g_currentVerse, 1140) << "the topic's first verse, also in random order";
    EXPECT_EQ(g_randomSet.size, TopicTable[5].span + 1) << "the caller rebuilds the draw";
}

TEST_F(SelectionTest, AutoShowTickRules)
{
    // The steps below follow the order of the checks: auto-show off returns before the probe is
    // asked, then the flag is refreshed, then a running screen saver or a search holds the verse.
    Select(5, 170);
    g_screenSaverSeen = 1;
    SetScreenSaverProbe(NoScreenSaver);
    AutoShowTick();
    EXPECT_EQ(g_currentVerse, 170) << "auto-show off changes nothing";
    EXPECT_EQ(g_screenSaverSeen, 1) << "not even the screen saver flag";

    g_autoShow = 1;
    SetScreenSaverProbe(ScreenSaverRunning);
    AutoShowTick();
    EXPECT_EQ(g_screenSaverSeen, 1);
    EXPECT_EQ(g_currentVerse, 170);

    SetScreenSaverProbe(NoScreenSaver);
    g_searchState = SearchFound;
    AutoShowTick();
    EXPECT_EQ(g_screenSaverSeen, 0) << "refreshed while a search runs";
    EXPECT_EQ(g_currentVerse, 170);

    g_searchState = SearchNone;
    AutoShowTick();
    EXPECT_EQ(g_currentVerse, 171);
}

TEST_F(SelectionTest, ScreenSaverWithoutProbeIsOff) { EXPECT_EQ(IsScreenSaverActive(), 0); }

TEST_F(SelectionTest, FindLeafTopicTakesTheLastExaminedRow)
{
    const struct {
        VerseId verse;
        TopicIndex topic;
    } cases[] = {
        {0, 0},
        {1, 0},
        {2, 2},
        {576, 11},
        {577, 0},
        {578, 0},
        {579, 13},
        {950, 20},
        {955, 20},
        {959, 20},
        {949, 19},
        {1138, 22},
        {1139, 22},
        {1140, 23},
        {1398, 23},
        {1399, 24},
        {1400, 25},
        {2533, 39},
        {2534, 40},
        {2537, 40},
    };
    for (const auto& c : cases) {
        // Starting from 41 shows that the topic was really set, as no case expects 41. Where rows
        // overlap a narrow one can win: 950 lies in 0, 12, 19 and 20 and gives 20, but 577 lies in
        // 0 and 12 and gives 0.
        g_currentTopic = 41;
        FindLeafTopic(c.verse);
        EXPECT_EQ(g_currentTopic, c.topic) << c.verse;
    }
}

} // namespace

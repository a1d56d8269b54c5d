/*
 * Asks whether a step back or forward is offered for a given topic, verse, order and search state.
 * Each row writes all four globals before both questions are put, so no row depends on the one
 * before.
 */
#include <gtest/gtest.h>

#include "core/selection_rules.h"
#include "state_fixture.h"

namespace {

using SelectionRulesTest = StateTest;

TEST_F(SelectionRulesTest, WhereStepsAreOffered)
{
    // Topic 5 runs from verse 160 to 205. Back needs sequential order, no search and a verse after
    // 160. Forward is refused at 205 in order but not at random, and in both rows with a finished
    // search.
    const struct {
        const char* name;
        TopicIndex topic;
        VerseId verse;
        std::int32_t randomOrder;
        SearchState search;
        bool back;
        bool forward;
    } cases[] = {
        {"middle of a topic", 5, 170, 0, SearchNone, true, true},
        {"first verse", 5, 160, 0, SearchNone, false, true},
        {"last verse in order", 5, 205, 0, SearchNone, true, false},
        {"last verse at random", 5, 205, 1, SearchNone, false, true},
        {"random order", 5, 170, 1, SearchNone, false, true},
        {"search found", 5, 170, 0, SearchFound, false, true},
        {"search hit on its topic's last verse", 40, 2537, 0, SearchFound, false, false},
        {"search finished", 5, 170, 0, SearchFinished, false, false},
        {"past the end after a search found nothing", 0, VerseCount, 0, SearchFinished, false, false},
        {"below the topic after previous", 5, 150, 0, SearchNone, false, true},
    };
    for (const auto& c : cases) {
        g_currentTopic = c.topic;
        g_currentVerse = c.verse;
        g_randomOrder = c.randomOrder;
        g_searchState = c.search;
        EXPECT_EQ(CanStepBack(), c.back) << c.name;
        EXPECT_EQ(CanStepForward(), c.forward) << c.name;
    }
}

} // namespace

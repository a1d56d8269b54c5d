/*
 * Holds the current topic and verse and moves them by one of three rules: a running search, a
 * random draw, or a step in order. NextVerse picks the rule, with the search first, and
 * AutoShowTick adds the wrap at the topic's end before calling it.
 */
#include "selection.h"

#include "search.h"

VerseId g_currentVerse = 0;
TopicIndex g_currentTopic = 0;
std::int32_t g_randomOrder = 0;
std::int32_t g_autoShow = 0;
std::int32_t g_autoShowMinutes = 1;
std::int32_t g_screenSaverSeen = 0;
CRandomSet g_randomSet{TopicTable[0].span + 1};

namespace {

ScreenSaverProbe g_screenSaverProbe = nullptr;

std::int32_t LastVerseOf(TopicIndex topic) { return TopicTable[topic].first + TopicTable[topic].span; }

} // namespace

void NextVerse()
{
    if (g_searchState != SearchNone) {
        SearchNextVerse();
        return;
    }
    if (g_randomOrder == 1) {
        // The offset is relative to the topic's first verse, so the set must have been rebuilt for
        // this topic; one sized for a larger topic could draw past its last verse.
        g_currentVerse = TopicTable[g_currentTopic].first + g_randomSet.Pick();
        return;
    }
    if (g_currentVerse < LastVerseOf(g_currentTopic)) {
        ++g_currentVerse;
    }
}

void PreviousVerse() { --g_currentVerse; }

std::int32_t SelectTopic(TopicIndex topic)
{
    if (topic == g_currentTopic) {
        return 0;
    }
    g_currentTopic = topic;
    g_currentVerse = TopicTable[topic].first;
    return 1;
}

void AutoShowTick()
{
    if (g_autoShow == 0) {
        return;
    }
    g_screenSaverSeen = IsScreenSaverActive();
    if (g_searchState != SearchNone || g_screenSaverSeen == 1) {
        return;
    }
    if (g_currentVerse >= LastVerseOf(g_currentTopic)) {
        // One before the first verse, because the ordered step in NextVerse adds 1; a random draw
        // overwrites it.
        g_currentVerse = TopicTable[g_currentTopic].first - 1;
    }
    NextVerse();
}

void FindLeafTopic(VerseId verse)
{
    // Rows 1 and 12 span whole parts and 41 the whole collection: only the
    // sections and the roots 23 and 24 are candidates; the last one wins.
    constexpr TopicIndex kFirstCandidate = 2;
    constexpr TopicIndex kLastCandidate = 40;
    constexpr TopicIndex kSecondPart = 12;
    g_currentTopic = 0;
    for (TopicIndex i = kFirstCandidate; i <= kLastCandidate; ++i) {
        if (i != kSecondPart && TopicTable[i].first <= verse && verse <= LastVerseOf(i)) {
            // The loop runs on after a match so that a later row replaces an earlier one; with no
            // match, topic 0 stays.
            g_currentTopic = i;
        }
    }
}

void SetScreenSaverProbe(ScreenSaverProbe probe) { g_screenSaverProbe = probe; }

std::int32_t IsScreenSaverActive() { return g_screenSaverProbe != nullptr ? g_screenSaverProbe() : 0; }

/*
 * Loads and stores the selection through a profile held in memory. Loading takes the topic first,
 * since the verse must lie in it and the random draw gets its size from it; values out of range
 * are replaced. Storing writes only while no search is on. The round trip uses one profile object
 * for both directions, with the globals reset in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/selection_settings.h"
#include "state_fixture.h"

namespace {

// Serves as reader and writer at once, so what StoreSelectionState writes can be read back by
// LoadSelectionState.
class FakeProfile : public ProfileReader, public ProfileWriter {
public:
    std::int32_t GetProfileInt(
        std::string_view section, std::string_view entry, std::int32_t defaultValue) const override
    {
        const auto found = m_entries.find(Key(section, entry));
        // A missing entry gives the caller's default, so an empty profile acts as a first run.
        return found == m_entries.end() ? defaultValue : found->second;
    }
    bool WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t value) override
    {
        m_entries[Key(section, entry)] = value;
        return true;
    }
    void Set(std::string_view entry, std::int32_t value) { m_entries[Key(main_settings::Section, entry)] = value; }
    bool empty() const { return m_entries.empty(); }

private:
    // Joins section and entry into one map key, so the same entry name in two sections stays
    // apart.
    static std::string Key(std::string_view section, std::string_view entry)
    {
        return std::string(section) + '\\' + std::string(entry);
    }
    std::map<std::string, std::int32_t> m_entries;
};

using SelectionSettingsTest = StateTest;

TEST_F(SelectionSettingsTest, FirstRunGivesTheStartValues)
{
    // A size other than 1139 shows afterwards that loading rebuilt the draw for topic 0.
    g_randomSet.Reset(3);
    LoadSelectionState(FakeProfile());
    EXPECT_EQ(g_currentTopic, 0);
    EXPECT_EQ(g_currentVerse, 0);
    EXPECT_EQ(g_randomOrder, 0);
    EXPECT_EQ(g_autoShow, 0);
    EXPECT_EQ(g_autoShowMinutes, 1);
    EXPECT_EQ(g_randomSet.size, 1139);
}

TEST_F(SelectionSettingsTest, BadValuesAreReplaced)
{
    using namespace main_settings;
    const struct {
        std::int32_t topic;
        std::int32_t verse;
        std::int32_t flag;
        std::int32_t minutes;
        TopicIndex expectedTopic;
        VerseId expectedVerse;
        std::int32_t expectedFlag;
        std::int32_t expectedMinutes;
    } cases[] = {
        {40, 2536, 1, 30, 40, 2536, 1, 30},
        {40, 2533, 0, 0, 40, 2534, 0, 0},  // verse outside the topic; 0 minutes kept
        {42, 2536, 7, 1441, 5, 160, 1, 1}, // topic 5 kept, its first verse
        {-1, 170, -3, -1, 5, 170, 1, 1},
        {41, 2537, 1, 1440, 41, 2537, 1, 1440},
        {0, -5, 0, 60, 0, 0, 0, 60},
    };
    for (const auto& c : cases) {
        // Topic 42 or -1 is refused and this one stays. Verse 161 differs from the topic's first,
        // so the fallback to 160 can be told from a verse left alone: 2536 lies outside 160 to 205
        // and gives 160, while 170 fits and is taken.
        g_currentTopic = 5;
        g_currentVerse = 161;
        FakeProfile profile;
        profile.Set(CurrentTopic, c.topic);
        profile.Set(CurrentVerse, c.verse);
        profile.Set(RandomOrder, c.flag);
        profile.Set(AutoShow, c.flag);
        profile.Set(AutoShowMinutes, c.minutes);
        LoadSelectionState(profile);
        EXPECT_EQ(g_currentTopic, c.expectedTopic) << c.topic;
        EXPECT_EQ(g_currentVerse, c.expectedVerse) << c.topic << " " << c.verse;
        // Any nonzero flag reads as 1, as 7 and -3 show. Minutes from 0 to 1440 are kept, and 1441
        // and -1 become 1.
        EXPECT_EQ(g_randomOrder, c.expectedFlag);
        EXPECT_EQ(g_autoShow, c.expectedFlag);
        EXPECT_EQ(g_autoShowMinutes, c.expectedMinutes) << c.minutes;
        // The span is one less than the number of verses, so topic 40 with its 4 verses gives a
        // draw of 4.
        EXPECT_EQ(g_randomSet.size, TopicTable[c.expectedTopic].span + 1);
        EXPECT_EQ(g_randomSet.remaining, g_randomSet.size);
    }
}

TEST_F(SelectionSettingsTest, StoresTheFiveValuesOnlyWithoutASearch)
{
    using namespace main_settings;
    g_currentTopic = 23;
    g_currentVerse = 1200;
    g_randomOrder = 1;
    g_autoShow = 1;
    g_autoShowMinutes = 15;
    for (const SearchState state : {SearchStarted, SearchFound, SearchFinished}) {
        g_searchState = state;
        // A new profile for each state, so an entry written in one round cannot hide in the next.
        FakeProfile profile;
        StoreSelectionState(profile);
        EXPECT_TRUE(profile.empty()) << state;
    }
    g_searchState = SearchNone;
    FakeProfile profile;
    StoreSelectionState(profile);
    // Clears the globals, so the values checked below can come only from the profile.
    ResetState();
    LoadSelectionState(profile);
    EXPECT_EQ(g_currentTopic, 23);
    EXPECT_EQ(g_currentVerse, 1200);
    EXPECT_EQ(g_randomOrder, 1);
    EXPECT_EQ(g_autoShow, 1);
    EXPECT_EQ(g_autoShowMinutes, 15);
}

} // namespace

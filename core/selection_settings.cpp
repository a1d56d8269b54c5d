/*
 * Copies the selection globals to and from a profile, and brings what it loads into range, since
 * the rest of the program indexes tables with these values.
 */
#include "selection_settings.h"

#include "search.h"
#include "selection.h"

namespace {

constexpr std::int32_t kMaxMinutes = 1440;

std::int32_t AsFlag(std::int32_t value) { return value != 0 ? 1 : 0; }

} // namespace

void LoadSelectionState(const ProfileReader& profile)
{
    using namespace main_settings;
    // The topic comes first because the verse's range and the size of the random set both depend
    // on it.
    const std::int32_t topic = profile.GetProfileInt(Section, CurrentTopic, g_currentTopic);
    if (topic >= 0 && topic < TopicCount) {
        g_currentTopic = topic;
    }
    const TopicEntry& entry = TopicTable[g_currentTopic];
    const std::int32_t verse = profile.GetProfileInt(Section, CurrentVerse, g_currentVerse);
    // The range is inclusive: a topic with first 10 and span 4 accepts 10 to 14, and a stored 15
    // becomes 10.
    g_currentVerse = (verse >= entry.first && verse <= entry.first + entry.span) ? verse : entry.first;
    g_randomSet.Reset(entry.span + 1);
    g_randomOrder = AsFlag(profile.GetProfileInt(Section, RandomOrder, g_randomOrder));
    g_autoShow = AsFlag(profile.GetProfileInt(Section, AutoShow, g_autoShow));
    const std::int32_t minutes = profile.GetProfileInt(Section, AutoShowMinutes, g_autoShowMinutes);
    g_autoShowMinutes = (minutes >= 0 && minutes <= kMaxMinutes) ? minutes : 1;
}

void StoreSelectionState(ProfileWriter& profile)
{
    // A search moves the current verse and topic to its hits, so the entries stored earlier are
    // left as they are.
    if (g_searchState != SearchNone) {
        return;
    }
    using namespace main_settings;
    profile.WriteProfileInt(Section, CurrentVerse, g_currentVerse);
    profile.WriteProfileInt(Section, RandomOrder, g_randomOrder);
    profile.WriteProfileInt(Section, CurrentTopic, g_currentTopic);
    profile.WriteProfileInt(Section, AutoShow, g_autoShow);
    profile.WriteProfileInt(Section, AutoShowMinutes, g_autoShowMinutes);
}

/*
 * Both answers are worked out from the selection and search globals at each call; random order
 * rules out stepping back but lifts the last-verse limit on stepping forward.
 */
#include "selection_rules.h"

#include "search.h"
#include "selection.h"

bool CanStepBack()
{
    return g_currentVerse > TopicTable[g_currentTopic].first && g_searchState == SearchNone && g_randomOrder == 0;
}

bool CanStepForward()
{
    const TopicEntry& topic = TopicTable[g_currentTopic];
    const bool atLastInOrder = g_currentVerse >= topic.first + topic.span && g_randomOrder == 0;
    return !atLastInOrder && g_searchState != SearchFinished;
}

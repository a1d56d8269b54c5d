#pragma once
// Puts the process-wide selection and search state back to its program-start
// values, for tests that change it.

#include "core/search.h"
#include "core/selection.h"

inline void ResetProgramState()
{
    g_currentVerse = 0;
    g_currentTopic = 0;
    g_randomOrder = 0;
    g_autoShow = 0;
    g_autoShowMinutes = 1;
    g_screenSaverSeen = 0;
    g_randomSet.Reset(TopicTable[0].span + 1);
    g_searchState = SearchNone;
    g_searchPattern[0] = '\0';
    g_lastFound = -1;
    SetScreenSaverProbe(nullptr);
    SetSearchMessageSink(nullptr);
}

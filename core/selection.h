#pragma once
// The selection state (which topic, which verse, in order or at random, the
// auto-show settings) and the rules that choose the next verse.

#include <cstdint>

#include "random_set.h"
#include "verse_store.h"

extern VerseId g_currentVerse;
extern TopicIndex g_currentTopic;
extern std::int32_t g_randomOrder;     // 0 in order, 1 at random without repetition
extern std::int32_t g_autoShow;        // 1: a new verse every g_autoShowMinutes
extern std::int32_t g_autoShowMinutes; // 0 to 1440
extern std::int32_t g_screenSaverSeen; // a screen saver ran at the last auto-show tick
extern CRandomSet g_randomSet;         // the no-repeat draw over the current topic

// Continues a running search, or draws at random, or steps forward in order
// (stopping at the topic's last verse).
void NextVerse();
// One verse back, with no bound.
void PreviousVerse();
// Makes `topic` current at its first verse; 0 if it already was (nothing changes).
// The caller rebuilds g_randomSet when this returns 1.
std::int32_t SelectTopic(TopicIndex topic);
// One step of the auto-show timer: wraps to the topic's first verse at its end.
void AutoShowTick();
// Makes current the topic that holds `verse` lowest in the tree.
void FindLeafTopic(VerseId verse);

// 1 while a screen saver or lock screen is active. The desktop installs its
// probe; until one is installed the answer is 0.
using ScreenSaverProbe = std::int32_t (*)();
void SetScreenSaverProbe(ScreenSaverProbe probe);
std::int32_t IsScreenSaverActive();

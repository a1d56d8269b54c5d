#pragma once
// The search through the whole collection for a run of letters, case-folded
// for Cyrillic, in ascending verse order from verse 1.

#include <cstdint>
#include <string_view>

#include "verse_store.h"

enum SearchState : std::int32_t {
    SearchNone = 0,     // no search
    SearchStarted = 1,  // begun, nothing found yet
    SearchFound = 2,    // the current verse is a hit
    SearchFinished = 3, // the search reached the end of the collection
};

constexpr VerseId SearchFirstVerse = 1;
constexpr int SearchPatternCapacity = 104;
constexpr int SearchMaxPatternLength = 99;

extern SearchState g_searchState;
extern char g_searchPattern[SearchPatternCapacity]; // folded Windows-1251, zero-terminated
extern VerseId g_lastFound;

// Lower-cases the 33 Cyrillic capitals of a zero-terminated Windows-1251 text in place.
void FoldCyrillicCase(char* text);

// Steps to the next verse that contains g_searchPattern, moving g_currentVerse
// and g_currentTopic; at the end of the collection raises one of the two end
// messages and sets g_searchState to SearchFinished.
void SearchNextVerse();

enum class SearchEndMessage {
    NothingFound, // no verse of this search matched
    NoMoreVerses, // verses matched; there are no more
};

// Receives an end message as zero-terminated Windows-1251 text. The windows
// show it in a message box; the console prints it.
using SearchMessageSink = void (*)(SearchEndMessage kind, const char* text);
void SetSearchMessageSink(SearchMessageSink sink);

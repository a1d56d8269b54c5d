#include "search.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring> // memmem: glibc
#include <string>

#include "cp1251.h"
#include "search_text.h"
#include "selection.h"

SearchState g_searchState = SearchNone;
char g_searchPattern[SearchPatternCapacity] = {};
VerseId g_lastFound = -1;

namespace {

constexpr int kMessageCapacity = 500;

SearchMessageSink g_messageSink = nullptr;

// The first verse from `from` on whose folded text holds `pattern`, or
// VerseCount: what loading, folding and scanning verse after verse finds.
VerseId FirstVerseHolding(VerseId from, std::string_view pattern)
{
    if (from >= VerseCount) {
        return VerseCount;
    }
    // The empty run is in every text, even the empty one of an id before verse 0.
    if (pattern.empty()) {
        return from;
    }
    const SearchText& text = CollectionSearchText;
    const std::int32_t* starts = text.verseStarts;
    const std::int32_t* end = starts + VerseCount;
    const std::int32_t begin = starts[std::max<VerseId>(from, 0)];
    // No pattern holds the zero byte that ends each verse, so no hit spans two verses.
    const void* hit
        = memmem(text.bytes + begin, static_cast<std::size_t>(*end - begin), pattern.data(), pattern.size());
    if (hit == nullptr) {
        return VerseCount;
    }
    const auto offset = static_cast<std::int32_t>(static_cast<const char*>(hit) - text.bytes);
    return static_cast<VerseId>(std::upper_bound(starts, end, offset) - starts - 1);
}

void RaiseEndMessage(SearchEndMessage kind)
{
    if (g_messageSink == nullptr) {
        return;
    }
    const char* format = kind == SearchEndMessage::NothingFound
        ? "Увы. Буквосочетание \"%s\" ни в одном стишке не найдено."
        : "Поиск по строфикам завершён. Больше нет стишков с буквосочетанием \"%s\".";
    std::string cp1251Format;
    cp1251::FromUtf8(format, cp1251::kDefaultChar, cp1251Format);
    std::array<char, kMessageCapacity> text{};
    std::snprintf(text.data(), text.size(), cp1251Format.c_str(), g_searchPattern); // NOLINT(*-vararg)
    g_messageSink(kind, text.data());
}

} // namespace

void FoldCyrillicCase(char* text)
{
    for (; *text != '\0'; ++text) {
        *text = cp1251::FoldCyrillicCapital(*text);
    }
}

void SearchNextVerse()
{
    // A finished search offers no further step; one that arrives anyway must not
    // report again or jump to a verse of an earlier search.
    if (g_searchState == SearchFinished) {
        return;
    }
    const VerseId from = g_searchState == SearchStarted ? SearchFirstVerse : g_currentVerse + 1;
    const VerseId verse = FirstVerseHolding(from, g_searchPattern);
    if (verse < VerseCount) {
        g_currentVerse = verse;
        g_searchState = SearchFound;
        FindLeafTopic(verse);
        g_lastFound = verse;
        return;
    }
    g_currentVerse = VerseCount;
    if (g_searchState == SearchStarted) {
        RaiseEndMessage(SearchEndMessage::NothingFound);
        g_searchState = SearchFinished;
    } else {
        RaiseEndMessage(SearchEndMessage::NoMoreVerses);
        g_searchState = SearchFinished;
        g_currentVerse = g_lastFound;
        FindLeafTopic(g_lastFound);
    }
}

void SetSearchMessageSink(SearchMessageSink sink) { g_messageSink = sink; }

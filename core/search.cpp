#include "search.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1251.h"
#include "selection.h"

SearchState g_searchState = SearchNone;
char g_searchPattern[SearchPatternCapacity] = {};
VerseId g_lastFound = -1;

namespace {

constexpr int kTextCapacity = 500;

SearchMessageSink g_messageSink = nullptr;

constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (unsigned capital = 0xC0; capital <= 0xDF; ++capital) {
        table[capital] = static_cast<unsigned char>(capital + 0x20);
    }
    table[0xA8] = 0xB8; // Ё -> ё
    return table;
}

constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();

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
    std::array<char, kTextCapacity> text{};
    std::snprintf(text.data(), text.size(), cp1251Format.c_str(), g_searchPattern); // NOLINT(*-vararg)
    g_messageSink(kind, text.data());
}

} // namespace

void FoldCyrillicCase(char* text)
{
    for (; *text != '\0'; ++text) {
        *text = static_cast<char>(kFoldTable[static_cast<unsigned char>(*text)]);
    }
}

void SearchNextVerse()
{
    // A finished search offers no further step; one that arrives anyway must not
    // report again or jump to a verse of an earlier search.
    if (g_searchState == SearchFinished) {
        return;
    }
    const std::string_view pattern(g_searchPattern);
    VerseId verse = g_searchState == SearchStarted ? SearchFirstVerse : g_currentVerse + 1;
    // The one buffer of the whole step; LoadVerseText always terminates it.
    std::array<char, kTextCapacity> text; // NOLINT(*-member-init)
    for (; verse < VerseCount; ++verse) {
        g_currentVerse = verse;
        LoadVerseText(verse, text.data(), kTextCapacity);
        FoldCyrillicCase(text.data());
        if (std::string_view(text.data()).find(pattern) != std::string_view::npos) {
            g_searchState = SearchFound;
            FindLeafTopic(verse);
            g_lastFound = verse;
            return;
        }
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

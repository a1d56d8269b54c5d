#pragma once
// The collection as the search compares it: the text LoadVerseText gives for
// each verse, case-folded, in one constant buffer made at build time, so that a
// search step is one scan instead of a conversion and a fold per verse.

#include <cstdint>

struct SearchText {
    const char* bytes;               // verses 0 to VerseCount - 1 in order, each followed by '\0'
    const std::int32_t* verseStarts; // VerseCount + 1 offsets into bytes; the last is the end
};

// The text LoadVerseText is given room for when the search reads a verse.
constexpr int SearchVerseCapacity = 500;

// Generated at build time with the collection's string table.
extern const SearchText CollectionSearchText;

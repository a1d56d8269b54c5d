#pragma once
// The read-only verse collection: 2538 verses, the preface and 42 topic titles,
// and the topic table that groups the verses into a tree.

#include <cstdint>

#include "string_table.h"

using VerseId = std::int32_t;
using TopicIndex = std::int32_t;

constexpr VerseId VerseCount = 2538;
constexpr TopicIndex TopicCount = 42;
constexpr int TopicTitleBase = 10898;
constexpr int PrefaceStringId = 10774;

// A topic holds the verses first to first + span inclusive.
struct TopicEntry {
    std::int32_t first;
    std::int32_t span;
};

extern const TopicEntry TopicTable[TopicCount];

// Depth of each topic in the tree the topics are offered in: 1 for the roots,
// 2 below the nearest depth-1 row above, 3 below the nearest depth-2 row above.
extern const std::int32_t TopicLevel[TopicCount];

// The language-neutral table with the collection, generated at build time.
extern const StringTable CollectionStringTable;

// Text `id` of the collection as zero-terminated Windows-1251 text cut to
// capacity - 1 bytes; an identifier outside the collection gives "".
char* LoadVerseText(int id, char* buffer, int capacity);
